// The button bar as a widget over its logic: building and laying out the buttons, a click as a
// press, the operation's captions and enabled states, and the screen's close flag.

#include "comun/aplicacionventanas.h"
#include "framework/tmenustandar.h"
#include "framework/ui/barramenu.h"
#include "framework/ui/vistaformulario.h"

#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kz;

namespace {

// Converts a UTF-8 literal to a QString, so captions with accents or the "►" mark compare as
// written.
QString u(const char* s) { return QString::fromUtf8(s); }

// Each entry is "object name,caption": the first part becomes the button's objectName and the
// second its text, with '&' marking the accelerator letter and the caption kept as given (so
// "&Modifica..." stays short).
const QStringList kBotonesFichas = {u("BtnAltas,&Altas"), u("BtnBajas,&Bajas"), u("BtnModificaciones,&Modifica..."),
                                    u("BtnConsultas,&Consultas"), u("BtnBusquedas,B&usquedas"),
                                    u("BtnOrdenar,&Ordenar"), u("BtnListados,&Listados")};

class Barra : public ::testing::Test {
protected:
    // The click handler only records the pressed button's name in pulsados, so the tests can see
    // each press the bar reports; it is set before conecta hands the logic to the bar.
    void SetUp() override {
        prueba::aplicacionVentanas();
        form.resize(640, 200);
        barra = new BarraMenu(&form);
        barra->setObjectName(u("MenuStandar1"));
        barra->setGeometry(0, 0, 640, 17);
        logica.OnBotonClick = [this](const QString& b) { pulsados << b; };
        barra->conecta(logica);
        form.show();   // a hidden widget is told of its new size only when shown
    }
    QStringList titulos() const {
        QStringList l;
        for (QToolButton* b : barra->botones()) l << b->text();
        return l;
    }
    QList<QRect> geometrias() const {
        QList<QRect> l;
        for (QToolButton* b : barra->botones()) l << b->geometry();
        return l;
    }

    QApplication& app = prueba::aplicacionVentanas();   // before any widget
    // vista is built from form and logica from vista, and members are built in declaration order,
    // so form, vista and logica must keep this order.
    QWidget form;
    VistaFormulario vista{form};
    TMenuStandar logica{vista};
    // Created with form as its parent, so Qt deletes it along with form and the fixture never
    // frees it.
    BarraMenu* barra = nullptr;
    QStringList pulsados;
};

} // namespace

// The tests expect each button to be barWidth / n wide with integer division, placed at x = i *
// width. For example, 645 / 8 = 80 leaves 5 pixels unused, 50 / 4 = 12, and 90 / 1 = 90.
TEST_F(Barra, AnchoDeCadaBotonEsElDeLaBarraEntreLosBotones) {
    struct Caso { int entradas; bool opciones; int anchoBarra; int ancho; };
    const Caso casos[] = {{7, true, 640, 80}, {7, true, 645, 80}, {7, false, 700, 100},
                          {3, true, 50, 12}, {1, false, 90, 90}};
    for (const Caso& c : casos) {
        barra->resize(c.anchoBarra, 17);
        logica.fijaOpciones(c.opciones);
        logica.fijaBotones(kBotonesFichas.mid(0, c.entradas));
        // When options are on, one more button than the entries given is expected; it is always
        // the last one.
        const int n = c.entradas + (c.opciones ? 1 : 0);
        ASSERT_EQ(barra->botones().size(), n);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(barra->botones()[i]->geometry(), QRect(i * c.ancho, 0, c.ancho, 17)) << c.entradas << " " << i;
        if (c.opciones) {
            EXPECT_EQ(barra->botones().last()->objectName(), u("BtnOpciones"));
            EXPECT_EQ(barra->botones().last()->text(), u("O&pciones"));
        }
    }
}

// With the 7 entries plus Opciones, an 800-wide bar gives 800 / 8 = 100 per button, so index 7
// sits at x = 700; the height stays 17.
TEST_F(Barra, SeRecolocaAlCambiarDeAncho) {
    logica.fijaOpciones(true);
    logica.fijaBotones(kBotonesFichas);
    barra->resize(800, 17);
    EXPECT_EQ(barra->height(), 17);
    EXPECT_EQ(geometrias().value(7), QRect(700, 0, 100, 17));
}

// Each preset replaces the whole button set, and in all three the first button is BtnAltas.
TEST_F(Barra, LosPresetsDanNombresYTitulos) {
    struct Caso { TTipoMenu tipo; QStringList titulos; };
    const Caso casos[] = {
        {mnStandar, {u("&Altas"), u("&Bajas"), u("&Modificaciones"), u("&Consultas"), u("B&usquedas"), u("&Ordenar"), u("&Listados")}},
        {mnCabecera, {u("&Altas"), u("&Bajas"), u("&Modificaciones"), u("&Consultas"), u("B&usquedas"), u("&Ordenar"),
                      u("&Detalle"), u("&Pie"), u("&Listados")}},
        {mnDetalle, {u("&Altas"), u("&Insertar"), u("&Bajas"), u("&Modificaciones"), u("&Cabecera"), u("&Pie")}}};
    for (const Caso& c : casos) {
        logica.fijaTipo(c.tipo);
        EXPECT_EQ(titulos(), c.titulos);
        EXPECT_EQ(barra->botones().first()->objectName(), u("BtnAltas"));
    }
}

// A press checks the button and turns the screen's close flag off. Clicking the checked button
// again neither reports a second press nor unchecks it.
TEST_F(Barra, UnClicPulsaYElBotonPulsadoOtraVezNoHaceNada) {
    logica.fijaBotones(kBotonesFichas);
    QToolButton* altas = barra->boton(u("BtnAltas"));
    QTest::mouseClick(altas, Qt::LeftButton);
    EXPECT_EQ(pulsados, QStringList{u("BtnAltas")});
    EXPECT_TRUE(altas->isChecked());
    EXPECT_FALSE(vista.cierreHabilitado());
    QTest::mouseClick(altas, Qt::LeftButton);
    EXPECT_EQ(pulsados, QStringList{u("BtnAltas")});
    EXPECT_TRUE(altas->isChecked());
}

TEST_F(Barra, LaOperacionQuitaElAceleradorYDeshabilitaLosDemas) {
    logica.fijaBotones(kBotonesFichas);
    QTest::mouseClick(barra->boton(u("BtnModificaciones")), Qt::LeftButton);
    // Starting the operation strips the '&' only from the pressed button and disables every other
    // button.
    logica.IniciarOperacion();
    EXPECT_EQ(barra->boton(u("BtnModificaciones"))->text(), u("Modifica..."));
    for (QToolButton* b : barra->botones())
        EXPECT_EQ(b->isEnabled(), b->objectName() == u("BtnModificaciones")) << b->objectName().toStdString();
    // A disabled button does not press.
    QTest::mouseClick(barra->boton(u("BtnBajas")), Qt::LeftButton);
    EXPECT_EQ(pulsados, QStringList{u("BtnModificaciones")});

    // Ending the operation restores every caption with its '&', re-enables and unchecks all the
    // buttons, and turns the close flag back on.
    logica.FinOperacion();
    EXPECT_TRUE(vista.cierreHabilitado());
    EXPECT_EQ(titulos(), (QStringList{u("&Altas"), u("&Bajas"), u("&Modifica..."), u("&Consultas"), u("B&usquedas"),
                                      u("&Ordenar"), u("&Listados")}));
    for (QToolButton* b : barra->botones()) {
        EXPECT_TRUE(b->isEnabled());
        EXPECT_FALSE(b->isChecked());
    }
    // QuitarAceleradores strips the '&' from every caption, and RestaurarTitulos puts it back.
    logica.QuitarAceleradores();
    EXPECT_EQ(titulos().first(), u("Altas"));
    logica.RestaurarTitulos();
    EXPECT_EQ(titulos().first(), u("&Altas"));
}

// Only the bar itself is registered among the form's controls, under its own object name, yet the
// view can still read a button's caption by the button's name.
TEST_F(Barra, LosBotonesNoSonControlesDelFormulario) {
    logica.fijaBotones(kBotonesFichas);
    EXPECT_EQ(vista.controles(), QStringList{u("MenuStandar1")});
    EXPECT_EQ(vista.texto(u("BtnAltas")), u("&Altas"));
}
