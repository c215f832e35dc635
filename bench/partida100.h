#pragma once
// The large game the benchmarks share, made once per run by the synthetic generator (100 turns:
// about 30,000 centres, 100,000 characters and 20,000 armies). KZ_BENCH_CARPETA keeps it
// between runs (for profiling): a folder that already holds T100 is used as it is.

#include "database/generadorpartida.h"
#include "database/tdm.h"

#include <QDir>
#include <QTemporaryDir>

namespace kz {

struct Partida100 {
    QTemporaryDir dir;
    InteraccionTerminal ui;
    QString carpeta;
    Partida100() {
        const QString fija = qEnvironmentVariable("KZ_BENCH_CARPETA");
        if (!fija.isEmpty() && QDir(fija + QStringLiteral("/T100")).exists()) {
            carpeta = fija + QStringLiteral("/T100");
            return;
        }
        const QString raiz = fija.isEmpty() ? dir.path() : fija;
        TDM dm(ui);
        OpcionesGenerador o;
        o.codigo = QStringLiteral("T100");
        o.turnos = 100;
        QString error;
        if (!generaPartida(dm, raiz, o, error)) qFatal("%s", qPrintable(error));
        carpeta = raiz + QStringLiteral("/T100");
    }
};

inline Partida100& partida() {
    static Partida100 p;
    return p;
}

} // namespace kz
