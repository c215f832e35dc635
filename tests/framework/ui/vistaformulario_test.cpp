// The engine's view over a real form and the key preview's codes: controls by objectName with
// their own enabled and visible settings, kinds, alignment, focus, bound fields, and the
// hourglass while the engine activates.

#include "pantallaprueba.h"

#include "framework/ui/filtroteclas.h"
#include "framework/ui/interaccionventana.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class Vista : public ::testing::Test {
protected:
    void SetUp() override {
        form.resize(300, 200);
        panel = new QFrame(&form);
        panel->setObjectName(u("Panel1"));
        panel->setGeometry(0, 20, 300, 150);
        edit = new QLineEdit(panel);
        edit->setObjectName(u("DBEdit1"));
        edit->setProperty("campo", u("NOMBRE"));
        edit->setGeometry(10, 10, 100, 20);
        libre = new QLineEdit(panel);
        libre->setObjectName(u("Edit2"));
        libre->setGeometry(10, 40, 100, 20);
        arriba = new QFrame(&form);
        arriba->setObjectName(u("PanelArriba"));
        arriba->setProperty("alinea", u("arriba"));
        arriba->setGeometry(0, 0, 300, 20);
        abajo = new QFrame(&form);
        abajo->setObjectName(u("PanelAbajo"));
        abajo->setProperty("alinea", u("abajo"));
        abajo->setGeometry(0, 170, 300, 30);
    }

    QApplication& app = aplicacionVentanas();
    QWidget form;
    VistaFormulario vista{form};
    QFrame *panel = nullptr, *arriba = nullptr, *abajo = nullptr;
    QLineEdit *edit = nullptr, *libre = nullptr;
};

} // namespace

TEST_F(Vista, HabilitadoYVisibleSonLosDelPropioControl) {
    vista.habilita(u("Panel1"), false);
    EXPECT_FALSE(vista.habilitado(u("Panel1")));
    EXPECT_TRUE(vista.habilitado(u("DBEdit1"))) << "its own setting, though its panel is disabled";
    EXPECT_FALSE(vista.puedeEnfocar(u("DBEdit1")));
    vista.habilita(u("DBEdit1"), false);
    vista.habilita(u("Panel1"), true);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(libre->isEnabled());
    vista.muestra(u("Panel1"), false);
    EXPECT_TRUE(vista.visible(u("DBEdit1")));
    EXPECT_FALSE(vista.visible(u("Panel1")));
    EXPECT_FALSE(vista.habilitado(u("NoExiste")));
}

TEST_F(Vista, ControlesEnOrdenDeCreacionYSuTipo) {
    auto* casilla = new QCheckBox(&form);
    casilla->setObjectName(u("DBCheck1"));
    casilla->setProperty("campo", u("FLOTA"));
    auto* memo = new QPlainTextEdit(&form);
    memo->setObjectName(u("Memo1"));
    auto* combo = new QComboBox(&form);
    combo->setObjectName(u("DBLookup1"));
    combo->setProperty("campo", u("PAIS"));
    auto* rejilla = new QTableView(&form);
    rejilla->setObjectName(u("Grid1"));
    auto* codigo = new QLineEdit(&form);
    codigo->setObjectName(u("CampoCodigo1"));
    codigo->setProperty("campo", u("CODIGO"));
    codigo->setProperty("tipoControl", u("CampoCodigo"));
    auto* mascara = new QLineEdit(&form);
    mascara->setObjectName(u("Mascara1"));
    mascara->setProperty("campo", u("HEX"));
    mascara->setInputMask(u("9999"));
    EXPECT_EQ(vista.controles(), (QStringList{u("Panel1"), u("DBEdit1"), u("Edit2"), u("PanelArriba"), u("PanelAbajo"),
                                              u("DBCheck1"), u("Memo1"), u("DBLookup1"), u("Grid1"),
                                              u("CampoCodigo1"), u("Mascara1")}));
    struct Caso { const char* control; TipoControl tipo; };
    const Caso casos[] = {{"Panel1", TipoControl::Panel},       {"DBEdit1", TipoControl::Edicion},
                          {"Edit2", TipoControl::Otro},         {"DBCheck1", TipoControl::Casilla},
                          {"Memo1", TipoControl::Memo},         {"DBLookup1", TipoControl::Busqueda},
                          {"Grid1", TipoControl::Rejilla},      {"CampoCodigo1", TipoControl::CampoCodigo},
                          {"Mascara1", TipoControl::Mascara}};
    for (const Caso& c : casos) EXPECT_EQ(vista.tipo(u(c.control)), c.tipo) << c.control;
    EXPECT_EQ(vista.campo(u("DBLookup1")), u("PAIS"));
}

TEST_F(Vista, AlineadoAlClienteOcupaLoQueDejanLosBordes) {
    vista.alineaCliente(u("Panel1"));
    EXPECT_EQ(panel->geometry(), QRect(0, 20, 300, 150));
    vista.fijaGeometria(u("Panel1"), QRect(0, 17, 300, 200));
    EXPECT_EQ(panel->geometry(), QRect(0, 20, 300, 150)) << "the alignment wins over given bounds";
    form.resize(400, 300);
    vista.colocaAlineados();
    EXPECT_EQ(panel->geometry(), QRect(0, 20, 400, 250));
    EXPECT_EQ(abajo->geometry(), QRect(0, 270, 400, 30));
    // Bounds are within the form, whatever the parent.
    EXPECT_EQ(vista.geometria(u("Edit2")), QRect(10, 60, 100, 20));
    vista.fijaGeometria(u("Edit2"), QRect(50, 70, 80, 20));
    EXPECT_EQ(libre->geometry(), QRect(50, 50, 80, 20));
}

TEST_F(Vista, PaginasYElementos) {
    auto* paginas = new QTabWidget(&form);
    paginas->setObjectName(u("PageControl1"));
    for (const char* n : {"TabSheet1", "TabSheet2"}) {
        auto* p = new QWidget;
        p->setObjectName(u(n));
        paginas->addTab(p, u(n));
    }
    auto* combo = new QComboBox(&form);
    combo->setObjectName(u("ListaOrden"));
    combo->addItems({u("Turno"), u("Nombre")});
    EXPECT_EQ(vista.paginas(u("PageControl1")), (QStringList{u("TabSheet1"), u("TabSheet2")}));
    vista.fijaPaginaActiva(u("PageControl1"), 1);
    EXPECT_EQ(vista.paginaActiva(u("PageControl1")), 1);
    EXPECT_EQ(vista.elementos(u("ListaOrden")), (QStringList{u("Turno"), u("Nombre")}));
    vista.seleccionaElemento(u("ListaOrden"), 1);
    EXPECT_EQ(combo->currentIndex(), 1);
}

TEST(TeclasVirtuales, CodigosDeLasTeclasQt) {
    struct Caso { int qt; int codigo; };
    const Caso casos[] = {{Qt::Key_Return, 13}, {Qt::Key_Enter, 13}, {Qt::Key_Escape, 27}, {Qt::Key_PageUp, 33},
                          {Qt::Key_PageDown, 34}, {Qt::Key_End, 35}, {Qt::Key_Home, 36}, {Qt::Key_Left, 37},
                          {Qt::Key_Up, 38}, {Qt::Key_Right, 39}, {Qt::Key_Down, 40}, {Qt::Key_F5, 116},
                          {Qt::Key_A, 'A'}, {Qt::Key_7, '7'}, {Qt::Key_Tab, 9}, {Qt::Key_Delete, 46},
                          {Qt::Key_Eacute, 0}};
    for (const Caso& c : casos) EXPECT_EQ(FiltroTeclas::codigoTecla(c.qt), c.codigo) << c.qt;
    EXPECT_EQ(FiltroTeclas::mayusculas(Qt::NoModifier), 0u);
    EXPECT_EQ(FiltroTeclas::mayusculas(Qt::ShiftModifier | Qt::ControlModifier), unsigned(ssMayus | ssCtrl));
    EXPECT_EQ(FiltroTeclas::mayusculas(Qt::AltModifier | Qt::KeypadModifier), unsigned(ssAlt));
}

// The screen's own widgets: the focus in composite controls, bound field lengths, keys with
// Ctrl, the hourglass, Escape at key-down.
class VistaDeLaFicha : public PantallaPrueba {};

TEST_F(VistaDeLaFicha, ElFocoEnElNavegadorEsElNavegador) {
    anadePj(u("001"), u("00001"), u("Ana"));
    muestra();
    EXPECT_EQ(ficha->vista().foco(), u("Navegador1"));
    EXPECT_EQ(ficha->vista().controles().filter(u("nb")), QStringList{}) << "its buttons are not controls";
    EXPECT_TRUE(ficha->vista().controles().contains(u("Navegador1")));
}

TEST_F(VistaDeLaFicha, LosCamposEnlazadosAdmitenLoQueCabeEnElCampo) {
    muestra();
    struct Caso { const char* control; int largo; };
    const Caso casos[] = {{"DBEditValores17", 3}, {"DBEditValores15", 5}, {"EditFNombre", 17}, {"DBEditValores13", 4}};
    for (const Caso& c : casos) EXPECT_EQ(edit(c.control)->maxLength(), c.largo) << c.control;
}

TEST_F(VistaDeLaFicha, LasTeclasConControlNoLleganAlMotor) {
    anadePj(u("001"), u("00001"), u("Ana"));
    anadePj(u("002"), u("00002"), u("Beto"));
    muestra();
    tecla(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(edit("EditFNombre")->text(), u("Beto"));
    tecla(Qt::Key_Home);
    EXPECT_EQ(edit("EditFNombre")->text(), u("Ana"));
}

TEST_F(VistaDeLaFicha, CursorDeEsperaDuranteLaActivacion) {
    InteraccionVentana ventana;
    TFPrueba conReloj(dm, ventana);
    QList<Qt::CursorShape> vistos;
    conReloj.motor().DespuesMover = [&](TMovimiento, bool&) {
        vistos << (QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor);
    };
    conReloj.show();
    EXPECT_EQ(vistos, QList<Qt::CursorShape>{Qt::WaitCursor});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    conReloj.close();
}

TEST_F(VistaDeLaFicha, EscapeAlPulsarNoCierraElDialogo) {
    anadePj(u("001"), u("00001"), u("Ana"));
    muestra();
    QTest::keyPress(destino(), Qt::Key_Escape);
    EXPECT_TRUE(ficha->isVisible()) << "the engine acts at key-up";
    QTest::keyRelease(destino(), Qt::Key_Escape);
    EXPECT_FALSE(ficha->isVisible());
}
