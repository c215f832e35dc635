// Data exchange on the 100-turn generated game: export against zlib alone on the same files,
// the import merge of every Pjs row into an empty game against plain SQLite inserts of the
// same rows, and inheriting over the 100 turns beside its floor (suelo.h): the same keys read
// and the same rows copied with plain prepared SQLite statements.

#include "database/carpetaprograma.h"
#include "database/generadorpartida.h"
#include "database/tdm.h"
#include "exchange/exportacion.h"
#include "exchange/herencia.h"
#include "exchange/importacion.h"
#include "exchange/tzlbarchive.h"
#include "suelo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <zlib.h>

using namespace kz;

namespace {

// The five tables ZlibSolo reads whole from the game folder and compresses one by one on every
// iteration.
const QStringList kTablasExportadas = {"Pjs.DB", "Ejer.DB", "CenPob.DB", "Rumores.DB", "UbiArtef.DB"};

// The generated game T001 of 100 turns in a program folder of its own, made once.
struct Juego {
    // QTemporaryDir removes the folder and everything in it when the static Juego is destroyed at
    // exit, so each run of the program generates the game anew.
    QTemporaryDir dir;
    InteraccionTerminal ui;
    QString programa() const { return dir.path(); }
    // The game's own folder inside the program folder, as carpetaPartida builds it for the code
    // T001; every benchmark reads or copies its tables from here.
    QString partida() const { return carpetaPartida(programa(), QStringLiteral("T001")); }

    // The Tercera subfolder of the program folder is made before generating. On failure qFatal
    // stops the whole program, so no benchmark runs on a half-made game.
    Juego() {
        QDir().mkpath(programa() + QStringLiteral("/Tercera"));
        TDM dm(ui);
        OpcionesGenerador o;
        o.codigo = QStringLiteral("T001");
        o.turnos = 100;
        QString error;
        if (!generaPartida(dm, programa(), o, error)) qFatal("%s", qPrintable(error));
    }
    // A function-local static: the 100-turn game is generated on the first call and shared by
    // every later one. Each benchmark calls uno() before its loop, so generation never falls
    // inside a timed iteration.
    static Juego& uno() {
        static Juego j;
        return j;
    }
};

// Makes sure DSPartidas holds a row for `codigo`. The row is added only when the key lookup
// misses, so calling this once per iteration never adds a duplicate. The table is opened before
// the work and closed after it.
void catalogo(TDM& dm, const QString& codigo) {
    dm.Abrir(QStringLiteral("DSPartidas"), false, false);
    TTabla& t = *dm.tabla(QStringLiteral("DSPartidas"));
    if (!t.buscaClave({codigo})) {
        t.anade();
        t.fija(QStringLiteral("CODIGO"), codigo);
        t.graba();
    }
    dm.Cerrar(QStringLiteral("DSPartidas"));
}

// Each iteration builds a fresh TDM pointed at the program and game folders, so opening the tables
// is paid inside the measured time. The ListaAcertijos item is unmarked before ejecuta runs.
void Exportar(benchmark::State& estado) {
    Juego& j = Juego::uno();
    for (auto _ : estado) {
        TDM dm(j.ui);
        dm.fijaCarpetaPrograma(j.programa());
        dm.fijaCarpetaPartida(j.partida());
        Exportacion e(dm, QStringLiteral("T001"));
        e.prepara();
        e.marca(Exportacion::ListaAcertijos, false);
        if (!e.ejecuta()) estado.SkipWithError("la exportación falló");
    }
}

// Reads each file in full and compresses it in memory at the default level. Nothing is written, so
// this holds only the read and the compression.
void ZlibSolo(benchmark::State& estado) {
    Juego& j = Juego::uno();
    for (auto _ : estado) {
        for (const QString& f : kTablasExportadas) {
            QFile fichero(QDir(j.partida()).filePath(f));
            fichero.open(QIODevice::ReadOnly);
            const QByteArray datos = fichero.readAll();
            // compressBound gives the largest size compress2 can produce, so the output buffer is
            // always big enough. On return n holds the compressed length, which DoNotOptimize
            // keeps live.
            uLongf n = compressBound(uLong(datos.size()));
            QByteArray salida(int(n), '\0');
            compress2(reinterpret_cast<Bytef*>(salida.data()), &n, reinterpret_cast<const Bytef*>(datos.constData()),
                      uLong(datos.size()), Z_DEFAULT_COMPRESSION);
            benchmark::DoNotOptimize(n);
        }
    }
}

// An archive of the generated game's Pjs.DB named for the game T002.
QString archivoPjs() {
    Juego& j = Juego::uno();
    const QString archivo = j.programa() + QStringLiteral("/T002T099.zlb");
    // The archive is built only when the file is not there yet, so every later call returns the
    // same archive.
    if (!QFile::exists(archivo)) {
        TZLBArchive a;
        a.CreateArchive(archivo);
        a.AddFiles({QDir(j.partida()).filePath(QStringLiteral("Pjs.DB"))});
    }
    return archivo;
}

// Only Importacion is timed. The T002 catalogue entry and the emptying of its folder happen while
// paused, so every iteration merges into an empty game.
void ImportarPjs(benchmark::State& estado) {
    Juego& j = Juego::uno();
    const QString archivo = archivoPjs();
    for (auto _ : estado) {
        estado.PauseTiming();
        TDM dm(j.ui);
        dm.fijaCarpetaPrograma(j.programa());
        catalogo(dm, QStringLiteral("T002"));
        const QString destino = carpetaPartida(j.programa(), QStringLiteral("T002"));
        // Removing and recreating the folder drops what the previous iteration wrote; without it,
        // later imports would find the first import's rows already in place.
        QDir(destino).removeRecursively();
        QDir().mkpath(destino);
        estado.ResumeTiming();
        Importacion i(dm, QStringLiteral("T001"));
        if (!i.ejecuta(archivo)) estado.SkipWithError("la importación falló");
    }
}

// The same rows inserted with one prepared statement in one transaction into an empty table of
// the same structure and indexes.
void InsercionesSqlite(benchmark::State& estado) {
    // The rows are read once through TTabla before the loop, so the timed part holds only the
    // SQLite work.
    Juego& j = Juego::uno();
    QList<QVector<QVariant>> filas;
    int columnas = 0;
    {
        TTabla origen;
        origen.fijaCarpeta(j.partida());
        origen.fijaFichero(QStringLiteral("Pjs.DB"));
        origen.abre();
        columnas = origen.campos().size();
        // Every row of Pjs is held in memory. columnas comes from the table's field list; it sets
        // how many placeholders the INSERT gets and how many values are bound per row.
        for (origen.primero(); !origen.eof(); origen.siguiente()) filas << origen.fila();
    }
    const QString carpeta = j.programa() + QStringLiteral("/sqlite");
    for (auto _ : estado) {
        estado.PauseTiming();
        QDir(carpeta).removeRecursively();
        QDir().mkpath(carpeta);
        {
            // Opening and closing DSPjs through a TDM on the empty folder creates Pjs.DB with its
            // structure and indexes. This happens while paused, so only the inserts are timed.
            TDM dm(j.ui);
            dm.fijaCarpetaPartida(carpeta);
            dm.Abrir(QStringLiteral("DSPjs"), false, false);
            dm.Cerrar(QStringLiteral("DSPjs"));
        }
        estado.ResumeTiming();
        sqlite3* db = nullptr;
        sqlite3_open((carpeta + QStringLiteral("/Pjs.DB")).toUtf8().constData(), &db);
        // Full sync and a single transaction for all rows, so the disk sync is paid once, at
        // COMMIT.
        sqlite3_exec(db, "PRAGMA synchronous=FULL; BEGIN", nullptr, nullptr, nullptr);
        // With 3 columns the loop below builds INSERT INTO Pjs VALUES (?,?,?).
        QString sql = QStringLiteral("INSERT INTO Pjs VALUES (?");
        for (int c = 1; c < columnas; ++c) sql += QStringLiteral(",?");
        sql += QLatin1Char(')');
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
        for (const auto& f : filas) {
            for (int c = 0; c < columnas; ++c) {
                const QVariant& v = f[c];
                // Values are bound by kind: null as NULL, strings as UTF-8 text that SQLite
                // copies, and anything else as a 64-bit integer.
                if (v.isNull()) sqlite3_bind_null(st, c + 1);
                else if (v.typeId() == QMetaType::QString) {
                    const QByteArray b = v.toString().toUtf8();
                    sqlite3_bind_text(st, c + 1, b.constData(), b.size(), SQLITE_TRANSIENT);
                } else sqlite3_bind_int64(st, c + 1, v.toLongLong());
            }
            sqlite3_step(st);
            // reset keeps the bindings, but every column is bound again for the next row anyway.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}

// A copy of the generated game's CenPob and Pjs in `carpeta`; with `soloPrimerTurno` CenPob
// keeps only the centres of turn 000.
void copiaPartida(const QString& carpeta, bool soloPrimerTurno) {
    Juego& j = Juego::uno();
    // The folder is removed first, so every call starts from the generated tables and nothing from
    // an earlier inheritance remains.
    QDir(carpeta).removeRecursively();
    QDir().mkpath(carpeta);
    for (const char* f : {"CenPob.DB", "Pjs.DB"})
        QFile::copy(QDir(j.partida()).filePath(QString::fromLatin1(f)), QDir(carpeta).filePath(QString::fromLatin1(f)));
    if (soloPrimerTurno) {
        sqlite3* db = nullptr;
        sqlite3_open((carpeta + QStringLiteral("/CenPob.DB")).toUtf8().constData(), &db);
        // After this delete, the turn-000 centres are the only CenPob rows left in the copy.
        sqlite3_exec(db, "DELETE FROM CenPob WHERE TURNO <> '000'", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}

// The rows inheriting appended to the copy in `carpeta` (those above the copy's last rowid),
// as turn and hex, in the order appended.
QList<QPair<QByteArray, QByteArray>> filasAnadidas(const QString& carpeta, qint64 ultimaOriginal) {
    QList<QPair<QByteArray, QByteArray>> filas;
    sqlite3* db = nullptr;
    sqlite3_open((carpeta + QStringLiteral("/CenPob.DB")).toUtf8().constData(), &db);
    sqlite3_stmt* st = nullptr;
    // Rows whose rowid passes the copy's last one were appended by the inheritance. Ordering by
    // rowid returns them in the order written, which is the order the floor copies them in.
    sqlite3_prepare_v2(db, "SELECT TURNO, HEX FROM CenPob WHERE rowid > ?1 ORDER BY rowid", -1, &st, nullptr);
    sqlite3_bind_int64(st, 1, ultimaOriginal);
    while (sqlite3_step(st) == SQLITE_ROW)
        filas.append({QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                      QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)))});
    sqlite3_finalize(st);
    sqlite3_close(db);
    return filas;
}

qint64 ultimaFila(const QString& carpeta) {
    sqlite3* db = nullptr;
    sqlite3_open((carpeta + QStringLiteral("/CenPob.DB")).toUtf8().constData(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT MAX(rowid) FROM CenPob", -1, &st, nullptr);
    // MAX(rowid) returns one row even on an empty table, holding NULL, which sqlite3_column_int64
    // reads as 0. So an empty CenPob gives 0, and every row written later counts as appended.
    const qint64 n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

// The floor: the keys of the turns read, the own characters' places read, and each appended
// row copied from the row it comes from by one prepared INSERT ... SELECT, in one transaction.
void copiaPlana(const QString& carpeta, const QList<QPair<QByteArray, QByteArray>>& filas) {
    sqlite3* db = nullptr;
    sqlite3_open((carpeta + QStringLiteral("/CenPob.DB")).toUtf8().constData(), &db);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    // Pjs.DB is attached as p, so one connection can read the characters' places and write CenPob
    // inside the same transaction.
    sqlite3_exec(db, ("ATTACH '" + carpeta + QStringLiteral("/Pjs.DB' AS p")).toUtf8().constData(), nullptr, nullptr,
                 nullptr);
    // BEGIN IMMEDIATE takes the write lock at once. The reads and all the inserts then share one
    // transaction, with a single sync at COMMIT.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // Steps through every row and adds up the byte lengths of the first two columns, so each value
    // is actually fetched. The sum only feeds DoNotOptimize.
    auto recorre = [db](const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        int n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) n += sqlite3_column_bytes(st, 0) + sqlite3_column_bytes(st, 1);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(n);
    };
    recorre("SELECT TURNO, HEX FROM CenPob WHERE TURNO >= '000' AND TURNO <= '099' ORDER BY TURNO, HEX");
    recorre("SELECT TURNO, HEX FROM p.Pjs WHERE ORIGEN = '0'");
    const char* campos = "NOMBRE, PAIS, TIPOCP, TERRENO, CLIMA, FORTIFICA, LEALTAD, MUELLES, CAPITAL, OCULTO, ASEDIADO, "
                         "PROCU, PROBR, PROAC, PROMI, PROCO, PROMA, PROMO, PROOR, ALMCU, ALMBR, ALMAC, ALMMI, ALMCO, "
                         "ALMMA, ALMMO, ALMOR";
    // Each new row takes its turn from ?1 and every other listed field from the row of turn ?2 at
    // hex ?3, with HEREDADO set to 1.
    const QByteArray sql = QByteArray("INSERT INTO CenPob (TURNO, HEX, ") + campos + ", HEREDADO) SELECT ?1, HEX, " + campos +
                           ", 1 FROM CenPob WHERE TURNO = ?2 AND HEX = ?3";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    for (const auto& [turno, hex] : filas) {
        // The source turn is the one before, zero-padded to three digits: turn 042 copies from
        // 041, and turn 001 copies from 000.
        const QByteArray anterior = QByteArray::number(turno.toInt() - 1).rightJustified(3, '0');
        sqlite3_bind_text(st, 1, turno.constData(), int(turno.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, anterior.constData(), int(anterior.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, hex.constData(), int(hex.size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// estado.range(0): 1 keeps only the centres of turn 000, so that every one of them is carried
// through the 99 later turns; 0 keeps the game as generated, with every centre seen every turn.
void Heredar100Turnos(benchmark::State& estado) {
    Juego& j = Juego::uno();
    // T003 is inherited by Herencia, and T004 receives the same starting copy for the floor. Each
    // iteration recopies both folders, so every run starts from the same tables.
    const QString carpeta = carpetaPartida(j.programa(), QStringLiteral("T003"));
    const QString plana = carpetaPartida(j.programa(), QStringLiteral("T004"));
    const bool soloPrimerTurno = estado.range(0) == 1;
    bench::Suelo suelo;
    for (auto _ : estado) {
        estado.PauseTiming();
        copiaPartida(carpeta, soloPrimerTurno);
        const qint64 ultima = ultimaFila(carpeta);
        TDM dm(j.ui);
        dm.fijaCarpetaPrograma(j.programa());
        dm.fijaCarpetaPartida(carpeta);
        Herencia h(dm);
        h.abre();
        // Only ejecuta runs between resume and pause. t0 and t1 bracket it in CPU time for the
        // ratio, while opening and closing Herencia stay paused.
        estado.ResumeTiming();
        const double t0 = bench::tiempoCpu();
        if (!h.ejecuta(QStringLiteral("000"), QStringLiteral("099"))) estado.SkipWithError("la herencia falló");
        const double t1 = bench::tiempoCpu();
        estado.PauseTiming();
        h.cierra();
        // The floor copies exactly the rows the real inheritance added, read back from T003, so
        // both sides do the same number of inserts.
        const auto filas = filasAnadidas(carpeta, ultima);
        copiaPartida(plana, soloPrimerTurno);
        const double t2 = bench::tiempoCpu();
        copiaPlana(plana, filas);
        suelo.suma(t1 - t0, bench::tiempoCpu() - t2);
        estado.ResumeTiming();
        // The counter is overwritten each iteration, so it shows the rows added by the last one.
        estado.counters["anadidas"] = h.anadidas();
    }
    suelo.informa(estado);
}

} // namespace

// Fixed iteration counts: three each for export and zlib, one each for the import and its floor,
// and three for each inheritance case.
BENCHMARK(Exportar)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ZlibSolo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImportarPjs)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(InsercionesSqlite)->Unit(benchmark::kMillisecond)->Iterations(1);
// Arg 0 runs on the game as generated, and Arg 1 on the copy cut down to turn 000, as
// estado.range(0) reads them.
BENCHMARK(Heredar100Turnos)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
