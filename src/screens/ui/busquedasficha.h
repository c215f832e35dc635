#pragma once
// The finding pieces every game screen carries, made and tied to its engine in one place: the
// search component (Busquedas1, standard panel first) with its dialog, the order list
// (ListaOrden1) over the screen's hidden list box, the query module (ModuloConsultas1) querying
// in the screen's own fields, and the list view's grid (DBGridBq1) bound to the screen's table
// with its columns, lookups, order columns and painted cells.
//
// The pieces live as long as the screen; the screen's destructor calls desata() first, so the
// engine and the grid forget them before they go.

#include "framework/ui/tdbgridbq.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class QListWidget;

namespace kz {

class CajasConsulta;
class FormularioFicha;
class TBusquedas;
class TListaOrden;
class TModuloConsultas;

struct AjustesBusqueda {
    QStringList indicesOrden;   // one index per item of the order list
    QStringList camposConsulta; // the query module's fields (component names)
    QString indiceConsulta;
    QStringList columnas;       // of the grid: "FIELD" or "FIELD,Title"
    QStringList lookups;
    QStringList camposIndice;
    // The text of a cell by its column's title and the field's own text; returns the same text
    // for cells painted as they are.
    std::function<QString(const QString& titulo, const QString& campo, const QString& texto)> textoCelda;
};

class BusquedasFicha {
public:
    BusquedasFicha(FormularioFicha& ficha, QListWidget& listaOrden, TDBGridBq& rejilla, const AjustesBusqueda& a);
    ~BusquedasFicha();
    void desata();

private:
    FormularioFicha& ficha_;
    QPointer<TDBGridBq> rejilla_;
    std::unique_ptr<TBusquedas> busquedas_;
    std::unique_ptr<TListaOrden> listaOrden_;
    std::unique_ptr<TModuloConsultas> consultas_;
    QPointer<CajasConsulta> cajas_;
};

} // namespace kz
