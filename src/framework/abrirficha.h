#pragma once
// Opening a record screen from elsewhere (the map's tree and buttons): the screen is created or
// reused, shown on the record its keys find, optionally with one button of its bar pressed, and
// the caller waits, disabled, until it closes. The windows are reached through GestorFichas.

#include "tiposmotor.h"

#include <QStringList>
#include <QVariantList>
#include <functional>

namespace kz {

class TMotor;

// What AbrirFicha asks of the program's windows.
class GestorFichas {
public:
    virtual ~GestorFichas() = default;
    virtual QString foco() const { return {}; }
    virtual void enfoca(const QString& control) {}
    virtual bool destruyendose(const QString& control) const { return false; }
    virtual void habilitaVentana(const QString& ventana, bool si) {}
    // The screen of that class: the existing one, or a new one when there is none (or it is
    // loading or being destroyed); brought to the front. Null when it cannot be made.
    virtual TMotor* creaFicha(const QString& clase) = 0;
    virtual bool fichaDestruyendose(TMotor& motor) const { return false; }
    virtual void procesaEventos() {}
    // Shows the screen, which activates its engine.
    virtual void muestra(TMotor& motor) = 0;
    virtual void habilitaFicha(TMotor& motor, bool si) {}
    virtual void alFrente(TMotor& motor) {}
    // Processes window messages until the screen has been closed and destroyed.
    virtual void esperaCierre(TMotor& motor) {}
};

struct PeticionFicha {
    QString ventanaLlamante;         // disabled while the screen is open; empty for none
    QString clase;
    QVariantList claves;             // values for the fields of `indice`, in order
    QString indice;
    TModoAcceso modoAcceso = maPermanecer;
    QString boton;                   // pressed on the bar `barra` once the screen is shown
    QString barra;
    TMotor* motorLlamante = nullptr; // the engine of the screen that asks
    // A new record to create with this key: the screen starts an alta with it (instead of
    // pressing `boton`).
    QString claveAlta;
    // Asked once the screen has been made, before it is shown: false leaves it unshown.
    std::function<bool(TMotor&)> alCrear;
};

void AbrirFicha(GestorFichas& fichas, const PeticionFicha& p);

} // namespace kz
