// The main window on the generated game of 100 turns, headless, after a real start-up: selecting
// a hex (boxes of "Elementos Fijos" and highlight), changing the turn from the list to the
// redrawn map, and "Rellenar Mapa". Each runs its floor beside it (suelo.h) and prints the
// player's threshold it must stay under.
//
//     cmake --build build --target ventana_ui_bench && build/bench/ventana_ui_bench

#include "database/carpetaprograma.h"
#include "map/thexmap.h"
#include "map/tmapa.h"
#include "map/ui/tform1.h"
#include "startup/ajustes.h"
#include "startup/arranque.h"
#include "startup/ui/ventanascatalogoqt.h"
#include "partida100.h"
#include "suelo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QSettings>
#include <benchmark/benchmark.h>
#include <iostream>

using namespace kz;

namespace {

class Silenciosa : public Interaccion {
public:
    ResultadoMensaje pregunta(const QString&, TipoMensaje, Botones, Boton defecto) override {
        return resultadoDeBoton(defecto);
    }
};

void copia(const QString& origen, const QString& destino) {
    QDir().mkpath(destino);
    for (const QString& f : QDir(origen).entryList(QDir::Files)) QFile::copy(origen + '/' + f, destino + '/' + f);
}

// The program folder of the 100-turn game with the built program's symbols and rule tables, the
// main window started on it.
struct Ventana {
    Silenciosa ui;
    TDM dm{ui};
    Sesion sesion;
    std::unique_ptr<TForm1> w;
    std::unique_ptr<Ajustes> ajustes;
    std::unique_ptr<VentanasCatalogoQt> ventanas;
    std::unique_ptr<Arranque> arranque;

    Ventana() {
        const QString carpeta = partida().carpeta;
        const QString programa = QFileInfo(carpeta).absolutePath();
        const QString construido = QCoreApplication::applicationDirPath() + QStringLiteral("/../programa");
        copia(construido + QStringLiteral("/Bitmap"), programa + QStringLiteral("/Bitmap"));
        for (const char* t : {"Terreno.DB", "TipoCP.DB", "Fortifica.DB", "Muelles.DB", "Climas.DB", "Grados.DB"})
            if (!QFile::exists(programa + '/' + t))
                QFile::copy(construido + '/' + t, programa + '/' + QString::fromLatin1(t));
        const QString ini = programa + QStringLiteral("/GestorVIRIZ.ini");
        {
            QSettings s(ini, QSettings::IniFormat);
            s.setValue(Ajustes::kAyudaEmergente, 1);
            s.setValue(Ajustes::kPartidaPredeterminada, QStringLiteral("T100"));
            s.setValue(Ajustes::kVersion, QStringLiteral("2.3"));
        }
        sesion.carpetaPrograma = programa;
        w = std::make_unique<TForm1>(sesion, dm);
        w->resize(1280, 900);
        w->show();
        ajustes = std::make_unique<Ajustes>(ini);
        ventanas = std::make_unique<VentanasCatalogoQt>(w.get());
        arranque = std::make_unique<Arranque>(dm, sesion, *ajustes, *w, *ventanas);
        w->fijaArranque(arranque.get());
        if (arranque->ejecuta({}) != Arranque::Fin::Normal || !w->isEnabled()) {
            std::cerr << "el arranque no llegó a la ventana habilitada" << std::endl;
            std::exit(1);
        }
    }
};

// Made once and kept to the end of the program: the window must not outlive the application.
Ventana& ventana() {
    static Ventana* v = new Ventana;
    return *v;
}

void umbral(benchmark::State& s, double ms) { s.counters["umbral_ms"] = ms; }

// The floor of selecting: the thirty boxes and the terrain list set, and one hex highlighted on a
// bare grid of the same size.
struct SeleccionPlana {
    THexMap mapa;
    QList<QCheckBox*> cajas;
    QComboBox terreno;
    SeleccionPlana() {
        mapa.SetHexRadius(30);
        for (int i = 0; i < 30; ++i) cajas << new QCheckBox;
        for (int i = 0; i < 9; ++i) terreno.addItem(QString::number(i));
    }
    ~SeleccionPlana() { qDeleteAll(cajas); }
    void selecciona(int c, int f, int n) {
        for (int i = 0; i < 30; ++i) cajas[i]->setChecked(((n >> (i % 6)) & 1) != 0);
        terreno.setCurrentIndex(n % 9);
        mapa.ClearHighlights();
        mapa.HighlightHex(c, f);
    }
};

void BM_SeleccionarHex(benchmark::State& s) {
    Ventana& v = ventana();
    SeleccionPlana plana;
    bench::Suelo suelo;
    int n = 0;
    for (auto _ : s) {
        const int c = 1 + (n * 7) % 44, f = 1 + (n * 5) % 39;
        suelo.mide(s, [&] { v.w->SeleccionaHex(c, f); }, [&] { plana.selecciona(c, f, n); });
        ++n;
    }
    suelo.informa(s);
    umbral(s, 5);
}
BENCHMARK(BM_SeleccionarHex)->Unit(benchmark::kMillisecond);

// The floor of a redraw: a bare grid of the 1,716 hexes filled and outlined at the same radius.
struct Rejilla {
    THexMap h;
    Rejilla() {
        h.SetHexRadius(30);
        h.OnFondoHex = [](QPainter& c, QPoint, QPoint) { c.setBrush(QColor(96, 208, 144)); };
    }
    void dibuja() { h.RedrawMap(); }
};

// A turn chosen in the list: what CBTurno's change does, up to the redrawn map.
void BM_CambioDeTurnoEnLaLista(benchmark::State& s) {
    Ventana& v = ventana();
    Rejilla rejilla;
    bench::Suelo suelo;
    QComboBox* lista = v.w->cbTurno();
    int t = 0;
    for (auto _ : s) {
        suelo.mide(s, [&] {
            lista->setCurrentIndex(50 + t++ % 40);
            emit lista->activated(lista->currentIndex());
        }, [&] { rejilla.dibuja(); });
    }
    suelo.informa(s);
    umbral(s, 60);
}
BENCHMARK(BM_CambioDeTurnoEnLaLista)->Unit(benchmark::kMillisecond);

// "Rellenar Mapa": the map tables closed and opened again, the turn list and the map.
void BM_RellenarMapa(benchmark::State& s) {
    Ventana& v = ventana();
    Rejilla rejilla;
    bench::Suelo suelo;
    for (auto _ : s) suelo.mide(s, [&] { v.w->Button1Click(); }, [&] { rejilla.dibuja(); });
    suelo.informa(s);
    umbral(s, 150);
}
BENCHMARK(BM_RellenarMapa)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ventana().w->fijaArranque(nullptr);
    return 0;
}
