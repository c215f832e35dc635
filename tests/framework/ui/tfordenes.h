#pragma once
// The framework's test screen with validations: purchase orders (a table of its own with a
// VALIDAR field) whose engine has Validar on, its definitions and validation records in two
// more tables of its own. The tables are registered in the data module and opened by whoever
// shows it.

#include "framework/ui/formularioficha.h"
#include "framework/ui/tfval.h"

#include <memory>

namespace Ui {
class TFOrdenes;
}

namespace kz::prueba {

class TFOrdenes : public FormularioFicha {
    Q_OBJECT
public:
    TFOrdenes(TDM& dm, Interaccion& ui, QWidget* padre = nullptr);
    ~TFOrdenes() override;

    DialogoValidaciones& validaciones() { return validaciones_; }

private:
    std::unique_ptr<Ui::TFOrdenes> ui_;
    DialogoValidaciones validaciones_;
};

} // namespace kz::prueba
