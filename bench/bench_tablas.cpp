// Speed of the table engine on a large game made by the synthetic generator (100 turns: about
// 30,000 centres, 100,000 characters and 20,000 armies). The walk row by row runs its floor
// beside it (suelo.h): one plain statement stepped over the same rows.

#include "database/diccionario.h"
#include "partida100.h"
#include "database/tdm.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "suelo.h"

using namespace kz;

namespace {

QString turno(int t) { return QString::asprintf("%03d", t); }
QString codigo(int i) { return QString::asprintf("%05d", 1000 + i); }

void BM_BuscaClavePjs(benchmark::State& s) {
    TDM dm(partida().ui);
    dm.fijaCarpetaPartida(partida().carpeta);
    dm.Abrir(QStringLiteral("DSPjs"), false, false);
    TTabla& pjs = *dm.tabla(QStringLiteral("TPjs"));
    QRandomGenerator r(7);
    for (auto _ : s) {
        const bool ok = pjs.buscaClave({turno(r.bounded(100)), codigo(r.bounded(1000))});
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_BuscaClavePjs);

// The floor of a walk: one statement over the table in primary-key order, stepped once per row
// and every column read as its type.
class PasoPlano {
public:
    explicit PasoPlano(const QString& fichero) {
        sqlite3_open_v2(fichero.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_prepare_v2(db_, "SELECT rowid, * FROM Pjs ORDER BY TURNO, CODIGO", -1, &st_, nullptr);
    }
    ~PasoPlano() {
        sqlite3_finalize(st_);
        sqlite3_close(db_);
    }
    void paso() {
        if (sqlite3_step(st_) != SQLITE_ROW) {
            sqlite3_reset(st_);
            sqlite3_step(st_);
        }
        qint64 suma = 0;
        for (int c = 0, n = sqlite3_column_count(st_); c < n; ++c) {
            if (sqlite3_column_type(st_, c) == SQLITE_TEXT) suma += sqlite3_column_bytes(st_, c) + *sqlite3_column_text(st_, c);
            else suma += sqlite3_column_int64(st_, c);
        }
        benchmark::DoNotOptimize(suma);
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
};

void BM_SiguienteFilaPjs(benchmark::State& s) {
    TDM dm(partida().ui);
    dm.fijaCarpetaPartida(partida().carpeta);
    dm.Abrir(QStringLiteral("DSPjs"), false, false);
    TTabla& pjs = *dm.tabla(QStringLiteral("TPjs"));
    PasoPlano plano(QDir(partida().carpeta).filePath(QStringLiteral("Pjs.DB")));
    bench::Suelo suelo;
    // The floor runs after every batch of rows, its own batch of as many steps.
    constexpr int kTanda = 4096;
    int n = 0;
    double inicio = bench::tiempoCpu();
    pjs.primero();
    for (auto _ : s) {
        pjs.siguiente();
        if (pjs.eof()) pjs.primero();
        benchmark::DoNotOptimize(pjs.valor(1));
        if (++n == kTanda) {
            const double fin = bench::tiempoCpu();
            s.PauseTiming();
            const double t = bench::tiempoCpu();
            for (int i = 0; i < kTanda; ++i) plano.paso();
            suelo.suma(fin - inicio, bench::tiempoCpu() - t);
            n = 0;
            s.ResumeTiming();
            inicio = bench::tiempoCpu();
        }
    }
    suelo.informa(s);
    // Per row, not per iteration of the batch.
    if (s.counters.count("suelo_ms")) s.counters["suelo_us"] = s.counters["suelo_ms"].value * 1e3;
    s.counters.erase("suelo_ms");
}
BENCHMARK(BM_SiguienteFilaPjs);

void BM_RangoTurnoYHex(benchmark::State& s) {
    TDM dm(partida().ui);
    dm.fijaCarpetaPartida(partida().carpeta);
    dm.Abrir(QStringLiteral("DSPjs"), false, false);
    TTabla& pjs = *dm.tabla(QStringLiteral("TPjs"));
    pjs.fijaIndice(QStringLiteral("TURNOHEX"));
    QRandomGenerator r(11);
    int filas = 0;
    for (auto _ : s) {
        const QString t = turno(r.bounded(100));
        const QString h = QString::asprintf("%02d%02d", 1 + r.bounded(44), 1 + r.bounded(39));
        pjs.fijaRango({t, h}, {t, h});
        for (; !pjs.eof(); pjs.siguiente()) ++filas;
    }
    s.counters["filas_por_rango"] = benchmark::Counter(filas, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RangoTurnoYHex);

QVector<QVector<QVariant>> filasNuevas(int n, int campos) {
    QVector<QVector<QVariant>> f;
    f.reserve(n);
    for (int i = 0; i < n; ++i) {
        QVector<QVariant> v(campos);
        v[0] = turno(i / 1000);
        v[1] = codigo(i % 1000);
        v[2] = QString::asprintf("%02d%02d", 1 + i % 44, 1 + i % 39);
        v[3] = QStringLiteral("Personaje %1").arg(i % 1000);
        v[5] = QStringLiteral("0");
        v[6] = QStringLiteral("07");
        for (int k = 8; k < 13; ++k) v[k] = i % 90;
        v[45] = QStringLiteral("1");
        f << v;
    }
    return f;
}

void BM_AnadirYGrabar100000(benchmark::State& s) {
    InteraccionTerminal ui;
    for (auto _ : s) {
        s.PauseTiming();
        QTemporaryDir dir;
        TDM dm(ui);
        dm.fijaCarpetaPartida(dir.path());
        dm.Abrir(QStringLiteral("DSPjs"), false, false);
        TTabla& pjs = *dm.tabla(QStringLiteral("TPjs"));
        const auto filas = filasNuevas(100000, pjs.campos().size());
        s.ResumeTiming();
        Transaccion t(*pjs.conexion());
        for (const auto& v : filas) {
            pjs.anade();
            for (int c = 0; c < v.size(); ++c)
                if (!v[c].isNull()) pjs.fija(c, v[c]);
            if (!pjs.graba()) qFatal("%s", qPrintable(pjs.mensajeError()));
        }
        t.confirma();
    }
}
BENCHMARK(BM_AnadirYGrabar100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SqlitePlano100000(benchmark::State& s) {
    InteraccionTerminal ui;
    for (auto _ : s) {
        s.PauseTiming();
        QTemporaryDir dir;
        {
            TDM dm(ui);
            dm.fijaCarpetaPartida(dir.path());
            dm.Abrir(QStringLiteral("DSPjs"), false, false);
        }
        const auto filas = filasNuevas(100000, Diccionario::porFichero(QStringLiteral("Pjs.DB"))->campos.size());
        sqlite3* db = nullptr;
        sqlite3_open(dir.filePath(QStringLiteral("Pjs.DB")).toUtf8().constData(), &db);
        sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        QString marcas;
        for (int c = 0; c < filas[0].size(); ++c) marcas += c ? QStringLiteral(",?") : QStringLiteral("?");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, ("INSERT INTO Pjs VALUES (" + marcas + ")").toUtf8().constData(), -1, &st, nullptr);
        s.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const auto& v : filas) {
            for (int c = 0; c < v.size(); ++c) {
                if (v[c].isNull()) {
                    sqlite3_bind_null(st, c + 1);
                } else if (v[c].typeId() == QMetaType::Int) {
                    sqlite3_bind_int(st, c + 1, v[c].toInt());
                } else {
                    const QByteArray b = v[c].toString().toUtf8();
                    sqlite3_bind_text(st, c + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                }
            }
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        s.PauseTiming();
        sqlite3_finalize(st);
        sqlite3_close(db);
        s.ResumeTiming();
    }
}
BENCHMARK(BM_SqlitePlano100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AbrirGrupoPartida(benchmark::State& s) {
    TDM dm(partida().ui);
    dm.fijaCarpetaPartida(partida().carpeta);
    const QStringList grupo = Diccionario::grupoPartida();
    for (auto _ : s) {
        if (!dm.AbrirLista(grupo)) qFatal("no abre");
        s.PauseTiming();
        dm.CerrarLista(grupo);
        s.ResumeTiming();
    }
}
BENCHMARK(BM_AbrirGrupoPartida)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
