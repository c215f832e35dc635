#include "geometriahex.h"

#include <QRegularExpression>
#include <cstdlib>

namespace kz {

QString TextoDireccion(int direccion) {
    static const char* const nombres[] = {"NE", "E", "SE", "SO", "O", "NO"};
    return direccion >= 0 && direccion < 6 ? QString::fromLatin1(nombres[direccion]) : QString();
}

QPoint VecinoHex(QPoint hex, int direccion) {
    const int c = hex.x(), r = hex.y();
    // On an odd row the hexes above and below lie half a hex to the left, on an even row half
    // a hex to the right.
    const int d = (r % 2 != 0) ? 0 : 1;
    switch (direccion) {
    case 0: return {c + d, r - 1};
    case 1: return {c + 1, r};
    case 2: return {c + d, r + 1};
    case 3: return {c - 1 + d, r + 1};
    case 4: return {c - 1, r};
    case 5: return {c - 1 + d, r - 1};
    default: return hex;
    }
}

std::array<QPoint, 6> VecinosHex(QPoint hex) {
    std::array<QPoint, 6> v;
    for (int i = 0; i < 6; ++i) v[i] = VecinoHex(hex, i);
    return v;
}

int DireccionHacia(QPoint desde, QPoint hasta) {
    for (int i = 0; i < 6; ++i)
        if (VecinoHex(desde, i) == hasta) return i;
    return -1;
}

int DistanciaHex(QPoint desde, QPoint hasta) {
    const int sc = desde.x(), sr = desde.y(), tc = hasta.x(), tr = hasta.y();
    const int dr = std::abs(tr - sr);
    int libre = dr / 2;
    // An odd number of rows drifts one column more towards the side the starting row leans to.
    const bool filaPar = sr % 2 == 0;
    if (tc != sc && ((filaPar && tc > sc) || (!filaPar && tc < sc))) libre = (dr + 1) / 2;
    const int dc = std::abs(tc - sc);
    return dc <= libre ? dr : dr + dc - libre;
}

QVector<QPoint> AreaAlcance(QPoint centro, int n, int columnas, int filas) {
    QVector<QPoint> area;
    if (n < 0) return area;
    const int x = centro.x(), y = centro.y();
    const bool filaPar = y % 2 == 0;
    for (int fila = y - n; fila <= y + n; ++fila) {
        if (fila < 1 || fila > filas) continue;
        const int j = std::abs(fila - y);
        const int a = j / 2, b = (j + 1) / 2;
        const int derecha = filaPar ? n - a : n - b;
        const int izquierda = filaPar ? n - b : n - a;
        for (int col = std::max(1, x - izquierda); col <= std::min(columnas, x + derecha); ++col)
            area.append(QPoint(col, fila));
    }
    return area;
}

bool LeeCodigoHex(const QString& texto, QPoint& hex, QString& error) {
    static const QRegularExpression cuatroCifras(QStringLiteral("^[0-9]{4}$"));
    if (!cuatroCifras.match(texto).hasMatch()) {
        error = QStringLiteral("El hex debe ser de cuatro cifras, columna y fila (por ejemplo 0512): %1").arg(texto);
        return false;
    }
    hex = QPoint(texto.left(2).toInt(), texto.mid(2, 2).toInt());
    if (!DentroDelMapa(hex)) {
        error = QStringLiteral("El hex %1 está fuera del mapa (columnas 01 a %2, filas 01 a %3)")
                    .arg(texto)
                    .arg(kColumnasMapa)
                    .arg(kFilasMapa);
        return false;
    }
    return true;
}

} // namespace kz
