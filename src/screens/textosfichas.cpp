#include "textosfichas.h"

namespace kz {

QString TextoBando(const QString& bando) {
    const QString t = TextoBandoCelda(bando);
    return t.isEmpty() ? QStringLiteral("Desconocido") : t;
}

QString TextoBandoCelda(const QString& bando) {
    if (bando == QLatin1String("1")) return QStringLiteral("Libre");
    if (bando == QLatin1String("2")) return QStringLiteral("Oscuro");
    if (bando == QLatin1String("3")) return QStringLiteral("Neutral");
    return {};
}

QString TextoSexo(const QString& sexo) {
    if (sexo == QLatin1String("F")) return QStringLiteral("Femenino");
    if (sexo == QLatin1String("M")) return QStringLiteral("Masculino");
    return {};
}

QString TextoOrigenPj(const QString& origen) {
    if (origen == QLatin1String("0")) return QStringLiteral("Del Turno");
    if (origen == QLatin1String("1")) return QStringLiteral("Fiable");
    return QStringLiteral("No Fiable");
}

QString TextoInformacionPj(const QString& origen) {
    return origen == QLatin1String("2") ? QStringLiteral("No Fiable") : QStringLiteral("Fiable");
}

QString TextoEstadoPj(const QString& vida) {
    if (vida == QLatin1String("0")) return QStringLiteral("Vivo");
    if (vida == QLatin1String("1")) return QStringLiteral("Rehen");
    if (vida == QLatin1String("2")) return QStringLiteral("Muerto");
    return {};
}

QString ResumenArtefacto(const QString& tipo, const QVariant& bono, const QString& alineamiento) {
    static const char* const abreviaturas[] = {"Md", "Ag", "Sg", "Em", "Mg", "Cb", "Mi"};
    bool ok = false;
    const int n = tipo.trimmed().toInt(&ok);
    QString r = ok && n >= 1 && n <= 7 ? QString::fromLatin1(abreviaturas[n - 1]) : QString();
    r += QLatin1Char(' ') + (bono.isNull() ? QString() : bono.toString());
    if (alineamiento == QLatin1String("1")) r += QStringLiteral(" B");
    else if (alineamiento == QLatin1String("2")) r += QStringLiteral(" M");
    else if (alineamiento == QLatin1String("3")) r += QStringLiteral(" N");
    return r;
}

QString TextoBandera(const QString& texto) {
    return texto == QLatin1String("True") ? QStringLiteral("SI") : QString();
}

QString TextoTerreno(const QString& codigo, const QString& nombre) { return codigo + QLatin1Char(' ') + nombre; }

QString TextoCantidadEjercito(const QVariant& valor) {
    bool ok = false;
    const qlonglong n = valor.toLongLong(&ok);
    if (valor.isNull() || !ok || n == 0) return {};
    // Thousands always go with ".", whatever the desktop's language, and from 1.000 on.
    QString digitos = QString::number(n < 0 ? -n : n);
    for (int i = digitos.size() - 3; i > 0; i -= 3) digitos.insert(i, QLatin1Char('.'));
    return n < 0 ? QLatin1Char('-') + digitos : digitos;
}

bool BandoEjercitoValido(const QString& texto) {
    return texto == QLatin1String("1") || texto == QLatin1String("2") || texto == QLatin1String("3");
}

QString ClaveAltaPropuesta(const QString& claveNueva, const QString& turnoActual) {
    return claveNueva.isEmpty() ? turnoActual : claveNueva;
}

} // namespace kz
