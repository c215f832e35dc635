#pragma once
// What the record engine asks of the screen's query module (or of a group of them, which then
// forwards to the module in use). Defaults do nothing, so an engine without queries needs none.

#include <QString>

namespace kz {

class ConsultasMotor {
public:
    virtual ~ConsultasMotor() = default;
    virtual void Preparar() {}
    virtual void ActualizarCampos() {}
    virtual void MostrarValores() {}
    // "BtnConsultas": a module starts its query, a group lets the user choose a module.
    virtual void IniciarConsulta() {}
    virtual void Elegir() {}
    virtual void CancelarConsulta() {}
    virtual void EjecutarConsulta() {}
    // True while the module waits for its query in the screen's own fields.
    virtual bool esperandoConsulta() const { return false; }
    // The last of the controls the query is typed in.
    virtual QString ultimoCampoEdit() const { return {}; }
};

} // namespace kz
