// Speed of the characters, population centres and armies screens on the generated 100-turn game
// (about 100,000 characters, 30,000 centres, 20,000 armies), headless with their real widgets,
// each screen opened as the player opens it: the command of "Partida Activa" in GestorKZ's main
// window after a real start-up (ventana100.h). Measured: from the command to the first record
// drawn (the form built, its tables opened through the window, the engine started on the last
// record, the texts beside the codes filled, the screen painted); one move in the open screen
// (the card and its texts set again); and one stored change (Modificaciones, a name typed,
// "¿Datos Correctos?" Si, stored with the disk sync). Each runs beside its floor, the same work
// done the plainest way with SQLite alone, with the ratio printed as "veces_suelo" and the
// target as "umbral_ms".
//
// Targets: opening <= 100 ms, a move <= 2 ms, a stored change <= 10 ms.
//
//     ninja -C build fichas_ui_bench && nice -n 10 build/bench/fichas_ui_bench

#include "suelo.h"
#include "ventana100.h"

#include "database/ttabla.h"
#include "framework/ui/formularioficha.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

using namespace kz;

namespace {

// What each screen reads, and its floor's statements.
struct Datos {
    const char* fichero;
    const char* ultimo;      // the last record in the screen's order, with the card's fields
    const char* anterior;    // the record before a given key
    const char* cambio;      // a stored change of the name
};

const Datos kPjs{"Pjs.DB",
                 "SELECT * FROM Pjs ORDER BY TURNO DESC, CODIGO DESC LIMIT 1",
                 "SELECT * FROM Pjs WHERE TURNO || CODIGO < ? ORDER BY TURNO DESC, CODIGO DESC LIMIT 1",
                 "UPDATE Pjs SET NOMBRE = ? WHERE rowid = (SELECT max(rowid) FROM Pjs)"};
const Datos kCenPob{"CenPob.DB",
                    "SELECT * FROM CenPob ORDER BY TURNO DESC, HEX DESC LIMIT 1",
                    "SELECT * FROM CenPob WHERE TURNO || HEX < ? ORDER BY TURNO DESC, HEX DESC LIMIT 1",
                    "UPDATE CenPob SET NOMBRE = ? WHERE rowid = (SELECT max(rowid) FROM CenPob)"};
const Datos kEjer{"Ejer.DB",
                  "SELECT * FROM Ejer ORDER BY TURNO DESC, HEX DESC, CODIGO DESC, BANDO DESC LIMIT 1",
                  "SELECT * FROM Ejer WHERE TURNO || HEX < ? ORDER BY TURNO DESC, HEX DESC, CODIGO DESC, BANDO DESC LIMIT 1",
                  "UPDATE Ejer SET NOMBRE = ? WHERE rowid = (SELECT max(rowid) FROM Ejer)"};

// The floor: SQLite alone on the screen's file.
class SueloSqlite {
public:
    explicit SueloSqlite(const Datos& d) : d_(d) {}
    ~SueloSqlite() { cierra(); }
    void abre() {
        sqlite3_open_v2((partida().carpeta + QLatin1Char('/') + QLatin1String(d_.fichero)).toUtf8().constData(), &db_,
                        SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    }
    void cierra() {
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
    }
    void primero() { lee(d_.ultimo, nullptr); }
    void anterior() { lee(d_.anterior, "999"); }
    // False, with SQLite's message in `error`, when the row was not changed.
    bool cambia(int n, std::string& error) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, d_.cambio, -1, &st, nullptr);
        const QByteArray nombre = QByteArray("Suelo ") + QByteArray::number(n);
        sqlite3_bind_text(st, 1, nombre.constData(), -1, SQLITE_TRANSIENT);
        const bool bien = sqlite3_step(st) == SQLITE_DONE && sqlite3_changes(db_) == 1;
        if (!bien) error = sqlite3_errmsg(db_);
        sqlite3_finalize(st);
        return bien;
    }

private:
    void lee(const char* sql, const char* clave) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        if (clave) sqlite3_bind_text(st, 1, clave, -1, SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        sqlite3_finalize(st);
    }

    const Datos& d_;
    sqlite3* db_ = nullptr;
};

// Made once and kept to the end of the program: the window must not outlive the application.
bench::Ventana100& ventana() {
    static auto* v = new bench::Ventana100;
    return *v;
}

void umbral(benchmark::State& s, double ms) { s.counters["umbral_ms"] = ms; }

// A screen awaited in the modal loop of its menu command. The state outlives the command in the
// timer's hands when the screen never opens.
struct Espera {
    bool vivo = true, abierta = false;
    std::function<void(FormularioFicha&)> dentro;
};

void espera(const std::shared_ptr<Espera>& e, int intentos) {
    if (!e->vivo) return;
    auto* f = qobject_cast<FormularioFicha*>(QApplication::activeModalWidget());
    if (f && f->motor().MotorActivo()) {
        e->abierta = true;
        e->dentro(*f);
        f->close();
    } else if (intentos > 0) {
        QTimer::singleShot(1, [e, intentos] { espera(e, intentos - 1); });
    }
}

// Opens the screen of a menu command of "Partida Activa" as the player does (modal under the
// main window, its tables opened through the window's counted open) and, once its engine is
// active, runs `dentro` on it and closes it. False when the screen did not open.
bool enPantalla(const char* comando, std::function<void(FormularioFicha&)> dentro) {
    QAction* accion = ventana().w->accion(QString::fromUtf8(comando));
    if (!accion || !accion->isEnabled()) return false;
    auto e = std::make_shared<Espera>();
    e->dentro = std::move(dentro);
    QTimer::singleShot(0, [e] { espera(e, 2000); });
    accion->trigger();
    e->vivo = false;
    return e->abierta;
}

QString nombreMostrado(FormularioFicha& f) {
    auto* nombre = f.findChild<QLineEdit*>(QStringLiteral("EditFNombre"));
    return nombre ? nombre->text() : QString();
}

// From the menu command to the first record drawn; the closing is not counted.
void abrir(benchmark::State& s, const char* comando, const Datos& d) {
    ventana();
    SueloSqlite suelo(d);
    bench::Suelo medida;
    for (auto _ : s) {
        const double inicio = bench::tiempoCpu();
        double mostrado = 0;
        bool primero = false;
        const bool abierta = enPantalla(comando, [&](FormularioFicha& f) {
            f.repaint();
            mostrado = bench::tiempoCpu();
            s.PauseTiming();
            primero = !nombreMostrado(f).isEmpty();
        });
        if (!abierta) {
            s.SkipWithError("la pantalla no se abre desde el menu");
            break;
        }
        if (!primero) s.SkipWithError("no se muestra el primer registro");
        const double t = bench::tiempoCpu();
        suelo.abre();
        suelo.primero();
        suelo.cierra();
        medida.suma(mostrado - inicio, bench::tiempoCpu() - t);
        s.ResumeTiming();
    }
    medida.informa(s);
    umbral(s, 100);
}

// One move back in the screen opened from the menu (from the first record back to the last).
void mover(benchmark::State& s, const char* comando, const Datos& d) {
    SueloSqlite suelo(d);
    suelo.abre();
    bench::Suelo medida;
    const bool abierta = enPantalla(comando, [&](FormularioFicha& f) {
        TTabla& t = *f.motor().tabla();
        for (auto _ : s) {
            medida.mide(s, [&] {
                f.motor().Mover(mvAnterior);
                if (t.bof()) f.motor().Mover(mvUltimo);
            }, [&] { suelo.anterior(); });
        }
    });
    if (!abierta) s.SkipWithError("la pantalla no se abre desde el menu");
    medida.informa(s);
    umbral(s, 2);
}

// One stored change of the name in the screen opened from the menu. Its wait for the disk sync
// is in the wall time (the "Time" column), not in the CPU times of the ratio, so the floor's own
// wall time is printed beside it as "suelo_real_ms".
void cambiar(benchmark::State& s, const char* comando, const Datos& d) {
    SueloSqlite suelo(d);
    suelo.abre();
    bench::Suelo medida;
    double sueloReal = 0;   // the floor's wall time, disk sync included
    int fallosSuelo = 0;
    std::string errorSuelo;
    const bool abierta = enPantalla(comando, [&](FormularioFicha& f) {
        auto* nombre = f.findChild<QLineEdit*>(QStringLiteral("EditFNombre"));
        int n = 0;
        for (auto _ : s) {
            ++n;
            medida.mide(s, [&] {
                f.menu().Pulsar(QStringLiteral("BtnModificaciones"));
                nombre->setText(QStringLiteral("Nombre %1").arg(n));
                f.motor().tabla()->fija(QStringLiteral("NOMBRE"), nombre->text());
                f.motor().Terminar();
            }, [&] {
                const auto t = std::chrono::steady_clock::now();
                if (!suelo.cambia(n, errorSuelo)) fallosSuelo++;
                sueloReal += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
            });
        }
        if (f.motor().tabla()->estado() != EstadoTabla::Navegar) s.SkipWithError("el cambio no se guardó");
    });
    if (!abierta) s.SkipWithError("la pantalla no se abre desde el menu");
    if (fallosSuelo > 0) s.SkipWithError(("el suelo no cambia la fila: " + errorSuelo).c_str());
    medida.informa(s);
    if (s.iterations() > 0) s.counters["suelo_real_ms"] = sueloReal / double(s.iterations());
    umbral(s, 10);
}

void BM_AbrirPjs(benchmark::State& s) { abrir(s, "Personajes", kPjs); }
void BM_AbrirCenPob(benchmark::State& s) { abrir(s, "Centros Poblacion", kCenPob); }
void BM_AbrirEjercitos(benchmark::State& s) { abrir(s, "Ejercitos", kEjer); }
void BM_MoverPjs(benchmark::State& s) { mover(s, "Personajes", kPjs); }
void BM_MoverCenPob(benchmark::State& s) { mover(s, "Centros Poblacion", kCenPob); }
void BM_MoverEjercitos(benchmark::State& s) { mover(s, "Ejercitos", kEjer); }
void BM_CambiarPjs(benchmark::State& s) { cambiar(s, "Personajes", kPjs); }
void BM_CambiarCenPob(benchmark::State& s) { cambiar(s, "Centros Poblacion", kCenPob); }
void BM_CambiarEjercitos(benchmark::State& s) { cambiar(s, "Ejercitos", kEjer); }

BENCHMARK(BM_AbrirPjs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirCenPob)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirEjercitos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoverPjs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoverCenPob)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoverEjercitos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CambiarPjs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CambiarCenPob)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CambiarEjercitos)->Unit(benchmark::kMillisecond);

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
