#pragma once
// The framework's own test screen: characters (the Pjs table) with a key of turn and code, a
// name and a hex, the button bar of the data screens and a navigator, its engine configured as
// the data screens configure theirs.

#include "framework/ui/formularioficha.h"

#include <memory>

namespace Ui {
class TFPrueba;
}

class QMenu;

namespace kz::prueba {

class TFPrueba : public FormularioFicha {
    Q_OBJECT
public:
    TFPrueba(TDM& dm, Interaccion& ui, QWidget* padre = nullptr);
    ~TFPrueba() override;

    QMenu* menuOpciones() const { return opciones_; }

private:
    std::unique_ptr<Ui::TFPrueba> ui_;
    QMenu* opciones_ = nullptr;
};

} // namespace kz::prueba
