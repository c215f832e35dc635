#pragma once
// A nations screen for the framework's tests: code and name of Paises, the alta asking the
// code, as the screen a code field opens to create an unknown nation.

#include "framework/ui/formularioficha.h"

namespace kz::prueba {

class TFPruebaPaises : public FormularioFicha {
    Q_OBJECT
public:
    TFPruebaPaises(TDM& dm, Interaccion& ui, QWidget* padre = nullptr);
};

} // namespace kz::prueba
