// The main window on the generated game of 100 turns, headless, after a real start-up: selecting
// a hex (boxes of "Elementos Fijos" and highlight), changing the turn from the list to the
// redrawn map, and "Rellenar Mapa". Each runs its floor beside it (suelo.h) and prints the
// player's threshold it must stay under.
//
//     cmake --build build --target ventana_ui_bench && build/bench/ventana_ui_bench

#include "map/thexmap.h"
#include "map/tmapa.h"
#include "suelo.h"
#include "ventana100.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <benchmark/benchmark.h>

using namespace kz;

namespace {

// Made once and kept to the end of the program: the window must not outlive the application.
bench::Ventana100& ventana() {
    static auto* v = new bench::Ventana100;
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
    bench::Ventana100& v = ventana();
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
    bench::Ventana100& v = ventana();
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
    bench::Ventana100& v = ventana();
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
