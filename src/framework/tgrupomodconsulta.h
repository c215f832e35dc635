#pragma once
// A group of query modules under one "Consultas" button: the user chooses the module in the
// dialog "Seleccione Metodo Consutla" (a list of ListaTitulos) and that module starts its query.
// The modules' boxes are updated and filled together; only the chosen module's boxes take part
// in a query. ModuloActivo is the line chosen last (0 when none).

#include "consultasmotor.h"

#include <QStringList>
#include <functional>

namespace kz {

class TModuloConsultas;
class TMotor;

class TGrupoModConsulta : public ConsultasMotor {
public:
    QStringList ListaModulos;   // component names of the modules
    QStringList ListaTitulos;   // their titles in the chooser
    TMotor* Motor = nullptr;
    int ModuloActivo() const { return activo_; }

    // The modules the screen has; ListaModulos names them by their Nombre.
    void registra(TModuloConsultas* modulo) { registrados_ << modulo; }
    // Shows the chooser: its caption and lines; returns the chosen line, or -1 when cancelled.
    // The window side sets it; without it the first module is chosen.
    std::function<int(const QString& titulo, const QStringList& lineas)> eligeLinea;

    void Preparar() override;
    void Elegir() override;
    void ActualizarCampos() override;
    void MostrarValores() override;
    void IniciarConsulta() override { Elegir(); }
    void CancelarConsulta() override;
    void EjecutarConsulta() override;
    bool esperandoConsulta() const override;
    QString ultimoCampoEdit() const override;

    QList<TModuloConsultas*> modulos() const;
    TModuloConsultas* moduloActivo() const;

private:
    QList<TModuloConsultas*> registrados_;
    int activo_ = 0;
};

} // namespace kz
