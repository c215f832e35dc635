#include "tfpruebapaises.h"

#include <QFrame>
#include <QLineEdit>

namespace kz::prueba {

TFPruebaPaises::TFPruebaPaises(TDM& dm, Interaccion& ui, QWidget* padre) : FormularioFicha(dm, ui, padre) {
    setObjectName(QStringLiteral("TFPruebaPaises"));
    setWindowTitle(QStringLiteral("Paises"));
    resize(300, 110);
    auto* barra = new BarraMenu(this);
    barra->setObjectName(QStringLiteral("MenuStandar1"));
    barra->setGeometry(0, 0, 300, 17);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(0, 17, 300, 90);
    auto* codigo = new QLineEdit(panel);
    codigo->setObjectName(QStringLiteral("DBEditCodigo"));
    codigo->setGeometry(10, 10, 30, 21);
    codigo->setProperty("campo", QStringLiteral("CODIGO"));
    auto* nombre = new QLineEdit(panel);
    nombre->setObjectName(QStringLiteral("DBEditNombre"));
    nombre->setGeometry(10, 40, 200, 21);
    nombre->setProperty("campo", QStringLiteral("NOMBRE"));

    TMotor& m = motor();
    m.DataSource = QStringLiteral("DSPais");
    m.IndiceAlta = QStringLiteral("CODIGO");
    m.CamposAlta = {QStringLiteral("DBEditCodigo,R")};
    m.CamposIniciales = {QStringLiteral("DBEditNombre")};
    m.CamposFinales = {QStringLiteral("DBEditNombre")};
    m.PanelFicha = QStringLiteral("Panel1");
    m.Titulo = QStringLiteral("Paises");
    m.TablasAAbrir = {QStringLiteral("DSPais")};
    m.DtsCtosEvent = true;
    menu().fijaBotones({QStringLiteral("BtnAltas,&Altas"), QStringLiteral("BtnModificaciones,&Modifica...")});
    prepara();
}

} // namespace kz::prueba
