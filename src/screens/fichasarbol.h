#pragma once
// Opening a game screen for a line of the map's hex tree: an existing record (the screen stays
// open for browsing) or a new one (the screen opens with "Altas" pressed and closes once the
// alta is done or abandoned). For a new record the run-wide ClaveNueva and HexNuevo carry the
// proposed key and the hex to the screen's handlers while it is open, and are emptied once it
// has closed, so a screen opened later from the menu proposes the current turn again.

#include "map/arbolhex.h"

#include <QString>

namespace kz {

class GestorFichas;
struct Sesion;

// The screen class that shows a kind of line: "TFCenPob", "TFPjs", "TFEjercitos", "TFUbiArtef";
// empty for none.
QString ClaseFichaArbol(AperturaArbol::Pantalla pantalla);

// Opens the screen `apertura` asks for through the program's windows, `ventanaLlamante` disabled
// meanwhile; returns once the screen has closed. Nothing happens for Pantalla::Ninguna.
void AbreFichaArbol(GestorFichas& fichas, Sesion& sesion, const AperturaArbol& apertura,
                    const QString& ventanaLlamante);

} // namespace kz
