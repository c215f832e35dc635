#include "tfprueba.h"

#include "ui_tfprueba.h"

#include "framework/tbusquedas.h"
#include "framework/tlistaorden.h"
#include "framework/tmoduloconsultas.h"
#include "framework/ui/cajasconsulta.h"
#include "framework/ui/enlacelistaorden.h"
#include "framework/ui/tdbgridbq.h"
#include "framework/ui/tfbusquedas.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>

namespace kz::prueba {

TFPrueba::TFPrueba(TDM& dm, Interaccion& ui, QWidget* padre)
    : FormularioFicha(dm, ui, padre), ui_(std::make_unique<Ui::TFPrueba>()), interaccion_(ui) {
    ui_->setupUi(this);
    opciones_ = new QMenu(this);
    opciones_->setObjectName(QStringLiteral("MenuOpciones"));
    opciones_->addAction(QStringLiteral("Imprimir ficha"));

    TMotor& m = motor();
    m.DataSource = QStringLiteral("DSPjs");
    m.Codigo = QStringLiteral("TURNO");
    m.CodLong = 3;
    m.CodChar = QStringLiteral("0");
    m.IndiceAlta = QStringLiteral("CODIGO");
    m.CamposAlta = {QStringLiteral("DBEditValores17,R"), QStringLiteral("DBEditValores15,R")};
    m.CamposIniciales = {QStringLiteral("EditFNombre")};
    m.CamposFinales = {QStringLiteral("DBEditValores13")};
    m.PanelFicha = QStringLiteral("Panel1");
    m.Navegador = QStringLiteral("Navegador1");
    m.MenuOpciones = QStringLiteral("MenuOpciones");
    m.Titulo = QStringLiteral("Personajes");
    m.TablasAAbrir = {QStringLiteral("DSPjs")};
    m.DtsCtosEvent = true;   // no handler: the message box asks

    menu().fijaBotones({QStringLiteral("BtnAltas,&Altas"), QStringLiteral("BtnBajas,&Bajas"),
                        QStringLiteral("BtnModificaciones,&Modifica..."), QStringLiteral("BtnConsultas,&Consultas"),
                        QStringLiteral("BtnBusquedas,B&usquedas"), QStringLiteral("BtnOrdenar,&Ordenar"),
                        QStringLiteral("BtnListados,&Listados")});
    menu().fijaBtnNoConsulta({});

    opcionPaises_ = new QAction(QStringLiteral("&Paises"), this);
    opcionPaises_->setObjectName(QStringLiteral("OpcionPaises"));
    ui_->DBEditCodigo1->setOpcionMenu(opcionPaises_);
    prepara();
}

TFPrueba::~TFPrueba() {
    // The engine finishes with the search pieces still alive, then forgets them.
    if (motor().MotorActivo()) motor().Desactivar();
    motor().Busquedas = nullptr;
    motor().ModuloConsultas = nullptr;
    // The boxes lose the focus while the window goes; the module is gone by then.
    if (cajas_) cajas_->modulo = nullptr;
    ui_->DBGridBq1->Busquedas = nullptr;
    ui_->DBGridBq1->ListaOrden = nullptr;
}

TDBGridBq* TFPrueba::rejilla() const { return ui_->DBGridBq1; }

void TFPrueba::activaBusquedas() {
    TMotor& m = motor();
    busquedas_ = std::make_unique<TBusquedas>(dm(), interaccion_);
    busquedas_->DataSource = QStringLiteral("DSPjs");
    busquedas_->Motor = &m;
    TFBusquedas::instala(*busquedas_, this);
    m.Busquedas = busquedas_.get();

    listaOrden_ = std::make_unique<TListaOrden>(dm(), vista());
    listaOrden_->Nombre = QStringLiteral("ListaOrden1");
    listaOrden_->Motor = &m;
    listaOrden_->Indices = {QStringLiteral("CODIGO"), QStringLiteral("ID"), QStringLiteral("TURNOHEX"),
                            QStringLiteral("PAISTURNOID")};
    new EnlaceListaOrden(*ui_->ListaOrden1, *listaOrden_);
    m.ListaOrden = QStringLiteral("ListaOrden1");

    cajas_ = new CajasConsulta(*this);
    consultas_ = std::make_unique<TModuloConsultas>(dm(), vista(), *cajas_, interaccion_);
    cajas_->modulo = consultas_.get();
    consultas_->Nombre = QStringLiteral("ModuloConsultas1");
    consultas_->Motor = &m;
    consultas_->Padre = QStringLiteral("TFPrueba");   // the card is disabled while browsing
    consultas_->IndiceMultiple = true;
    consultas_->CamposEdit = {QStringLiteral("DBEditValores17,CODIGO,SI,3,0,SI"), QStringLiteral("DBEditValores15,CODIGO,NO")};
    m.ModuloConsultas = consultas_.get();

    TDBGridBq* g = ui_->DBGridBq1;
    g->Busquedas = busquedas_.get();
    g->ListaOrden = listaOrden_.get();
    g->fijaTabla(&dm(), QStringLiteral("DSPjs"));
    ui_->PanelRejilla->show();
    resize(width(), 360);
}

} // namespace kz::prueba
