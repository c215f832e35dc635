#include "tfpedidos.h"

#include "ui_tfpedidos.h"

namespace kz::prueba {

TFPedidos::TFPedidos(TDM& dm, Interaccion& ui, QWidget* padre)
    : FormularioFicha(dm, ui, padre), ui_(std::make_unique<Ui::TFPedidos>()),
      menuLineas_(vista(), QStringLiteral("MenuLineas")) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("TFPedidos"));

    TMotor& m = motor();
    m.DataSource = QStringLiteral("DSPedidos");
    m.Codigo = QStringLiteral("NUMERO");
    m.CodLong = 5;
    m.CodChar = QStringLiteral("0");
    m.CodAltaUlt = true;
    m.CamposAlta = {QStringLiteral("DBEditNumero,R")};
    m.CamposIniciales = {QStringLiteral("DBEditCliente"), QStringLiteral("EditArticulo"), QStringLiteral("DBEditObserva")};
    m.CamposFinales = {QStringLiteral("DBEditCliente"), QStringLiteral("EditImporte"), QStringLiteral("DBEditObserva")};
    m.PanelFicha = QStringLiteral("Panel1");
    m.PaginaControl = QStringLiteral("PaginaCabecera");
    m.Navegador = QStringLiteral("Navegador1");
    m.Titulo = QStringLiteral("Pedidos");
    m.DtsCtosEvent = true;   // no handler: the message box asks

    m.CabLin = true;
    m.LinMenu = &menuLineas_;
    m.LinGrid = QStringLiteral("GridLineas");
    m.LinDataSource = QStringLiteral("DSLinPed");
    m.LinCodigo = QStringLiteral("NUMERO");
    m.LinOrden = QStringLiteral("LINEA");
    m.PanelAltaLin = QStringLiteral("PanelAltaLin");
    m.PanelPieLin = QStringLiteral("PanelPieLin");
    m.PanelPie = QStringLiteral("PanelPie");
    m.RelaCabLin = {QStringLiteral("TPedidosCLIENTE -> TLinPedCLIENTE")};
    m.Totales = {QStringLiteral("TLinPedIMPORTE -> TPedidosTOTAL")};

    menu().fijaBotones({QStringLiteral("BtnAltas,&Altas"), QStringLiteral("BtnBajas,&Bajas"),
                        QStringLiteral("BtnModificaciones,&Modifica..."), QStringLiteral("BtnDetalle,&Detalle"),
                        QStringLiteral("BtnPie,&Pie")});
    menu().fijaBtnNoConsulta({});
    menuLineas_.calificaBotones = true;
    menuLineas_.Motor = &m;
    menuLineas_.fijaTipo(mnDetalle);
    ui_->MenuLineas->conecta(menuLineas_);
    ui_->MenuLineas->hide();
    vista().fijaTablaFuente(QStringLiteral("DSLinPed"), dm.tabla(QStringLiteral("DSLinPed")));
    prepara();
}

TFPedidos::~TFPedidos() { vista().fijaTablaFuente(QStringLiteral("DSLinPed"), nullptr); }

} // namespace kz::prueba
