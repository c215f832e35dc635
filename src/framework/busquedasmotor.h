#pragma once
// What the record engine asks of the screen's search component.

namespace kz {

class BusquedasMotor {
public:
    virtual ~BusquedasMotor() = default;
    // The search is under way (its moves go through the engine's keyboard).
    virtual bool activa() const { return false; }
    // The search dialog is open.
    virtual bool abierta() const { return false; }
    virtual void fijaModoConsulta(bool) {}
    virtual void Abrir() {}
    virtual void Cerrar() {}
};

} // namespace kz
