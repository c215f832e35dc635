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

namespace kz {
class CajasConsulta;
class EnlaceListaOrden;
class TBusquedas;
class TDBGridBq;
class TListaOrden;
class TModuloConsultas;
} // namespace kz

namespace kz::prueba {

class TFPrueba : public FormularioFicha {
    Q_OBJECT
public:
    TFPrueba(TDM& dm, Interaccion& ui, QWidget* padre = nullptr);
    ~TFPrueba() override;

    QMenu* menuOpciones() const { return opciones_; }
    // The main-window menu item of the nations screen its code field refers to.
    QAction* opcionPaises() const { return opcionPaises_; }

    // The search pieces, tied to the engine before the screen is shown: the grid (DBGridBq1, in
    // a panel along the bottom), the order list (ListaOrden1: Turno, Id, Hex, Pais), the query
    // module (turn and code boxes as one key) and the search component with its dialog.
    void activaBusquedas();
    TBusquedas& busquedas() const { return *busquedas_; }
    TListaOrden& listaOrden() const { return *listaOrden_; }
    TModuloConsultas& consultas() const { return *consultas_; }
    TDBGridBq* rejilla() const;

private:
    std::unique_ptr<Ui::TFPrueba> ui_;
    QMenu* opciones_ = nullptr;
    QAction* opcionPaises_ = nullptr;
    Interaccion& interaccion_;
    std::unique_ptr<TBusquedas> busquedas_;
    std::unique_ptr<TListaOrden> listaOrden_;
    CajasConsulta* cajas_ = nullptr;
    std::unique_ptr<TModuloConsultas> consultas_;
};

} // namespace kz::prueba
