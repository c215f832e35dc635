#pragma once
// Rules of the artefacts screen that need no window: the code a change of an artefact's code
// stores, the change itself over the artefacts table, the texts of the list's "Tipo" and
// "Alineam." columns, and the history of who carried an artefact in which turn and where it was
// located (the queries QArtPjs and QArtUbi of the data module).

#include <QString>

namespace kz {

class TDM;
class TTabla;

// The code typed in the change box as it is stored: blanks around it dropped, padded on the
// left with "0" to three characters and cut to its first three ("7" -> "007", "1234" -> "123",
// "" -> "000").
QString CodigoArtefacto(const QString& texto);

enum class CambioCodigo {
    Cambiado,     // the artefact now has the new code
    Existe,       // "El Codigo indicado ya existe"
    NoNumerico,   // the text was not a number
    SinFicha,     // the table has no current artefact
    Refusado,     // the record could not be put in edit or stored; the user was told
};

// Changes the code of the current artefact of `artef` to the code made of `texto`. The code is
// looked up by the primary key whatever index, order or filter the table is on, and an existing
// one is refused with "El Codigo indicado ya existe". Whatever the outcome, the table comes back
// on its own index, on the artefact it was on, and in browse state; every refusal leaves the
// row as it was. Only the artefact's row changes: characters and sightings keep the old code.
CambioCodigo CambiaCodigoArtefacto(TDM& dm, TTabla& artef, const QString& texto);

// The list's "Tipo" column: "Md", "Ag", "Sg", "Em", "Mg", "Cb", "Mi" for 1 to 7; any other
// value (also one that is not a number) keeps the field's own text.
QString TextoTipoArtefacto(const QString& tipo);
// The "Alineam." column: "Bueno", "Malo", "Neutral" for "1", "2", "3"; otherwise the text itself.
QString TextoAlineamiento(const QString& alineamiento);

// Reopens the two history queries on the artefact `codigo`, each on its last row: QArtPjs (by
// turn, the characters whose ART1 ... ART6 hold it, with their nation; characters of a nation
// missing from Paises are not listed) and QArtUbi (the turns and hexes where it was located,
// sightings of kind "2"). False when one could not be opened; `error` then says why, and that
// query is left closed.
bool RefrescaHistoricoArtefacto(TDM& dm, const QString& codigo, QString* error = nullptr);
// Closes both history queries.
void CierraHistoricoArtefacto(TDM& dm);

} // namespace kz
