// "LPartidas.dat": the PDF folder of each game, kept from one run to the next.

#include "comun/carpetaprueba.h"
#include "comun/impresion.h"
#include "guionconversor.h"
#include "reader/listapdfs.h"

#include <gtest/gtest.h>

using namespace kz;
using namespace kz::prueba;

namespace {
// Decodes the literal as UTF-8, so names with non-ASCII letters such as ñ compare equal to what
// ListaPdfs returns.
QString u(const char* s) { return QString::fromUtf8(s); }
}

// With no LPartidas.dat, carga still succeeds. carpeta then falls back to the Pdfs subfolder of
// the test folder, named by the game code, and tieneCarpeta reports that nothing was stored for
// it.
TEST(ListaPdfs, SinFicheroCadaPartidaTieneSuCarpetaPredeterminada) {
    CarpetaPrueba c;
    ListaPdfs l(c.ruta());
    QString error;
    EXPECT_TRUE(l.carga(error));
    EXPECT_EQ(l.carpeta(u("T012")), c.ruta() + u("/Pdfs/T012"));
    EXPECT_FALSE(l.tieneCarpeta(u("T012")));
}

TEST(ListaPdfs, PartidaIgualCarpetaYSeReescribeEnteroEnSuOrden) {
    CarpetaPrueba c;
    // The file mixes CRLF endings, a folder that itself holds '=', a line with no '=', a blank
    // line and an empty value. Only the first '=' splits code from folder, and T013's empty value
    // gives the default folder.
    ASSERT_TRUE(EscribeFichero(c.ruta() + u("/LPartidas.dat"),
                               "T012=/home/jugador/Turnos T012\r\nC099=/viejos=raros\r\nlinea suelta\r\n\r\nT013=\r\n"));
    ListaPdfs l(c.ruta());
    QString error;
    ASSERT_TRUE(l.carga(error));
    EXPECT_EQ(l.carpeta(u("T012")), u("/home/jugador/Turnos T012"));
    EXPECT_EQ(l.carpeta(u("C099")), u("/viejos=raros"));
    EXPECT_EQ(l.carpeta(u("T013")), c.ruta() + u("/Pdfs/T013"));

    l.fija(u("T012"), u("/otra/carpeta ñ"));
    l.fija(u("C001"), u("/nueva"));
    // guarda rewrites every kept line in its read order with LF endings. It drops the blank line,
    // keeps the line without '=' and the empty T013 entry, and appends the new C001 last.
    ASSERT_TRUE(l.guarda(error)) << error.toStdString();
    EXPECT_EQ(LeeFichero(c.ruta() + u("/LPartidas.dat")),
              QByteArray("T012=/otra/carpeta \xc3\xb1\nC099=/viejos=raros\nlinea suelta\nT013=\nC001=/nueva\n"));

    ListaPdfs otra(c.ruta());
    ASSERT_TRUE(otra.carga(error));
    EXPECT_EQ(otra.codigos(), (QStringList{u("T012"), u("C099"), u("T013"), u("C001")}));
    EXPECT_EQ(otra.carpeta(u("T012")), u("/otra/carpeta ñ"));
}

TEST(ListaPdfs, UnaLineaSinCodigoDePartidaNoDaCarpetaYSeConserva) {
    CarpetaPrueba c;
    // Only T012 has the shape of a game code here: the relative path, the three-character code and
    // the lower-case one are kept as lines but give no folder.
    const QByteArray dat = "../../fuera=/tmp/fuera\nT12=/tmp/corto\nt012=/tmp/minuscula\nT012=/tmp/buena\n";
    ASSERT_TRUE(EscribeFichero(c.ruta() + u("/LPartidas.dat"), dat));
    ListaPdfs l(c.ruta());
    QString error;
    ASSERT_TRUE(l.carga(error));
    EXPECT_EQ(l.codigos(), QStringList{u("T012")});
    EXPECT_EQ(l.carpeta(u("T012")), u("/tmp/buena"));
    EXPECT_FALSE(l.tieneCarpeta(u("../../fuera")));
    ASSERT_TRUE(l.guarda(error));
    // Nothing was changed, so saving writes back exactly the bytes that were read, including the
    // lines that gave no code.
    EXPECT_EQ(LeeFichero(c.ruta() + u("/LPartidas.dat")), dat);
}
