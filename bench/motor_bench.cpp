// Speed of the record engine on the characters of the generated 100-turn game (about 100,000
// characters): activating a screen (open the table, move to the last record, synchronise),
// one move with synchronising, and one stored change (edit, type, "¿Datos Correctos?" Si,
// stored with the disk sync). Each runs beside its floor, the same work done the plainest way
// with SQLite alone, and the ratios are printed at the end.
//
// Targets: activation <= 20 ms, a move <= 1 ms, a stored change <= 10 ms.

#include "partida100.h"
#include "database/tdm.h"
#include "database/ttabla.h"
#include "framework/tmotor.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>

using namespace kz;

namespace {

// Every question answered with its first button: "Si" to "¿Datos Correctos?".
class InteraccionSi : public Interaccion {
public:
    // Tries the buttons in enum order from mbSi to mbTodos and answers with the first one the
    // question offers, so a question offering Si gets Si's result whatever else it offers; if no
    // offered button falls in that range it answers mrOK.
    ResultadoMensaje pregunta(const QString&, TipoMensaje, Botones botones, Boton) override {
        for (int b = mbSi; b <= mbTodos; ++b)
            if (botones & boton(Boton(b))) return resultadoDeBoton(Boton(b));
        return mrOK;
    }
};

// A characters card: four bound fields, read again whenever the engine refreshes the screen.
class VistaPjs : public VistaFicha {
public:
    // Set by Ficha to fetch the DSPjs table on every refresh; while it returns null, refrescaDatos
    // reads nothing.
    std::function<TTabla*()> tabla;
    QStringList controles() const override { return nombres_; }
    // Only the four controls mapped in campos_ are edits; any other name, Panel1 included, is
    // reported as a panel.
    TipoControl tipo(const QString& n) const override {
        return campos_.contains(n) ? TipoControl::Edicion : TipoControl::Panel;
    }
    // An unmapped control gets an empty field name.
    QString campo(const QString& n) const override { return campos_.value(n); }
    // Reads each bound field's text from the current record, so every screen refresh costs four
    // real reads; the texts are keyed by field name, not by control name.
    void refrescaDatos() override {
        if (TTabla* t = tabla())
            for (const QString& c : campos_) textos_[c] = t->texto(c);
    }

private:
    // The panel first, then the four edit controls that campos_ binds.
    QStringList nombres_{QStringLiteral("Panel1"), QStringLiteral("DBEditValores17"), QStringLiteral("DBEditValores15"),
                         QStringLiteral("EditFNombre"), QStringLiteral("DBEditValores13")};
    QHash<QString, QString> campos_{{QStringLiteral("DBEditValores17"), QStringLiteral("TURNO")},
                                    {QStringLiteral("DBEditValores15"), QStringLiteral("CODIGO")},
                                    {QStringLiteral("EditFNombre"), QStringLiteral("NOMBRE")},
                                    {QStringLiteral("DBEditValores13"), QStringLiteral("HEX")}};
    // Only written: it holds the texts of the last refresh.
    QHash<QString, QString> textos_;
};

// A characters screen's engine over the game, configured as the data screens configure theirs.
struct Ficha {
    // Members are built in declaration order, so ui, dm and vista already exist when menu and
    // motor are built from them.
    InteraccionSi ui;
    TDM dm{ui};
    VistaPjs vista;
    TMenuStandar menu{vista};
    TMotor motor{dm, vista, ui};
    Ficha() {
        dm.fijaCarpetaPartida(partida().carpeta);
        // The lambda captures this, so the Ficha must stay where it was built while the view can
        // refresh.
        vista.tabla = [this] { return dm.tabla(QStringLiteral("DSPjs")); };
        // BtnModificaciones is the entry the change benchmark presses through the menu.
        menu.fijaBotones({"BtnAltas,&Altas", "BtnBajas,&Bajas", "BtnModificaciones,&Modifica...",
                          "BtnConsultas,&Consultas", "BtnBusquedas,B&usquedas", "BtnOrdenar,&Ordenar",
                          "BtnListados,&Listados"});
        menu.Motor = &motor;
        motor.DataSource = QStringLiteral("DSPjs");
        motor.Codigo = QStringLiteral("TURNO");
        motor.CodLong = 3;
        motor.CodChar = QStringLiteral("0");
        motor.IndiceAlta = QStringLiteral("CODIGO");
        // These entries name controls from VistaPjs, so they must match its control names.
        motor.CamposAlta = {QStringLiteral("DBEditValores17,R"), QStringLiteral("DBEditValores15,R")};
        motor.CamposIniciales = {QStringLiteral("EditFNombre")};
        motor.CamposFinales = {QStringLiteral("DBEditValores13")};
        motor.PanelFicha = QStringLiteral("Panel1");
        motor.Menu = &menu;
        motor.Titulo = QStringLiteral("Personajes");
        motor.TablasAAbrir = {QStringLiteral("DSPjs")};
    }
};

// Opens the game's Pjs.DB read-write with synchronous=FULL, so each commit of the SQLite floors
// waits for the disk, as the engine's stored change does.
sqlite3* abreSqlite() {
    sqlite3* db = nullptr;
    sqlite3_open_v2((partida().carpeta + QStringLiteral("/Pjs.DB")).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    return db;
}

// Reads the same four columns the card binds; DoNotOptimize keeps the reads from being dropped.
void leeFila(sqlite3_stmt* st) {
    for (int c = 0; c < 4; ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
}

// ---- Activation.

void BM_ActivarMotorPjs(benchmark::State& s) {
    // One Ficha serves every iteration; closing the table and deactivating are paused, so only the
    // open and the activation are timed.
    Ficha f;
    for (auto _ : s) {
        if (!f.dm.AbrirLista(f.motor.TablasAAbrir)) qFatal("no abre");
        f.motor.Activar();
        s.PauseTiming();
        f.motor.Desactivar();
        f.dm.CerrarLista(f.motor.TablasAAbrir);
        s.ResumeTiming();
    }
}
BENCHMARK(BM_ActivarMotorPjs)->Unit(benchmark::kMillisecond);

void BM_ActivarSueloSqlite(benchmark::State& s) {
    // Called before the loop so any work partida() does on first use lands outside the timed
    // iterations.
    partida();
    // Each iteration opens and closes its own connection, matching the engine's table being opened
    // anew on each activation.
    for (auto _ : s) {
        sqlite3* db = abreSqlite();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT TURNO, CODIGO, NOMBRE, HEX FROM Pjs ORDER BY TURNO DESC, CODIGO DESC LIMIT 1",
                           -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) leeFila(st);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
}
BENCHMARK(BM_ActivarSueloSqlite)->Unit(benchmark::kMillisecond);

// ---- One move with synchronising, walking backwards from the last record.

void BM_MoverMotorPjs(benchmark::State& s) {
    Ficha f;
    f.dm.AbrirLista(f.motor.TablasAAbrir);
    f.motor.Activar();
    TTabla& t = *f.motor.tabla();
    for (auto _ : s) {
        // Walking backwards and jumping to the last record at bof cycles through every character
        // without ever stopping.
        f.motor.Mover(mvAnterior);
        if (t.bof()) f.motor.Mover(mvUltimo);
    }
    f.motor.Desactivar();
}
BENCHMARK(BM_MoverMotorPjs)->Unit(benchmark::kMicrosecond);

void BM_MoverSueloSqlite(benchmark::State& s) {
    partida();
    sqlite3* db = abreSqlite();
    sqlite3_stmt* ultimo = nullptr;
    sqlite3_stmt* anterior = nullptr;
    sqlite3_prepare_v2(db, "SELECT TURNO, CODIGO, NOMBRE, HEX FROM Pjs ORDER BY TURNO DESC, CODIGO DESC LIMIT 1",
                       -1, &ultimo, nullptr);
    // A row-value comparison finds the previous record in the same order without an offset: after
    // TURNO 099, CODIGO 050 it returns the greatest key below that pair.
    sqlite3_prepare_v2(db,
                       "SELECT TURNO, CODIGO, NOMBRE, HEX FROM Pjs WHERE (TURNO, CODIGO) < (?1, ?2) "
                       "ORDER BY TURNO DESC, CODIGO DESC LIMIT 1",
                       -1, &anterior, nullptr);
    std::string turno, codigo;
    // Copies turn and code into strings before the reset, because the column text pointers stop
    // being valid once the statement is reset; the reset lets each statement be stepped again.
    auto toma = [&](sqlite3_stmt* st) {
        const bool hay = sqlite3_step(st) == SQLITE_ROW;
        if (hay) {
            turno = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            codigo = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            leeFila(st);
        }
        sqlite3_reset(st);
        return hay;
    };
    toma(ultimo);
    for (auto _ : s) {
        // SQLITE_TRANSIENT makes SQLite copy the text, because toma reassigns turno and codigo
        // during the step that uses these bindings.
        sqlite3_bind_text(anterior, 1, turno.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(anterior, 2, codigo.c_str(), -1, SQLITE_TRANSIENT);
        // No earlier row means the first record was passed, so it wraps to the last, as the engine
        // does at bof.
        if (!toma(anterior)) toma(ultimo);
    }
    sqlite3_finalize(ultimo);
    sqlite3_finalize(anterior);
    sqlite3_close(db);
}
BENCHMARK(BM_MoverSueloSqlite)->Unit(benchmark::kMicrosecond);

// ---- A stored change of the current character's name.

void BM_ModificacionMotorPjs(benchmark::State& s) {
    Ficha f;
    f.dm.AbrirLista(f.motor.TablasAAbrir);
    f.motor.Activar();
    TTabla& t = *f.motor.tabla();
    int i = 0;
    for (auto _ : s) {
        // Enters the change through the menu as a user would; Terminar then gets Si to "¿Datos
        // Correctos?" from InteraccionSi.
        f.menu.Pulsar(QStringLiteral("BtnModificaciones"));
        t.fija(QStringLiteral("NOMBRE"), QStringLiteral("Nombre %1").arg(++i));
        f.motor.Terminar();
    }
    // If the table is not back in Navegar, the last change was not stored, and the run aborts
    // instead of reporting its times.
    if (t.estado() != EstadoTabla::Navegar) qFatal("la modificacion no se grabo");
    f.motor.Desactivar();
}
BENCHMARK(BM_ModificacionMotorPjs)->Unit(benchmark::kMillisecond);

void BM_ModificacionSueloSqlite(benchmark::State& s) {
    partida();
    sqlite3* db = abreSqlite();
    sqlite3_stmt* st = nullptr;
    // Always updates the row with the greatest rowid; the growing counter makes each name differ
    // from the last.
    sqlite3_prepare_v2(db, "UPDATE Pjs SET NOMBRE=?1 WHERE rowid=(SELECT max(rowid) FROM Pjs)", -1, &st, nullptr);
    int i = 0;
    for (auto _ : s) {
        // BEGIN IMMEDIATE takes the write lock up front; each iteration is one transaction whose
        // commit syncs to disk.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        const std::string nombre = "Nombre " + std::to_string(++i);
        sqlite3_bind_text(st, 1, nombre.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(BM_ModificacionSueloSqlite)->Unit(benchmark::kMillisecond);

// Keeps each run's mean time so the ratios to the floors can be printed.
class Informe : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            ms[r.benchmark_name()] = r.GetAdjustedRealTime() * (r.time_unit == benchmark::kMicrosecond ? 1e-3 : 1.0);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Informe informe;
    // The console output is still printed, since Informe passes each run on to ConsoleReporter.
    benchmark::RunSpecifiedBenchmarks(&informe);
    struct Par { const char* motor; const char* suelo; double objetivo; };
    const Par pares[] = {{"BM_ActivarMotorPjs", "BM_ActivarSueloSqlite", 20.0},
                         {"BM_MoverMotorPjs", "BM_MoverSueloSqlite", 1.0},
                         {"BM_ModificacionMotorPjs", "BM_ModificacionSueloSqlite", 10.0}};
    for (const Par& p : pares) {
        // A pair is skipped when either run is absent, as when a filter runs only some benchmarks.
        if (!informe.ms.count(p.motor) || !informe.ms.count(p.suelo)) continue;
        // The ratio only informs: 0.8 ms against a floor of 0.02 ms prints 40.0, and the verdict
        // compares the engine's time alone with the target.
        const double m = informe.ms[p.motor], f = informe.ms[p.suelo];
        std::printf("%-26s %9.4f ms  suelo %9.4f ms  razon %6.1f  objetivo <= %.0f ms: %s\n", p.motor, m, f, m / f,
                    p.objetivo, m <= p.objetivo ? "cumple" : "NO cumple");
    }
    benchmark::Shutdown();
    return 0;
}
