#pragma once
// The search component of a record screen: a standard search by one field and an advanced panel
// of filters (a contained-in filter and a filter expression), shown in a non-modal dialog that
// the window side makes (creaDialogo). Every rule lives here; the dialog only shows the widgets
// and calls Buscar, Aplicar, Limpiar and cierraPorDialogo.
//
// State: closed (no dialog, Activo false) -(Abrir)-> open (dialog, Activo true) -(Cerrar)->
// closed. The contained-in filter outlives the dialog: at closing, with a contained-in text and
// the table still filtered, the component keeps the field and text and installs its own copy of
// the test; otherwise the test is removed. ModoConsulta is set when the bar's "BtnBusquedas"
// opened the dialog: a close asked by the user then finishes the engine's operation, and is
// cleared at every close. The engine's own Terminar closes an open dialog without being
// finished a second time.

#include "busquedasmotor.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace kz {

class Interaccion;
class TDM;
class TMotor;
class TTabla;

enum TBusquedaActiva { baEstandar, baAvanzada };

// The kinds of field the dialog tells apart.
enum class TipoBusqueda { Texto, Numerico, Logico, Fecha };

struct CampoBusqueda {
    QString nombre;
    QString etiqueta;   // display label
    TipoBusqueda tipo = TipoBusqueda::Texto;
    int tamano = 0;     // characters of a text field; 0 otherwise
};

// What the component asks of its dialog.
class DialogoBusquedas {
public:
    virtual ~DialogoBusquedas() = default;
    // Fills the lists, puts the table's filter expression in the expression box and shows the
    // chosen panel.
    virtual void abre(const QList<CampoBusqueda>& campos, const QString& filtro, TBusquedaActiva panel) = 0;
    virtual void oculta() = 0;
    virtual void seleccionaCampo(const QString& nombre) = 0;
    // The contained-in filter as the dialog holds it.
    virtual QString campoContenido() const = 0;
    virtual QString textoContenido() const = 0;
};

struct FiltroBusquedas {
    bool sinMayusculas = true;   // "No Sensit."
    bool parcial = true;         // "Parcial"
    QString campoContenido;
    QString textoContenido;
    QString expresion;
};

class TBusquedas : public BusquedasMotor {
public:
    TBusquedas(TDM& dm, Interaccion& ui);
    ~TBusquedas() override;

    // ---- Settings.
    QString DataSource;
    TMotor* Motor = nullptr;
    TBusquedaActiva BusquedaActiva = baEstandar;
    bool Activo = false;
    bool ModoConsulta = false;
    // Text fields that hold dates: the dialog treats them as dates.
    QStringList CamposFecha;
    // Makes the dialog (the window side sets it); without it Abrir only marks the component active.
    std::function<std::unique_ptr<DialogoBusquedas>(TBusquedas&)> creaDialogo;

    // ---- Interface.
    void Abrir() override;
    void Cerrar() override;
    void SeleccionaCampo(const QString& nombre);
    // A close asked by the user (the dialog's "Cerrar", Escape, its window closed).
    void cierraPorDialogo();

    bool activa() const override { return Activo; }
    bool abierta() const override { return dialogo_ != nullptr; }
    void fijaModoConsulta(bool si) override { ModoConsulta = si; }
    DialogoBusquedas* dialogo() const { return dialogo_.get(); }

    TTabla* tabla() const;
    TDM& dm() const { return dm_; }
    Interaccion& interaccion() const { return ui_; }
    // The fields the dialog offers, with their kinds (memos are left out).
    QList<CampoBusqueda> campos() const;
    TipoBusqueda tipoDe(const QString& campo) const;

    // "Buscar": the nearest record by the first index that begins with the field, or the first
    // whose field matches the value (case-insensitive, partial). False, after saying "Tipos de
    // datos incompatibles", when the value does not fit the field's kind.
    bool Buscar(const QString& campo, const QString& texto);
    // "Aplicar": false, after saying why, when the expression does not parse; the table's
    // filter is then left as it was.
    bool Aplicar(const FiltroBusquedas& f);
    // "Limpiar": the filter off and its expression cleared (the contained-in text is kept by
    // the dialog).
    void Limpiar();

    // The contained-in filter kept after the dialog closed (empty field: none).
    QString campoContenido() const { return campoContenido_; }
    QString textoContenido() const { return textoContenido_; }

    // A value typed for a field of the given kind, converted; false when it does not fit.
    static bool convierte(const QString& texto, TipoBusqueda tipo, QVariant& valor);

private:
    void sincroniza();
    void instalaContenido(TTabla& t, const QString& campo, const QString& texto);

    TDM& dm_;
    Interaccion& ui_;
    std::unique_ptr<DialogoBusquedas> dialogo_;
    bool porDialogo_ = false;
    QString campoContenido_, textoContenido_;
};

} // namespace kz
