#pragma once
// The record engine's view over a real form: every control is the widget of the form whose
// objectName is the component's name.
//
// Enabled and visible are each widget's own setting (what the form's designer set on it), not
// the outcome of its parents' settings, because the engine disables a panel and later enables
// the controls inside it one by one. A data-bound control carries the field of the main table
// it shows in the dynamic property "campo" (set in the form's design or with enlaza()); what
// the user types goes into the field at once, and the field's value comes back to the control
// whenever the table moves or its data change. The framework's editors (code fields, value
// editors, lookups) are read and written through their user property "value" (the value as it
// is stored, not the text shown) and are asked, through their aceptaSalida(), whether the focus
// may leave them. Widgets with the dynamic property "alinea" set
// to "arriba" or "abajo" keep to that edge of the form, at their own height; a control the
// engine aligns to the client area fills what those leave, whatever bounds it is given, and
// paints its own background there.
//
// Labels are not controls: they are drawn on their parent and never enabled, disabled or
// focused on their own.
//
// State: the close flag (false while a bar button is down), the client-aligned controls, the
// table subscription (taken in fijaTabla, given back on a new table and at destruction).

#include "framework/vistaficha.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>

class QWidget;

namespace kz {

class Interaccion;
class TTabla;

class VistaFormulario : public QObject, public VistaFicha {
    Q_OBJECT
public:
    explicit VistaFormulario(QWidget& formulario, Interaccion* ui = nullptr);
    ~VistaFormulario() override;

    QWidget& formulario() const { return form_; }
    QWidget* control(const QString& nombre) const;
    // Binds a control to a field of the main table and the table itself (null: none).
    void enlaza(const QString& control, const QString& campo);
    void fijaTabla(TTabla* tabla);
    TTabla* tabla() const { return tabla_; }
    // Another table whose fields some controls show: those carry its data-source name in the
    // dynamic property "fuente" (the line panel of a document shows the lines table). Null
    // forgets it.
    void fijaTablaFuente(const QString& fuente, TTabla* tabla);
    // The window the form belongs to, for centring (none: it is not centred).
    QPointer<QWidget> ventanaPrincipal;
    // What ends the program on a fatal design error; by default the process exits at once.
    std::function<void()> alTerminar;
    bool cierreHabilitado() const { return cierreHabilitado_; }
    // Lays the edge-aligned and client-aligned widgets out again.
    void colocaAlineados();

    QString nombre() const override;
    QString titulo() const override;
    void fijaTitulo(const QString& t) override;
    QStringList controles() const override;
    TipoControl tipo(const QString& n) const override;
    QString campo(const QString& n) const override;
    bool habilitado(const QString& n) const override;
    void habilita(const QString& n, bool si) override;
    bool visible(const QString& n) const override;
    void muestra(const QString& n, bool si) override;
    void alFrente(const QString& n) override;
    QRect geometria(const QString& n) const override;
    void fijaGeometria(const QString& n, const QRect& r) override;
    void alineaCliente(const QString& n) override;
    QString foco() const override;
    bool enfoca(const QString& n) override;
    bool puedeEnfocar(const QString& n) const override;
    void enfocaSiguiente(bool adelante) override;
    QString texto(const QString& n) const override;
    void fijaTexto(const QString& n, const QString& t) override;
    QStringList elementos(const QString& n) const override;
    void seleccionaElemento(const QString& n, int i) override;
    QStringList paginas(const QString& n) const override;
    int paginaActiva(const QString& n) const override;
    void fijaPaginaActiva(const QString& n, int p) override;
    void fijaVistaPreviaTeclas(bool si) override { vistaPrevia_ = si; }
    bool vistaPreviaTeclas() const { return vistaPrevia_; }
    QSize tamanoCliente() const override;
    QRect geometriaFormulario() const override;
    void fijaPosicion(int izquierda, int arriba) override;
    QSize clienteVentanaPrincipal() const override;
    void cierra() override;
    void refrescaDatos() override;
    void escapeEnCampoCodigo(const QString& n) override;
    bool muestraModal(const QString& n) override;
    void muestraMenu(const QString& n, int x, int y) override;
    void fijaPulsado(const QString& n, bool si) override;
    void fijaCierreHabilitado(bool si) override { cierreHabilitado_ = si; }
    void terminaPrograma() override;
    void fijaFuenteNavegador(const QString& navegador, const QString& fuente) override;
    void colocaControlesLinea(const QString& rejilla, const QString& panel) override;
    void colocaPanelLinea(const QString& rejilla, const QString& panel) override;
    void olvidaTextoCodigo(const QString& control) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private slots:
    void valorCambiado();

private:
    void conectaEnlazados();
    void conecta(QWidget* w);
    void escribeCampo(QWidget* w);
    bool aceptaValor(QWidget* w);
    bool dentroDeBarra(const QWidget* w) const;

    QWidget& form_;
    Interaccion* ui_;
    TTabla* tabla_ = nullptr;
    int suscripcion_ = -1;
    bool vistaPrevia_ = true;
    bool cierreHabilitado_ = true;
    bool escribiendo_ = false;
    QSet<QString> clientes_;
    QSet<QWidget*> conectados_;

    // The table a control shows: its "fuente" table, else the main one.
    TTabla* tablaDe(const QWidget* w) const;
    struct OtraTabla {
        TTabla* tabla = nullptr;
        int suscripcion = -1;
    };
    QHash<QString, OtraTabla> otras_;   // by data-source name, upper case
};

} // namespace kz
