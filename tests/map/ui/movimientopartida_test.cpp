// Movement on the real map of a generated game (the world's hexes, terrain costs and the
// drawing of the window): a route clicked on the map gives the order text kzdb ruta gives for
// the same hexes, and a character's reach area is drawn. With KZ_CAPTURAS naming a folder, the
// pictures "ruta_ejercito_bandas" and "alcance_personaje" are saved there for review.

#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "comun/kzdbprueba.h"
#include "database/carpetaprograma.h"
#include "database/diccionario.h"
#include "database/generadorpartida.h"
#include "database/tdm.h"
#include "map/geometriahex.h"
#include "map/tmapa.h"
#include "map/ui/thexmapcontrol.h"
#include "map/ui/tmovimientomapa.h"
#include "map/ui/tpanelflotante.h"
#include "map/ui/tpanelmovejercito.h"
#include "map/ui/tpanelmovpersonaje.h"
#include "ratonmapa.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

void captura(QWidget& w, const char* nombre) {
    const QString carpeta = qEnvironmentVariable("KZ_CAPTURAS");
    if (carpeta.isEmpty()) return;
    QDir().mkpath(carpeta);
    w.grab().save(QDir(carpeta).filePath(QString::fromLatin1(nombre) + QStringLiteral(".png")));
}

// A game of three turns generated on the world's template, its map drawn at radius 30 in a
// scrolled view under the movement bands.
class PartidaReal : public ::testing::Test {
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
        ASSERT_TRUE(dm.AbrirLista(Diccionario::grupoPartida()));
        mapa = std::make_unique<TMapa>(dm, carpeta.ruta());
        mapa->FijaTurno(u("002"));
        ASSERT_TRUE(mapa->Arranca(error)) << error.toStdString();
        control = new THexMapControl(mapa->HexMap1);
        mov = std::make_unique<TMovimientoMapa>(*control, &dm);
        auto* l = new QVBoxLayout(&ventana);
        auto* bandas = new QHBoxLayout;
        bandas->addWidget(mov->PanelEjercito());
        bandas->addWidget(mov->PanelPersonaje());
        bandas->addStretch();
        l->addLayout(bandas);
        vista = new QScrollArea;
        vista->setWidget(control);
        l->addWidget(vista);
        ventana.resize(1000, 640);
        ventana.show();
        QApplication::processEvents();
    }
    void TearDown() override {
        mov.reset();
        delete vista;
        dm.CerrarTodas();
    }

    QPoint centro(QPoint h) const { return mapa->HexMap1.HexToPixel(h.x(), h.y()); }
    void pulsa(QPoint h, Qt::MouseButton b = Qt::LeftButton) {
        raton(*control, QEvent::MouseMove, centro(h));
        raton(*control, QEvent::MouseButtonPress, centro(h), b);
        raton(*control, QEvent::MouseButtonRelease, centro(h), b);
    }
    void muestra(QPoint h) {
        const QPoint c = centro(h);
        vista->horizontalScrollBar()->setValue(c.x() - vista->viewport()->width() / 2);
        vista->verticalScrollBar()->setValue(c.y() - vista->viewport()->height() / 2);
        QApplication::processEvents();
    }

    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    TDM dm{ui};
    std::unique_ptr<TMapa> mapa;
    QWidget ventana;
    QScrollArea* vista = nullptr;
    THexMapControl* control = nullptr;
    std::unique_ptr<TMovimientoMapa> mov;
};

} // namespace

TEST_F(PartidaReal, RutaDeCuatroHexesComoLaDeKzdb) {
    QTest::mouseClick(mov->PanelEjercito()->SBActivar, Qt::LeftButton);
    // A land hex with a walk of three more hexes an army on foot can afford: each step to the
    // first neighbour it may take that is not on the route yet.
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
    QStringList codigos;
    for (const QPoint& h : ruta) codigos << THexMap::HexToStr(h.x(), h.y());
    EXPECT_EQ(mapa->HexMap1.Resaltados(), codigos);
    const QString texto = mov->PanelEjercito()->EditMov->text();
    EXPECT_TRUE(texto.startsWith(u("860 ForcMar "))) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(u("  normal"))) << texto.toStdString();

    // The panel as the player sees it: over the next step.
    QPoint otro;
    for (const QPoint& v : VecinosHex(ruta.last()))
        if (!ruta.contains(v) && DentroDelMapa(v)) otro = v;
    muestra(ruta[1]);
    raton(*control, QEvent::MouseMove, centro(otro) + QPoint(8, 8));
    QApplication::processEvents();
    EXPECT_TRUE(mov->PanelMov()->isVisible());
    captura(ventana, "ruta_ejercito_bandas");

    dm.CerrarTodas();
    const SalidaKzdb s = ejecutaKzdb(carpeta.ruta(), QStringList{u("ruta"), u("T001"), u("2")} + codigos);
    EXPECT_EQ(s.estado, 0) << s.errores.toStdString();
    const QStringList salida = s.salida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(salida.isEmpty());
    EXPECT_EQ(salida.last(), texto);
    EXPECT_EQ(salida.size(), 5);
}

TEST_F(PartidaReal, AlcanceDeUnPersonaje) {
    // At "  50%" the whole area fits in the view.
    QString error;
    ASSERT_TRUE(mapa->CambiaZoom(0, error)) << error.toStdString();
    ventana.resize(1000, 780);
    QApplication::processEvents();
    QTest::mouseClick(mov->PanelPersonaje()->SBAndar, Qt::LeftButton);
    const QPoint h(22, 20);
    muestra(h);
    pulsa(h);
    EXPECT_EQ(mapa->HexMap1.Resaltados().size(), 470);   // the selected hex and the 469 of the area
    captura(ventana, "alcance_personaje");
}
