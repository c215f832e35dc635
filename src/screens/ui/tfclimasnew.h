#pragma once
// The list of the climates and what each yields ("Tablas" menu); read only.

#include "tflistareferencia.h"

namespace kz {

class TFClimasNew : public TFListaReferencia {
    Q_OBJECT
public:
    // DSClimas must be open.
    TFClimasNew(TDM& dm, Interaccion& ui, QWidget* padre = nullptr);
    // The menu command: DSClimas opened, the list shown modally and freed, DSClimas closed.
    static bool Abrir(TDM& dm, Interaccion& ui, QWidget* padre = nullptr);
};

} // namespace kz
