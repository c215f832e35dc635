#pragma once
// The population centres screen (FCenPob): the data-entry screen of the CenPob table, one row per
// hex and turn, over the framework's record engine. The screen adds the key of a new centre
// (current turn, or turn and hex from the map's tree) with its four flags False, the terrain
// text beside the hex and the allegiance text beside the nation, and the "SI" and allegiance
// cells of its list view.

#include "framework/ui/busquedaficha.h"
#include "framework/ui/formularioficha.h"
#include "screens/referenciasficha.h"

#include <memory>

namespace Ui {
class TFCenPob;
}

namespace kz {

struct Sesion;

class TFCenPob : public FormularioFicha {
    Q_OBJECT
public:
    TFCenPob(TDM& dm, Interaccion& ui, Sesion& sesion, QWidget* padre = nullptr);
    ~TFCenPob() override;

    // The text of a cell of the list view: the flags read "SI" or nothing, "Bando" the allegiance
    // of the row's nation (`texto` is its code; empty for a nation missing from Paises); other
    // columns show their own text.
    QString textoCelda(const QString& titulo, const QString& texto) const;

private:
    void Motor1AntesPedirClave(bool& continuar);
    void Motor1DespuesPedirClave(QStringList& codigos, bool& continuar);
    void DBEditCodigo6Change();
    void DBEditCodigo7Change();

    std::unique_ptr<Ui::TFCenPob> ui_;
    Sesion& sesion_;
    ReferenciasFicha referencias_;
    std::unique_ptr<BusquedaFicha> busquedas_;
};

} // namespace kz
