#pragma once
// The list of the docks, with their symbols ("Tablas" menu); read only.

#include "tflistareferencia.h"

namespace kz {

class TFMuellesNew : public TFListaReferencia {
    Q_OBJECT
public:
    // DSMuelles must be open.
    TFMuellesNew(TDM& dm, Interaccion& ui, QWidget* padre = nullptr);
    // The menu command: DSMuelles opened, the list shown modally and freed, DSMuelles closed.
    static bool Abrir(TDM& dm, Interaccion& ui, QWidget* padre = nullptr);
};

} // namespace kz
