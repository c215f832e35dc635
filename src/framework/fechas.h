#pragma once
// Dates as the editors and the browse grid type them: day, month and year separated by "/" or
// "-", the year of two to four digits (completed to four on leaving a date field). A blank date
// is the date mask with nothing typed in it ("/  /", "__/__/____" or, as a mask edit returns it
// without its blanks, "//").

#include <QDate>
#include <QString>

namespace kz {

// Whether the text holds no date at all (only separators, blanks and mask blanks).
bool FechaEnBlanco(const QString& texto);

// Whether the text is a valid date, or a blank one. Texts of six characters or fewer are not.
bool ValidaFecha(const QString& texto);

// The date as the program's short date text (dd/mm/yyyy).
QString FechaTexto(const QDate& fecha);

// Completes a short year with the leading digits of the current year (`anioActual`), so that in
// 2004 "12/05/4" and "12/05/04" both become "12/05/2004". Blank dates come back unchanged, and
// so does a text without separators (it is no date, and ValidaFecha says so).
QString CompletaAnio(const QString& texto, int anioActual = QDate::currentDate().year());

// The date a valid text stands for (null for a blank or invalid one).
QDate LeeFecha(const QString& texto);

} // namespace kz
