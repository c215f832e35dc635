#include "tfubiartef.h"

#include "ui_tfubiartef.h"

#include "framework/ui/busquedaficha.h"
#include "framework/ui/tdbgridbq.h"
#include "screens/reglasubiartef.h"
#include "startup/sesion.h"

namespace kz {

TFUbiArtef::TFUbiArtef(TDM& dm, Interaccion& ui, const Sesion& sesion, QWidget* padre)
    : FormularioFicha(dm, ui, padre), sesion_(sesion), ui_(std::make_unique<Ui::TFUbiArtef>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("FUbiArtef"));

    TMotor& m = motor();
    m.DataSource = QStringLiteral("DSUbiArtef");
    m.Codigo = QStringLiteral("CODIGO");
    m.CodLong = 4;
    m.CodChar = QStringLiteral("0");
    m.CodNum = true;
    m.IndiceAlta = QStringLiteral("CODIGO");
    m.CodAltaUlt = true;
    m.CamposAlta = {QStringLiteral("DBEditValores1,R")};
    m.CamposIniciales = {QStringLiteral("DBEditValores18")};
    m.CamposFinales = {QStringLiteral("DBEdit1")};
    m.PanelFicha = QStringLiteral("Panel1");
    m.PanelListado = QStringLiteral("Panel2");
    m.GridListado = QStringLiteral("DBGridBq1");
    m.PaginaControl = QStringLiteral("PageControl1");
    m.DBEditCodigo = QStringLiteral("DBEditValores1");
    m.Navegador = QStringLiteral("HDBNavigator1");
    m.ListaOrden = QStringLiteral("ListaOrden1");
    m.Titulo = QStringLiteral("Ubicación de Artefactos");
    m.TablasAAbrir = {QStringLiteral("DSUbiArtef"), QStringLiteral("DSPjs"), QStringLiteral("DSPais")};
    m.DtsCtosEvent = true;
    m.fijaValidar(false);
    m.SoloLectura = false;
    m.ModoAcceso = maPermanecer;
    m.DespuesMover = [this](TMovimiento irA, bool& continuar) { Motor1DespuesMover(irA, continuar); };
    m.DespuesPedirClave = [this](QStringList& codigos, bool& continuar) { Motor1DespuesPedirClave(codigos, continuar); };

    menu().fijaBotones(TMenuStandar::BotonesFichas());
    menu().fijaBtnNoConsulta({});

    BusquedaFicha::Ajustes b;
    b.indicesOrden = {QStringLiteral("CODIGO"), QStringLiteral("HEX")};
    b.camposEdit = {QStringLiteral("DBEditValores1"), QStringLiteral("DBEditValores18")};
    b.indice = QStringLiteral("CODIGO");
    b.consultaPlus = true;
    busqueda_ = std::make_unique<BusquedaFicha>(*this, ui, *ui_->ListaOrden1, *ui_->DBGridBq1, ui_->PageControl1, b);
    prepara();
}

TFUbiArtef::~TFUbiArtef() {
    // An engine still active finishes its operation and moves once more: its handlers need the
    // form's widgets, which go with this class.
    if (motor().MotorActivo()) motor().Desactivar();
}

void TFUbiArtef::Motor1DespuesMover(TMovimiento, bool&) {
    TTabla* t = motor().tabla();
    const AspectoUbicacion a = t ? AspectoDeUbicacion(dm(), *t) : AspectoUbicacion{};
    if (a.encuentro) ui_->StaticText1->setText(a.nacion);
    ui_->StaticText1->setVisible(a.encuentro);
    ui_->Label2->setVisible(a.encuentro);
    ui_->Label1->setText(a.etiqueta.isEmpty() ? QStringLiteral("Nombre Artefacto") : a.etiqueta);
}

void TFUbiArtef::Motor1DespuesPedirClave(QStringList&, bool&) {
    if (TTabla* t = motor().tabla()) CompletaUbicacionNueva(*t, sesion_.claveNueva, sesion_.hexNuevo);
    vista().refrescaDatos();
}

} // namespace kz
