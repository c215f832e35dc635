#pragma once
// The list of the sizes of population centres, with their symbols ("Tablas" menu); read only.

#include "tflistareferencia.h"

namespace kz {

class TFTipoCPNew : public TFListaReferencia {
    Q_OBJECT
public:
    // DSTipoCP must be open.
    TFTipoCPNew(TDM& dm, Interaccion& ui, QWidget* padre = nullptr);
    // The menu command: DSTipoCP opened, the list shown modally and freed, DSTipoCP closed.
    static bool Abrir(TDM& dm, Interaccion& ui, QWidget* padre = nullptr);
};

} // namespace kz
