#include "tfejercitos.h"

#include "ui_tfejercitos.h"

#include "database/ttabla.h"
#include "framework/ui/editorvalor.h"
#include "screens/altasfichas.h"
#include "screens/textosfichas.h"
#include "startup/sesion.h"

namespace kz {

TFEjercitos::TFEjercitos(TDM& dm, Interaccion& ui, Sesion& sesion, QWidget* padre)
    : FormularioFicha(dm, ui, padre), ui_(std::make_unique<Ui::TFEjercitos>()), sesion_(sesion), referencias_(dm) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("FEjercitos"));

    TMotor& m = motor();
    m.DataSource = QStringLiteral("DSEjer");
    m.Codigo = QStringLiteral("TURNO");
    m.CodLong = 3;
    m.CodChar = QStringLiteral("0");
    m.CodNum = true;
    m.IndiceAlta = QStringLiteral("TURNO");
    m.CodAltaUlt = false;
    m.CamposAlta = {QStringLiteral("DBEditValores17,R"), QStringLiteral("DBEditValores18,R"),
                    QStringLiteral("DBEditValores15"), QStringLiteral("DBEditValores10,R")};
    m.CamposIniciales = {QStringLiteral("EditFNombre")};
    m.CamposFinales = {QStringLiteral("DBEditValores8")};
    m.PanelFicha = QStringLiteral("Panel1");
    m.PanelListado = QStringLiteral("Panel2");
    m.GridListado = QStringLiteral("DBGridBq1");
    m.PaginaControl = QStringLiteral("PageControl1");
    m.DBEditCodigo = QStringLiteral("DBEditValores17");
    m.Navegador = QStringLiteral("HDBNavigator1");
    m.ListaOrden = QStringLiteral("ListaOrden1");
    m.Titulo = QStringLiteral("Ejercitos");
    m.TablasAAbrir = {QStringLiteral("DSEjer"), QStringLiteral("DSPjs"), QStringLiteral("DSPais")};
    m.DtsCtosEvent = true;
    m.fijaValidar(false);
    m.SoloLectura = false;
    m.ModoAcceso = maPermanecer;
    m.AntesPedirClave = [this](bool& c) { Motor1AntesPedirClave(c); };
    menu().fijaTipo(mnStandar);

    BusquedaFicha::Ajustes b;
    b.indiceMultiple = true;
    b.consultaPlus = true;
    // Ejer has no index named CODIGO: "Turno" selects the primary one.
    b.indicesOrden = {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("PAIS"), QStringLiteral("BANDO")};
    b.camposEdit = {QStringLiteral("DBEditValores17"), QStringLiteral("DBEditValores18"), QStringLiteral("DBEditValores15"),
                        QStringLiteral("DBEditValores10")};
    b.indice = QStringLiteral("TURNO");
    b.columnas = {QStringLiteral("TURNO"),    QStringLiteral("CODIGO"),    QStringLiteral("HEX"),
                  QStringLiteral("NOMBRE"),   QStringLiteral("DESCRIPCION"), QStringLiteral("PAIS,Cod"),
                  QStringLiteral("PAIS,Pais"), QStringLiteral("BANDO,Cod"), QStringLiteral("BANDO,Bando"),
                  QStringLiteral("MORAL"),    QStringLiteral("FLOTA"),     QStringLiteral("GALERAS"),
                  QStringLiteral("TRANSPOR"), QStringLiteral("MAQUINAS"),  QStringLiteral("COMIDA")};
    for (const char* t : {"CP", "CL", "IP", "IL", "AR", "MI"})
        for (const char* s : {"", "EN", "AR", "AD"}) b.columnas << QLatin1String(t) + QLatin1String(s);
    for (const char* f : {"ARBR", "ARAC", "ARMI", "ADCU", "ADBR", "ADAC", "ADMI"}) b.columnas << QLatin1String(f);
    b.lookups = {QStringLiteral("Pais,PAIS,TPais,CODIGO,NOMBRE")};
    b.camposIndice = {QStringLiteral("TURNO"), QStringLiteral("NOMBRE"), QStringLiteral("PAIS"), QStringLiteral("BANDO")};
    b.textoCelda = [this](const QString& titulo, const QString& campo, const QString& texto) {
        return textoCelda(titulo, campo, texto);
    };
    busquedas_ = std::make_unique<BusquedaFicha>(*this, ui, *ui_->ListaOrden1, *ui_->DBGridBq1,
                                                 ui_->PageControl1, b);

    connect(ui_->DBEditValores10, &QLineEdit::textChanged, this, [this] { DBEditValores10Change(); });
    muestraCantidadesConMiles();
    prepara();
}

TFEjercitos::~TFEjercitos() { busquedas_->desata(); }

// FormShow: until the allegiance field next changes, the text beside it is the nation's.
void TFEjercitos::showEvent(QShowEvent* e) {
    FormularioFicha::showEvent(e);
    const TTabla* t = motor().tabla();
    if (!motor().MotorActivo() || !t || !t->activa()) return;
    if (const auto bando = referencias_.bandoDePais(t->texto(QStringLiteral("PAIS"))))
        ui_->StaticText8->setText(TextoBando(*bando));
}

// The numbers of the card read as the grid's: thousands with "." and a zero blank; they are typed
// as plain digits.
void TFEjercitos::muestraCantidadesConMiles() {
    const DefTabla* d = dm().definicion(QStringLiteral("DSEjer"));
    if (!d) return;
    for (EditorValor* e : findChildren<EditorValor*>()) {
        const QString campo = e->property("campo").toString();
        for (const DefCampo& c : d->campos)
            if (c.nombre == campo && (c.tipo == TipoCampo::SmallInt || c.tipo == TipoCampo::Integer))
                e->setDisplayFormat(QStringLiteral("#,###,###,##0;; "));
    }
}

void TFEjercitos::Motor1AntesPedirClave(bool&) { ProponeClaveAlta(motor(), sesion_); }

void TFEjercitos::DBEditValores10Change() { ui_->StaticText8->setText(TextoBandoCelda(ui_->DBEditValores10->text())); }

QString TFEjercitos::textoCelda(const QString& titulo, const QString& campo, const QString& texto) const {
    if (titulo == QLatin1String("Bando")) return TextoBandoCelda(texto);
    const DefTabla* d = const_cast<TFEjercitos*>(this)->dm().definicion(QStringLiteral("DSEjer"));
    if (!d) return texto;
    for (const DefCampo& c : d->campos)
        if (c.nombre == campo && c.tipo == TipoCampo::SmallInt) return TextoCantidadEjercito(texto.isEmpty() ? QVariant() : QVariant(texto));
    return texto;
}

} // namespace kz
