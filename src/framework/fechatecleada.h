#pragma once
// Dates typed by the user in searches: day/month/year with one or two digits for the day and
// the month and two or four for the year ("1/5/04", "01/05/2004"). A text that is not a whole,
// existing date gives an invalid date; two-digit years are those of 1950 to 2049.

#include <QDate>
#include <QString>

namespace kz {

QDate fechaTecleada(const QString& texto);
// The text a date is stored with: "dd/MM/yyyy".
QString textoFechaTecleada(const QDate& fecha);

} // namespace kz
