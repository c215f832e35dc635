#pragma once
// The framework's test screen of a document of header and lines: an order sheet over two
// tables of its own (Pedidos, the header, and LinPed, its numbered lines), the header's number
// and client, the lines grid with its line panel, the total under the lines and the remarks in
// the footer. The tables are registered in the data module and opened by whoever shows it.

#include "framework/ui/formularioficha.h"

#include <memory>

namespace Ui {
class TFPedidos;
}

namespace kz::prueba {

class TFPedidos : public FormularioFicha {
    Q_OBJECT
public:
    TFPedidos(TDM& dm, Interaccion& ui, QWidget* padre = nullptr);
    ~TFPedidos() override;

    TMenuStandar& menuLineas() { return menuLineas_; }

private:
    std::unique_ptr<Ui::TFPedidos> ui_;
    TMenuStandar menuLineas_;
};

} // namespace kz::prueba
