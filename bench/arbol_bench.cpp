// Speed of the hex information tree on the generated 100-turn game: ActualizaArbol on the
// busiest hex of the last turn (the one with most characters, armies and a centre). Its floor
// reads the same rows the plainest way, one SELECT * per table with no line built.
//
// Target: <= 3 ms.
//
//     cmake --build build --target arbol_bench && build/bench/arbol_bench

#include "partida100.h"
#include "database/diccionario.h"
#include "map/arbolhex.h"
#include "map/consultamapa.h"
#include "suelo.h"

#include <benchmark/benchmark.h>

#include <iostream>

using namespace kz;

namespace {

struct Entorno {
    InteraccionTerminal ui;
    TDM dm{ui};
    QString hex;
    const QString turno = QStringLiteral("099");
    Entorno() {
        dm.fijaCarpetaPrograma(partida().carpeta + QStringLiteral("/.."));
        dm.fijaCarpetaPartida(partida().carpeta);
        dm.AbrirLista(Diccionario::grupoReferencia());
        if (!dm.AbrirLista(Diccionario::grupoPartida())) std::exit(1);
        QString error;
        ConsultaMapa c(dm, QStringLiteral("TPjs"));
        Sentencia* st = c.prepara(QStringLiteral("SELECT HEX, COUNT(*) n FROM %1 WHERE TURNO = ?1 "
                                                 "GROUP BY HEX ORDER BY n DESC LIMIT 1"),
                                  error);
        if (!st) std::exit(1);
        st->enlaza(1, turno);
        ConsultaMapa::recorre(*st, error, [&] { hex = ConsultaMapa::texto(*st, 0); });
    }
    // The floor: every row the tree reads, fetched and dropped.
    void leeSinArbol() {
        QString error;
        const std::pair<const char*, const char*> consultas[] = {
            {"THex", "SELECT * FROM %1 WHERE HEX = ?2 AND ?1 = ?1"},
            {"TCenPob", "SELECT * FROM %1 WHERE TURNO = ?1 AND HEX = ?2"},
            {"TPjs", "SELECT * FROM %1 WHERE TURNO = ?1 AND HEX = ?2"},
            {"TEjer", "SELECT * FROM %1 WHERE TURNO = ?1 AND HEX = ?2"},
            {"TUbiArtef", "SELECT * FROM %1 WHERE HEX = ?2 AND ?1 = ?1"},
        };
        for (const auto& [tabla, sql] : consultas) {
            ConsultaMapa c(dm, QString::fromLatin1(tabla));
            Sentencia* st = c.prepara(QString::fromLatin1(sql), error);
            if (!st) continue;
            st->enlaza(1, turno);
            st->enlaza(2, hex);
            int filas = 0;
            ConsultaMapa::recorre(*st, error, [&] { ++filas; });
            benchmark::DoNotOptimize(filas);
        }
    }
};

Entorno& entorno() {
    static Entorno e;
    return e;
}

void BM_ActualizaArbolHexConcurrido(benchmark::State& s) {
    Entorno& e = entorno();
    ArbolHex arbol(e.dm);
    bench::Suelo suelo;
    int lineas = 0;
    for (auto _ : s)
        suelo.mide(s, [&] {
            QString error;
            arbol.ActualizaArbol(e.hex, e.turno, error);
        }, [&] { e.leeSinArbol(); });
    for (const NodoArbol& r : arbol.raices()) lineas += r.hijos.size();
    s.counters["lineas"] = lineas;
    suelo.informa(s);
}
BENCHMARK(BM_ActualizaArbolHexConcurrido)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
