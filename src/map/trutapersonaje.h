#pragma once
// TRutaPersonaje: a character's movement on the map, by one of four modes ("Andar", "Sprint",
// "Velocidad", "Dominio de las Sendas"), each with its reach in hexes and its order prefix.
//
// Two displays: the reach area (every hex within the mode's reach of a clicked hex, Area) and
// the route (a start, then the distance to the hex under the mouse and the order text for a
// chosen destination).
//
// State machine of the route: Parada -(Pulsa)-> EnCurso with its start; EnCurso -(Pulsa on a
// hex within reach)-> EnCurso with the order text for that destination (it may be chosen
// again); EnCurso -(Termina)-> Parada. CambiaModo may come at any time; the start stays.
// Invariant: Inicio() is a hex of the map exactly while EnCurso().

#include <QPoint>
#include <QString>
#include <QVector>

namespace kz {

enum ModoPersonaje { mpAndar = 1, mpSprint = 2, mpVelocidad = 3, mpSendas = 4 };

class TRutaPersonaje {
public:
    static int Alcance(ModoPersonaje modo);
    static QString Prefijo(ModoPersonaje modo);
    // The button's hint: "Andar", "Sprint", "Velocidad", "Dominio de las Sendas".
    static QString Nombre(ModoPersonaje modo);
    // Every hex within the mode's reach of `centro` (MovimientoPjs).
    static QVector<QPoint> Area(QPoint centro, ModoPersonaje modo);

    ModoPersonaje Modo() const { return modo_; }
    void CambiaModo(ModoPersonaje modo) { modo_ = modo; }
    int Maximo() const { return Alcance(modo_); }

    bool EnCurso() const { return enCurso_; }
    QPoint Inicio() const { return inicio_; }
    // Distance from the start, 0 while no route is in progress.
    int Distancia(QPoint hex) const;
    bool Alcanzable(QPoint hex) const { return enCurso_ && Distancia(hex) <= Maximo(); }

    // A left click: the first sets the start; a later one, on a hex within reach, composes
    // the order text. True when something changed.
    bool Pulsa(QPoint hex);
    void Termina();
    const QString& TextoOrden() const { return texto_; }

private:
    ModoPersonaje modo_ = mpAndar;
    bool enCurso_ = false;
    QPoint inicio_;
    QString texto_;
};

} // namespace kz
