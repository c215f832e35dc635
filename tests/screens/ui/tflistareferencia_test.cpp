// The rule lists over the program's own rule tables: captions and column titles, reading only,
// the symbols, colours and textures drawn in their cells, what a bad colour or a missing picture
// shows, and the opening from the menu command.

#include "ayudaspantallas.h"
#include "comun/aplicacionventanas.h"
#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "database/tdm.h"
#include "database/ttabla.h"
#include "framework/modelorejilla.h"
#include "screens/ui/tfclimasnew.h"
#include "screens/ui/tffortificanew.h"
#include "screens/ui/tfmuellesnew.h"
#include "screens/ui/tfterrenonew.h"
#include "screens/ui/tftipocpnew.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The built program folder: the shipped rule tables and the symbols of "Bitmap".
class Listas : public ::testing::Test {
protected:
    void SetUp() override {
        dm.fijaCarpetaPrograma(carpeta.ruta());
        dm.fijaCarpetaPartida(carpeta.ruta());
    }
    QStringList titulos(TFListaReferencia& l) {
        QStringList r;
        for (int i = 0; i < l.rejilla()->model()->columnCount(); ++i)
            r << l.rejilla()->model()->headerData(i, Qt::Horizontal).toString();
        return r;
    }
    // The grid's picture and the centre, top left and size of a cell in it.
    QImage rejilla(TFListaReferencia& l) {
        l.show();
        QApplication::processEvents();
        return l.rejilla()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QRect celda(TFListaReferencia& l, int fila, int columna) {
        return l.rejilla()->visualRect(l.rejilla()->model()->index(fila, columna));
    }
    static QColor pixel(const QImage& i, QPoint p) { return i.pixelColor(p); }

    QApplication& app = aplicacionVentanas();
    CarpetaPrueba carpeta{true};
    InteraccionGuion ui;
    TDM dm{ui};
};

} // namespace

TEST_F(Listas, TitulosYColumnasDeCadaLista) {
    struct Caso {
        std::function<bool()> abrir;
        const char* fuente;
        const char* caption;
        QStringList titulos;
        int filas;
    };
    const QList<Caso> casos = {
        {[&] { return TFTipoCPNew::Abrir(dm, ui); }, "DSTipoCP", "Tipos de Centro de Población",
         {u("Icono"), u("Cod."), u("Nombre"), u("Defensa"), u("Coste"), u("Comida"), u("Comi.Asedio"), u("%Produc."),
          u("Ingresos"), u("Reclutas"), u("Conminar")}, 6},
        {[&] { return TFFortificaNew::Abrir(dm, ui); }, "DSFortifica", "Tipos de Fortificaciones",
         {u("Icono"), u("Cod."), u("Nombre"), u("Defensa"), u("Cte.Oro"), u("Cte.Madera"), u("Oro*turno")}, 5},
        {[&] { return TFMuellesNew::Abrir(dm, ui); }, "DSMuelles", "Tipos de Muelles",
         {u("Icono"), u("Cod."), u("Nombre"), u("Cte.Oro"), u("Cte.Mad"), u("Oro*Turno")}, 2},
        {[&] { return TFTerrenoNew::Abrir(dm, ui); }, "DSTerreno", "Tipos de Terreno",
         {u("Cod."), u("Nombre"), u("Color"), u("Textura"), u("De a pie\nSin camino"), u("De a pie\nCon camino"),
          u("De a caballo\nSin camino"), u("De a caballo\nCon camino")}, 9},
        {[&] { return TFClimasNew::Abrir(dm, ui); }, "DSClimas", "Tipos de Climas",
         {u("Cód."), u("Nombre"), u("Cuero"), u("Bronce"), u("Acero"), u("Mithril"), u("Comida"), u("Madera"),
          u("Monturas"), u("Oro")}, 5},
    };
    for (const Caso& c : casos) {
        QString caption;
        QStringList vistos;
        int filas = -1, abiertaDurante = -1;
        bool soloLectura = false;
        alAbrirseModal([&](QWidget* w) {
            auto* l = qobject_cast<TFListaReferencia*>(w);
            ASSERT_NE(l, nullptr);
            caption = l->windowTitle();
            vistos = titulos(*l);
            filas = l->rejilla()->model()->rowCount();
            abiertaDurante = dm.aperturas(u(c.fuente));
            soloLectura = l->rejilla()->editTriggers() == QAbstractItemView::NoEditTriggers &&
                          !(l->rejilla()->model()->flags(l->rejilla()->model()->index(0, 1)) & Qt::ItemIsEditable) &&
                          l->rejilla()->selectionBehavior() == QAbstractItemView::SelectRows;
            QTest::mouseClick(l->findChild<QPushButton*>(u("BitBtn1")), Qt::LeftButton);
        });
        EXPECT_TRUE(c.abrir()) << c.fuente;
        EXPECT_EQ(caption, u(c.caption));
        EXPECT_EQ(vistos, c.titulos) << c.fuente;
        EXPECT_EQ(filas, c.filas) << c.fuente;
        EXPECT_EQ(abiertaDurante, 1) << c.fuente;
        EXPECT_TRUE(soloLectura) << c.fuente;
        EXPECT_EQ(dm.aperturas(u(c.fuente)), 0) << c.fuente;
    }
}

TEST_F(Listas, LaListaAbiertaPorElGrupoDeReferenciaSigueAbierta) {
    ASSERT_TRUE(dm.Abrir(u("DSTerreno"), false, false));
    alAbrirseModal([](QWidget* w) { w->close(); });
    EXPECT_TRUE(TFTerrenoNew::Abrir(dm, ui));
    EXPECT_EQ(dm.aperturas(u("DSTerreno")), 1);
    EXPECT_TRUE(dm.tabla(u("DSTerreno"))->activa());
}

TEST_F(Listas, TerrenoColorYTextura) {
    // A texture of its own: blue with a yellow top-left pixel.
    QImage textura(64, 64, QImage::Format_RGB32);
    textura.fill(QColor(0, 0, 255));
    textura.setPixelColor(0, 0, QColor(255, 255, 0));
    ASSERT_TRUE(textura.save(carpeta.fichero(u("Bitmap/Agua.bmp"))));
    ASSERT_TRUE(dm.Abrir(u("DSTerreno"), false, false));
    TTabla& t = *dm.tabla(u("DSTerreno"));
    auto cambia = [&](const char* codigo, const char* campo, const char* valor) {
        ASSERT_TRUE(t.buscaClave({u(codigo)}));
        ASSERT_TRUE(t.edita());
        t.fija(u(campo), u(valor));
        ASSERT_TRUE(t.graba());
    };
    cambia("01", "TEXTURA", "Agua.bmp");
    cambia("02", "TEXTURA", "NoExiste.bmp");
    cambia("03", "COLOR", "verdoso");   // not a colour text
    TFTerrenoNew l(dm, ui);
    l.resize(900, 360);
    const QImage i = rejilla(l);
    const int cColor = 2, cTextura = 3;
    // "Alta Mar", $00804000: red 0, green 64, blue 128, the text hidden under the fill.
    const QRect color0 = celda(l, 0, cColor);
    EXPECT_EQ(pixel(i, color0.center()), QColor(0, 64, 128));
    EXPECT_EQ(pixel(i, color0.topLeft() + QPoint(2, 2)), QColor(0, 64, 128));
    // Its texture's top-left corner at the cell's top left.
    const QRect textura0 = celda(l, 0, cTextura);
    EXPECT_EQ(pixel(i, textura0.topLeft()), QColor(255, 255, 0));
    EXPECT_EQ(pixel(i, textura0.center()), QColor(0, 0, 255));
    // A missing texture: a white cell. A colour that is not one: its text, shown plainly.
    EXPECT_EQ(pixel(i, celda(l, 1, cTextura).center()), QColor(255, 255, 255));
    EXPECT_EQ(l.modelo()->texto(2, u("COLOR")), u("verdoso"));
    EXPECT_NE(pixel(i, celda(l, 2, cColor).center()), QColor(0x91, 0xBE, 0xCD));
    EXPECT_EQ(l.cabecera()->text(), u("Costes Movimientos"));
    captura(&l, "tabla_terreno");
}

TEST_F(Listas, SimbolosEnSusCeldasYTextoSiFaltaElDibujo) {
    ASSERT_TRUE(dm.Abrir(u("DSTipoCP"), false, false));
    TTabla& t = *dm.tabla(u("DSTipoCP"));
    ASSERT_TRUE(t.buscaClave({u("02")}));
    ASSERT_TRUE(t.edita());
    t.fija(u("BITMAP"), u("NoEsta.bmp"));
    ASSERT_TRUE(t.graba());
    TFTipoCPNew l(dm, ui);
    l.resize(820, 260);
    const QImage i = rejilla(l);
    // "Campamento", CP1.bmp: the symbol's own pixels in a white cell, centred.
    const QRect conDibujo = celda(l, 1, 0);
    QImage simbolo(carpeta.fichero(u("Bitmap/CP1.bmp")));
    ASSERT_FALSE(simbolo.isNull());
    EXPECT_EQ(pixel(i, conDibujo.topLeft() + QPoint(1, 1)), QColor(255, 255, 255));
    int distintos = 0;
    const QPoint origen(conDibujo.left() + conDibujo.width() / 2 - simbolo.width() / 2,
                        conDibujo.top() + conDibujo.height() / 2 - simbolo.height() / 2);
    for (int y = 0; y < simbolo.height(); ++y)
        for (int x = 0; x < simbolo.width(); ++x)
            if (pixel(i, origen + QPoint(x, y)) != QColor(255, 255, 255)) ++distintos;
    EXPECT_GT(distintos, 5);
    // "Aldea" with a picture that is not there keeps its text.
    EXPECT_EQ(l.modelo()->texto(2, u("BITMAP")), u("NoEsta.bmp"));
    captura(&l, "tabla_tipocp");
}

TEST_F(Listas, CapturasDeLasDemasListas) {
    for (const char* fuente : {"DSFortifica", "DSMuelles", "DSClimas"}) ASSERT_TRUE(dm.Abrir(u(fuente), false, false));
    TFFortificaNew f(dm, ui);
    TFMuellesNew m(dm, ui);
    TFClimasNew c(dm, ui);
    EXPECT_FALSE(rejilla(f).isNull());
    EXPECT_FALSE(rejilla(m).isNull());
    EXPECT_FALSE(rejilla(c).isNull());
    captura(&f, "tabla_fortificaciones");
    captura(&m, "tabla_muelles");
    captura(&c, "tabla_climas");
}
