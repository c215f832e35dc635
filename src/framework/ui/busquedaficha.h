#pragma once
// The search pieces of a record screen tied to its engine in one place: the search component
// with its dialog (Busquedas1), the order list over the form's list box (ListaOrden1), the query
// module with its boxes (ModuloConsultas1) and the browse grid (DBGridBq1) bound to the main
// table, searching and ordering through them. The page control's change updates the query
// boxes, as every screen's PageControl1Change does.
//
// Lifetime: made once the screen's engine is set up and before the screen is shown; the screen
// deactivates its engine before this goes, and going it unhooks every piece from the engine and
// the grid.

#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <memory>

class QListWidget;
class QTabWidget;

namespace kz {

class CajasConsulta;
class FormularioFicha;
class Interaccion;
class TBusquedas;
class TDBGridBq;
class TListaOrden;
class TModuloConsultas;

class BusquedaFicha {
public:
    struct Ajustes {
        QStringList indicesOrden;   // one index per item of the order list
        // The query module.
        QStringList camposEdit;
        QString padre = QStringLiteral("Panel1");
        bool indiceMultiple = false;
        QString indice;
        bool consultaPlus = false;
    };
    BusquedaFicha(FormularioFicha& ficha, Interaccion& ui, QListWidget& listaOrden, TDBGridBq& rejilla,
                  QTabWidget* paginas, const Ajustes& ajustes);
    ~BusquedaFicha();
    BusquedaFicha(const BusquedaFicha&) = delete;
    BusquedaFicha& operator=(const BusquedaFicha&) = delete;

    TBusquedas& busquedas() const { return *busquedas_; }
    TListaOrden& listaOrden() const { return *listaOrden_; }
    TModuloConsultas& consultas() const { return *consultas_; }

private:
    FormularioFicha& ficha_;
    TDBGridBq& rejilla_;
    std::unique_ptr<TBusquedas> busquedas_;
    std::unique_ptr<TListaOrden> listaOrden_;
    CajasConsulta* cajas_ = nullptr;
    std::unique_ptr<TModuloConsultas> consultas_;
    QMetaObject::Connection cambioPagina_;
};

} // namespace kz
