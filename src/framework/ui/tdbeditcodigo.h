#pragma once
// The code field: a data-bound edit (dynamic property "campo") for a code that refers to a
// record of another table. It pads the code with Relleno to its maximum length, takes only
// digits when Numerico, checks the code against the table of its lookup combo or list, offers
// to create an unknown code through the referred screen (FichaALlamar, reached through the
// program's screen manager while OpcionMenu is enabled), copies Relaciones from the referred
// record, and on leaving empty or with a refused code drops into its lookup (EnabledEnlace).
// F3 drops into the lookup, F2 and a double click open the referred screen.
//
// The rules live in ReglasCodigo; this class binds them to the widget and its lookups.

#include "framework/reglascodigo.h"

#include <QLineEdit>
#include <QPointer>
#include <QVariant>

class QAction;

namespace kz {

class TDBComboDesplegable;
class TDBListaDesplegable;
class TTabla;

class TDBEditCodigo : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool Numerico READ numerico WRITE setNumerico)
    Q_PROPERTY(QString Relleno READ relleno WRITE setRelleno)
    Q_PROPERTY(QString ComboEnlace READ comboEnlace WRITE setComboEnlace)
    Q_PROPERTY(QString ListaEnlace READ listaEnlace WRITE setListaEnlace)
    Q_PROPERTY(QString OpcionMenu READ opcionMenuNombre WRITE setOpcionMenuNombre)
    Q_PROPERTY(QString FichaALlamar READ fichaALlamar WRITE setFichaALlamar)
    Q_PROPERTY(QString IndiceAlta READ indiceAlta WRITE setIndiceAlta)
    Q_PROPERTY(QString CampoCodigo READ campoCodigo WRITE setCampoCodigo)
    Q_PROPERTY(QString MensageAviso READ mensageAviso WRITE setMensageAviso)
    Q_PROPERTY(QString EnlaceDataSource READ enlaceDataSource WRITE setEnlaceDataSource)
    Q_PROPERTY(QStringList Relaciones READ relaciones WRITE setRelaciones)
    Q_PROPERTY(bool Requerido READ requerido WRITE setRequerido)
    Q_PROPERTY(bool EnabledEnlace READ enabledEnlace WRITE setEnabledEnlace)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged USER true)
public:
    explicit TDBEditCodigo(QWidget* padre = nullptr);

    ReglasCodigo& reglas() { return reglas_; }

    bool numerico() const { return reglas_.Numerico; }
    void setNumerico(bool si) { reglas_.Numerico = si; }
    QString relleno() const { return reglas_.Relleno.isNull() ? QString() : QString(reglas_.Relleno); }
    void setRelleno(const QString& t) { reglas_.Relleno = t.isEmpty() ? QChar() : t.at(0); }
    QString comboEnlace() const { return comboEnlace_; }
    void setComboEnlace(const QString& n) { comboEnlace_ = n; }
    QString listaEnlace() const { return listaEnlace_; }
    void setListaEnlace(const QString& n) { listaEnlace_ = n; }
    QString fichaALlamar() const { return reglas_.FichaALlamar; }
    void setFichaALlamar(const QString& n) { reglas_.FichaALlamar = n; }
    QString indiceAlta() const { return reglas_.IndiceAlta; }
    void setIndiceAlta(const QString& n) { reglas_.IndiceAlta = n; }
    QString campoCodigo() const { return reglas_.CampoCodigo; }
    void setCampoCodigo(const QString& n) { reglas_.CampoCodigo = n; }
    QString mensageAviso() const { return reglas_.MensageAviso; }
    void setMensageAviso(const QString& t) { reglas_.MensageAviso = t; }
    QString enlaceDataSource() const { return reglas_.EnlaceDataSource; }
    void setEnlaceDataSource(const QString& n) { reglas_.EnlaceDataSource = n; }
    QStringList relaciones() const { return reglas_.Relaciones; }
    void setRelaciones(const QStringList& l) { reglas_.Relaciones = l; }
    bool requerido() const { return reglas_.Requerido; }
    void setRequerido(bool si) { reglas_.Requerido = si; }
    bool enabledEnlace() const { return reglas_.EnabledEnlace; }
    void setEnabledEnlace(bool si) { reglas_.EnabledEnlace = si; }

    // The main-window menu item of the referred screen: none, or enabled or not. Given by
    // objectName (a form's setting), it is looked for among the program's windows when needed.
    void setOpcionMenu(QAction* a) { opcionMenu_ = a; }
    QAction* opcionMenu() const;
    QString opcionMenuNombre() const { return opcionMenuNombre_; }
    void setOpcionMenuNombre(const QString& n) { opcionMenuNombre_ = n; }
    // The screen manager (by default the program's, see ContextoControl).
    void setGestorFichas(GestorFichas* g) { gestor_ = g; }

    TDBComboDesplegable* combo() const;
    TDBListaDesplegable* listaDesplegable() const;
    // The table of the lookup (combo first, else list); null without lookup.
    TTabla* tablaEnlace() const;

    QVariant value() const;
    void setValue(const QVariant& v);

    // Drops into the lookup: the combo opens, the list takes the focus on its first row.
    void abreEnlace();
    // Leaving the lookup without a code: the focus goes on to the control after this field,
    // so that an optional code can be passed by with the keyboard (back here, empty, it would
    // drop into the lookup again).
    void pasaDeLargo();
    void CopiarRelaciones();
    void AbrirFichaEnlazada();
    // Escape was pressed while the field had the focus (told by the screen's engine too).
    Q_INVOKABLE void escapePulsado() { reglas_.escape(); }

signals:
    void valueChanged(const QVariant& valor);
    void DespuesRelaciones();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void prepara();
    void sal();
    ReglasCodigo::OpcionMenu opcion() const;
    void emiteSiCambia();

    ReglasCodigo reglas_;
    QString comboEnlace_, listaEnlace_;
    QPointer<QAction> opcionMenu_;
    QString opcionMenuNombre_;
    GestorFichas* gestor_ = nullptr;
    QVariant ultimo_;
    bool saliendo_ = false;
    bool porF3_ = false;   // F3 is taking the focus into the lookup
};

} // namespace kz
