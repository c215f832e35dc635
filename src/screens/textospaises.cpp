#include "textospaises.h"

namespace kz {

QString TextoBandoPais(const QString& bando) {
    const QString t = bando.trimmed();
    if (t.isEmpty()) return QStringLiteral("Desconocido");
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok) return QStringLiteral("Desconocido");
    switch (n) {
    case 1: return QStringLiteral("Libre");
    case 2: return QStringLiteral("Oscuro");
    case 3: return QStringLiteral("Neutral");
    default: return QStringLiteral("Desconocido");
    }
}

QString TextoRenumeracionTurnos() {
    // The double blanks are the text's own.
    return QStringLiteral("Si NO se procesa el TURNO, y no esta activo el SERVICIO DE TURNO ESPECIAL, se produce un "
                          "desfase en la numeracion de los turnos respecto a los otros paises.\r\n"
                          "Al introducir los datos desde las fichas se debera tener esto en cuenta, indicando no el "
                          "Turno Oficial (que aparece en las  hojas del turno), sino el Turno Real, que sera el número "
                          "de turnos que se han jugado (no procesado). \r\n"
                          "Para la introducion automatica de los datos desde el LectorKZ, se deberan rellenar los "
                          "campos Turno Oficial y Turno Real,  indicando el número del turno donde se produce el "
                          "desfase y el número de turno que deberia ser si se hubira procesado, respectivamente.");
}

} // namespace kz
