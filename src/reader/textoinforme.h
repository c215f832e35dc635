#pragma once
// A report text as the reader reads it: the bytes of a text file (or of pasted text) split into
// lines. The converter writes UTF-8 with CR LF; older texts may be single-byte (Latin-1).
//
// Each line is decoded on its own, so that a few bad bytes in one line never change how the
// others read: a file that holds UTF-8 (a multi-byte sequence somewhere, or a byte order mark)
// is UTF-8 throughout, and its lines that are not valid UTF-8 keep the replacement character
// U+FFFD where the bad bytes were; a file with no UTF-8 sequence at all is Latin-1.
//
// What PDF converters write is made into the report's own letters: a minus sign (U+2212) is
// "-", a tab separates words as a blank does, and the typographic ligatures (U+FB00 to U+FB06)
// are their letters again. What no report holds (control characters other than the form feed,
// U+FFFD, private-use characters) is damage: LineasDanadas finds it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace kz {

QStringList LineasDeTexto(const QByteArray& datos);
QStringList LineasDeTexto(const QString& texto);
// False with the message when the file cannot be read.
bool LeeTextoInforme(const QString& ruta, QStringList& lineas, QString& error);

// The 0-based indexes of the lines that hold a character no report text holds: a NUL or another
// control character, the replacement character of bytes that were not text, a private-use
// character (a glyph the converter could not name).
QList<int> LineasDanadas(const QStringList& lineas);
// The line with each such character shown as "?", for the log.
QString LineaVisible(const QString& linea);

} // namespace kz
