#include "busquedasficha.h"

#include "framework/tbusquedas.h"
#include "framework/tlistaorden.h"
#include "framework/tmoduloconsultas.h"
#include "framework/ui/cajasconsulta.h"
#include "framework/ui/enlacelistaorden.h"
#include "framework/ui/formularioficha.h"
#include "framework/ui/tfbusquedas.h"

#include <QListWidget>

namespace kz {

BusquedasFicha::BusquedasFicha(FormularioFicha& ficha, QListWidget& listaOrden, TDBGridBq& rejilla,
                               const AjustesBusqueda& a)
    : ficha_(ficha), rejilla_(&rejilla) {
    TMotor& m = ficha.motor();
    Interaccion& ui = ficha.dm().interaccion();

    busquedas_ = std::make_unique<TBusquedas>(ficha.dm(), ui);
    busquedas_->DataSource = m.DataSource;
    busquedas_->Motor = &m;
    busquedas_->BusquedaActiva = baEstandar;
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
    consultas_->Padre = m.PanelFicha;
    consultas_->IndiceMultiple = true;
    consultas_->Indice = a.indiceConsulta;
    consultas_->ConsultaPlus = true;
    consultas_->CamposEdit = a.camposConsulta;
    m.ModuloConsultas = consultas_.get();

    rejilla.Busquedas = busquedas_.get();
    rejilla.ListaOrden = listaOrden_.get();
    rejilla.CamposIndice = a.camposIndice;
    rejilla.setLookups(a.lookups);
    rejilla.setColumnas(a.columnas);
    rejilla.fijaTabla(&ficha.dm(), m.DataSource);
    if (a.textoCelda) {
        auto texto = a.textoCelda;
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
}

BusquedasFicha::~BusquedasFicha() { desata(); }

void BusquedasFicha::desata() {
    TMotor& m = ficha_.motor();
    if (m.MotorActivo()) m.Desactivar();
    m.Busquedas = nullptr;
    m.ModuloConsultas = nullptr;
    if (cajas_) cajas_->modulo = nullptr;
    if (rejilla_) {
        rejilla_->Busquedas = nullptr;
        rejilla_->ListaOrden = nullptr;
        rejilla_->AlPintarCelda = nullptr;
    }
}

} // namespace kz
