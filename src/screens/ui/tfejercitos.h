#pragma once
// The armies screen (FEjercitos): the data-entry screen of the Ejer table, one row per army or
// fleet, hex, commander, allegiance and turn, over the framework's record engine. The screen adds
// the key of a new army (current turn, or turn and hex from the map's tree; commander and
// allegiance typed, the allegiance only "1", "2" or "3"), the allegiance text beside its field,
// and the list view's "Bando" cells and counts (thousands grouped, zero blank).

#include "framework/ui/busquedaficha.h"
#include "framework/ui/formularioficha.h"
#include "screens/referenciasficha.h"

#include <memory>

namespace Ui {
class TFEjercitos;
}

namespace kz {

struct Sesion;

class TFEjercitos : public FormularioFicha {
    Q_OBJECT
public:
    TFEjercitos(TDM& dm, Interaccion& ui, Sesion& sesion, QWidget* padre = nullptr);
    ~TFEjercitos() override;

    // The text of a cell of the list view: "Bando" from the row's own allegiance, the counts
    // grouped by thousands and blank at zero; other columns show their own text.
    QString textoCelda(const QString& titulo, const QString& campo, const QString& texto) const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Motor1AntesPedirClave(bool& continuar);
    void DBEditValores10Change();
    void muestraCantidadesConMiles();

    std::unique_ptr<Ui::TFEjercitos> ui_;
    Sesion& sesion_;
    ReferenciasFicha referencias_;
    std::unique_ptr<BusquedaFicha> busquedas_;
};

} // namespace kz
