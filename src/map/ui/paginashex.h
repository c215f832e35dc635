#pragma once
// The two pages of the main window's side panel that tell about hexes and characters, "Datos
// Hex" and "Buscar Pjs", put into the window and wired to it: the tree follows the selected hex;
// a double-clicked line, or "Mas Info...", opens its record screen through AbrirFicha (the
// window disabled until the screen closes), and the hex is selected again afterwards, which
// rebuilds the tree with whatever the screen changed.
//
// The screens are made by the same factories as the menu's commands (pantallasmenu), so a
// screen that is not in the program yet opens nothing here either. The same manager serves the
// code fields of every screen, which open the screen of a code that does not exist yet.

#include "map/arbolhex.h"

#include <QObject>
#include <memory>

namespace kz {

class GestorFichasVentana;
class PaginaBuscarPjs;
class PaginaDatosHex;
class TDM;
class TForm1;
struct Sesion;

class PaginasHex : public QObject {
    Q_OBJECT
public:
    PaginasHex(TForm1& ventana, Sesion& sesion, TDM& dm);
    ~PaginasHex() override;

    PaginaDatosHex* datosHex() const { return datos_; }
    PaginaBuscarPjs* buscarPjs() const { return buscar_; }

    // Opens what a double click on the tree asked for; false when that screen is not available.
    bool abre(const AperturaArbol& a);
    // "Mas Info...": the characters screen on that turn and code.
    bool abrePersonaje(const QString& turno, const QString& codigo);

private:
    void registraFichas();

    TForm1& ventana_;
    Sesion& sesion_;
    TDM& dm_;
    PaginaDatosHex* datos_ = nullptr;
    PaginaBuscarPjs* buscar_ = nullptr;
    std::unique_ptr<GestorFichasVentana> fichas_;
};

} // namespace kz
