#pragma once
// The movement commands of kzdb, over the same rules the map window uses:
//
//     kzdb ruta PARTIDA TURNO HEX HEX... [--tipo pie|caballeria|flota] [--comida]
//               [--forzada|--sin-forzada] [--evasivo]
//     kzdb alcance PARTIDA HEX [--modo andar|sprint|velocidad|sendas]
//
// "ruta" walks an army's route from its first hex, printing each step's direction, cost and
// the movement left, then the order text as the window's order box holds it. "alcance" prints
// the hexes a character reaches in a mode. Exit status 0 on success; 1 with the message on
// standard error for bad input or for a step the window would refuse.

#include "database/interaccion.h"

#include <QStringList>

namespace kz {

extern const char* const kUsoOrdenRuta;
extern const char* const kUsoOrdenAlcance;

int OrdenRuta(const QStringList& argumentos, Interaccion& ui, const QString& carpetaPrograma);
int OrdenAlcance(const QStringList& argumentos, Interaccion& ui, const QString& carpetaPrograma);

} // namespace kz
