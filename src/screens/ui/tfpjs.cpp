#include "tfpjs.h"

#include "filtromayusculas.h"
#include "ui_tfpjs.h"

#include "database/ttabla.h"
#include "screens/altasfichas.h"
#include "screens/textosfichas.h"
#include "startup/sesion.h"

namespace kz {

TFPjs::TFPjs(TDM& dm, Interaccion& ui, Sesion& sesion, QWidget* padre)
    : FormularioFicha(dm, ui, padre), ui_(std::make_unique<Ui::TFPjs>()), sesion_(sesion), referencias_(dm) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("FPjs"));

    TMotor& m = motor();
    m.DataSource = QStringLiteral("DSPjs");
    m.Codigo = QStringLiteral("TURNO");
    m.CodLong = 3;
    m.CodChar = QStringLiteral("0");
    m.CodNum = true;
    m.IndiceAlta = QStringLiteral("TURNO");   // no index of that name: the primary, turn and code
    m.CodAltaUlt = false;
    m.CamposAlta = {QStringLiteral("DBEditValores17,R"), QStringLiteral("DBEditValores15,R")};
    m.CamposIniciales = {QStringLiteral("EditFNombre")};
    m.CamposFinales = {QStringLiteral("DBEditValores13")};
    m.PanelFicha = QStringLiteral("Panel1");
    m.PanelListado = QStringLiteral("Panel2");
    m.GridListado = QStringLiteral("DBGridBq1");
    m.PaginaControl = QStringLiteral("PageControl1");
    m.DBEditCodigo = QStringLiteral("DBEditValores17");
    m.Navegador = QStringLiteral("HDBNavigator1");
    m.ListaOrden = QStringLiteral("ListaOrden1");
    m.Titulo = QStringLiteral("Personajes");
    m.TablasAAbrir = {QStringLiteral("DSPjs"),      QStringLiteral("DSTipoCP"), QStringLiteral("DSTerreno"),
                      QStringLiteral("DSFortifica"), QStringLiteral("DSClimas"), QStringLiteral("DSHex"),
                      QStringLiteral("DSMuelles"),   QStringLiteral("DSArtef")};
    m.DtsCtosEvent = true;
    m.fijaValidar(false);
    m.SoloLectura = false;
    m.ModoAcceso = maPermanecer;
    m.AntesPedirClave = [this](bool& c) { Motor1AntesPedirClave(c); };
    m.DespuesPedirClave = [this](QStringList& codigos, bool& c) { Motor1DespuesPedirClave(codigos, c); };
    menu().fijaTipo(mnStandar);

    BusquedaFicha::Ajustes b;
    b.indiceMultiple = true;
    b.consultaPlus = true;
    b.indicesOrden = {QStringLiteral("CODIGO"), QStringLiteral("ID"), QStringLiteral("TURNOHEX"), QStringLiteral("PAISTURNOID")};
    b.camposEdit = {QStringLiteral("DBEditValores17"), QStringLiteral("DBEditValores15")};
    b.indice = QStringLiteral("TURNO");
    b.columnas = {QStringLiteral("TURNO"), QStringLiteral("CODIGO"), QStringLiteral("HEX"), QStringLiteral("NOMBRE"),
                  QStringLiteral("PAIS,Nº"), QStringLiteral("PAIS,Pais"), QStringLiteral("VIDA,Cod."),
                  QStringLiteral("VIDA,Estado"), QStringLiteral("SEXO")};
    for (const char* g : {"MANDO", "AGENTE", "EMISARIO", "MAGO", "SIGILO"})
        b.columnas << QStringLiteral("GN") + QLatin1String(g) << QStringLiteral("GT") + QLatin1String(g);
    b.columnas << QStringLiteral("SALUD") << QStringLiteral("DUELO") << QStringLiteral("ORIGEN")
               << QStringLiteral("ORIGEN,Informacion");
    b.lookups = {QStringLiteral("Pais,PAIS,TPais,CODIGO,NOMBRE")};
    b.camposIndice = {QStringLiteral("TURNO"), QStringLiteral("CODIGO"), QStringLiteral("HEX"), QStringLiteral("PAIS")};
    b.textoCelda = [](const QString& titulo, const QString&, const QString& texto) { return textoCelda(titulo, texto); };
    busquedas_ = std::make_unique<BusquedaFicha>(*this, ui, *ui_->ListaOrden1, *ui_->DBGridBq1,
                                                 ui_->PageControl1, b);

    connect(ui_->DBEditCodigo7, &QLineEdit::textChanged, this, [this] { DBEditCodigo7Change(); });
    QLineEdit* articulos[] = {ui_->DBECArt1, ui_->DBECArt2, ui_->DBECArt3, ui_->DBECArt4, ui_->DBECArt5, ui_->DBECArt6};
    for (int n = 1; n <= 6; ++n)
        connect(articulos[n - 1], &QLineEdit::textChanged, this, [this, n] { DBECArtChange(n); });
    // Sex and state are upper-case codes.
    FiltroMayusculas::instala(ui_->DBEditValores14);
    FiltroMayusculas::instala(ui_->DBEditValores16);
    prepara();
}

TFPjs::~TFPjs() { busquedas_->desata(); }

void TFPjs::showEvent(QShowEvent* e) {
    FormularioFicha::showEvent(e);
    if (motor().MotorActivo()) descripciones();
}

// FormShow, once the engine has started.
void TFPjs::descripciones() {
    const TTabla* t = motor().tabla();
    if (!t || !t->activa()) return;
    if (const auto bando = referencias_.bandoDePais(t->texto(QStringLiteral("PAIS")))) ui_->StaticText2->setText(TextoBando(*bando));
    const QString sexo = t->texto(QStringLiteral("SEXO"));
    if (sexo == QLatin1String("F") || sexo == QLatin1String("M")) ui_->StaticText9->setText(TextoSexo(sexo));
    ui_->StaticText8->setText(TextoOrigenPj(t->texto(QStringLiteral("ORIGEN"))));
}

void TFPjs::Motor1AntesPedirClave(bool&) { ProponeClaveAlta(motor(), sesion_); }

void TFPjs::Motor1DespuesPedirClave(QStringList& codigos, bool&) {
    if (TTabla* t = motor().tabla()) CompletaPersonajeNuevo(*t, codigos, sesion_);
}

void TFPjs::DBEditCodigo7Change() {
    const auto bando = referencias_.bandoDePais(ui_->DBEditCodigo7->text());
    ui_->StaticText2->setText(bando ? TextoBando(*bando) : QString());
}

void TFPjs::DBECArtChange(int n) {
    QLabel* resumenes[] = {ui_->St1, ui_->St2, ui_->St3, ui_->St4, ui_->St5, ui_->St6};
    QLineEdit* articulos[] = {ui_->DBECArt1, ui_->DBECArt2, ui_->DBECArt3, ui_->DBECArt4, ui_->DBECArt5, ui_->DBECArt6};
    const TTabla* artef = dm().tabla(QStringLiteral("DSArtef"));
    if (!artef || !artef->activa()) return;   // only while the artefacts table is open
    resumenes[n - 1]->setText(referencias_.resumenArtefacto(articulos[n - 1]->text()));
}

QString TFPjs::textoCelda(const QString& titulo, const QString& texto) {
    if (titulo == QLatin1String("Informacion")) return TextoInformacionPj(texto);
    if (titulo == QLatin1String("Estado")) return TextoEstadoPj(texto);
    return texto;
}

} // namespace kz
