// The characters screen through its real widgets: a new character as the map's tree starts it,
// the texts beside its codes, and its artefacts' summaries.

#include "pantallajuego.h"

#include "screens/ui/tfpjs.h"

using namespace kz;
using namespace kz::prueba;

namespace {

using Pjs = PantallaJuego<TFPjs>;

const std::initializer_list<const char*> kCampos = {"TURNO", "CODIGO", "NOMBRE", "HEX", "ORIGEN", "VIDA"};

} // namespace

TEST_F(Pjs, AltaDesdeElArbolConTurnoHexYCodigoSinAcentos) {
    pais("05", "Rohan", "1");
    anade("DSPjs", {{"TURNO", u("011")}, {"CODIGO", u("00001")}, {"NOMBRE", u("Ana")}});
    sesion.hexNuevo = u("0912");
    muestra();
    EXPECT_EQ(ficha->windowTitle(), u("Personajes - Ordenado por Turno -"));
    ui.responde({mrSi});
    pulsa("BtnAltas");
    // The current turn is proposed.
    EXPECT_EQ(foco(), u("DBEditValores17"));
    EXPECT_EQ(texto("DBEditValores17"), u("012"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(foco(), u("DBEditValores15"));
    teclea(u("Éomer"));
    tecla(Qt::Key_Return);
    // The key accepted: the tree's hex, origin "1" and alive are filled in, the code is plain.
    EXPECT_EQ(foco(), u("EditFNombre"));
    EXPECT_EQ(texto("DBEditValores15"), u("Eomer"));
    EXPECT_EQ(texto("DBEditValores18"), u("0912"));
    EXPECT_EQ(texto("DBEditValores10"), u("1"));
    EXPECT_EQ(texto("DBEditValores16"), u("0"));
    EXPECT_EQ(texto("StaticText8"), u("Fiable"));
    EXPECT_EQ(texto("StaticText1"), u("Vivo"));
    teclea(u("Eomer de Rohan"));
    escribeEn("DBEditCodigo7", u("05"));
    introHasta("DBEditValores13");
    tecla(Qt::Key_Return);
    EXPECT_EQ(ui.textos(), QStringList{u("¿Datos Correctos?")});
    EXPECT_EQ(filas("DSPjs", kCampos),
              (QStringList{u("011/00001/Ana///"), u("012/Eomer/Eomer de Rohan/0912/1/0")}));
    tecla(Qt::Key_Escape);   // the next alta's key entry is abandoned
    EXPECT_FALSE(ficha->motor().pidiendoClave());
}

TEST_F(Pjs, LaClaveQueDejaElArbolSePropone) {
    sesion.claveNueva = u("010");
    muestra();
    pulsa("BtnAltas");
    EXPECT_EQ(texto("DBEditValores17"), u("010"));
    tecla(Qt::Key_Escape);
}

TEST_F(Pjs, EstadoRehenYMuertoYBandoDelPais) {
    pais("07", "Mordor", "2");
    anade("DSPjs", {{"TURNO", u("012")}, {"CODIGO", u("00001")}, {"VIDA", u("1")}, {"PAIS", u("07")},
                    {"SEXO", u("F")}, {"ORIGEN", u("0")}});
    anade("DSPjs", {{"TURNO", u("012")}, {"CODIGO", u("00002")}, {"VIDA", u("2")}, {"PAIS", u("55")},
                    {"SEXO", u("M")}, {"ORIGEN", u("2")}});
    muestra();
    // The last record: a nation missing from Paises leaves the allegiance empty.
    EXPECT_EQ(texto("StaticText1"), u("Muerto"));
    EXPECT_EQ(texto("StaticText2"), u(""));
    EXPECT_EQ(texto("StaticText9"), u("Masculino"));
    EXPECT_EQ(texto("StaticText8"), u("No Fiable"));
    tecla(Qt::Key_Up);
    EXPECT_EQ(texto("DBEditValores15"), u("00001"));
    EXPECT_EQ(texto("StaticText1"), u("Rehen"));
    EXPECT_EQ(texto("StaticText2"), u("Oscuro"));
    EXPECT_EQ(texto("StaticText9"), u("Femenino"));
    EXPECT_EQ(texto("StaticText8"), u("Del Turno"));
}

TEST_F(Pjs, ElPaisTecleadoCambiaElBando) {
    pais("07", "Mordor", "2");
    pais("03", "Gondor", "1");
    anade("DSPjs", {{"TURNO", u("012")}, {"CODIGO", u("00001")}, {"PAIS", u("03")}});
    muestra();
    EXPECT_EQ(texto("StaticText2"), u("Libre"));
    ui.responde({mrSi});
    pulsa("BtnModificaciones");
    introHasta("DBEditCodigo7");
    tecla(Qt::Key_A, Qt::ControlModifier);
    teclea(u("07"));
    EXPECT_EQ(texto("StaticText2"), u("Oscuro"));
    tecla(Qt::Key_A, Qt::ControlModifier);
    teclea(u("44"));
    EXPECT_EQ(texto("StaticText2"), u(""));
    tecla(Qt::Key_Escape);
    tecla(Qt::Key_Escape);
}

TEST_F(Pjs, ResumenDeLosArtefactos) {
    anade("DSArtef", {{"CODIGO", u("012")}, {"NOMBRE", u("Vara de Saruman")}, {"TIPO", u("5")}, {"BONO", 10},
                      {"ALINEAMIENTO", u("2")}});
    anade("DSArtef", {{"CODIGO", u("020")}, {"NOMBRE", u("Espada")}, {"TIPO", u("1")}, {"BONO", 25},
                      {"ALINEAMIENTO", u("1")}});
    anade("DSPjs", {{"TURNO", u("012")}, {"CODIGO", u("00001")}, {"ART1", u("012")}, {"ART2", u("020")},
                    {"ART3", u("999")}});
    muestra();
    EXPECT_EQ(texto("St1"), u("Mg 10 M"));
    EXPECT_EQ(texto("St2"), u("Md 25 B"));
    EXPECT_EQ(texto("St3"), u(""));
    EXPECT_EQ(texto("St4"), u(""));
    // Shown but not editable.
    EXPECT_FALSE(hijo("ScrollBox1")->isEnabled());
    EXPECT_FALSE(hijo("GroupBox2")->isEnabled());
}

TEST_F(Pjs, LaRejillaDiceRehenMuertoYSiEsFiable) {
    pais("07", "Mordor", "2");
    anade("DSPjs", {{"TURNO", u("012")}, {"CODIGO", u("00001")}, {"VIDA", u("1")}, {"ORIGEN", u("1")}, {"PAIS", u("07")}});
    anade("DSPjs", {{"TURNO", u("012")}, {"CODIGO", u("00002")}, {"VIDA", u("2")}, {"ORIGEN", u("0")}, {"PAIS", u("55")}});
    anade("DSPjs", {{"TURNO", u("012")}, {"CODIGO", u("00003")}, {"VIDA", u("0")}, {"ORIGEN", u("2")}});
    anade("DSPjs", {{"TURNO", u("012")}, {"CODIGO", u("00004")}, {"VIDA", u("7")}});
    muestra();
    atajo(Qt::Key_L);
    EXPECT_EQ(foco(), u("DBGridBq1"));
    const QString estados[] = {u("Rehen"), u("Muerto"), u("Vivo"), u("")};
    const QString informacion[] = {u("Fiable"), u("Fiable"), u("No Fiable"), u("Fiable")};
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(celda(f, u("Estado")), estados[f]) << f;
        EXPECT_EQ(celda(f, u("Informacion")), informacion[f]) << f;
    }
    EXPECT_EQ(celda(0, u("Cod.")), u("1"));
    EXPECT_EQ(celda(0, u("Pais")), u("Mordor"));
    EXPECT_EQ(celda(1, u("Pais")), u(""));
    tecla(Qt::Key_Escape);
}
