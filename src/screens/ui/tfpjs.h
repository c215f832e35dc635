#pragma once
// The characters screen (FPjs): the data-entry screen of the Pjs table, one row per character and
// turn, over the framework's record engine. The screen adds the key of a new character (current
// turn, or the one the map's tree proposes), its completion (hex from the tree, origin "1",
// alive, code without accents), and the texts beside its codes: the nation's allegiance, the
// descriptions of origin, sex and state, and the artefacts' summaries.

#include "framework/ui/busquedaficha.h"
#include "framework/ui/formularioficha.h"
#include "screens/referenciasficha.h"

#include <memory>

namespace Ui {
class TFPjs;
}

namespace kz {

struct Sesion;

class TFPjs : public FormularioFicha {
    Q_OBJECT
public:
    TFPjs(TDM& dm, Interaccion& ui, Sesion& sesion, QWidget* padre = nullptr);
    ~TFPjs() override;

    // The text of a cell of the list view: "Estado" and "Informacion" describe the row's state
    // and origin; other columns show their own text.
    static QString textoCelda(const QString& titulo, const QString& texto);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Motor1AntesPedirClave(bool& continuar);
    void Motor1DespuesPedirClave(QStringList& codigos, bool& continuar);
    void DBEditCodigo7Change();
    void DBECArtChange(int n);
    void descripciones();

    std::unique_ptr<Ui::TFPjs> ui_;
    Sesion& sesion_;
    ReferenciasFicha referencias_;
    std::unique_ptr<BusquedaFicha> busquedas_;
};

} // namespace kz
