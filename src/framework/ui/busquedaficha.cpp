#include "busquedaficha.h"

#include "cajasconsulta.h"
#include "enlacelistaorden.h"
#include "formularioficha.h"
#include "framework/tbusquedas.h"
#include "framework/tlistaorden.h"
#include "framework/tmoduloconsultas.h"
#include "tdbgridbq.h"
#include "tfbusquedas.h"

#include <QListWidget>
#include <QTabWidget>

namespace kz {

BusquedaFicha::BusquedaFicha(FormularioFicha& ficha, Interaccion& ui, QListWidget& listaOrden, TDBGridBq& rejilla,
                             QTabWidget* paginas, const Ajustes& a)
    : ficha_(ficha), rejilla_(rejilla) {
    TMotor& m = ficha.motor();
    busquedas_ = std::make_unique<TBusquedas>(ficha.dm(), ui);
    busquedas_->DataSource = m.DataSource;
    busquedas_->Motor = &m;
    TFBusquedas::instala(*busquedas_, &ficha);
    m.Busquedas = busquedas_.get();

    listaOrden_ = std::make_unique<TListaOrden>(ficha.dm(), ficha.vista());
    listaOrden_->Nombre = listaOrden.objectName();
    listaOrden_->Motor = &m;
    listaOrden_->Indices = a.indicesOrden;
    new EnlaceListaOrden(listaOrden, *listaOrden_);
    m.ListaOrden = listaOrden.objectName();

    cajas_ = new CajasConsulta(ficha);
    consultas_ = std::make_unique<TModuloConsultas>(ficha.dm(), ficha.vista(), *cajas_, ui);
    cajas_->modulo = consultas_.get();
    consultas_->Nombre = QStringLiteral("ModuloConsultas1");
    consultas_->Motor = &m;
    consultas_->DataSource = m.DataSource;
    consultas_->Padre = a.padre;
    consultas_->IndiceMultiple = a.indiceMultiple;
    consultas_->Indice = a.indice;
    consultas_->ConsultaPlus = a.consultaPlus;
    consultas_->CamposEdit = a.camposEdit;
    m.ModuloConsultas = consultas_.get();

    rejilla.Busquedas = busquedas_.get();
    rejilla.ListaOrden = listaOrden_.get();
    rejilla.fijaTabla(&ficha.dm(), m.DataSource);

    if (paginas) {
        TModuloConsultas* c = consultas_.get();
        cambioPagina_ = QObject::connect(paginas, &QTabWidget::currentChanged, &ficha, [c] {
            c->ActualizarCampos();
            c->MostrarValores();
        });
    }
}

BusquedaFicha::~BusquedaFicha() {
    QObject::disconnect(cambioPagina_);
    TMotor& m = ficha_.motor();
    if (m.Busquedas == busquedas_.get()) m.Busquedas = nullptr;
    if (m.ModuloConsultas == consultas_.get()) m.ModuloConsultas = nullptr;
    // The boxes may lose the focus while the window goes; the module is gone by then.
    if (cajas_) cajas_->modulo = nullptr;
    rejilla_.Busquedas = nullptr;
    rejilla_.ListaOrden = nullptr;
}

} // namespace kz
