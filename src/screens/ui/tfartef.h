#pragma once
// The artefacts screen: the Artef table on the record engine, with the data screens' bar plus
// "Cambiar Cod.", and below the card who carried the shown artefact in which turn (DBGrid1, the
// query QArtPjs) and where it was located (DBGrid2, QArtUbi), both refilled after every move.

#include "framework/ui/formularioficha.h"

#include <memory>

namespace Ui {
class TFArtef;
}

namespace kz {

class BusquedaFicha;
class ModeloConsulta;

class TFArtef : public FormularioFicha {
    Q_OBJECT
public:
    TFArtef(TDM& dm, Interaccion& ui, QWidget* padre = nullptr);
    ~TFArtef() override;

    // The text a cell of the list view shows: "Tipo" and "Alineam." in words, others as stored.
    static QString textoCelda(const QString& titulo, const QString& texto);

private:
    void MenuStandar1BotonClick(const QString& boton);
    void Motor1DespuesMover(TMovimiento irA, bool& continuar);
    void cambiaCodigo();
    void muestraHistorico();

    std::unique_ptr<Ui::TFArtef> ui_;
    std::unique_ptr<BusquedaFicha> busqueda_;
    ModeloConsulta* personajes_ = nullptr;
    ModeloConsulta* localizaciones_ = nullptr;
};

} // namespace kz
