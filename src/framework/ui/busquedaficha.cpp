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

namespace {

// The grid asks each cell's text of the screen's rule, by the column's title and field.
void pintaCeldasCon(TDBGridBq& rejilla, const std::function<QString(const QString&, const QString&, const QString&)>& texto) {
    TDBGridBq* g = &rejilla;
    rejilla.AlPintarCelda = [g, texto](int columna, QStyle::State, QString& t, Justificacion&, QFont&, bool& cambiar) {
        const QList<ColumnaRejilla> cs = g->modelo()->columnas();
        if (columna < 0 || columna >= cs.size()) return;
        const QString nuevo = texto(cs[columna].titulo, cs[columna].campo, t);
        if (nuevo != t) {
            t = nuevo;
            cambiar = true;
        }
    };
}

} // namespace

BusquedaFicha::BusquedaFicha(FormularioFicha& ficha, Interaccion& ui, QListWidget& listaOrden, TDBGridBq& rejilla,
                             QTabWidget* paginas, const Ajustes& a)
    : ficha_(ficha), rejilla_(&rejilla), pintaCeldas_(bool(a.textoCelda)) {
    TMotor& m = ficha.motor();
    busquedas_ = std::make_unique<TBusquedas>(ficha.dm(), ui);
    busquedas_->DataSource = m.DataSource;
    busquedas_->Motor = &m;
    busquedas_->BusquedaActiva = a.busquedaActiva;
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
    if (!a.camposIndice.isEmpty()) rejilla.CamposIndice = a.camposIndice;
    if (!a.lookups.isEmpty()) rejilla.setLookups(a.lookups);
    if (!a.columnas.isEmpty()) rejilla.setColumnas(a.columnas);
    rejilla.fijaTabla(&ficha.dm(), m.DataSource);
    if (a.textoCelda) pintaCeldasCon(rejilla, a.textoCelda);

    if (paginas) {
        TModuloConsultas* c = consultas_.get();
        cambioPagina_ = QObject::connect(paginas, &QTabWidget::currentChanged, &ficha, [c] {
            c->ActualizarCampos();
            c->MostrarValores();
        });
    }
}

BusquedaFicha::~BusquedaFicha() { desata(); }

void BusquedaFicha::desata() {
    QObject::disconnect(cambioPagina_);
    TMotor& m = ficha_.motor();
    if (m.MotorActivo()) m.Desactivar();
    if (m.Busquedas == busquedas_.get()) m.Busquedas = nullptr;
    if (m.ModuloConsultas == consultas_.get()) m.ModuloConsultas = nullptr;
    // The boxes may lose the focus while the window goes; the module is gone by then.
    if (cajas_) cajas_->modulo = nullptr;
    if (rejilla_) {
        rejilla_->Busquedas = nullptr;
        rejilla_->ListaOrden = nullptr;
        if (pintaCeldas_) rejilla_->AlPintarCelda = nullptr;
    }
}

} // namespace kz
