#include "fechatecleada.h"

#include <QRegularExpression>

namespace kz {

QDate fechaTecleada(const QString& texto) {
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})$"));
    const auto m = forma.match(texto.trimmed());
    if (!m.hasMatch()) return {};
    int anio = m.captured(3).toInt();
    if (m.captured(3).size() == 2) anio += anio < 50 ? 2000 : 1900;
    return QDate(anio, m.captured(2).toInt(), m.captured(1).toInt());
}

QString textoFechaTecleada(const QDate& fecha) { return fecha.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace kz
