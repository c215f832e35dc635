// Movement through the real main window, offscreen: the player switches on "Mov. Ejer.", clicks
// a route of four hexes on the map and reads the order; kzdb ruta gives the same order for the
// same hexes. Then "Andar" highlights the reach around a hex and selects it.

#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "comun/kzdbprueba.h"
#include "database/carpetaprograma.h"
#include "database/diccionario.h"
#include "database/generadorpartida.h"
#include "database/tdm.h"
#include "map/geometriahex.h"
#include "map/tmapa.h"
#include "map/consultamapa.h"
#include "map/ui/paginadatoshex.h"
#include "map/ui/tform1.h"
#include "map/ui/thexmapcontrol.h"
#include "map/ui/tmovimientomapa.h"
#include "map/ui/tpanelflotante.h"
#include "map/ui/tpanelmovejercito.h"
#include "map/ui/tpanelmovpersonaje.h"
#include "ratonmapa.h"
#include "startup/sesion.h"

#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Saves a picture of a window when KZ_CAPTURAS names a folder.
void captura(QWidget& w, const char* nombre) {
    const QString carpeta = qEnvironmentVariable("KZ_CAPTURAS");
    if (carpeta.isEmpty()) return;
    QDir().mkpath(carpeta);
    w.grab().save(QDir(carpeta).filePath(QString::fromLatin1(nombre) + QStringLiteral(".png")));
}

class VentanaMovimiento : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(copiaCarpeta(CarpetaPrueba::programaConstruido(), carpeta.ruta()));
        OpcionesGenerador o;
        o.codigo = u("T001");
        o.turnos = 3;
        o.centros = 60;
        o.personajes = 150;
        o.ejercitos = 40;
        QString error;
        ASSERT_TRUE(generaPartida(dm, carpeta.ruta(), o, error)) << error.toStdString();
        dm.CerrarTodas();
        dm.fijaCarpetaPrograma(carpeta.ruta());
        dm.fijaCarpetaPartida(carpetaPartida(carpeta.ruta(), o.codigo));
        ASSERT_TRUE(dm.AbrirLista(Diccionario::grupoReferencia()));
        sesion.carpetaPrograma = carpeta.ruta();
        sesion.partida = o.codigo;
        sesion.turno = u("002");
        sesion.arranqueTerminado = true;
        w = std::make_unique<TForm1>(sesion, dm);
        ASSERT_TRUE(w->AbrirTablasMapa());
        w->RellenaTurnos();
        w->dibujaMapa();
        w->habilita();
        w->resize(1100, 760);
        w->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        w.reset();
        dm.CerrarTodas();
    }

    THexMapControl& mapa() { return *w->hexMap1(); }
    QPoint centro(QPoint h) { return mapa().Mapa().HexToPixel(h.x(), h.y()); }
    void pulsa(QPoint h, Qt::MouseButton b = Qt::LeftButton) {
        raton(mapa(), QEvent::MouseMove, centro(h));
        raton(mapa(), QEvent::MouseButtonPress, centro(h), b);
        raton(mapa(), QEvent::MouseButtonRelease, centro(h), b);
    }
    template <typename T>
    T* control(const char* nombre) {
        T* c = w->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(c, nullptr) << nombre;
        return c;
    }

    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    TDM dm{ui};
    Sesion sesion;
    std::unique_ptr<TForm1> w;
};

} // namespace

TEST_F(VentanaMovimiento, RutaDeCuatroHexesYSuOrdenComoLaDeKzdb) {
    auto* activar = control<QToolButton>("SBActivar");
    auto* editMov = control<QLineEdit>("EditMov");
    ASSERT_TRUE(activar && editMov);
    EXPECT_EQ(activar->text(), u("Mov. Ejer."));
    // In plain selection a click selects the hex.
    pulsa({20, 20});
    EXPECT_EQ(w->hexSeleccionado(), u("2020"));

    QTest::mouseClick(activar, Qt::LeftButton);
    TMovimientoMapa* mov = w->movimiento();
    ASSERT_NE(mov, nullptr);
    QVector<QPoint> ruta;
    for (int c = 10; c < 40 && ruta.size() < 4; ++c)
        for (int f = 10; f < 30 && ruta.size() < 4; ++f) {
            ruta = {{c, f}};
            pulsa(ruta.first());
            while (ruta.size() < 4) {
                QPoint siguiente;
                for (const QPoint& v : VecinosHex(ruta.last()))
                    if (!ruta.contains(v) && mov->RutaEjercito().Evalua(v).asequible) {
                        siguiente = v;
                        break;
                    }
                if (siguiente.isNull()) break;
                pulsa(siguiente);
                ruta << siguiente;
            }
            if (ruta.size() < 4) pulsa(ruta.first(), Qt::RightButton);
        }
    ASSERT_EQ(ruta.size(), 4);
    // The clicks of the route selected nothing.
    EXPECT_EQ(w->hexSeleccionado(), u("2020"));
    QStringList codigos;
    for (const QPoint& h : ruta) codigos << THexMap::HexToStr(h.x(), h.y());
    EXPECT_EQ(mapa().Mapa().Resaltados(), codigos);
    auto* panelMov = control<QWidget>("PanelMov");
    ASSERT_TRUE(panelMov);
    EXPECT_TRUE(panelMov->isVisible());
    const QString orden = editMov->text();
    EXPECT_TRUE(orden.startsWith(u("860 ForcMar "))) << orden.toStdString();

    // The picture for review: the route in the middle of the view, the mouse over a next step.
    QScrollArea* vista = w->scrollBox();
    const QPoint medio = centro(ruta[1]);
    vista->horizontalScrollBar()->setValue(medio.x() - vista->viewport()->width() / 2);
    vista->verticalScrollBar()->setValue(medio.y() - vista->viewport()->height() / 2);
    for (const QPoint& v : VecinosHex(ruta.last()))
        if (!ruta.contains(v) && DentroDelMapa(v)) {
            raton(mapa(), QEvent::MouseMove, centro(v) + QPoint(8, 8));
            break;
        }
    QApplication::processEvents();
    captura(*w, "ruta_ejercito");

    dm.CerrarTodas();
    const SalidaKzdb s = ejecutaKzdb(carpeta.ruta(), QStringList{u("ruta"), u("T001"), u("2")} + codigos);
    EXPECT_EQ(s.estado, 0) << s.errores.toStdString();
    EXPECT_EQ(s.salida.split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(4), orden);
}

TEST_F(VentanaMovimiento, AndarResaltaElAlcanceYSeleccionaElHex) {
    QTest::mouseClick(control<QToolButton>("SBAndar"), Qt::LeftButton);
    EXPECT_FALSE(control<QToolButton>("SBActivar")->isEnabled());
    pulsa({22, 20});
    EXPECT_EQ(w->hexSeleccionado(), u("2220"));
    QSet<QString> area(mapa().Mapa().Resaltados().cbegin(), mapa().Mapa().Resaltados().cend());
    EXPECT_EQ(area.size(), 469);
    QTest::mouseClick(control<QToolButton>("SBFlecha"), Qt::LeftButton);
    EXPECT_TRUE(mapa().Mapa().Resaltados().isEmpty());
    EXPECT_TRUE(control<QToolButton>("SBActivar")->isEnabled());
}

// The player's path: a hex with an army typed in "Ir a Hex:", the army's line double-clicked in
// "Datos Hex" opens the armies screen on that army; once it is closed, "Mov. Ejer." and a route
// of four hexes from the army's hex give the order kzdb ruta gives for the same hexes.
TEST_F(VentanaMovimiento, DelArbolALaFichaDelEjercitoYLuegoSuRuta) {
    auto* activar = control<QToolButton>("SBActivar");
    auto* editMov = control<QLineEdit>("EditMov");
    ASSERT_TRUE(activar && editMov);
    TMovimientoMapa* mov = w->movimiento();
    ASSERT_NE(mov, nullptr);

    // The hexes of the turn's armies, in the order of their key.
    QStringList hexes;
    {
        ConsultaMapa c(dm, u("TEjer"));
        QString error;
        Sentencia* st = c.prepara(u("SELECT DISTINCT HEX FROM %1 WHERE TURNO = '002' ORDER BY HEX"), error);
        ASSERT_NE(st, nullptr) << error.toStdString();
        ConsultaMapa::recorre(*st, error, [&] { hexes << ConsultaMapa::texto(*st, 0); });
    }
    ASSERT_FALSE(hexes.isEmpty());

    // An army's hex from which four hexes can be marched (the route is tried, then removed).
    QTest::mouseClick(activar, Qt::LeftButton);
    QVector<QPoint> ruta;
    for (const QString& h : hexes) {
        ruta = {THexMap::StrToHex(h)};
        pulsa(ruta.first());
        while (ruta.size() < 4) {
            QPoint siguiente;
            for (const QPoint& v : VecinosHex(ruta.last()))
                if (!ruta.contains(v) && mov->RutaEjercito().Evalua(v).asequible) {
                    siguiente = v;
                    break;
                }
            if (siguiente.isNull()) break;
            pulsa(siguiente);
            ruta << siguiente;
        }
        pulsa(ruta.first(), Qt::RightButton);
        if (ruta.size() == 4) break;
    }
    ASSERT_EQ(ruta.size(), 4);
    QTest::mouseClick(activar, Qt::LeftButton);
    const QString hex = THexMap::HexToStr(ruta.first().x(), ruta.first().y());

    // The hex typed, its tree, and the army's line double-clicked.
    QLineEdit* editHex = w->editHex();
    editHex->setFocus();
    editHex->selectAll();
    QTest::keyClicks(editHex, hex);
    QTest::keyClick(editHex, Qt::Key_Return);
    auto* pagina = w->findChild<PaginaDatosHex*>();
    ASSERT_NE(pagina, nullptr);
    QTreeWidget* arbol = pagina->TreeView1;
    QTreeWidgetItem* ejercitos = arbol->topLevelItem(3);
    ASSERT_EQ(ejercitos->text(0), u("Ejercitos"));
    ASSERT_GE(ejercitos->childCount(), 1);
    QString abierta, hexFicha, codigoFicha;
    std::function<void(int)> espera = [&](int intentos) {
        QTimer::singleShot(5, [&, intentos] {
            QWidget* m = QApplication::activeModalWidget();
            if (m && m->isVisible()) {
                abierta = m->objectName();
                hexFicha = dm.tabla(u("TEjer"))->texto(u("HEX"));
                codigoFicha = dm.tabla(u("TEjer"))->texto(u("CODIGO"));
                m->close();
            } else if (intentos > 0) {
                espera(intentos - 1);
            }
        });
    };
    espera(400);
    const QPoint p = arbol->visualItemRect(ejercitos->child(0)).center();
    QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(arbol->viewport(), Qt::LeftButton, {}, p);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(abierta, u("FEjercitos"));
    EXPECT_EQ(hexFicha, hex);
    EXPECT_FALSE(codigoFicha.isEmpty());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->hexSeleccionado(), hex);

    // "Mov. Ejer." and the route clicked from the army's hex.
    QTest::mouseClick(activar, Qt::LeftButton);
    for (const QPoint& h : ruta) pulsa(h);
    const QString orden = editMov->text();
    EXPECT_FALSE(orden.isEmpty());
    QStringList codigos;
    for (const QPoint& h : ruta) codigos << THexMap::HexToStr(h.x(), h.y());
    dm.CerrarTodas();
    const SalidaKzdb s = ejecutaKzdb(carpeta.ruta(), QStringList{u("ruta"), u("T001"), u("2")} + codigos);
    EXPECT_EQ(s.estado, 0) << s.errores.toStdString();
    EXPECT_EQ(s.salida.split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(4), orden);
}
