#pragma once
// The texts the characters, population centres and armies screens show beside a code or paint
// in a grid cell instead of the stored value. Pure functions of the stored texts, shared by the
// cards, the grids and the map's tree, so a value reads the same wherever it is shown.

#include <QString>
#include <QVariant>

namespace kz {

// A nation's allegiance beside its code on a card: "1" "Libre", "2" "Oscuro", "3" "Neutral",
// anything else "Desconocido".
QString TextoBando(const QString& bando);
// The same in a grid cell or for an army's own allegiance: anything else is an empty text.
QString TextoBandoCelda(const QString& bando);

// Characters.
QString TextoSexo(const QString& sexo);            // "F" "Femenino", "M" "Masculino", else empty
QString TextoOrigenPj(const QString& origen);      // "0" "Del Turno", "1" "Fiable", else "No Fiable"
QString TextoInformacionPj(const QString& origen); // "2" "No Fiable", else "Fiable"
QString TextoEstadoPj(const QString& vida);        // "0" "Vivo", "1" "Rehen", "2" "Muerto", else empty

// An artefact in a character's row: the abbreviation of its kind (1 "Md", 2 "Ag", 3 "Sg", 4 "Em",
// 5 "Mg", 6 "Cb", 7 "Mi", none for other kinds), a blank, its bonus, then " B", " M" or " N" for
// alignment 1, 2 or 3. Kind 5, bonus 10, alignment 2 reads "Mg 10 M".
QString ResumenArtefacto(const QString& tipo, const QVariant& bono, const QString& alineamiento);

// A logical flag in the centres' grid: "True" "SI", anything else empty.
QString TextoBandera(const QString& texto);

// A terrain beside a centre: its code, a blank and its name.
QString TextoTerreno(const QString& codigo, const QString& nombre);

// A count of an army: digits grouped by thousands with "."; zero and no value read blank.
QString TextoCantidadEjercito(const QVariant& valor);

// An army's allegiance is one of "1", "2", "3".
bool BandoEjercitoValido(const QString& texto);

// The key proposed for a new record: the one the map's tree left in ClaveNueva (turn and hex
// joined by "|", or the turn alone) when there is one, else the current turn.
QString ClaveAltaPropuesta(const QString& claveNueva, const QString& turnoActual);

} // namespace kz
