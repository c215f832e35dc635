#pragma once
// TMovimientoMapa: movement on the map window. It answers the map's mouse for the two bands
// (TPanelMovEjercito, TPanelMovPersonaje), keeps the army route and the character route
// (TRutaEjercito, TRutaPersonaje), highlights them on the map, shows the floating panels
// PanelMov and PanelMovPer over it, and writes the order text into EditMov.
//
// Modes: plain selection (SBFlecha down, SBActivar up: the window selects the clicked hex);
// army route (SBActivar down: left clicks add steps, right clicks remove them); character
// (one of the four mode buttons down: "Area" highlights the reach of the hex released on,
// "Ruta" keeps a start and shows the distance to the hex under the mouse). Whichever mode is
// entered ends the route of the one left and clears the highlights. While SBActivar is down
// the route options and the character band are disabled; while a character button is down
// the army band is, except EditMov.

#include "map/tcostesterreno.h"
#include "map/trutaejercito.h"
#include "map/trutapersonaje.h"
#include "tpanelflotante.h"
#include "tpanelmovejercito.h"
#include "tpanelmovpersonaje.h"

#include <QObject>
#include <QPointer>
#include <QPoint>
#include <functional>

class QLabel;

namespace kz {

class TDM;
class THexMapControl;

class TMovimientoMapa : public QObject {
    Q_OBJECT
public:
    // The bands are created here (parentless until the window places them); the floating
    // panels are children of the map control. `dm` gives the terrain costs, read again each
    // time the army mode is switched on; without it the costs come from FijaCostes.
    TMovimientoMapa(THexMapControl& mapa, TDM* dm, QObject* padre = nullptr);
    ~TMovimientoMapa() override;

    TPanelMovEjercito* PanelEjercito() const { return ejercito_; }
    TPanelMovPersonaje* PanelPersonaje() const { return personaje_; }
    TPanelFlotante* PanelMov() const { return panelMov_; }
    TPanelFlotante* PanelMovPer() const { return panelMovPer_; }
    QLabel* LabelMov = nullptr;
    QLabel* LabelTipo = nullptr;
    QLabel* LabelCoste = nullptr;
    QLabel* LabelDistancia = nullptr;
    QLabel* LabelMax = nullptr;

    void FijaCostes(const TCostesTerreno& c) { costes_ = c; }
    const TRutaEjercito& RutaEjercito() const { return ruta_; }
    const TRutaPersonaje& RutaPersonaje() const { return rutaPj_; }
    // True in plain selection mode, where a click selects the hex.
    bool SeleccionLibre() const;

    // The first panel of the status bar (the sides of the step under the mouse).
    std::function<void(const QString&)> alEstado;
    // Selecting a hex as the window does (its tree, its panel, its highlight); without it only
    // the highlight is set.
    std::function<void(QPoint hex)> alSeleccionar;

    // The map's mouse handlers.
    void HexMap1MouseDown(Qt::MouseButton boton, QPoint pixel, QPoint hex);
    void HexMap1MouseMove(QPoint pixel, QPoint hex);
    void HexMap1MouseUp(Qt::MouseButton boton, QPoint pixel, QPoint hex);

    // Step of the army route to the hex under the mouse (panel labels and colour).
    void CompruHexMovEjer(QPoint hex);
    // Distance from the character's start.
    void CompruHexMovPer(QPoint hex);
    // Highlights the reach of a mode (1 to 4) around a hex.
    void MovimientoPjs(QPoint hex, int modo);

    void SBActivarClick();
    void SBFlechaClick();
    void SBAndarClick();

private:
    void muestraTexto(const QString& texto);
    void estado(const QString& texto) {
        if (alEstado) alEstado(texto);
    }
    void terminaPersonaje();
    void terminaEjercito();

    THexMapControl& mapa_;
    TDM* dm_;
    TCostesTerreno costes_;
    TRutaEjercito ruta_;
    TRutaPersonaje rutaPj_;
    // Owned by the window once placed in it.
    QPointer<TPanelMovEjercito> ejercito_;
    QPointer<TPanelMovPersonaje> personaje_;
    TPanelFlotante* panelMov_ = nullptr;
    TPanelFlotante* panelMovPer_ = nullptr;
};

} // namespace kz
