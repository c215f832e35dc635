#pragma once
// What the record engine asks of the screen it drives. The screen's controls are known by their
// component names; the window toolkit implements this over real widgets found by name, the tests
// with a recording stand-in. Every call has a harmless default, so a screen without some control
// (no page control, no list panel) needs nothing for it.
//
// A data-bound control shows one field of a table: campo() names it, and the engine reads and
// writes the field through the table itself; refrescaDatos() tells the bound controls to show
// the table's values again.

#include <QRect>
#include <QSize>
#include <QStringList>

namespace kz {

// The kinds of control the keyboard rules tell apart.
enum class TipoControl {
    Otro,
    Edicion,        // data-bound edit
    CampoCodigo,    // code field
    Casilla,        // data-bound check box
    Mascara,        // mask edit
    EditorValor,    // typed value editor
    Memo,
    Busqueda,       // data-bound lookup combo or list
    Rejilla,
    Panel,
};

// Controls where Enter, Down and Up move between fields.
inline bool esControlEdicion(TipoControl t) {
    return t == TipoControl::Edicion || t == TipoControl::CampoCodigo || t == TipoControl::Casilla
           || t == TipoControl::Mascara || t == TipoControl::EditorValor;
}

class VistaFicha {
public:
    virtual ~VistaFicha() = default;

    // The screen's component name and caption.
    virtual QString nombre() const { return {}; }
    virtual QString titulo() const { return {}; }
    virtual void fijaTitulo(const QString&) {}

    // Every windowed control of the screen, in creation order.
    virtual QStringList controles() const { return {}; }
    virtual TipoControl tipo(const QString&) const { return TipoControl::Otro; }
    // The field of the screen's main table a data-bound control shows; empty when none.
    virtual QString campo(const QString&) const { return {}; }

    virtual bool habilitado(const QString&) const { return true; }
    virtual void habilita(const QString&, bool) {}
    virtual bool visible(const QString&) const { return true; }
    virtual void muestra(const QString&, bool) {}
    virtual void alFrente(const QString&) {}
    // Bounds within the screen; alineaCliente fills the client area.
    virtual QRect geometria(const QString&) const { return {}; }
    virtual void fijaGeometria(const QString&, const QRect&) {}
    virtual void alineaCliente(const QString&) {}

    // The focused control (empty when none). enfoca() is false when the focus did not move,
    // because the control could not take it or the field being left refused its value.
    virtual QString foco() const { return {}; }
    virtual bool enfoca(const QString&) { return true; }
    virtual bool puedeEnfocar(const QString& nombre) const { return habilitado(nombre) && visible(nombre); }
    // Moves the focus to the next (or previous) control in tab order.
    virtual void enfocaSiguiente(bool adelante) {}

    // The text a control shows (not data-bound ones: their text is their field's value).
    virtual QString texto(const QString&) const { return {}; }
    virtual void fijaTexto(const QString&, const QString&) {}
    // Items of a list control.
    virtual QStringList elementos(const QString&) const { return {}; }
    virtual void seleccionaElemento(const QString&, int) {}

    // Page controls: the pages' component names, and the active page.
    virtual QStringList paginas(const QString&) const { return {}; }
    virtual int paginaActiva(const QString&) const { return 0; }
    virtual void fijaPaginaActiva(const QString&, int) {}

    // The screen: key preview, client size, position, closing.
    virtual void fijaVistaPreviaTeclas(bool) {}
    virtual QSize tamanoCliente() const { return {}; }
    virtual QRect geometriaFormulario() const { return {}; }
    virtual void fijaPosicion(int izquierda, int arriba) {}
    virtual QSize clienteVentanaPrincipal() const { return {}; }
    virtual void cierra() {}

    // Bound controls show the table's values again.
    virtual void refrescaDatos() {}
    // A code field learns that Escape was pressed while it had the focus.
    virtual void escapeEnCampoCodigo(const QString&) {}
    // Shows the named modal form; true when it was closed with OK.
    virtual bool muestraModal(const QString&) { return false; }
    // Pops up the named menu at a screen position.
    virtual void muestraMenu(const QString&, int x, int y) {}
    // Buttons of the bar: held down or raised; while one is down the screen's Close is greyed.
    virtual void fijaPulsado(const QString&, bool) {}
    virtual void fijaCierreHabilitado(bool) {}
    // The program ends at once (a fatal design error).
    virtual void terminaPrograma() {}

    // ---- Documents of header and lines.
    // The navigator is bound to another data source of the data module.
    virtual void fijaFuenteNavegador(const QString& navegador, const QString& fuente) {}
    // The visible controls of a line panel are laid over the columns of the lines grid.
    virtual void colocaControlesLinea(const QString& rejilla, const QString& panel) {}
    // The line panel is laid over the grid's current row.
    virtual void colocaPanelLinea(const QString& rejilla, const QString& panel) {}
    // A code field forgets the text typed in it, so that it checks its code again.
    virtual void olvidaTextoCodigo(const QString& control) {}
};

} // namespace kz
