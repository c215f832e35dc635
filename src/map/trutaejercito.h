#pragma once
// TRutaEjercito: the route of an army or a fleet, clicked hex by hex on the map, and the order
// text it makes.
//
// State machine: Parada -(Pulsa on any hex)-> EnCurso; EnCurso -(Pulsa on a legal, affordable
// step)-> EnCurso with one more hex; EnCurso -(QuitaDesde a route hex)-> EnCurso with fewer
// hexes, or Parada when the start itself is removed; any -(Termina)-> Parada.
//
// Invariants while EnCurso: Ruta(), Restos() and Pasos() have one entry per route hex; Pasos()
// begins with the starting hex's code and then holds one direction ("NE" ... "NO", or "I" for a
// step onto the same hex) per step; Resto() is the last entry of Restos(); every step was legal
// and no dearer than the movement left before it, so Resto() >= 0. The options are fixed while
// a route is in progress (the window disables them): changing them ends nothing and is refused.
//
// The hexes are read from the map's per-hex records (terrain, rivers, streams, roads, bridges,
// fords and the dock of the centre drawn now); the costs from the terrain table. Nothing is
// written to any table.

#include "tcostesterreno.h"
#include "trhex.h"

#include <QPoint>
#include <QStringList>
#include <memory>

namespace kz {

enum TipoUnidad { tuDeaPie, tuCaballeria, tuFlota };

struct OpcionesRuta {
    TipoUnidad tipo = tuDeaPie;   // "De a Pie", "Caballeria", "Flota"
    bool conComida = false;       // "Con Comida" / "Sin Comida"
    bool forzada = true;          // "Forz. March."
    bool evasivo = false;         // "Evasivo"
};

// What the floating panel shows for the hex under the mouse.
struct PasoRuta {
    bool legal = false;      // a step the unit may take
    bool asequible = false;  // legal and no dearer than the movement left
    int coste = 0;
    QString textoCoste;      // LabelCoste: the cost, or "######"
    QString tipo;            // LabelTipo: the direction, "I", or "Erroneo"
    int lado = -1, opuesto = -1;   // the side left and the side entered, for the status bar
    QString motivo;          // why the step cannot be taken, empty when it can
};

class TRutaEjercito {
public:
    TRutaEjercito() = default;
    TRutaEjercito(std::shared_ptr<const TablaHex> hexes, const TCostesTerreno* costes)
        : hexes_(std::move(hexes)), costes_(costes) {}
    void FijaMapa(std::shared_ptr<const TablaHex> hexes, const TCostesTerreno* costes) {
        hexes_ = std::move(hexes);
        costes_ = costes;
    }

    // The allowance and the order's prefix for a set of options.
    static int Asignacion(const OpcionesRuta& o);
    static QString Prefijo(const OpcionesRuta& o);

    const OpcionesRuta& Opciones() const { return opciones_; }
    // False, changing nothing, while a route is in progress.
    bool FijaOpciones(const OpcionesRuta& o);

    bool EnCurso() const { return enCurso_; }
    const QStringList& Ruta() const { return ruta_; }
    const QStringList& Restos() const { return restos_; }
    const QStringList& Pasos() const { return pasos_; }
    int Resto() const { return resto_; }
    QString Ultimo() const { return ruta_.isEmpty() ? QString() : ruta_.last(); }
    // The order text EditMov holds.
    const QString& TextoOrden() const { return texto_; }

    // The step from the last route hex to `hex` (column, row), as the panel shows it.
    PasoRuta Evalua(QPoint hex) const;
    // A left click: the first one starts the route there; a later one adds the hex when the
    // step is legal and affordable. True when the hex was added.
    bool Pulsa(QPoint hex);
    // A right click: when the hex is on the route, removes the route from its last hex back to
    // and including that hex, and returns the removed codes (the route ends when nothing is
    // left). On another hex only the order text is composed again.
    QStringList QuitaDesde(QPoint hex);
    // Ends the route (the mode was left); the order text stays.
    void Termina();

private:
    void empieza(const QString& codigo);
    void rellenarRuta();
    const TRHex* registro(QPoint hex) const;

    std::shared_ptr<const TablaHex> hexes_;
    const TCostesTerreno* costes_ = nullptr;
    OpcionesRuta opciones_;
    bool enCurso_ = false;
    QStringList ruta_, restos_, pasos_;
    int resto_ = 0;
    QString texto_;
};

} // namespace kz
