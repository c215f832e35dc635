// The population centres screen through its real widgets: a new centre as the map's tree starts
// it, the terrain and allegiance texts.

#include "pantallajuego.h"

#include "screens/ui/tfcenpob.h"

using namespace kz;
using namespace kz::prueba;

namespace {

using CenPob = PantallaJuego<TFCenPob>;

} // namespace

TEST_F(CenPob, AltaDesdeElArbolConTurnoYHexYBanderasFalsas) {
    pais("03", "Gondor", "1");
    reglasCentros();
    anade("DSHex", {{"HEX", u("0912")}, {"TERRENO", u("03")}});
    sesion.claveNueva = u("010|0912");
    sesion.hexNuevo = u("0912");
    muestra();
    EXPECT_EQ(ficha->windowTitle(), u("Centros de Poblacion - Ordenado por Turno + Hex -"));
    ui.responde({mrSi});
    pulsa("BtnAltas");
    EXPECT_EQ(texto("DBEditValores17"), u("010"));
    EXPECT_EQ(texto("DBEditCodigo6"), u("0912"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    EXPECT_EQ(foco(), u("EditFNombre"));
    for (const char* c : {"DBCheckBox1", "DBCheckBox2", "DBCheckBox3", "DBCheckBox4"})
        EXPECT_FALSE(hijo<QCheckBox>(c)->isChecked()) << c;
    teclea(u("Minas Tirith"));
    for (const char* c : {"DBEditCodigo7", "DBEditCodigo4", "DBEditCodigo2", "DBEditCodigo3", "DBEditCodigo1"})
        escribeEn(c, c == std::string("DBEditCodigo7") ? u("03") : u("01"));
    introHasta("DBEditValores8");
    tecla(Qt::Key_Return);
    EXPECT_EQ(ui.textos(), QStringList{u("¿Datos Correctos?")});
    EXPECT_EQ(filas("DSCenPob", {"TURNO", "HEX", "NOMBRE", "PAIS", "TIPOCP", "CAPITAL", "OCULTO", "ASEDIADO", "HEREDADO"}),
              QStringList{u("010/0912/Minas Tirith/03/01/False/False/False/False")});
    tecla(Qt::Key_Escape);
}

TEST_F(CenPob, TerrenoYBandoNeutral) {
    pais("09", "Dunland", "3");
    anade("DSTerreno", {{"CODIGO", u("03")}, {"NOMBRE", u("Bosque")}});
    anade("DSCenPob", {{"TURNO", u("012")}, {"HEX", u("0101")}, {"PAIS", u("44")}, {"TERRENO", u("07")}});
    anade("DSCenPob", {{"TURNO", u("012")}, {"HEX", u("0912")}, {"PAIS", u("09")}, {"TERRENO", u("03")}});
    muestra();
    EXPECT_EQ(texto("StaticText1"), u("03 Bosque"));
    EXPECT_EQ(texto("StaticText2"), u("Neutral"));
    tecla(Qt::Key_Up);
    EXPECT_EQ(texto("DBEditCodigo6"), u("0101"));
    EXPECT_EQ(texto("StaticText1"), u(""));
    EXPECT_EQ(texto("StaticText2"), u(""));
}

TEST_F(CenPob, LaRejillaDiceSIYElBandoDelPais) {
    pais("09", "Dunland", "3");
    pais("07", "Mordor", "2");
    anade("DSCenPob", {{"TURNO", u("012")}, {"HEX", u("0101")}, {"PAIS", u("09")}, {"CAPITAL", true}, {"OCULTO", false}});
    anade("DSCenPob", {{"TURNO", u("012")}, {"HEX", u("0202")}, {"PAIS", u("44")}, {"HEREDADO", true}});
    anade("DSCenPob", {{"TURNO", u("012")}, {"HEX", u("0303")}, {"PAIS", u("07")}});
    muestra();
    atajo(Qt::Key_L);
    EXPECT_EQ(celda(0, u("Capital")), u("SI"));
    EXPECT_EQ(celda(0, u("Oculto")), u(""));
    EXPECT_EQ(celda(0, u("Heredado")), u(""));   // no value at all
    EXPECT_EQ(celda(0, u("Bando")), u("Neutral"));
    EXPECT_EQ(celda(0, u("Pais")), u("Dunland"));
    EXPECT_EQ(celda(1, u("Heredado")), u("SI"));
    // A nation missing from Paises: the row's allegiance is not another row's.
    EXPECT_EQ(celda(1, u("Bando")), u(""));
    EXPECT_EQ(celda(2, u("Bando")), u("Oscuro"));
    tecla(Qt::Key_Escape);
}

TEST_F(CenPob, ElegirElHexCopiaSuTerreno) {
    pais("03", "Gondor", "1");
    reglasCentros();
    anade("DSTerreno", {{"CODIGO", u("05")}, {"NOMBRE", u("Llanura")}});
    anade("DSHex", {{"HEX", u("0912")}, {"TERRENO", u("05")}});
    muestra();
    ui.responde({mrSi});
    atajo(Qt::Key_A);
    tecla(Qt::Key_Return);
    teclea(u("912"));
    tecla(Qt::Key_Return);
    // The hex is padded and its terrain copied into the new centre.
    EXPECT_EQ(texto("DBEditCodigo6"), u("0912"));
    EXPECT_EQ(texto("StaticText1"), u("05 Llanura"));
    teclea(u("Edoras"));
    for (const char* c : {"DBEditCodigo7", "DBEditCodigo4", "DBEditCodigo2", "DBEditCodigo3", "DBEditCodigo1"})
        escribeEn(c, c == std::string("DBEditCodigo7") ? u("03") : u("01"));
    introHasta("DBEditValores8");
    tecla(Qt::Key_Return);
    EXPECT_EQ(filas("DSCenPob", {"TURNO", "HEX", "NOMBRE", "TERRENO"}), QStringList{u("012/0912/Edoras/05")});
    tecla(Qt::Key_Escape);
}
