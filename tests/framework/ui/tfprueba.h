#pragma once
// The framework's own test screen: characters (the Pjs table) with a key of turn and code, a
// name and a hex, the button bar of the data screens and a navigator, its engine configured as
// the data screens configure theirs; below, a nation code field with its lookup combo (the
// nations screen TFPruebaPaises creates unknown codes), an artefact code field with its lookup
// list, and value editors of every kind, bound and unbound.

#include "framework/ui/formularioficha.h"

#include <memory>

namespace Ui {
class TFPrueba;
}

class QAction;
class QMenu;

namespace kz::prueba {

class TFPrueba : public FormularioFicha {
    Q_OBJECT
public:
    TFPrueba(TDM& dm, Interaccion& ui, QWidget* padre = nullptr);
    ~TFPrueba() override;

    QMenu* menuOpciones() const { return opciones_; }
    // The main-window menu item of the nations screen its code field refers to.
    QAction* opcionPaises() const { return opcionPaises_; }

private:
    std::unique_ptr<Ui::TFPrueba> ui_;
    QMenu* opciones_ = nullptr;
    QAction* opcionPaises_ = nullptr;
};

} // namespace kz::prueba
