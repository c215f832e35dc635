#pragma once
// The list of the fortifications, with their symbols ("Tablas" menu); read only.

#include "tflistareferencia.h"

namespace kz {

class TFFortificaNew : public TFListaReferencia {
    Q_OBJECT
public:
    // DSFortifica must be open.
    TFFortificaNew(TDM& dm, Interaccion& ui, QWidget* padre = nullptr);
    // The menu command: DSFortifica opened, the list shown modally and freed, DSFortifica closed.
    static bool Abrir(TDM& dm, Interaccion& ui, QWidget* padre = nullptr);
};

} // namespace kz
