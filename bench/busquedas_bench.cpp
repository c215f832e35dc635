// Speed of the search pieces on the characters of the generated 100-turn game (about 100,000
// characters): the browse grid's first screenful (40 rows) after opening and after a jump to the
// end, one character of type-ahead, "Buscar" by an indexed field, a contained-in filter over the
// whole table with its first screenful, and the export of 10,000 rows. Each runs beside its
// floor, the same work done the plainest way with SQLite alone, and the ratio is printed.
// The grid's memory is the most rows its model holds at once, measured over a 100-row table and
// over the whole game while every row is painted once (it must not grow with the table).
//
// Targets: screenful <= 10 ms, type-ahead <= 5 ms, "Buscar" <= 5 ms, filter + screenful <= 150 ms,
// export of 10,000 rows <= 1 s.

#include "partida100.h"
#include "suelo.h"
#include "database/conexion.h"
#include "database/tdm.h"
#include "database/ttabla.h"
#include "framework/modelorejilla.h"
#include "framework/tbusquedas.h"
#include "framework/tecleorejilla.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace kz;
using kz::bench::Suelo;

namespace {

const QStringList kColumnas = {QStringLiteral("TURNO"), QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"),
                               QStringLiteral("HEX"), QStringLiteral("PAIS"), QStringLiteral("SALUD")};
constexpr int kPantalla = 40;

struct Juego {
    InteraccionTerminal ui;
    TDM dm{ui};
    sqlite3* db = nullptr;
    Juego() {
        dm.fijaCarpetaPartida(partida().carpeta);
        if (!dm.Abrir(QStringLiteral("DSPjs"), false, false)) qFatal("no se abre Pjs");
        sqlite3_open_v2(qPrintable(partida().carpeta + QStringLiteral("/Pjs.DB")), &db, SQLITE_OPEN_READONLY, nullptr);
    }
    ~Juego() { sqlite3_close(db); }
    TTabla& pjs() { return *dm.tabla(QStringLiteral("DSPjs")); }
};

Juego& juego() {
    static Juego j;
    return j;
}

// Reads a screenful of the model, as a grid paints it.
size_t pinta(const ModeloRejilla& m, int desde) {
    size_t n = 0;
    for (int f = desde; f < desde + kPantalla && f < m.rowCount(); ++f)
        for (int c = 0; c < m.columnCount(); ++c) n += m.textoCelda(f, c).size();
    return n;
}

// The floor: a query's rows read as texts.
size_t consulta(const char* sql, const QString& parametro = {}) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(juego().db, sql, -1, &st, nullptr);
    const QByteArray p = parametro.toUtf8();
    if (!parametro.isNull()) sqlite3_bind_text(st, 1, p.constData(), p.size(), SQLITE_TRANSIENT);
    size_t n = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            n += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))).size();
    sqlite3_finalize(st);
    return n;
}

void BM_RejillaAbrirPantalla(benchmark::State& s) {
    Juego& j = juego();
    Suelo suelo;
    for (auto _ : s) {
        suelo.mide(s, [&] {
            j.pjs().primero();
            ModeloRejilla m;
            m.fijaTabla(&j.dm, QStringLiteral("DSPjs"));
            m.fijaColumnas(kColumnas);
            benchmark::DoNotOptimize(m.filaActual());
            benchmark::DoNotOptimize(pinta(m, 0));
        }, [&] {
            consulta("SELECT count(*) FROM Pjs");
            consulta("SELECT TURNO,CODIGO,NOMBRE,HEX,PAIS,SALUD FROM Pjs ORDER BY TURNO,CODIGO,rowid LIMIT 40");
        });
    }
    suelo.informa(s);
}
BENCHMARK(BM_RejillaAbrirPantalla)->Unit(benchmark::kMillisecond);

void BM_RejillaSaltoAlFinal(benchmark::State& s) {
    Juego& j = juego();
    j.pjs().primero();
    ModeloRejilla m;
    m.fijaTabla(&j.dm, QStringLiteral("DSPjs"));
    m.fijaColumnas(kColumnas);
    pinta(m, 0);
    Suelo suelo;
    for (auto _ : s) {
        suelo.mide(s, [&] {
            j.pjs().ultimo();
            const int f = m.filaActual();
            benchmark::DoNotOptimize(pinta(m, f - kPantalla + 1));
            j.pjs().primero();
            benchmark::DoNotOptimize(pinta(m, 0));
        }, [&] {
            consulta("SELECT TURNO,CODIGO,NOMBRE,HEX,PAIS,SALUD FROM Pjs ORDER BY TURNO DESC,CODIGO DESC,rowid DESC LIMIT 40");
            consulta("SELECT TURNO,CODIGO,NOMBRE,HEX,PAIS,SALUD FROM Pjs ORDER BY TURNO,CODIGO,rowid LIMIT 40");
        });
    }
    suelo.informa(s);
    s.counters["pantallas"] = 2;
}
BENCHMARK(BM_RejillaSaltoAlFinal)->Unit(benchmark::kMillisecond);

void BM_TecleoUnCaracter(benchmark::State& s) {
    Juego& j = juego();
    j.pjs().primero();
    ModeloRejilla m;
    m.fijaTabla(&j.dm, QStringLiteral("DSPjs"));
    m.fijaColumnas(kColumnas);
    TecleoRejilla t(m);
    pinta(m, 0);
    Suelo suelo;
    int i = 0;
    for (auto _ : s) {
        const QString digito = QString::number(1 + (i++ % 9));
        s.PauseTiming();
        t.escape();
        t.tecla(1, QStringLiteral("0"), false);   // the first two "0" of a code, not measured
        t.tecla(1, QStringLiteral("0"), false);
        s.ResumeTiming();
        suelo.mide(s, [&] {
            t.tecla(1, digito, false);             // the character measured, and its screenful
            const int f = m.filaActual();
            benchmark::DoNotOptimize(pinta(m, std::max(0, f - 10)));
        }, [&] {
            consulta("SELECT TURNO,CODIGO,NOMBRE,HEX,PAIS,SALUD FROM Pjs WHERE CODIGO >= ?1 ORDER BY CODIGO,TURNO,rowid LIMIT 40",
                     QStringLiteral("00") + digito);
        });
    }
    suelo.informa(s);
}
BENCHMARK(BM_TecleoUnCaracter)->Unit(benchmark::kMillisecond);

void BM_BuscarPorCampoIndexado(benchmark::State& s) {
    Juego& j = juego();
    TBusquedas b(j.dm, j.ui);
    b.DataSource = QStringLiteral("DSPjs");
    Suelo suelo;
    int i = 0;
    for (auto _ : s) {
        const QString codigo = QStringLiteral("%1").arg((i++ * 37) % 1000, 5, 10, QLatin1Char('0'));
        suelo.mide(s, [&] { benchmark::DoNotOptimize(b.Buscar(QStringLiteral("CODIGO"), codigo)); },
                   [&] { consulta("SELECT * FROM Pjs WHERE CODIGO >= ?1 ORDER BY CODIGO,TURNO,rowid LIMIT 1", codigo); });
    }
    suelo.informa(s);
}
BENCHMARK(BM_BuscarPorCampoIndexado)->Unit(benchmark::kMillisecond);

void BM_FiltroContenidoYPantalla(benchmark::State& s) {
    Juego& j = juego();
    TBusquedas b(j.dm, j.ui);
    b.DataSource = QStringLiteral("DSPjs");
    ModeloRejilla m;
    m.fijaTabla(&j.dm, QStringLiteral("DSPjs"));
    m.fijaColumnas(kColumnas);
    Suelo suelo;
    int filas = 0;
    for (auto _ : s) {
        suelo.mide(s, [&] {
            FiltroBusquedas f;
            f.campoContenido = QStringLiteral("NOMBRE");
            f.textoContenido = QStringLiteral("an");
            b.Aplicar(f);
            filas = m.rowCount();
            benchmark::DoNotOptimize(pinta(m, 0));
        }, [&] {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(j.db, "SELECT TURNO,CODIGO,NOMBRE,HEX,PAIS,SALUD FROM Pjs ORDER BY TURNO,CODIGO,rowid", -1, &st, nullptr);
            int n = 0;
            while (sqlite3_step(st) == SQLITE_ROW) {
                const QString nombre = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
                if (nombre.toUpper().contains(QStringLiteral("AN")) && ++n <= kPantalla)
                    for (int c = 0; c < 6; ++c) benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
            }
            sqlite3_finalize(st);
        });
        s.PauseTiming();
        b.Limpiar();
        s.ResumeTiming();
    }
    suelo.informa(s);
    s.counters["filas_filtradas"] = filas;
}
BENCHMARK(BM_FiltroContenidoYPantalla)->Unit(benchmark::kMillisecond);

void BM_Exportar10000(benchmark::State& s) {
    Juego& j = juego();
    TTabla& t = j.pjs();
    t.fijaRango({QStringLiteral("000")}, {QStringLiteral("009")});
    ModeloRejilla m;
    m.fijaTabla(&j.dm, QStringLiteral("DSPjs"));
    m.fijaColumnas(kColumnas);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("gKZprueba.csv"));
    Suelo suelo;
    for (auto _ : s) {
        suelo.mide(s, [&] {
            QString error;
            if (!m.exporta(ruta, error)) s.SkipWithError(qPrintable(error));
        }, [&] {
            QFile f(dir.filePath(QStringLiteral("suelo.csv")));
            f.open(QIODevice::WriteOnly);
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(j.db, "SELECT TURNO,CODIGO,NOMBRE,HEX,PAIS,SALUD FROM Pjs WHERE TURNO BETWEEN '000' AND '009' "
                                     "ORDER BY TURNO,CODIGO,rowid", -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW) {
                QByteArray l;
                for (int c = 0; c < 6; ++c) {
                    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                    l += '"';
                    if (p) l += p;
                    l += "\";";
                }
                l += "\r\n";
                f.write(l);
            }
            sqlite3_finalize(st);
        });
    }
    suelo.informa(s);
    s.counters["filas"] = m.rowCount();
    t.quitaRango();
}
BENCHMARK(BM_Exportar10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every row painted once, a screenful at a time from the first to the last, then jumps to the
// end, the middle and the start: the most rows held at once and the rows read.
void memoriaRejilla(benchmark::State& s, TDM& dm) {
    for (auto _ : s) {
        ModeloRejilla::reiniciaContadores();
        ModeloRejilla m;
        m.fijaTabla(&dm, QStringLiteral("DSPjs"));
        m.fijaColumnas(kColumnas);
        const int n = m.rowCount();
        for (int f = 0; f < n; f += kPantalla) pinta(m, f);
        for (int f : {n - kPantalla, n / 2, 0}) pinta(m, std::max(0, f));
        s.counters["filas_tabla"] = n;
        s.counters["pico_filas_retenidas"] = ModeloRejilla::picoFilasRetenidas();
        s.counters["filas_leidas"] = double(ModeloRejilla::filasLeidas());
    }
}

void BM_MemoriaRejilla100(benchmark::State& s) {
    QTemporaryDir dir;
    InteraccionTerminal ui;
    TDM dm(ui);
    dm.fijaCarpetaPartida(dir.path());
    dm.Abrir(QStringLiteral("DSPjs"), false, false);
    TTabla& t = *dm.tabla(QStringLiteral("DSPjs"));
    Transaccion tr(*t.conexion());
    for (int i = 0; i < 100; ++i) {
        QVector<QVariant> v(t.campos().size());
        v[t.indiceCampo(QStringLiteral("TURNO"))] = QStringLiteral("000");
        v[t.indiceCampo(QStringLiteral("CODIGO"))] = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
        t.insertaFila(v);
    }
    tr.confirma();
    t.refresca();
    memoriaRejilla(s, dm);
}
BENCHMARK(BM_MemoriaRejilla100)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MemoriaRejilla100000(benchmark::State& s) { memoriaRejilla(s, juego().dm); }
BENCHMARK(BM_MemoriaRejilla100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
