#pragma once
// Settings prepared ahead of a start: the settings of GestorKZ written so that its next start
// opens a given game on its latest turn and asks nothing. A program folder made by a script
// (the demo's, with its own settings file) is started this way instead of through the
// structure rebuild of a machine's first run and the game choice that follows it.

#include <QString>
#include <QStringList>

namespace kz {

class Ajustes;
class InteraccionTerminal;
class TDM;

// The game must be in the catalogue of `programa` and have its folder. Writes the first-run
// values when they are missing, the current structure version, the game as default game and
// its latest turn (the one the map shows after the start), which is returned in `turno`.
bool preparaAjustes(TDM& dm, const QString& programa, const QString& partida, Ajustes& ajustes, QString& turno,
                    QString& error);

// kzdb ajustes PARTIDA: the same on the settings file GestorKZ reads (GESTORKZ_SETTINGS or the
// user's); prints the game and its turn. Returns the exit status.
int ordenAjustes(const QStringList& args, InteraccionTerminal& ui, const QString& programa);

} // namespace kz
