#pragma once
// The button bar of a record screen, without its widgets: the buttons with their captions, which
// one is down and which are enabled, read-only use, and the hand-over of a press to the engine.
// The buttons are shown through the screen's view, each as a control named after the button.
//
// State: idle (every button up and enabled, captions from Botones) -> operation (one button down
// without its accelerator mark, the others disabled, the screen's Close greyed) -> idle. A press
// puts a button down; the engine drives every other transition (IniciarOperacion, FinOperacion).
// At most one button is down; a press on the down button is ignored.

#include "vistaficha.h"

#include <QStringList>
#include <functional>

namespace kz {

class TMotor;

enum TTipoMenu { mnUsuario, mnStandar, mnCabecera, mnDetalle };

class TMenuStandar {
public:
    explicit TMenuStandar(VistaFicha& vista, const QString& nombre = QStringLiteral("MenuStandar1"));

    const QString& nombre() const { return nombre_; }
    TMotor* Motor = nullptr;
    std::function<void(const QString&)> OnBotonClick;
    // The window's bar makes its buttons here, named as given, before they are painted.
    std::function<void(const QStringList& nombres)> alCrearBotones;
    QStringList BtnNoConsulta{QStringLiteral("BtnAltas"), QStringLiteral("BtnModificaciones"),
                              QStringLiteral("BtnBusquedas"), QStringLiteral("BtnPie")};
    QStringList BotonesSoloLectura{QStringLiteral("BtnAltas"), QStringLiteral("BtnInsertar"),
                                   QStringLiteral("BtnModificaciones"), QStringLiteral("BtnBajas")};

    // The buttons of the game's data screens: Altas, Bajas, Modifica..., Consultas, Busquedas,
    // Ordenar and Listados, with their accelerators.
    static QStringList BotonesFichas();

    // Settings that rebuild the buttons.
    void fijaBotones(const QStringList& botones);
    const QStringList& Botones() const { return botones_; }
    void fijaTipo(TTipoMenu tipo);
    TTipoMenu Tipo() const { return tipo_; }
    void fijaOpciones(bool si);
    bool Opciones() const { return opciones_; }
    // Assigning always adds "BtnAltas", "BtnModificaciones" and "BtnBusquedas".
    void fijaBtnNoConsulta(const QStringList& botones);

    // The user presses a button: ignored when it is already down; otherwise Close is greyed, the
    // button goes down, OnBotonClick fires and the engine gets the press.
    void Pulsar(const QString& boton);
    // Puts a button down or raises it without handing anything to the engine.
    void Bajar(const QString& boton);
    void Levantar(const QString& boton);

    void IniciarOperacion();
    void FinOperacion();
    bool HayBotonActivo() const;
    QString BotonActivo() const;
    void QuitarAceleradores();
    void RestaurarTitulos();
    void AplicarSoloLectura(bool si);
    void CrearBotones();

    // What the bar shows now, for the window and the tests.
    QStringList nombres() const;
    QString titulo(const QString& boton) const;
    bool habilitado(const QString& boton) const;
    bool pulsado(const QString& boton) const;

private:
    struct Boton {
        QString nombre, titulo;
        bool pulsado = false, habilitado = true;
    };
    Boton* busca(const QString& nombre);
    const Boton* busca(const QString& nombre) const;
    QString tituloOriginal(const QString& nombre) const;
    void pinta(const Boton& b);

    VistaFicha& vista_;
    QString nombre_;
    QStringList botones_;
    QStringList guardados_;
    bool guardadosTomados_ = false;
    TTipoMenu tipo_ = mnUsuario;
    bool opciones_ = false;
    QList<Boton> lista_;
};

} // namespace kz
