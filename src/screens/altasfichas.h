#pragma once
// The key proposals and completions of a new character, population centre or army: what the
// screens' AntesPedirClave and DespuesPedirClave add to the record engine's alta.
//
// A new record started from the map's tree arrives with the key the tree left in the run-wide
// ClaveNueva (turn and hex for centres and armies) and the hex in HexNuevo; started from the
// screen itself it gets the current turn.

#include <QStringList>

namespace kz {

class TMotor;
class TTabla;
struct Sesion;

// AntesPedirClave of the three screens: the engine's ClaveAlta becomes ClaveNueva when there is
// one, else the current turn; the key entry goes on.
void ProponeClaveAlta(TMotor& motor, const Sesion& sesion);

// DespuesPedirClave of the characters screen, on the appended record: HEX from HexNuevo (when
// there is one), ORIGEN "1", VIDA "0", and the code (second entry of `codigos`) without accented
// vowels, so codes typed with them find the reader's plain ones.
void CompletaPersonajeNuevo(TTabla& pjs, QStringList& codigos, const Sesion& sesion);

// DespuesPedirClave of the centres screen: HEREDADO, CAPITAL, OCULTO and ASEDIADO False.
void CompletaCentroNuevo(TTabla& cenpob);

} // namespace kz
