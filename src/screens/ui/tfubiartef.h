#pragma once
// The sightings screen: the UbiArtef table on the record engine. The card names what NOMBRE holds
// (an artefact, or the character of an encounter, whose nation it shows), and a new sighting
// takes the turn and hex the hex tree's last double-click left.

#include "framework/ui/formularioficha.h"

#include <memory>

namespace Ui {
class TFUbiArtef;
}

namespace kz {

class BusquedaFicha;
struct Sesion;

class TFUbiArtef : public FormularioFicha {
    Q_OBJECT
public:
    TFUbiArtef(TDM& dm, Interaccion& ui, const Sesion& sesion, QWidget* padre = nullptr);
    ~TFUbiArtef() override;

private:
    void Motor1DespuesMover(TMovimiento irA, bool& continuar);
    void Motor1DespuesPedirClave(QStringList& codigos, bool& continuar);

    const Sesion& sesion_;
    std::unique_ptr<Ui::TFUbiArtef> ui_;
    std::unique_ptr<BusquedaFicha> busqueda_;
};

} // namespace kz
