#pragma once
// Hex-grid arithmetic the movement rules are built on, in whole hexes (no pixels): the six
// neighbours of a hex, the distance a character walks between two hexes, the area within a
// number of hexes, and the strict reading of a typed hex code.
//
// Even rows are shifted right by half a hex, so the neighbours of (c, r) depend on whether r is
// odd or even. Directions are numbered as the sides: NE, E, SE, SO, O, NO (0 to 5).

#include <QPoint>
#include <QString>
#include <QVector>
#include <array>

namespace kz {

constexpr int kColumnasMapa = 44;
constexpr int kFilasMapa = 39;

// "NE", "E", "SE", "SO", "O", "NO" for 0 to 5.
QString TextoDireccion(int direccion);
constexpr int DireccionOpuesta(int i) { return i < 3 ? i + 3 : i - 3; }

// The neighbour of a hex (column, row) in a direction; it may lie outside the map.
QPoint VecinoHex(QPoint hex, int direccion);
std::array<QPoint, 6> VecinosHex(QPoint hex);
// The direction from `desde` to a neighbour, -1 when `hasta` is not one of its six neighbours.
int DireccionHacia(QPoint desde, QPoint hasta);

inline bool DentroDelMapa(QPoint hex, int columnas = kColumnasMapa, int filas = kFilasMapa) {
    return hex.x() >= 1 && hex.y() >= 1 && hex.x() <= columnas && hex.y() <= filas;
}

// Hexes a character walks from one hex to another: the rows to cross, plus the columns still
// left after the sideways drift those rows allow (half of them, one more towards the side the
// starting row leans to).
int DistanciaHex(QPoint desde, QPoint hasta);

// Every hex of the map at distance at most n from `centro`, each once, row by row from the top
// and within a row from the left. Built by rows: row y +- j spans from column x - L to x + R,
// the drift of j rows on each side.
QVector<QPoint> AreaAlcance(QPoint centro, int n, int columnas = kColumnasMapa, int filas = kFilasMapa);

// A hex code as typed by the user: exactly four digits, column and row, inside the map. False
// with the message otherwise.
bool LeeCodigoHex(const QString& texto, QPoint& hex, QString& error);

} // namespace kz
