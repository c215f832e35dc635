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
