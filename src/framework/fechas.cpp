#include "fechas.h"

#include <QStringList>

namespace kz {
namespace {

QStringList partes(const QString& texto) {
    QString t = texto;
    t.replace(QLatin1Char('-'), QLatin1Char('/'));
    return t.split(QLatin1Char('/'));
}

bool soloDigitos(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

int diasDelMes(int mes, int anio) {
    switch (mes) {
    case 4: case 6: case 9: case 11: return 30;
    case 2: return anio % 4 == 0 ? 29 : 28;
    default: return 31;
    }
}

} // namespace

bool FechaEnBlanco(const QString& texto) {
    QString t = texto;
    t.remove(QLatin1Char(' ')).remove(QLatin1Char('_'));
    return t.isEmpty() || t == QLatin1String("//");
}

bool ValidaFecha(const QString& texto) {
    if (FechaEnBlanco(texto)) return true;
    if (texto.size() <= 6) return false;
    for (QChar c : texto)
        if (!c.isDigit() && c != QLatin1Char('/') && c != QLatin1Char('-')) return false;
    const QStringList p = partes(texto);
    if (p.size() < 3) return false;
    // A fourth part is ignored.
    if (!soloDigitos(p[0]) || !soloDigitos(p[1]) || !soloDigitos(p[2])) return false;
    if (p[2].size() < 2 || p[2].size() > 4) return false;
    const int dia = p[0].toInt(), mes = p[1].toInt(), anio = p[2].toInt();
    if (mes < 1 || mes > 12) return false;
    return dia >= 1 && dia <= diasDelMes(mes, anio);
}

QString FechaTexto(const QDate& fecha) {
    if (!fecha.isValid()) return {};
    QString t = fecha.toString(QStringLiteral("dd/MM/yyyy"));
    if (t.size() < 8) t.prepend(QLatin1Char('0'));
    return t;
}

QString CompletaAnio(const QString& texto, int anioActual) {
    if (texto.trimmed() == QLatin1String("/  /") || texto == QLatin1String("__/__/____")) return texto;
    QString t = texto;
    while (t.endsWith(QLatin1Char('_'))) t.chop(1);
    const int corte = std::max(t.lastIndexOf(QLatin1Char('/')), t.lastIndexOf(QLatin1Char('-')));
    if (corte < 0 || corte == t.size() - 1) return t;
    const int digitos = t.size() - corte - 1;
    if (digitos >= 4) return t;
    const QString anio = QString::number(anioActual).rightJustified(4, QLatin1Char('0'));
    return t.left(corte + 1) + anio.left(4 - digitos) + t.mid(corte + 1);
}

QDate LeeFecha(const QString& texto) {
    if (FechaEnBlanco(texto) || !ValidaFecha(texto)) return {};
    const QStringList p = partes(texto);
    int anio = p[2].toInt();
    if (p[2].size() == 2) anio += 1900 + (anio < 50 ? 100 : 0);
    return QDate(anio, p[1].toInt(), p[0].toInt());
}

} // namespace kz
