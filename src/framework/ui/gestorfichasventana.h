#pragma once
// The program's windows as AbrirFicha reaches them: record screens made by factories registered
// under their class name, and the other windows and controls found by objectName among every
// top-level window of the application.
//
// A screen made here belongs to this manager: it is brought back to the front while it stays
// open, and destroyed once it has been closed after AbrirFicha waited on it, so the next request
// for its class makes a fresh one. Waiting runs a local event loop until the screen is hidden
// (closed by the user or by its engine) or destroyed; the calling window stays disabled meanwhile,
// as the screen is modal.
//
// State: the factories (class name -> factory) and the live screens (class name -> screen, a
// guarded pointer that turns null when the screen is destroyed).

#include "framework/abrirficha.h"

#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>

class QWidget;

namespace kz {

class FormularioFicha;

class GestorFichasVentana : public GestorFichas {
public:
    using Fabrica = std::function<std::unique_ptr<FormularioFicha>()>;

    GestorFichasVentana() = default;
    ~GestorFichasVentana() override;
    GestorFichasVentana(const GestorFichasVentana&) = delete;
    GestorFichasVentana& operator=(const GestorFichasVentana&) = delete;

    void registra(const QString& clase, Fabrica fabrica);
    // The live screen of that class made here, or null.
    FormularioFicha* ficha(const QString& clase) const;
    // The top-level window, or the control inside any window, with that objectName; null if none.
    static QWidget* busca(const QString& nombre);
    // The screen whose engine that is, among every top-level window; null if none.
    static FormularioFicha* fichaDe(const TMotor& motor);

    QString foco() const override;
    void enfoca(const QString& control) override;
    bool destruyendose(const QString& control) const override;
    void habilitaVentana(const QString& ventana, bool si) override;
    TMotor* creaFicha(const QString& clase) override;
    bool fichaDestruyendose(TMotor& motor) const override;
    void procesaEventos() override;
    void muestra(TMotor& motor) override;
    void habilitaFicha(TMotor& motor, bool si) override;
    void alFrente(TMotor& motor) override;
    void esperaCierre(TMotor& motor) override;

private:
    bool esPropia(const FormularioFicha* f) const;

    QHash<QString, Fabrica> fabricas_;
    QHash<QString, QPointer<FormularioFicha>> fichas_;
};

} // namespace kz
