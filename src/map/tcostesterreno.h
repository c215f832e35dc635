#pragma once
// The movement costs of every terrain, read from the terrain table (Terreno): on foot and
// mounted, each without and with a road. A cost left empty in the table is not known, and an
// army cannot be moved onto that terrain.

#include <QHash>
#include <QString>
#include <optional>

namespace kz {

class TDM;

struct CosteTerreno {
    std::optional<int> pie, pieCamino, montura, monturaCamino;   // CMPIE, CMPIECAM, CMMONT, CMMONTCAM
};

class TCostesTerreno {
public:
    // Every row of the terrain table; false with the message when it cannot be read.
    bool Carga(TDM& dm, QString& error);
    void Fija(const QString& codigo, const CosteTerreno& coste) { costes_.insert(codigo, coste); }
    // The costs of a terrain code, null when the table has no such terrain.
    const CosteTerreno* Coste(const QString& codigo) const;
    bool Vacia() const { return costes_.isEmpty(); }

private:
    QHash<QString, CosteTerreno> costes_;
};

} // namespace kz
