// The three game screens opened as the map's hex tree opens them, through the program's windows:
// a new record with the proposed key and hex and "Altas" pressed, closing once the alta is done
// or abandoned; an existing record shown for browsing.

#include "pantallajuego.h"

#include "framework/ui/gestorfichasventana.h"
#include "screens/fichasarbol.h"
#include "screens/ui/tfcenpob.h"
#include "screens/ui/tfejercitos.h"
#include "screens/ui/tfpjs.h"

#include <QTimer>
#include <functional>

using namespace kz;
using namespace kz::prueba;

namespace {

class AbrirDesdeArbol : public PantallaJuego<TFPjs> {
protected:
    void SetUp() override {
        PantallaJuego::SetUp();
        ventana = std::make_unique<QWidget>();
        ventana->setObjectName(u("Form1"));
        ventana->show();
        gestor.registra(u("TFPjs"), [this] { return std::make_unique<TFPjs>(dm, ui, sesion); });
        gestor.registra(u("TFCenPob"), [this] { return std::make_unique<TFCenPob>(dm, ui, sesion); });
        gestor.registra(u("TFEjercitos"), [this] { return std::make_unique<TFEjercitos>(dm, ui, sesion); });
    }
    void TearDown() override {
        PantallaJuego::TearDown();
        ventana.reset();
    }

    // Opens what `a` asks for and runs `alAbrirse` on the screen once it is shown and started;
    // `alAbrirse` must close it.
    void abre(const AperturaArbol& a, std::function<void(FormularioFicha&)> alAbrirse) {
        abierta = false;
        QTimer sondeo;
        sondeo.setInterval(5);
        QObject::connect(&sondeo, &QTimer::timeout, [&] {
            FormularioFicha* f = gestor.ficha(ClaseFichaArbol(a.pantalla));
            if (!f || !f->isVisible() || !f->motor().MotorActivo()) return;
            sondeo.stop();
            abierta = true;
            ventanaHabilitada = ventana->isEnabled();
            alAbrirse(*f);
        });
        sondeo.start();
        AbreFichaArbol(gestor, sesion, a, u("Form1"));
    }
    static QString texto(FormularioFicha& f, const char* control) {
        auto* e = f.findChild<QLineEdit*>(QString::fromLatin1(control));
        return e ? e->text() : u("(sin control)");
    }
    static QString foco(FormularioFicha& f) { return f.focusWidget() ? f.focusWidget()->objectName() : QString(); }
    static void tecla(FormularioFicha& f, Qt::Key k) { QTest::keyClick(f.focusWidget() ? f.focusWidget() : &f, k); }
    static void teclea(FormularioFicha& f, const QString& t) { QTest::keyClicks(f.focusWidget() ? f.focusWidget() : &f, t); }
    static void introHasta(FormularioFicha& f, const char* control) {
        for (int i = 0; i < 60 && foco(f) != u(control); ++i) tecla(f, Qt::Key_Return);
    }

    std::unique_ptr<QWidget> ventana;
    GestorFichasVentana gestor;
    bool abierta = false;
    bool ventanaHabilitada = true;
};

AperturaArbol nuevo(AperturaArbol::Pantalla p, const char* indice, const char* clave, const char* hex) {
    AperturaArbol a;
    a.pantalla = p;
    a.indice = u(indice);
    a.nuevo = true;
    a.claveNueva = u(clave);
    a.hexNuevo = u(hex);
    return a;
}

} // namespace

TEST_F(AbrirDesdeArbol, PersonajeNuevoEnElHexYSeCierraTrasElAlta) {
    ui.responde({mrSi});
    QStringList vistos;
    abre(nuevo(AperturaArbol::Pantalla::Personajes, "TURNO", "010", "0912"), [&](FormularioFicha& f) {
        vistos << foco(f) << texto(f, "DBEditValores17");
        tecla(f, Qt::Key_Return);
        teclea(f, u("00007"));
        tecla(f, Qt::Key_Return);
        vistos << texto(f, "DBEditValores18");
        teclea(f, u("Gandalf"));
        introHasta(f, "DBEditValores13");
        tecla(f, Qt::Key_Return);
    });
    ASSERT_TRUE(abierta);
    EXPECT_FALSE(ventanaHabilitada);
    EXPECT_EQ(vistos, (QStringList{u("DBEditValores17"), u("010"), u("0912")}));
    EXPECT_EQ(filas("DSPjs", {"TURNO", "CODIGO", "NOMBRE", "HEX", "ORIGEN", "VIDA"}),
              QStringList{u("010/00007/Gandalf/0912/1/0")});
    // Closed after the alta; the tree's values are spent.
    EXPECT_EQ(gestor.ficha(u("TFPjs")), nullptr);
    EXPECT_TRUE(ventana->isEnabled());
    EXPECT_TRUE(sesion.claveNueva.isEmpty());
    EXPECT_TRUE(sesion.hexNuevo.isEmpty());
}

TEST_F(AbrirDesdeArbol, CentroYEjercitoNuevosLleganConTurnoYHex) {
    for (auto p : {AperturaArbol::Pantalla::CentrosPoblacion, AperturaArbol::Pantalla::Ejercitos}) {
        const char* hexCampo = p == AperturaArbol::Pantalla::Ejercitos ? "DBEditValores18" : "DBEditCodigo6";
        QStringList vistos;
        bool cerrada = false;
        abre(nuevo(p, "TURNO", "010|0912", ""), [&](FormularioFicha& f) {
            vistos << texto(f, "DBEditValores17") << texto(f, hexCampo);
            tecla(f, Qt::Key_Escape);   // the key entry abandoned: the screen closes
            cerrada = !f.isVisible();
        });
        ASSERT_TRUE(abierta) << ClaseFichaArbol(p).toStdString();
        EXPECT_EQ(vistos, (QStringList{u("010"), u("0912")})) << ClaseFichaArbol(p).toStdString();
        EXPECT_TRUE(cerrada);
        EXPECT_EQ(gestor.ficha(ClaseFichaArbol(p)), nullptr);
    }
    EXPECT_TRUE(filas("DSCenPob", {"TURNO"}).isEmpty());
    EXPECT_TRUE(filas("DSEjer", {"TURNO"}).isEmpty());
}

TEST_F(AbrirDesdeArbol, EjercitoExistenteEnSuRegistro) {
    for (const char* bando : {"1", "2"})
        anade("DSEjer", {{"TURNO", u("010")}, {"HEX", u("0912")}, {"CODIGO", u("00123")}, {"BANDO", u(bando)},
                         {"NOMBRE", bando == std::string("1") ? u("Aragorn") : u("Gothmog")}});
    anade("DSEjer", {{"TURNO", u("011")}, {"HEX", u("0101")}, {"CODIGO", u("00009")}, {"BANDO", u("3")}});
    AperturaArbol a;
    a.pantalla = AperturaArbol::Pantalla::Ejercitos;
    a.indice = u("CODIGO");
    a.clave = {u("010"), u("0912"), u("00123"), u("1")};
    QString nombre;
    abre(a, [&](FormularioFicha& f) {
        nombre = texto(f, "EditFNombre");
        f.close();
    });
    ASSERT_TRUE(abierta);
    EXPECT_EQ(nombre, u("Aragorn"));
    EXPECT_TRUE(ventana->isEnabled());
}
