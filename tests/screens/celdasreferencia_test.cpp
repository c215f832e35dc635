// The cells the rule lists draw: symbols, terrain colours and textures, and what a missing
// picture or a colour text that is not one leaves.

#include "comun/carpetaprueba.h"
#include "screens/celdasreferencia.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class Celdas : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(carpeta.ruta()).mkpath(u("Bitmap")));
        // A texture 40 x 40, red with a blue corner of 10 x 5.
        QImage t(40, 40, QImage::Format_RGB32);
        t.fill(QColor(200, 0, 0));
        QPainter p(&t);
        p.fillRect(0, 0, 10, 5, QColor(0, 0, 200));
        p.end();
        ASSERT_TRUE(t.save(carpeta.fichero(u("Bitmap/Rugosa.bmp"))));
        // A symbol 6 x 4: its transparent colour (red 128) around a green 2 x 2 centre.
        QImage s(6, 4, QImage::Format_RGB32);
        s.fill(QColor(128, 0, 0));
        s.setPixelColor(2, 1, QColor(0, 160, 0));
        s.setPixelColor(3, 1, QColor(0, 160, 0));
        s.setPixelColor(2, 2, QColor(0, 160, 0));
        s.setPixelColor(3, 2, QColor(0, 160, 0));
        ASSERT_TRUE(s.save(carpeta.fichero(u("Bitmap/Simbolo.bmp"))));
        lienzo.fill(QColor(10, 10, 10));
    }
    CarpetaPrueba carpeta;
    QImage lienzo{30, 20, QImage::Format_RGB32};
    const QRect celda{5, 5, 20, 10};
};

} // namespace

TEST_F(Celdas, ColorDelTerreno) {
    QPainter p(&lienzo);
    EXPECT_TRUE(PintaCeldaColor(p, celda, u("$0050C88C")));
    p.end();
    EXPECT_EQ(lienzo.pixelColor(5, 5), QColor(0x8C, 0xC8, 0x50));
    EXPECT_EQ(lienzo.pixelColor(24, 14), QColor(0x8C, 0xC8, 0x50));
    EXPECT_EQ(lienzo.pixelColor(4, 5), QColor(10, 10, 10));   // nothing outside the cell
}

TEST_F(Celdas, ColorQueNoEsColorDejaLaCeldaComoEstaba) {
    for (const char* malo : {"verde", "$ZZ", "", "$0150C88C"}) {
        QPainter p(&lienzo);
        EXPECT_FALSE(PintaCeldaColor(p, celda, u(malo))) << malo;
        p.end();
        EXPECT_EQ(lienzo.pixelColor(10, 10), QColor(10, 10, 10)) << malo;
    }
}

TEST_F(Celdas, TexturaSuEsquinaSuperiorIzquierda) {
    QPainter p(&lienzo);
    EXPECT_TRUE(PintaCeldaTextura(p, celda, carpeta.ruta(), u("Rugosa.bmp")));
    p.end();
    EXPECT_EQ(lienzo.pixelColor(5, 5), QColor(0, 0, 200));     // the texture's (0, 0)
    EXPECT_EQ(lienzo.pixelColor(24, 14), QColor(200, 0, 0));   // the texture's (19, 9), red
    EXPECT_EQ(lienzo.pixelColor(25, 5), QColor(10, 10, 10));   // cut to the cell
}

TEST_F(Celdas, TexturaQueFaltaDejaLaCeldaBlanca) {
    for (const char* falta : {"NoEsta.bmp", ""}) {
        QPainter p(&lienzo);
        EXPECT_FALSE(PintaCeldaTextura(p, celda, carpeta.ruta(), u(falta)));
        p.end();
        EXPECT_EQ(lienzo.pixelColor(10, 10), QColor(255, 255, 255)) << falta;
    }
}

TEST_F(Celdas, DibujoCentradoSinSuColorTransparente) {
    QPainter p(&lienzo);
    EXPECT_TRUE(PintaCeldaDibujo(p, celda, carpeta.ruta(), u("simbolo.BMP")));   // letter case aside
    p.end();
    // Left 5 + 20/2 - 6/2 = 12, top 5 + 10/2 - 4/2 = 8: the green centre at (14..15, 9..10).
    EXPECT_EQ(lienzo.pixelColor(14, 9), QColor(0, 160, 0));
    EXPECT_EQ(lienzo.pixelColor(15, 10), QColor(0, 160, 0));
    EXPECT_EQ(lienzo.pixelColor(12, 8), QColor(255, 255, 255));   // transparent: the white cell
    EXPECT_EQ(lienzo.pixelColor(5, 5), QColor(255, 255, 255));
}

TEST_F(Celdas, DibujoQueFaltaNoPintaNada) {
    QPainter p(&lienzo);
    EXPECT_FALSE(PintaCeldaDibujo(p, celda, carpeta.ruta(), u("CP9.bmp")));
    p.end();
    EXPECT_EQ(lienzo.pixelColor(10, 10), QColor(10, 10, 10));
}
