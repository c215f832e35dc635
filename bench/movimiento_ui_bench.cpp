// Speed of movement on the map window, over the generated 100-turn game drawn at radius 30:
//
// - a route step with its panel: the mouse onto a neighbour (the step evaluated, the floating
//   panel moved and filled) and the click that adds it (the hex highlighted through the map's
//   drawing, the labels and the order text), then the right click that takes it back. Floor:
//   the same hex highlighted and unhighlighted on a bare grid. Target: <= 1 ms.
// - a character's reach area of 12 ("Andar") highlighted around a hex in the middle of the
//   map (469 hexes), after clearing the last one. Floor: the same hexes highlighted on a bare
//   grid. Target: <= 20 ms.
//
//     cmake --build build --target movimiento_ui_bench && build/bench/movimiento_ui_bench

#include "partida100.h"
#include "database/diccionario.h"
#include "map/geometriahex.h"
#include "map/tmapa.h"
#include "map/ui/thexmapcontrol.h"
#include "map/ui/tmovimientomapa.h"
#include "map/ui/tpanelmovejercito.h"
#include "map/ui/tpanelmovpersonaje.h"
#include "suelo.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <iostream>
#include <memory>

using namespace kz;

namespace {

void copiaCarpeta(const QString& origen, const QString& destino) {
    QDir().mkpath(destino);
    const QDir d(origen);
    for (const QFileInfo& f : d.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (f.isDir()) copiaCarpeta(f.filePath(), destino + QLatin1Char('/') + f.fileName());
        else QFile::copy(f.filePath(), destino + QLatin1Char('/') + f.fileName());
    }
}

class Entorno {
public:
    Entorno() {
        // The symbols and rule tables (terrain colours and costs) of the built program folder,
        // in a copy of our own; the game's tables are the generated game's.
        const QString construido = qEnvironmentVariableIsEmpty("GESTORKZ_HOME")
                                       ? QCoreApplication::applicationDirPath() + QStringLiteral("/../programa")
                                       : qEnvironmentVariable("GESTORKZ_HOME");
        copiaCarpeta(construido, programa_.path());
        const QString carpeta = partida().carpeta;
        dm.fijaCarpetaPrograma(programa_.path());
        dm.fijaCarpetaPartida(carpeta);
        if (!dm.AbrirLista(Diccionario::grupoReferencia()) || !dm.AbrirLista(Diccionario::grupoPartida())) std::exit(1);
        // A game generated without the world's template has no hexes: it gets the template's.
        if (dm.tabla(QStringLiteral("THex"))->numeroRegistros() == 0) {
            dm.CerrarTodas();
            QFile::remove(carpeta + QStringLiteral("/Hex.DB"));
            QFile::copy(programa_.path() + QStringLiteral("/Tercera/Hex.DB"), carpeta + QStringLiteral("/Hex.DB"));
            if (!dm.AbrirLista(Diccionario::grupoReferencia()) || !dm.AbrirLista(Diccionario::grupoPartida()))
                std::exit(1);
        }
        mapa = std::make_unique<TMapa>(dm, programa_.path());
        mapa->FijaTurno(QStringLiteral("099"));
        QString error;
        if (!mapa->Arranca(error)) {
            std::cerr << error.toStdString() << std::endl;
            std::exit(1);
        }
        control = std::make_unique<THexMapControl>(mapa->HexMap1);
        mov = std::make_unique<TMovimientoMapa>(*control, &dm);
        control->resize(mapa->HexMap1.Tamano());
    }

    InteraccionTerminal ui;
    TDM dm{ui};
    std::unique_ptr<TMapa> mapa;
    std::unique_ptr<THexMapControl> control;
    std::unique_ptr<TMovimientoMapa> mov;

private:
    QTemporaryDir programa_;
};

Entorno& entorno() {
    static Entorno e;
    return e;
}

// A bare grid of the same size, with no game drawn: the floor of every highlight.
struct Rejilla {
    THexMap h;
    Rejilla() { h.SetHexRadius(30); }
};

void BM_PasoDeRutaConSuPanel(benchmark::State& s) {
    Entorno& e = entorno();
    TMovimientoMapa& m = *e.mov;
    THexMap& hm = e.mapa->HexMap1;
    e.mov->PanelEjercito()->SBActivar->click();
    // A start on land with a neighbour an army on foot can reach.
    QPoint inicio, destino;
    for (int c = 2; c < 44 && inicio.isNull(); ++c)
        for (int f = 2; f < 39 && inicio.isNull(); ++f) {
            m.HexMap1MouseDown(Qt::LeftButton, hm.HexToPixel(c, f), {c, f});
            for (const QPoint& v : VecinosHex({c, f}))
                if (m.RutaEjercito().Evalua(v).asequible) {
                    inicio = {c, f};
                    destino = v;
                    break;
                }
            if (inicio.isNull()) m.HexMap1MouseDown(Qt::RightButton, hm.HexToPixel(c, f), {c, f});
        }
    if (inicio.isNull()) {
        s.SkipWithError("No hay ningún paso posible en el mapa");
        return;
    }
    const QPoint pixel = hm.HexToPixel(destino.x(), destino.y());
    Rejilla rejilla;
    bench::Suelo suelo;
    for (auto _ : s)
        suelo.mide(s, [&] {
            m.HexMap1MouseMove(pixel, destino);
            m.HexMap1MouseDown(Qt::LeftButton, pixel, destino);
            m.HexMap1MouseDown(Qt::RightButton, pixel, destino);
        }, [&] {
            rejilla.h.HighlightHex(destino.x(), destino.y());
            rejilla.h.UnhighlightHex(destino.x(), destino.y());
        });
    s.counters["coste"] = m.RutaEjercito().Evalua(destino).coste;
    suelo.informa(s);
    m.HexMap1MouseDown(Qt::RightButton, hm.HexToPixel(inicio.x(), inicio.y()), inicio);
    e.mov->PanelEjercito()->SBActivar->click();
}
BENCHMARK(BM_PasoDeRutaConSuPanel)->Unit(benchmark::kMicrosecond);

void BM_AreaDeUnPersonajeAndando(benchmark::State& s) {
    Entorno& e = entorno();
    THexMap& hm = e.mapa->HexMap1;
    const QPoint centro(22, 20);
    const QVector<QPoint> area = AreaAlcance(centro, 12);
    Rejilla rejilla;
    bench::Suelo suelo;
    for (auto _ : s)
        suelo.mide(s, [&] {
            hm.ClearHighlights();
            e.mov->MovimientoPjs(centro, mpAndar);
        }, [&] {
            rejilla.h.ClearHighlights();
            for (const QPoint& h : area) rejilla.h.HighlightHex(h.x(), h.y());
        });
    s.counters["hexes"] = hm.Resaltados().size();
    suelo.informa(s);
    hm.ClearHighlights();
}
BENCHMARK(BM_AreaDeUnPersonajeAndando)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    entorno();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
