#pragma once
// The windows that the main window's menu commands open: the one place where a command is bound
// to the function that opens its window. The main window reads this list when it is built; a
// command of its menu that has no line here stays disabled, so no command ever does nothing.
//
// To hook a new window in, add one line to the list in pantallasmenu.cpp (and its #include):
//
//   - a record screen of the game (a FormularioFicha: "Centros Poblacion", "Personajes",
//     "Ejercitos", "Artefactos", "Ubicacion Artefactos"):
//         PantallaMenu::ficha("Personajes", [](const ContextoPantalla& c) {
//             return new TFPjs(c.dm, c.ui, c.padre); })
//     The main window disables its menu, makes the screen unless one is already open, shows it
//     modally and frees it when it closes; the screen's tables are opened and closed through
//     ShowFichas/CloseFichas.
//   - a reference window that needs one data source open while it is shown ("Acertijos",
//     "Centros Población", "Fortificaciones", "Muelles", "Terreno", "Climas", "Paises"):
//         PantallaMenu::referencia("Paises", "DSPais", [](const ContextoPantalla& c) {
//             return new TFPaises(c.dm, c.ui, c.padre); })
//     The data source is opened first (nothing happens when it cannot be), the window is shown
//     modally and freed, and the data source closed.
//   - any other command that opens a window and runs it itself, for example the calculator,
//     which the main window's F12 key opens (its command name is kCalculadora):
//         PantallaMenu::orden(kCalculadora, [](const ContextoPantalla& c) { ... })
//
// The command is named by its menu text exactly as the menu shows it.

#include <QList>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace kz {

class Arranque;
class Interaccion;
class TDM;
class TForm1;
class TMapa;
struct Sesion;

// What a window opened from the menu may need of the program.
struct ContextoPantalla {
    TDM& dm;
    Interaccion& ui;
    Sesion& sesion;
    TForm1& ventana;
    TMapa& mapa;
    Arranque* arranque;   // the start-up, for the game catalogue; null before it is set
    QWidget* padre;       // parent of the window: the main window
};

struct PantallaMenu {
    enum Tipo { Ficha, Referencia, Orden };
    Tipo tipo = Orden;
    QString comando;   // the menu command's text
    QString fuente;    // Referencia: the data source open while the window is shown
    std::function<QDialog*(const ContextoPantalla&)> crea;   // Ficha, Referencia
    std::function<void(const ContextoPantalla&)> ejecuta;    // Orden

    static PantallaMenu ficha(const QString& comando, std::function<QDialog*(const ContextoPantalla&)> crea);
    static PantallaMenu referencia(const QString& comando, const QString& fuente,
                                   std::function<QDialog*(const ContextoPantalla&)> crea);
    static PantallaMenu orden(const QString& comando, std::function<void(const ContextoPantalla&)> ejecuta);
};

// The calculator: opened by F12 anywhere in the program, not from a menu command.
inline const QString kCalculadora = QStringLiteral("Calculadora");

// Every window the menu opens, one line per command.
const QList<PantallaMenu>& PantallasMenu();
// The line of a command, or null.
const PantallaMenu* BuscaPantallaMenu(const QString& comando);
// Replaces the line of a command, or adds it: for a test that stands a window of its own in for
// a real one. Main windows built afterwards see it.
void SustituyePantallaMenu(const PantallaMenu& p);

} // namespace kz
