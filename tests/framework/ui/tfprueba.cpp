#include "tfprueba.h"

#include "ui_tfprueba.h"

#include <QAction>
#include <QMenu>

namespace kz::prueba {

TFPrueba::TFPrueba(TDM& dm, Interaccion& ui, QWidget* padre)
    : FormularioFicha(dm, ui, padre), ui_(std::make_unique<Ui::TFPrueba>()) {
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

TFPrueba::~TFPrueba() = default;

} // namespace kz::prueba
