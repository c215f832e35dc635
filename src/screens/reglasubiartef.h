#pragma once
// Rules of the sightings screen that need no window. A sighting whose ARTEF is empty is an
// encounter: the first five characters of its NOMBRE are the code of the character who had it,
// and the card shows that character's nation; a sighting with an artefact number is a lead on
// that artefact and shows no nation. A new sighting takes the turn and hex the hex tree's last
// double-click offered (ClaveNueva, HexNuevo) and starts unsolved.

#include <QString>

namespace kz {

class TDM;
class TTabla;

// The nation of the character `codigo` in the turn `turno`: the nation's CODIGO, a blank and its
// NOMBRE; "Desconocido" when the character is not recorded in that turn or its nation is not in
// Paises (also when either table is not open). The look-up leaves DSPjs and DSPais on the index
// and row they were on, for the map shares those cursors.
QString NacionDePersonaje(TDM& dm, const QString& turno, const QString& codigo);

// How the card shows the current sighting of `ubi`.
struct AspectoUbicacion {
    bool encuentro = false;   // the nation text and its caption are shown
    QString etiqueta;         // caption of NOMBRE
    QString nacion;           // only for an encounter
};
AspectoUbicacion AspectoDeUbicacion(TDM& dm, TTabla& ubi);

// Completes the new sighting being entered in `ubi`: TURNO from `claveNueva` (its turn: a key
// of turn and hex joined by "|" gives its first three characters) and HEX from `hexNuevo`, each
// only when not empty; RESUELTO false.
void CompletaUbicacionNueva(TTabla& ubi, const QString& claveNueva, const QString& hexNuevo);

} // namespace kz
