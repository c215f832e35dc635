#include "tfcenpob.h"

#include "ui_tfcenpob.h"

#include "database/ttabla.h"
#include "screens/altasfichas.h"
#include "screens/textosfichas.h"
#include "startup/sesion.h"

namespace kz {

TFCenPob::TFCenPob(TDM& dm, Interaccion& ui, Sesion& sesion, QWidget* padre)
    : FormularioFicha(dm, ui, padre), ui_(std::make_unique<Ui::TFCenPob>()), sesion_(sesion), referencias_(dm) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("FCenPob"));

    TMotor& m = motor();
    m.DataSource = QStringLiteral("DSCenPob");
    m.Codigo = QStringLiteral("TURNO");
    m.CodLong = 3;
    m.CodChar = QStringLiteral("0");
    m.CodNum = true;
    m.IndiceAlta = QStringLiteral("TURNO");
    m.CodAltaUlt = false;
    m.CamposAlta = {QStringLiteral("DBEditValores17,R"), QStringLiteral("DBEditCodigo6,R")};
    m.CamposIniciales = {QStringLiteral("EditFNombre")};
    m.CamposFinales = {QStringLiteral("DBEditValores8")};
    m.PanelFicha = QStringLiteral("Panel1");
    m.PanelListado = QStringLiteral("Panel2");
    m.GridListado = QStringLiteral("DBGridBq1");
    m.PaginaControl = QStringLiteral("PageControl1");
    m.DBEditCodigo = QStringLiteral("DBEditValores17");
    m.Navegador = QStringLiteral("HDBNavigator1");
    m.ListaOrden = QStringLiteral("ListaOrden1");
    m.Titulo = QStringLiteral("Centros de Poblacion");
    // The nations table is not listed: the map keeps it open.
    m.TablasAAbrir = {QStringLiteral("DSCenPob"),  QStringLiteral("DSTipoCP"), QStringLiteral("DSTerreno"),
                      QStringLiteral("DSFortifica"), QStringLiteral("DSClimas"), QStringLiteral("DSHex"),
                      QStringLiteral("DSMuelles")};
    m.DtsCtosEvent = true;
    m.fijaValidar(false);
    m.SoloLectura = false;
    m.ModoAcceso = maPermanecer;
    m.AntesPedirClave = [this](bool& c) { Motor1AntesPedirClave(c); };
    m.DespuesPedirClave = [this](QStringList& codigos, bool& c) { Motor1DespuesPedirClave(codigos, c); };
    m.DespuesMover = [](TMovimiento, bool&) {};
    menu().fijaTipo(mnStandar);

    BusquedaFicha::Ajustes b;
    b.indiceMultiple = true;
    b.consultaPlus = true;
    b.indicesOrden = {QStringLiteral("TURNO"), QStringLiteral("HEX"), QStringLiteral("NOMBRE"), QStringLiteral("PAISTURNO")};
    b.camposEdit = {QStringLiteral("DBEditValores17"), QStringLiteral("DBEditCodigo6")};
    b.indice = QStringLiteral("HEX");
    b.columnas = {QStringLiteral("TURNO"),         QStringLiteral("HEX"),              QStringLiteral("NOMBRE"),
                  QStringLiteral("PAIS,Cod"),      QStringLiteral("PAIS,Pais"),        QStringLiteral("PAIS,Bando"),
                  QStringLiteral("LEALTAD"),       QStringLiteral("TIPOCP,Cod"),       QStringLiteral("TIPOCP,Tamaño"),
                  QStringLiteral("HEREDADO,Heredado"), QStringLiteral("FORTIFICA,Cod"), QStringLiteral("FORTIFICA,Fortifica."),
                  QStringLiteral("MUELLES,Cod"),   QStringLiteral("MUELLES,Muelles"),  QStringLiteral("TERRENO,Cod"),
                  QStringLiteral("TERRENO,Terreno"), QStringLiteral("CAPITAL,Capital"), QStringLiteral("OCULTO,Oculto"),
                  QStringLiteral("ASEDIADO,Asediado")};
    for (const char* f : {"PROCU", "PROBR", "PROAC", "PROMI", "PROCO", "PROMA", "PROMO", "PROOR",
                          "ALMCU", "ALMBR", "ALMAC", "ALMMI", "ALMCO", "ALMMA", "ALMMO"})
        b.columnas << QLatin1String(f);
    b.lookups = {QStringLiteral("Terreno,TERRENO,TTerreno,CODIGO,NOMBRE"), QStringLiteral("Pais,PAIS,TPais,CODIGO,NOMBRE"),
                 QStringLiteral("Tamaño,TIPOCP,TTipoCP,CODIGO,NOMBRE"),
                 QStringLiteral("Fortifica.,FORTIFICA,TFortifica,CODIGO,NOMBRE"),
                 QStringLiteral("Muelles,MUELLES,TMuelles,CODIGO,NOMBRE")};
    b.camposIndice = {QStringLiteral("TURNO"), QStringLiteral("HEX"), QStringLiteral("NOMBRE"), QStringLiteral("PAIS")};
    b.textoCelda = [this](const QString& titulo, const QString&, const QString& texto) { return textoCelda(titulo, texto); };
    busquedas_ = std::make_unique<BusquedaFicha>(*this, ui, *ui_->ListaOrden1, *ui_->DBGridBq1,
                                                 ui_->PageControl1, b);

    connect(ui_->DBEditCodigo6, &QLineEdit::textChanged, this, [this] { DBEditCodigo6Change(); });
    connect(ui_->DBEditCodigo7, &QLineEdit::textChanged, this, [this] { DBEditCodigo7Change(); });
    prepara();
}

TFCenPob::~TFCenPob() { busquedas_->desata(); }

void TFCenPob::Motor1AntesPedirClave(bool&) { ProponeClaveAlta(motor(), sesion_); }

void TFCenPob::Motor1DespuesPedirClave(QStringList&, bool&) {
    if (TTabla* t = motor().tabla()) CompletaCentroNuevo(*t);
}

// The terrain shown is the record's own, which choosing a hex refills from the hex.
void TFCenPob::DBEditCodigo6Change() {
    const TTabla* t = motor().tabla();
    ui_->StaticText1->setText(t && t->activa() ? referencias_.textoTerreno(t->texto(QStringLiteral("TERRENO"))) : QString());
}

void TFCenPob::DBEditCodigo7Change() {
    const TTabla* t = motor().tabla();
    const QString pais = t && t->activa() ? t->texto(QStringLiteral("PAIS")) : ui_->DBEditCodigo7->text();
    const auto bando = referencias_.bandoDePais(pais);
    ui_->StaticText2->setText(bando ? TextoBando(*bando) : QString());
}

QString TFCenPob::textoCelda(const QString& titulo, const QString& texto) const {
    for (const char* bandera : {"Capital", "Oculto", "Heredado", "Asediado"})
        if (titulo == QLatin1String(bandera)) return TextoBandera(texto);
    if (titulo == QLatin1String("Bando")) {
        const auto bando = referencias_.bandoDePais(texto);
        return bando ? TextoBandoCelda(*bando) : QString();
    }
    return texto;
}

} // namespace kz
