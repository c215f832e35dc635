// The order sheet driven through its real widgets offscreen: a document typed from its header
// through three lines to the footer and stored, a line inserted and one deleted from the
// keyboard and the lines bar, what the lines grid shows while a line is typed, and a picture of
// the screen with the line panel over the grid.

#include "comun/aplicacionventanas.h"
#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "framework/documentopedidos.h"
#include "framework/ui/tdbgridlin.h"
#include "tfpedidos.h"

#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

void captura(QWidget* w, const char* nombre) {
    const QString carpeta = qEnvironmentVariable("KZ_CAPTURAS");
    if (carpeta.isEmpty()) return;
    QDir().mkpath(carpeta);
    w->grab().save(QDir(carpeta).filePath(QString::fromLatin1(nombre) + QStringLiteral(".png")));
}

class PantallaPedidos : public ::testing::Test {
protected:
    void SetUp() override {
        aplicacionVentanas();
        ASSERT_NE(tablaPropia(dm, carpeta.ruta(), "TPedidos", "DSPedidos", "Pedidos.DB",
                              {"NUMERO CHAR(5)", "CLIENTE CHAR(20)", "OBSERVA CHAR(30)", "TOTAL INTEGER",
                               "VALIDAR INTEGER"},
                              "NUMERO"),
                  nullptr);
        ASSERT_NE(tablaPropia(dm, carpeta.ruta(), "TLinPed", "DSLinPed", "LinPed.DB",
                              {"NUMERO CHAR(5)", "LINEA CHAR(3)", "ARTICULO CHAR(10)", "CANTIDAD INTEGER",
                               "IMPORTE INTEGER", "CLIENTE CHAR(20)"},
                              "NUMERO, LINEA"),
                  nullptr);
        TMotor::continuar() = true;
    }
    void TearDown() override {
        for (const char* f : {"DSLinPed", "DSPedidos"}) dm.tabla(u(f))->cancela();
        ficha.reset();
    }
    void muestra() {
        ficha = std::make_unique<TFPedidos>(dm, ui);
        ficha->show();
        ficha->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(ficha.get()));
    }
    void anadePedido(const QString& numero, const QString& cliente, int lineas) {
        TTabla& t = *dm.tabla("DSPedidos");
        ASSERT_TRUE(t.anade());
        t.fija("NUMERO", numero);
        t.fija("CLIENTE", cliente);
        t.fija("TOTAL", 60);
        ASSERT_TRUE(t.graba());
        TTabla& l = *dm.tabla("DSLinPed");
        for (int i = 1; i <= lineas; ++i) {
            ASSERT_TRUE(l.anade());
            l.fija("NUMERO", numero);
            l.fija("LINEA", QString::number(i).rightJustified(3, QLatin1Char('0')));
            l.fija("ARTICULO", QStringLiteral("A%1").arg(i));
            l.fija("CANTIDAD", 1);
            l.fija("IMPORTE", 10 * i);
            ASSERT_TRUE(l.graba());
        }
    }
    // "LINEA/ARTICULO/CANTIDAD/IMPORTE" of a document, read through a cursor of its own.
    QStringList lineasDe(const QString& numero) {
        TTabla t;
        t.fijaCarpeta(carpeta.ruta());
        t.fijaFichero("LinPed.DB");
        if (!t.abre()) return {"no se abre"};
        t.fijaRango({numero}, {numero});
        QStringList l;
        for (t.primero(); !t.eof(); t.siguiente())
            l << QStringList{t.texto("LINEA"), t.texto("ARTICULO"), t.texto("CANTIDAD"), t.texto("IMPORTE")}.join('/');
        return l;
    }
    QString campo(const QString& numero, const char* c) {
        TTabla t;
        t.fijaCarpeta(carpeta.ruta());
        t.fijaFichero("Pedidos.DB");
        if (!t.abre() || !t.buscaClave({numero})) return "no existe";
        return t.texto(QString::fromLatin1(c));
    }

    template <class T = QWidget> T* hijo(const char* nombre) {
        auto* w = ficha->findChild<T*>(u(nombre));
        EXPECT_NE(w, nullptr) << nombre;
        return w;
    }
    TDBGridLin* rejilla() { return hijo<TDBGridLin>("GridLineas"); }
    // A button of a bar: "MenuStandar1" or "MenuLineas".
    void pulsa(const char* barra, const char* boton) {
        auto* b = hijo<QWidget>(barra)->findChild<QToolButton*>(u(boton));
        ASSERT_NE(b, nullptr) << boton;
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << boton;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QString foco() { return ficha->focusWidget() ? ficha->focusWidget()->objectName() : QString(); }
    QWidget* destino() { return ficha->focusWidget() ? ficha->focusWidget() : ficha.get(); }
    void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(destino(), k, m); }
    // Types a field's text and leaves it with Enter.
    void rellena(const QString& texto) {
        tecla(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(destino(), texto);
        tecla(Qt::Key_Return);
    }
    void tecleaLinea(const QString& articulo, const QString& cantidad, const QString& importe) {
        ASSERT_EQ(foco(), "EditArticulo");
        rellena(articulo);
        ASSERT_EQ(foco(), "EditCantidad");
        rellena(cantidad);
        ASSERT_EQ(foco(), "EditImporte");
        ui.responde({mrSi});
        rellena(importe);
    }
    int estado() { return ficha->motor().estadoDetalle(); }

    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    TDM dm{ui};
    std::unique_ptr<TFPedidos> ficha;
};

TEST_F(PantallaPedidos, UnDocumentoTecleadoDesdeLaCabeceraHastaElPie) {
    anadePedido("00001", "Antiguo", 1);
    muestra();
    pulsa("MenuStandar1", "BtnAltas");
    EXPECT_EQ(foco(), "DBEditNumero");
    EXPECT_EQ(hijo<QLineEdit>("DBEditNumero")->text(), "00002");
    tecla(Qt::Key_Return);
    ASSERT_EQ(foco(), "DBEditCliente");
    ui.responde({mrSi});
    rellena("Ferreteria Lopez");
    // The header is stored and the first line waits in its panel over the grid.
    EXPECT_EQ(campo("00002", "CLIENTE"), "Ferreteria Lopez");
    ASSERT_EQ(estado(), 2);
    EXPECT_TRUE(hijo("PanelAltaLin")->isVisible());
    EXPECT_FALSE(hijo("MenuStandar1")->isVisible());
    EXPECT_TRUE(hijo("MenuLineas")->isVisible());
    EXPECT_EQ(hijo<QLineEdit>("EditLinea")->text(), "001");
    tecleaLinea("TORNILLO", "3", "12");
    EXPECT_EQ(hijo<QLineEdit>("EditLinea")->text(), "002");
    tecleaLinea("TUERCA", "10", "5");
    tecleaLinea("ARANDELA", "20", "2");
    EXPECT_EQ(lineasDe("00002"), (QStringList{"001/TORNILLO/3/12", "002/TUERCA/10/5", "003/ARANDELA/20/2"}));
    EXPECT_EQ(hijo<QLineEdit>("DBEditTotal")->text(), "19");
    // The fourth line is left untouched: Escape drops it, a second Escape leaves the lines.
    ASSERT_EQ(estado(), 2);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(estado(), 1);
    EXPECT_EQ(foco(), "GridLineas");
    QTest::qWait(1);
    EXPECT_EQ(rejilla()->filas(), 3);
    tecla(Qt::Key_Escape);
    ASSERT_EQ(estado(), 3);
    EXPECT_EQ(foco(), "DBEditObserva");
    ui.responde({mrSi});
    rellena("Entregar el lunes");
    EXPECT_EQ(campo("00002", "OBSERVA"), "Entregar el lunes");
    EXPECT_EQ(campo("00002", "TOTAL"), "19");
    EXPECT_EQ(ui.textos(), QStringList(5, u("¿Datos Correctos?")));
    // The next order's key is asked at once; Escape leaves it and the screen browses.
    EXPECT_TRUE(ficha->motor().pidiendoClave());
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(ficha->motor().pidiendoClave());
    EXPECT_EQ(lineasDe("00001").size(), 1);
}

TEST_F(PantallaPedidos, UnaLineaInsertadaYOtraBorradaDesdeElTeclado) {
    anadePedido("00001", "Cliente", 3);
    muestra();
    pulsa("MenuStandar1", "BtnDetalle");
    ASSERT_EQ(estado(), 1);
    EXPECT_EQ(foco(), "GridLineas");
    EXPECT_EQ(rejilla()->filas(), 3);
    // The grid starts on the last line; Up twice goes to the second.
    tecla(Qt::Key_Up);
    tecla(Qt::Key_Up);
    EXPECT_EQ(dm.tabla("DSLinPed")->texto("LINEA"), "001");
    tecla(Qt::Key_Down);
    EXPECT_EQ(dm.tabla("DSLinPed")->texto("LINEA"), "002");
    QTest::qWait(1);
    EXPECT_EQ(rejilla()->currentIndex().row(), 1);
    pulsa("MenuLineas", "BtnInsertar");
    ASSERT_EQ(estado(), 2);
    EXPECT_EQ(hijo<QLineEdit>("EditLinea")->text(), "002");
    // The new line shows in the grid at its place, above the line it pushes down.
    QTest::qWait(1);
    EXPECT_EQ(rejilla()->filas(), 4);
    EXPECT_EQ(rejilla()->textoCelda(1, 0), "002");
    EXPECT_EQ(rejilla()->textoCelda(2, 1), "A2");
    tecleaLinea("NUEVO", "2", "7");
    EXPECT_EQ(lineasDe("00001"), (QStringList{"001/A1/1/10", "002/NUEVO/2/7", "003/A2/1/20", "004/A3/1/30"}));
    EXPECT_EQ(estado(), 1);
    EXPECT_EQ(campo("00001", "TOTAL"), "67");
    // Down to the third line and delete it.
    tecla(Qt::Key_Down);
    EXPECT_EQ(dm.tabla("DSLinPed")->texto("ARTICULO"), "A2");
    ui.responde({mrSi});
    pulsa("MenuLineas", "BtnBajas");
    EXPECT_EQ(ui.textos().last(), u("¿Borrar Linea de Detalle?"));
    EXPECT_EQ(lineasDe("00001"), (QStringList{"001/A1/1/10", "002/NUEVO/2/7", "003/A3/1/30"}));
    EXPECT_EQ(campo("00001", "TOTAL"), "47");
    QTest::qWait(1);
    EXPECT_EQ(rejilla()->filas(), 3);
    EXPECT_EQ(hijo<QLineEdit>("DBEditTotal")->text(), "47");
    EXPECT_EQ(foco(), "GridLineas");
}

TEST_F(PantallaPedidos, ImagenDeLaLineaEnEdicion) {
    anadePedido("00001", u("Ferretería López"), 3);
    muestra();
    pulsa("MenuStandar1", "BtnDetalle");
    tecla(Qt::Key_Up);
    pulsa("MenuLineas", "BtnModificaciones");
    ASSERT_EQ(estado(), 2);
    QTest::keyClicks(destino(), "B");
    QTest::qWait(1);
    // The panel lies over the current row, its fields over the columns.
    QWidget* panel = hijo("PanelAltaLin");
    TDBGridLin* g = rejilla();
    const QPoint enRejilla = g->mapTo(ficha.get(), QPoint(0, 0));
    const QPoint enPanel = panel->mapTo(ficha.get(), QPoint(0, 0));
    EXPECT_EQ(enPanel.x(), enRejilla.x() + 13);
    EXPECT_EQ(enPanel.y(), enRejilla.y() + g->horizontalHeader()->height() + g->rowViewportPosition(1) + 1);
    EXPECT_EQ(hijo("EditArticulo")->x(), g->columnWidth(0) + 1);
    EXPECT_EQ(hijo("EditArticulo")->width(), g->columnWidth(1) + 2);
    captura(ficha.get(), "documento_lineas");
}

} // namespace
