#pragma once
// What the record engine asks of the validation dialog.

namespace kz {

class ValidacionesMotor {
public:
    virtual ~ValidacionesMotor() = default;
    // False when the dialog could not open.
    virtual bool AbrirValidaciones() { return false; }
    virtual void CerrarValidaciones() {}
    virtual void RefrescarValidaciones() {}
};

} // namespace kz
