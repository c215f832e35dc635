// Opening the test screen from elsewhere through the program's windows: made by its factory,
// shown modal on the record its keys find with the caller's link in its caption, the calling
// window and the calling screen disabled while it runs and enabled again once it is closed and
// destroyed, the focus back where it was.

#include "pantallaprueba.h"

#include "framework/abrirficha.h"
#include "framework/ui/gestorfichasventana.h"

#include <QTimer>
#include <QTreeWidget>
#include <functional>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// What the opened screen looked like while the caller waited on it.
struct Vista {
    bool visible = false;
    bool modal = false;
    bool ventanaHabilitada = true;
    bool llamanteHabilitada = true;
    QString titulo;
    QString turno, codigo, nombre;
};

class AbrirFichaVentana : public PantallaPrueba {
protected:
    void SetUp() override {
        PantallaPrueba::SetUp();
        // The window that asks (the map window in the program), with the control that had the focus.
        ventana = std::make_unique<QWidget>();
        ventana->setObjectName(u("Form1"));
        arbol = new QTreeWidget(ventana.get());
        arbol->setObjectName(u("HexTree1"));
        ventana->show();
        ventana->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        arbol->setFocus();
        // The screen that asks: the fixture's own, under another caption, not shown.
        ficha->motor().Titulo = u("Centros de Poblacion");
        gestor.registra(u("TFPjs"), [this] {
            ++fabricadas;
            return std::make_unique<TFPrueba>(dm, ui);
        });
    }
    void TearDown() override {
        PantallaPrueba::TearDown();
        ventana.reset();
    }

    // Runs `alAbrirse` on the opened screen once it is shown, from the wait of AbrirFicha.
    void abre(const PeticionFicha& p, std::function<void(FormularioFicha&)> alAbrirse) {
        QTimer sondeo;
        sondeo.setInterval(5);
        QObject::connect(&sondeo, &QTimer::timeout, [&] {
            FormularioFicha* f = gestor.ficha(u("TFPjs"));
            if (!f || !f->isVisible() || !f->motor().MotorActivo()) return;
            sondeo.stop();
            vista.visible = true;
            vista.modal = f->isModal();
            vista.ventanaHabilitada = ventana->isEnabled();
            vista.llamanteHabilitada = ficha->isEnabled();
            vista.titulo = f->windowTitle();
            vista.turno = texto(*f, "DBEditValores17");
            vista.codigo = texto(*f, "DBEditValores15");
            vista.nombre = texto(*f, "EditFNombre");
            alAbrirse(*f);
        });
        sondeo.start();
        AbrirFicha(gestor, p);
    }
    static QString texto(FormularioFicha& f, const char* control) {
        auto* e = f.findChild<QLineEdit*>(QString::fromLatin1(control));
        return e ? e->text() : u("(sin control)");
    }
    // Keys go to the focused widget of the opened screen.
    static void teclaEn(FormularioFicha& f, Qt::Key k) {
        QTest::keyClick(f.focusWidget() ? f.focusWidget() : &f, k);
    }
    static void tecleaEn(FormularioFicha& f, const QString& t) {
        QTest::keyClicks(f.focusWidget() ? f.focusWidget() : &f, t);
    }
    void tresPjs() {
        anadePj(u("002"), u("00001"), u("Ana"));
        anadePj(u("002"), u("00002"), u("Beto"));
        anadePj(u("002"), u("00003"), u("Carla"));
    }

    std::unique_ptr<QWidget> ventana;
    QTreeWidget* arbol = nullptr;
    GestorFichasVentana gestor;
    int fabricadas = 0;
    Vista vista;
};

TEST_F(AbrirFichaVentana, SeAbreModalEnLaFichaDeSusClavesConLaVentanaDeshabilitada) {
    tresPjs();
    PeticionFicha p;
    p.ventanaLlamante = u("Form1");
    p.clase = u("TFPjs");
    p.claves = {u("00002"), u("002")};
    p.indice = u("ID");
    p.motorLlamante = &ficha->motor();
    bool cerrada = false;
    abre(p, [&](FormularioFicha& f) {
        teclaEn(f, Qt::Key_Escape);   // browsing: Escape closes the screen
        cerrada = !f.isVisible();
    });

    ASSERT_TRUE(vista.visible);
    EXPECT_TRUE(cerrada);
    EXPECT_TRUE(vista.modal);
    EXPECT_EQ(vista.titulo, u("Personajes (Enlace desde Centros de Poblacion)"));
    // On the record its keys found, not the last one activation would have moved to.
    EXPECT_EQ(vista.turno, u("002"));
    EXPECT_EQ(vista.codigo, u("00002"));
    EXPECT_EQ(vista.nombre, u("Beto"));
    EXPECT_FALSE(vista.ventanaHabilitada);
    EXPECT_FALSE(vista.llamanteHabilitada);
    // Closed: destroyed, the calling window and screen enabled again, the focus back on the tree.
    EXPECT_EQ(gestor.ficha(u("TFPjs")), nullptr);
    EXPECT_TRUE(ventana->isEnabled());
    EXPECT_TRUE(ficha->isEnabled());
    EXPECT_EQ(ventana->focusWidget(), arbol);
}

// Which record the screen shows, with and without keys and a calling screen.
TEST_F(AbrirFichaVentana, RegistroAlAbrirse) {
    struct Caso {
        const char* nombre;
        QVariantList claves;
        bool conLlamante;
        const char* codigo;
        const char* titulo;
    };
    const Caso casos[] = {
        {"claves y pantalla llamante", {u("00001"), u("002")}, true, "00001",
         "Personajes (Enlace desde Centros de Poblacion)"},
        {"claves sin pantalla llamante", {u("00001"), u("002")}, false, "00001", "Personajes"},
        {"sin claves ni pantalla llamante: el ultimo", {}, false, "00003", "Personajes"},
        {"clave sin ficha exacta: la siguiente", {u("00002"), u("003")}, true, "00003",
         "Personajes (Enlace desde Centros de Poblacion)"},
    };
    tresPjs();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        vista = {};
        PeticionFicha p;
        p.ventanaLlamante = u("Form1");
        p.clase = u("TFPjs");
        p.claves = c.claves;
        p.indice = u("ID");
        p.motorLlamante = c.conLlamante ? &ficha->motor() : nullptr;
        abre(p, [&](FormularioFicha& f) { teclaEn(f, Qt::Key_Escape); });
        ASSERT_TRUE(vista.visible);
        EXPECT_EQ(vista.codigo, u(c.codigo));
        EXPECT_EQ(vista.titulo, u(c.titulo));
        EXPECT_FALSE(vista.ventanaHabilitada);
        EXPECT_EQ(vista.llamanteHabilitada, !c.conLlamante);
        EXPECT_TRUE(ventana->isEnabled());
        EXPECT_TRUE(ficha->isEnabled());
    }
    // Each opening made a fresh screen: the closed one had been destroyed.
    EXPECT_EQ(fabricadas, 4);
    EXPECT_EQ(gestor.ficha(u("TFPjs")), nullptr);
}

TEST_F(AbrirFichaVentana, ConBtnAltasYMaSalirHaceUnaAltaYSeCierraSola) {
    anadePj(u("001"), u("00001"), u("Ana"));
    PeticionFicha p;
    p.ventanaLlamante = u("Form1");
    p.clase = u("TFPjs");
    p.modoAcceso = maSalir;
    p.boton = u("BtnAltas");
    p.barra = u("MenuStandar1");
    bool pidiendoClave = false;
    QString foco;
    abre(p, [&](FormularioFicha& f) {
        pidiendoClave = f.motor().pidiendoClave();
        foco = f.focusWidget() ? f.focusWidget()->objectName() : QString();
        ui.responde({mrSi});
        tecleaEn(f, u("003"));
        teclaEn(f, Qt::Key_Return);
        tecleaEn(f, u("00003"));
        teclaEn(f, Qt::Key_Return);
        tecleaEn(f, u("Carla"));
        teclaEn(f, Qt::Key_Return);
        tecleaEn(f, u("1234"));
        teclaEn(f, Qt::Key_Return);
    });
    ASSERT_TRUE(vista.visible);
    EXPECT_TRUE(pidiendoClave);
    EXPECT_EQ(foco, u("DBEditValores17"));
    EXPECT_EQ(ui.textos(), QStringList{u("¿Datos Correctos?")});
    EXPECT_EQ(filas(), (QStringList{u("001/00001/Ana/"), u("003/00003/Carla/1234")}));
    // The stored alta closed the screen; AbrirFicha came back with everything enabled again.
    EXPECT_EQ(gestor.ficha(u("TFPjs")), nullptr);
    EXPECT_FALSE(vista.ventanaHabilitada);
    EXPECT_TRUE(ventana->isEnabled());
}

TEST_F(AbrirFichaVentana, UnaClaseSinFabricaNoAbreNadaYDevuelveLaVentana) {
    PeticionFicha p;
    p.ventanaLlamante = u("Form1");
    p.clase = u("TFNoExiste");
    p.motorLlamante = &ficha->motor();
    AbrirFicha(gestor, p);
    EXPECT_EQ(fabricadas, 0);
    EXPECT_TRUE(ventana->isEnabled());
    EXPECT_TRUE(ficha->isEnabled());
    EXPECT_EQ(ventana->focusWidget(), arbol);
}

TEST_F(AbrirFichaVentana, LasVentanasSeBuscanPorSuNombre) {
    EXPECT_EQ(GestorFichasVentana::busca(u("Form1")), ventana.get());
    EXPECT_EQ(GestorFichasVentana::busca(u("HexTree1")), arbol);
    EXPECT_EQ(GestorFichasVentana::busca(u("NoExiste")), nullptr);
    EXPECT_EQ(GestorFichasVentana::busca(QString()), nullptr);
    EXPECT_EQ(GestorFichasVentana::fichaDe(ficha->motor()), ficha.get());
    // A calling window that does not exist is no failure: the screen opens all the same.
    tresPjs();
    PeticionFicha p;
    p.ventanaLlamante = u("FormQueNoEsta");
    p.clase = u("TFPjs");
    abre(p, [&](FormularioFicha& f) { teclaEn(f, Qt::Key_Escape); });
    EXPECT_TRUE(vista.visible);
    EXPECT_EQ(vista.codigo, u("00003"));
}

} // namespace
