#pragma once
// The list of the terrains, with their map colour and texture ("Tablas" menu); read only.

#include "tflistareferencia.h"

namespace kz {

class TFTerrenoNew : public TFListaReferencia {
    Q_OBJECT
public:
    // DSTerreno must be open.
    TFTerrenoNew(TDM& dm, Interaccion& ui, QWidget* padre = nullptr);
    // The menu command: DSTerreno opened, the list shown modally and freed, DSTerreno closed.
    static bool Abrir(TDM& dm, Interaccion& ui, QWidget* padre = nullptr);
};

} // namespace kz
