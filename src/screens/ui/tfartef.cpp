#include "tfartef.h"

#include "ui_tfartef.h"

#include "database/tdm.h"
#include "framework/ui/busquedaficha.h"
#include "framework/ui/modeloconsulta.h"
#include "framework/ui/tdbgridbq.h"
#include "framework/ui/tfpedirtexto.h"
#include "screens/reglasartef.h"

#include <QHeaderView>

namespace kz {

namespace {

void preparaRejillaHistorico(QTableView& rejilla, ModeloConsulta* modelo, bool letraPequena,
                             std::initializer_list<int> anchos) {
    rejilla.setModel(modelo);
    int c = 0;
    for (int ancho : anchos) rejilla.setColumnWidth(c++, ancho);
    if (letraPequena) {
        QFont f = rejilla.horizontalHeader()->font();
        f.setPointSizeF(f.pointSizeF() * 0.8);
        rejilla.horizontalHeader()->setFont(f);
    }
    rejilla.horizontalHeader()->setStretchLastSection(true);
}

} // namespace

TFArtef::TFArtef(TDM& dm, Interaccion& ui, QWidget* padre)
    : FormularioFicha(dm, ui, padre), ui_(std::make_unique<Ui::TFArtef>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("FArtef"));

    TMotor& m = motor();
    m.DataSource = QStringLiteral("DSArtef");
    m.Codigo = QStringLiteral("CODIGO");
    m.CodLong = 3;
    m.CodChar = QStringLiteral("0");
    m.CodNum = true;
    m.IndiceAlta = QStringLiteral("CODIGO");
    m.CodAltaUlt = false;
    m.CamposAlta = {QStringLiteral("DBEditValores1,R")};
    m.CamposIniciales = {QStringLiteral("DBEdit1")};
    m.CamposFinales = {QStringLiteral("DBMemo2")};
    m.PanelFicha = QStringLiteral("Panel1");
    m.PanelListado = QStringLiteral("Panel2");
    m.GridListado = QStringLiteral("DBGridBq1");
    m.PaginaControl = QStringLiteral("PageControl1");
    m.DBEditCodigo = QStringLiteral("DBEditValores1");
    m.Navegador = QStringLiteral("HDBNavigator1");
    m.ListaOrden = QStringLiteral("ListaOrden1");
    m.Titulo = QStringLiteral("Lista de Artefactos");
    m.TablasAAbrir = {QStringLiteral("DSArtef")};
    m.DtsCtosEvent = true;
    m.fijaValidar(false);
    m.SoloLectura = false;
    m.ModoAcceso = maPermanecer;
    m.DespuesMover = [this](TMovimiento irA, bool& continuar) { Motor1DespuesMover(irA, continuar); };
    // The queries are the screen's own: nothing else reads them once it is gone.
    m.ProcesoAlCierre = [this] {
        CierraHistoricoArtefacto(this->dm());
        muestraHistorico();
    };

    menu().fijaBotones(TMenuStandar::BotonesFichas() << QStringLiteral("BtnCambiarCodigo,Cambiar Cod."));
    menu().fijaBtnNoConsulta({});
    menu().OnBotonClick = [this](const QString& boton) { MenuStandar1BotonClick(boton); };

    personajes_ = new ModeloConsulta(dm.consulta(QStringLiteral("QArtPjs")),
                                     {{QStringLiteral("TURNO"), QStringLiteral("Turno")},
                                      {QStringLiteral("NOMBRE"), QStringLiteral("Nombre")},
                                      {QStringLiteral("PAIS"), QStringLiteral("Cod")},
                                      {QStringLiteral("NOMBRE_1"), QStringLiteral("Pais")},
                                      {QStringLiteral("HEX"), QStringLiteral("Hex")}},
                                     this);
    localizaciones_ = new ModeloConsulta(dm.consulta(QStringLiteral("QArtUbi")),
                                         {{QStringLiteral("TURNO"), QStringLiteral("Turno")},
                                          {QStringLiteral("HEX"), QStringLiteral("Hex")}},
                                         this);
    BusquedaFicha::Ajustes b;
    b.indicesOrden = {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("TIPO")};
    b.camposEdit = {QStringLiteral("DBEditValores1,CODIGO,SI,3,0,SI"), QStringLiteral("DBEdit1,NOMBRE,NO")};
    b.indice = QStringLiteral("CODIGO");
    busqueda_ = std::make_unique<BusquedaFicha>(*this, ui, *ui_->ListaOrden1, *ui_->DBGridBq1, ui_->PageControl1, b);
    TDBGridBq* rejilla = ui_->DBGridBq1;
    rejilla->AlPintarCelda = [rejilla](int columna, QStyle::State, QString& texto, Justificacion&, QFont&, bool& cambiar) {
        const QString titulo = rejilla->model()->headerData(columna, Qt::Horizontal).toString();
        texto = textoCelda(titulo, texto);
        cambiar = true;
    };

    preparaRejillaHistorico(*ui_->DBGrid1, personajes_, true, {40, 140, 35, 110});
    preparaRejillaHistorico(*ui_->DBGrid2, localizaciones_, false, {60});
    prepara();
}

TFArtef::~TFArtef() {
    // An engine still active finishes its operation and moves once more: its handlers need the
    // form's widgets, which go with this class.
    if (motor().MotorActivo()) motor().Desactivar();
    ui_->DBGridBq1->AlPintarCelda = nullptr;
}

QString TFArtef::textoCelda(const QString& titulo, const QString& texto) {
    if (titulo == QLatin1String("Tipo")) return TextoTipoArtefacto(texto);
    if (titulo == QLatin1String("Alineam.")) return TextoAlineamiento(texto);
    return texto;
}

void TFArtef::MenuStandar1BotonClick(const QString& boton) {
    if (menu().titulo(boton) == QLatin1String("Cambiar Cod.")) cambiaCodigo();
}

void TFArtef::cambiaCodigo() {
    QString texto;
    if (PedirTexto(QStringLiteral("Cambio de Codigo"), QStringLiteral("Introducca el Nuevo Codigo"), texto, false)) {
        if (TTabla* t = motor().tabla()) CambiaCodigoArtefacto(dm(), *t, texto);
    }
    // The engine ignores the button: the screen ends its operation and shows the record again.
    menu().FinOperacion();
    motor().Mover(mvNoMover);
}

void TFArtef::Motor1DespuesMover(TMovimiento, bool&) {
    const TTabla* t = motor().tabla();
    RefrescaHistoricoArtefacto(dm(), t && t->activa() ? t->texto(QStringLiteral("CODIGO")) : QString());
    muestraHistorico();
}

void TFArtef::muestraHistorico() {
    personajes_->refresca();
    localizaciones_->refresca();
    personajes_->sigueCursor(*ui_->DBGrid1);
    localizaciones_->sigueCursor(*ui_->DBGrid2);
}

} // namespace kz
