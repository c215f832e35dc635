#pragma once
// The riddles kept in the program folder's Acertijos table: searching them by words of their
// text, numbering a new one and storing a change left in edit.
//
// A search folds accents, capitals, punctuation, blanks and line breaks away on both sides, so
// "É, dijo: ADIOS" finds "el\r\ndijo adios". A search text that folds to nothing finds nothing.

#include <QString>

namespace kz {

class TTabla;

// Accented vowels to plain lower-case ones; ".", ",", ":", blanks and line breaks removed.
// Everything else, "ñ" and "Ñ" among it, stays.
QString NormalizarTexto(const QString& texto);
// Does the riddle's text hold the search text, both lower-cased (A to Z) and normalised?
bool ContieneTexto(const QString& textoAcertijo, const QString& busqueda);

// Stores the riddle being edited or inserted, if any; false and `error` when it cannot.
bool GrabaAcertijoPendiente(TTabla& acertijos, QString& error);

// From the first riddle (desdePrimero) or the one after the current, to the first whose TEXTO
// holds `busqueda`. True on it; false when none does, the table then on its last riddle.
bool BuscaAcertijo(TTabla& acertijos, const QString& busqueda, bool desdePrimero);

// The code that follows the last one ("00041" -> "00042"); "00001" for an empty table. False
// and `error` when the last code is not a number or no five-digit code is left.
bool CodigoSiguienteAcertijo(TTabla& acertijos, QString& codigo, QString& error);
// Appends and stores a riddle with the next code; the table is then on it.
bool NuevoAcertijo(TTabla& acertijos, QString& error);

} // namespace kz
