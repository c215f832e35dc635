// Speed of the characters, population centres and armies screens on the generated 100-turn game
// (about 100,000 characters, 30,000 centres, 20,000 armies), headless with their real widgets:
// opening a screen until its first record is shown (the form built, its tables opened, the engine
// started on the last record, the texts beside the codes filled), one move (the card and its
// texts shown again), and one stored change (Modificaciones, a name typed, "¿Datos Correctos?"
// Si, stored with the disk sync). Each runs beside its floor, the same work done the plainest way
// with SQLite alone, with the ratio printed as "veces_suelo".
//
// Targets: opening <= 100 ms, a move <= 2 ms, a stored change <= 10 ms.

#include "partida100.h"
#include "suelo.h"

#include "database/tdm.h"
#include "database/ttabla.h"
#include "screens/ui/tfcenpob.h"
#include "screens/ui/tfejercitos.h"
#include "screens/ui/tfpjs.h"
#include "startup/sesion.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

using namespace kz;

namespace {

// Every question answered with its first button: "Si" to "¿Datos Correctos?".
class InteraccionSi : public Interaccion {
public:
    ResultadoMensaje pregunta(const QString&, TipoMensaje, Botones botones, Boton) override {
        for (int b = mbSi; b <= mbTodos; ++b)
            if (botones & boton(Boton(b))) return resultadoDeBoton(Boton(b));
        return mrOK;
    }
};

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
    void cambia(int n) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, d_.cambio, -1, &st, nullptr);
        const QByteArray nombre = QByteArray("Nombre ") + QByteArray::number(n);
        sqlite3_bind_text(st, 1, nombre.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_finalize(st);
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

struct Entorno {
    InteraccionSi ui;
    TDM dm{ui};
    Sesion sesion;
    Entorno() {
        dm.fijaCarpetaPrograma(QFileInfo(partida().carpeta).path());
        dm.fijaCarpetaPartida(partida().carpeta);
        sesion.turno = QStringLiteral("099");
        // The map keeps the nations open.
        dm.Abrir(QStringLiteral("DSPais"), false, false);
    }
};

template <class P>
void abrir(benchmark::State& s, const Datos& d) {
    Entorno e;
    SueloSqlite suelo(d);
    bench::Suelo medida;
    for (auto _ : s) {
        std::unique_ptr<P> f;
        medida.mide(s, [&] {
            f = std::make_unique<P>(e.dm, e.ui, e.sesion);
            f->show();
            if (!f->motor().MotorActivo() || f->template findChild<QLineEdit*>(QStringLiteral("EditFNombre"))->text().isEmpty())
                s.SkipWithError("no se muestra el primer registro");
        }, [&] {
            suelo.abre();
            suelo.primero();
            suelo.cierra();
        });
        s.PauseTiming();
        f->close();
        f.reset();
        s.ResumeTiming();
    }
    medida.informa(s);
}

template <class P>
void mover(benchmark::State& s, const Datos& d) {
    Entorno e;
    P f(e.dm, e.ui, e.sesion);
    f.show();
    TTabla& t = *f.motor().tabla();
    SueloSqlite suelo(d);
    suelo.abre();
    bench::Suelo medida;
    for (auto _ : s) {
        medida.mide(s, [&] {
            f.motor().Mover(mvAnterior);
            if (t.bof()) f.motor().Mover(mvUltimo);
        }, [&] { suelo.anterior(); });
    }
    medida.informa(s);
    f.close();
}

template <class P>
void cambiar(benchmark::State& s, const Datos& d) {
    Entorno e;
    P f(e.dm, e.ui, e.sesion);
    f.show();
    auto* nombre = f.template findChild<QLineEdit*>(QStringLiteral("EditFNombre"));
    SueloSqlite suelo(d);
    suelo.abre();
    bench::Suelo medida;
    int n = 0;
    for (auto _ : s) {
        ++n;
        medida.mide(s, [&] {
            f.menu().Pulsar(QStringLiteral("BtnModificaciones"));
            nombre->setText(QStringLiteral("Nombre %1").arg(n));
            f.motor().tabla()->fija(QStringLiteral("NOMBRE"), nombre->text());
            f.motor().Terminar();
        }, [&] { suelo.cambia(n); });
    }
    medida.informa(s);
    f.close();
}

void BM_AbrirPjs(benchmark::State& s) { abrir<TFPjs>(s, kPjs); }
void BM_AbrirCenPob(benchmark::State& s) { abrir<TFCenPob>(s, kCenPob); }
void BM_AbrirEjercitos(benchmark::State& s) { abrir<TFEjercitos>(s, kEjer); }
void BM_MoverPjs(benchmark::State& s) { mover<TFPjs>(s, kPjs); }
void BM_MoverCenPob(benchmark::State& s) { mover<TFCenPob>(s, kCenPob); }
void BM_MoverEjercitos(benchmark::State& s) { mover<TFEjercitos>(s, kEjer); }
void BM_CambiarPjs(benchmark::State& s) { cambiar<TFPjs>(s, kPjs); }
void BM_CambiarCenPob(benchmark::State& s) { cambiar<TFCenPob>(s, kCenPob); }
void BM_CambiarEjercitos(benchmark::State& s) { cambiar<TFEjercitos>(s, kEjer); }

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
    return 0;
}
