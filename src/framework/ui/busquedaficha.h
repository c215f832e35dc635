#pragma once
// The search pieces of a record screen tied to its engine in one place: the search component
// with its dialog (Busquedas1), the order list over the form's list box (ListaOrden1), the query
// module with its boxes (ModuloConsultas1) and the browse grid (DBGridBq1) bound to the main
// table with its columns, lookups and painted cells, searching and ordering through them. The
// page control's change updates the query boxes, as every screen's PageControl1Change does.
//
// Lifetime: made once the screen's engine is set up and before the screen is shown. desata()
// (called at the latest when this goes, and first thing in a screen's destructor) deactivates
// the engine and unhooks every piece from the engine and the grid; after it nothing here is
// reached from outside.

#include "framework/tbusquedas.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QListWidget;
class QTabWidget;

namespace kz {

class CajasConsulta;
class FormularioFicha;
class Interaccion;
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
        TBusquedaActiva busquedaActiva = baEstandar;
        // The grid: columns ("FIELD" or "FIELD,Title"), lookups and the fields of its indexes;
        // none given, the grid keeps what its form set.
        QStringList columnas;
        QStringList lookups;
        QStringList camposIndice;
        // The text of a cell by its column's title, its field and the field's own text; returns
        // the same text for cells painted as they are. None: the grid paints its cells itself.
        std::function<QString(const QString& titulo, const QString& campo, const QString& texto)> textoCelda;
    };
    BusquedaFicha(FormularioFicha& ficha, Interaccion& ui, QListWidget& listaOrden, TDBGridBq& rejilla,
                  QTabWidget* paginas, const Ajustes& ajustes);
    ~BusquedaFicha();
    BusquedaFicha(const BusquedaFicha&) = delete;
    BusquedaFicha& operator=(const BusquedaFicha&) = delete;

    TBusquedas& busquedas() const { return *busquedas_; }
    TListaOrden& listaOrden() const { return *listaOrden_; }
    TModuloConsultas& consultas() const { return *consultas_; }
    void desata();

private:
    FormularioFicha& ficha_;
    QPointer<TDBGridBq> rejilla_;
    bool pintaCeldas_ = false;
    std::unique_ptr<TBusquedas> busquedas_;
    std::unique_ptr<TListaOrden> listaOrden_;
    CajasConsulta* cajas_ = nullptr;
    std::unique_ptr<TModuloConsultas> consultas_;
    QMetaObject::Connection cambioPagina_;
};

} // namespace kz
