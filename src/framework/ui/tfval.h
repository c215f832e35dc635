#pragma once
// The validation dialog "Estado de Validaciones": a tool window that stays on top of its screen
// and lists the sign-offs of the engine's current record (a tick when validated, concept,
// person, date). A double click or Enter on a line signs it off or withdraws it, with the
// person's password asked through PedirTexto; Escape or the close box closes it, which ends the
// engine's validation mode. The rules are ValidacionesFicha's; this is only their window.
//
// DialogoValidaciones is what the engine holds: it opens the dialog (when the screen has
// definitions), fills it again after each move and frees it when it closes.

#include "database/interaccion.h"
#include "framework/validacionesficha.h"
#include "framework/validacionesmotor.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class QTableWidget;

namespace Ui {
class TFVal;
}

namespace kz {

class TFVal : public QDialog {
    Q_OBJECT
public:
    TFVal(ValidacionesFicha& reglas, QWidget* padre = nullptr);
    ~TFVal() override;

    QTableWidget* lista() const;
    // Shows the rules' lines.
    void rellena();
    // Signs off or withdraws the current line.
    void firmaActual();
    // The password asker; PedirTexto with a password entry unless replaced.
    ValidacionesFicha::PedirClave pedirClave;
    // The user closed the dialog (Escape or the close box).
    std::function<void()> alCerrar;

    // The program's tick picture.
    static QPixmap marca();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::unique_ptr<Ui::TFVal> ui_;
    ValidacionesFicha& reglas_;
};

class DialogoValidaciones : public ValidacionesMotor {
public:
    DialogoValidaciones(TDM& dm, Interaccion& ui, TMotor& motor, QWidget* padre);
    ~DialogoValidaciones() override;

    bool AbrirValidaciones() override;
    void RefrescarValidaciones() override;
    void CerrarValidaciones() override;

    TFVal* dialogo() const { return dialogo_; }
    ValidacionesFicha& reglas() { return reglas_; }
    // Replaces the password asker of the dialogs opened from now on (tests).
    ValidacionesFicha::PedirClave pedirClave;

private:
    ValidacionesFicha reglas_;
    TMotor& motor_;
    QWidget* padre_;
    QPointer<TFVal> dialogo_;
    bool cerrando_ = false;
};

} // namespace kz
