#pragma once
// The base of every record screen: a modal dialog (QDialog::exec) carrying its engine (Motor1),
// the bar's logic, the view over its own widgets and the key preview. A screen class builds its
// widgets (its Qt Designer form), sets the engine's settings and the bar's buttons, and calls
// prepara(); showing the screen opens the tables the engine needs and activates it, closing it
// deactivates the engine and closes them again.
//
// Closing is refused while a button of the bar is down (the window's close button does nothing
// then, as the greyed Close of a system menu would) and while the main table is being edited or
// inserted. State: prepared -> shown (engine active) -> closed (engine inactive, tables closed);
// a screen may be shown again. Under GestorKZ's main window (ControlFichas) the window opens and
// closes the tables instead, counted with the map's, and keeps its menu in step.

#include "barramenu.h"
#include "filtroteclas.h"
#include "framework/tmenustandar.h"
#include "framework/tmotor.h"
#include "thdbnavigator.h"
#include "vistaformulario.h"

#include <QDialog>

namespace kz {

class FormularioFicha : public QDialog {
    Q_OBJECT
public:
    FormularioFicha(TDM& dm, Interaccion& ui, QWidget* padre = nullptr);
    ~FormularioFicha() override;

    TMotor& motor() { return motor_; }
    TMenuStandar& menu() { return menu_; }
    VistaFormulario& vista() { return vista_; }
    TDM& dm() { return dm_; }
    Interaccion& interaccion() { return ui_; }
    BarraMenu* barra() const;
    THDBNavigator* navegador() const;

    // Ties the widgets of the form to the engine once they exist and the engine is set up: the
    // bar (the BarraMenu named as the bar's logic), the navigator (named by the engine's
    // Navegador) and the key preview.
    void prepara();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    bool puedeCerrar();
    void termina();
    // The widgets bound to the engine's table and the engine started; and the reverse.
    void activa();
    void suelta();

    TDM& dm_;
    Interaccion& ui_;
    VistaFormulario vista_;
    TMenuStandar menu_;
    TMotor motor_;
    FiltroTeclas* filtro_ = nullptr;
    bool tablasAbiertas_ = false;
    bool delControl_ = false;   // shown through the main window's ControlFichas, which closes its tables
};

} // namespace kz
