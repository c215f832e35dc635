#include "tfordenes.h"

#include "ui_tfordenes.h"

namespace kz::prueba {

TFOrdenes::TFOrdenes(TDM& dm, Interaccion& ui, QWidget* padre)
    : FormularioFicha(dm, ui, padre), ui_(std::make_unique<Ui::TFOrdenes>()), validaciones_(dm, ui, motor(), this) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("TFOrdenes"));

    TMotor& m = motor();
    m.DataSource = QStringLiteral("DSOrdenes");
    m.Codigo = QStringLiteral("CODIGO");
    m.CodLong = 5;
    m.CodChar = QStringLiteral("0");
    m.CamposAlta = {QStringLiteral("DBEditCodigo,R")};
    m.CamposIniciales = {QStringLiteral("DBEditNombre")};
    m.CamposFinales = {QStringLiteral("DBEditNombre")};
    m.PanelFicha = QStringLiteral("Panel1");
    m.Navegador = QStringLiteral("Navegador1");
    m.Titulo = QStringLiteral("Órdenes de compra");
    m.DtsCtosEvent = true;
    m.fijaValidar(true);
    m.ValidarDefDS = QStringLiteral("DSValDef");
    m.ValidarDS = QStringLiteral("DSValidaciones");
    m.DialogoValidaciones = &validaciones_;

    menu().fijaBotones({QStringLiteral("BtnAltas,&Altas"), QStringLiteral("BtnBajas,&Bajas"),
                        QStringLiteral("BtnModificaciones,&Modifica..."), QStringLiteral("BtnConsultas,&Consultas")});
    menu().fijaBtnNoConsulta({});
    prepara();
}

TFOrdenes::~TFOrdenes() { validaciones_.CerrarValidaciones(); }

} // namespace kz::prueba
