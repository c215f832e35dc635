#pragma once
// What movement reads of a game and turn when no map is drawn (the command line): the per-hex
// records of the whole map from the Hex table, the dock of each hex taken from the turn's
// population centres as the drawing sets it, and the terrain costs. The window does not need
// it: its map already holds the same records.

#include "tcostesterreno.h"
#include "trhex.h"

#include <memory>

namespace kz {

class TDM;

class TMapaMovimiento {
public:
    TMapaMovimiento();
    // False with the message when a table cannot be read.
    bool Carga(TDM& dm, const QString& turno, QString& error);
    // The latest turn with population centres (as the turn list finds it), 1 when none.
    static bool UltimoTurno(TDM& dm, int& turno, QString& error);

    std::shared_ptr<const TablaHex> Hexes() const { return hexes_; }
    const TCostesTerreno& Costes() const { return costes_; }

private:
    std::shared_ptr<TablaHex> hexes_;
    TCostesTerreno costes_;
};

} // namespace kz
