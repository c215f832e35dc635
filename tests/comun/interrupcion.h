#pragma once
// A program killed at a chosen moment, and what it leaves: for the tests that a kill never
// leaves a game half written.

#include <QMap>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace kz::prueba {

struct Muerte {
    bool matado = false;   // false: the program ended before the moment came
    int estado = -1;       // exit status when it ended on its own
    qint64 duracionUs = 0; // from the start to its end or its kill
};

// Runs the program on the program folder `base` (GESTORKZ_HOME) and kills it with SIGKILL
// after `esperaUs` microseconds; with esperaUs < 0, as soon as a table's journal is deleted in
// one of `vigiladas` (the end of a commit), or never when none is.
Muerte ejecutaYMata(const QString& programa, const QStringList& argumentos, const QString& base, qint64 esperaUs,
                    const QStringList& vigiladas = {});

// Every table file (*.DB) of the folders: its integrity check and its rows as `kzdb volcar`
// writes them, by path relative to the first folder ("Partidas.DB", "T123/Pjs.DB"). `fallos` lists every file that
// does not open or does not pass the check.
struct EstadoTablas {
    QMap<QString, QStringList> volcados;
    QStringList fallos;
};
EstadoTablas estadoTablas(const QStringList& carpetas);

// The tables whose dumps differ between two states.
QStringList diferencias(const EstadoTablas& a, const EstadoTablas& b);

// Success when every table of `e` opened and passed the check and `e` is wholly `antes` or
// wholly `despues`; the failure says which tables differ from each.
::testing::AssertionResult enteraAntesODespues(const EstadoTablas& e, const EstadoTablas& antes,
                                               const EstadoTablas& despues);

} // namespace kz::prueba
