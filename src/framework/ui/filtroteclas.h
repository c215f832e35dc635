#pragma once
// Key preview of a record screen: every key-down and key-up that reaches a widget of the form
// goes first to the engine, with the virtual-key code and shift state it works with. A key the
// engine sets to 0 goes no further. Escape never reaches the dialog's own handling (which would
// close it at key-down): the engine acts on Escape at key-up.
//
// The filter sits on the form and every widget in it; a key that a widget leaves unused travels
// to its parents, so only the first widget that receives a key event hands it over. While the
// view's key preview is off the keys go their normal way.
//
// A key-up is the engine's only when its key-down was seen here too: a key pressed in another
// window (the open list of a combo, a message box) and released once the form has the keyboard
// back would otherwise act twice (Escape closing the list, then asking "¿Datos Correctos?").

#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>

class QKeyEvent;
class QWidget;

namespace kz {

class TMotor;
class VistaFormulario;

class FiltroTeclas : public QObject {
    Q_OBJECT
public:
    FiltroTeclas(QWidget& formulario, VistaFormulario& vista, TMotor& motor);

    // Installs the filter on the form and every widget it holds now (new ones follow by
    // themselves).
    void instala();

    // Virtual-key code of a Qt key (0 when it has none) and shift state of the modifiers.
    static int codigoTecla(int teclaQt);
    static unsigned mayusculas(Qt::KeyboardModifiers m);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool primerReceptor(QObject* objeto, QKeyEvent* e);
    void vigila(QObject* objeto);

    QWidget& form_;
    VistaFormulario& vista_;
    TMotor& motor_;
    const QEvent* ultimo_ = nullptr;
    int ultimoTipo_ = 0;
    QPointer<QObject> ultimoReceptor_;
    QSet<int> pulsadas_;   // Qt keys pressed in the form and not yet released
};

} // namespace kz
