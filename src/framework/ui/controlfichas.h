#pragma once
// The window that keeps the record screens of the program: every screen tells it when it is
// shown and when it is asked to close, so that the tables a screen names are opened and closed
// through the counted open of the data module (a screen never closes a table the map still uses)
// and the main menu follows the open screens.
//
// One ControlFichas at most is current for the whole program (GestorKZ's main window); without
// one, a screen opens and closes its tables on its own.

#include <functional>

class QWidget;

namespace kz {

class TMotor;

class ControlFichas {
public:
    virtual ~ControlFichas() = default;

    // The screen is being shown: its engine's TablasAAbrir are opened and, when they opened,
    // `activa` runs (it binds the screen to its table and starts the engine). False when they
    // could not be opened: the screen is left disabled and closed shortly after.
    virtual bool ShowFichas(QWidget* ficha, TMotor& motor, const std::function<void()>& activa) = 0;
    // The screen asks to close: false while its record is being edited or inserted (the close
    // is refused); otherwise `desactiva` stops its engine and its tables are closed.
    virtual bool CloseFichas(QWidget* ficha, TMotor& motor, const std::function<void()>& desactiva) = 0;

    static ControlFichas* actual();
    static void fija(ControlFichas* control);
};

} // namespace kz
