#pragma once
// The query module of a record screen ("Consultas"): query by key, either in query boxes laid
// over the screen's own controls or, with ConsultaPlus, in those controls themselves.
//
// State: 1 prepared (boxes made, showing the current values) -(IniciarConsulta)-> 2 query in the
// boxes -(Enter in a box: the search, or the operation finished)-> 1; or 1 -(IniciarConsulta with
// ConsultaPlus)-> 3 query in the screen's own fields (the table in key entry, every other control
// disabled and remembered) -(EjecutarConsulta | CancelarConsulta)-> 1, with the remembered
// controls, tab order and index given back. Labels: green while the boxes show values or wait,
// lime over the box being typed in (and in state 3), black while a button outside queries is down.
//
// CamposEdit entries: in ConsultaPlus mode a component name; otherwise "Control,INDEX,SI|NO"
// and, after "SI" (padding), the maximum length, the pad character and "SI"|"NO" for digits only.

#include "consultasmotor.h"
#include "vistaconsultas.h"

#include <QStringList>
#include <functional>

namespace kz {

class Interaccion;
class TDM;
class TMotor;
class TTabla;
class VistaFicha;

class TModuloConsultas : public ConsultasMotor {
public:
    TModuloConsultas(TDM& dm, VistaFicha& vista, VistaConsultas& cajas, Interaccion& ui);

    // ---- Settings.
    QString Nombre;             // component name; its boxes are named after it
    TMotor* Motor = nullptr;
    QString DataSource;         // none: the engine's main table
    QStringList CamposEdit;
    QStringList HabilitarX;
    QString Padre;
    bool IndiceMultiple = false;
    QString Indice;
    bool ConsultaPlus = false;
    std::function<void(QStringList& textos, int campoActivo)> DespuesCampo;
    std::function<void(QStringList& textos, int campoActivo)> AntesBuscar;
    // Within a group only the chosen module's boxes take part in a query.
    bool Elegido = true;

    // ---- Interface.
    void Preparar() override;
    void IniciarConsulta() override;
    void EjecutarConsulta() override;
    void CancelarConsulta() override;
    void ActualizarCampos() override;
    void MostrarValores() override;
    bool esperandoConsulta() const override { return estado_ == 3; }
    QString ultimoCampoEdit() const override;

    // ---- From the query boxes.
    void alEntrarCaja(int i);
    void alSalirCaja(int i);
    void alIntroCaja(int i);

    int estado() const { return estado_; }
    int numeroCajas() const { return int(entradas_.size()); }
    QString nombreCaja(int i) const;
    QString nombreEtiqueta(int i) const;
    int cajaDe(const QString& nombre) const;
    TTabla* tabla() const;

    // A box's text padded on the left with `relleno` up to `maximo` characters.
    static QString rellena(const QString& texto, int maximo, const QString& relleno);

private:
    struct Entrada {
        QString control, campo;
        bool rellenar = false;
        int maximo = 0;
        QString relleno;
        bool soloDigitos = false;
    };
    QStringList textos() const;
    void escribeTextos(const QStringList& t);
    void rellenaCaja(int i);
    void enfocaCaja(int i);
    bool operacionEnCurso() const;
    void terminaConsultaPlus();
    void finOperacion();

    TDM& dm_;
    VistaFicha& vista_;
    VistaConsultas& cajas_;
    Interaccion& ui_;
    int estado_ = 0;
    QList<Entrada> entradas_;
    QStringList deshabilitados_;
    QStringList ordenGuardado_;
    QString indicePrevio_;
};

} // namespace kz
