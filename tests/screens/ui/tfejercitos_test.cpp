// The armies screen through its real widgets: a new army as the map's tree starts it, its
// allegiance, and the allegiance text beside it.

#include "pantallajuego.h"

#include "framework/ui/editorvalor.h"
#include "screens/ui/tfejercitos.h"

using namespace kz;
using namespace kz::prueba;

namespace {

using Ejercitos = PantallaJuego<TFEjercitos>;

const std::initializer_list<const char*> kCampos = {"TURNO", "HEX", "CODIGO", "BANDO", "NOMBRE"};

} // namespace

TEST_F(Ejercitos, AltaDesdeElArbolConBandoSoloUnoDosOTres) {
    pais("07", "Mordor", "2");
    sesion.claveNueva = u("010|0912");
    sesion.hexNuevo = u("0912");
    muestra();
    EXPECT_EQ(ficha->windowTitle(), u("Ejercitos - Ordenado por Turno -"));
    ui.responde({mrSi, mrSi});
    pulsa("BtnAltas");
    EXPECT_EQ(texto("DBEditValores17"), u("010"));
    EXPECT_EQ(texto("DBEditValores18"), u("0912"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    EXPECT_EQ(foco(), u("DBEditValores15"));
    teclea(u("00123"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(foco(), u("DBEditValores10"));
    teclea(u("4"));
    EXPECT_EQ(texto("DBEditValores10"), u(""));
    teclea(u("2"));
    EXPECT_EQ(texto("DBEditValores10"), u("2"));
    EXPECT_EQ(texto("StaticText8"), u("Oscuro"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(foco(), u("EditFNombre"));
    teclea(u("Gothmog"));
    escribeEn("DBEditCodigo7", u("07"));
    introHasta("DBEditValores8");
    tecla(Qt::Key_Return);
    // The same commander, hex and turn with the other allegiance is another army.
    EXPECT_EQ(texto("DBEditValores17"), u("010"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    teclea(u("00123"));
    tecla(Qt::Key_Return);
    teclea(u("1"));
    tecla(Qt::Key_Return);
    teclea(u("Gothmog"));
    escribeEn("DBEditCodigo7", u("07"));
    introHasta("DBEditValores8");
    tecla(Qt::Key_Return);
    EXPECT_EQ(ui.textos(), (QStringList{u("¿Datos Correctos?"), u("¿Datos Correctos?")}));
    EXPECT_EQ(filas("DSEjer", kCampos),
              (QStringList{u("010/0912/00123/1/Gothmog"), u("010/0912/00123/2/Gothmog")}));
    tecla(Qt::Key_Escape);
}

TEST_F(Ejercitos, ElMismoEjercitoDosVecesYaExiste) {
    anade("DSEjer", {{"TURNO", u("010")}, {"HEX", u("0912")}, {"CODIGO", u("00123")}, {"BANDO", u("2")}});
    sesion.claveNueva = u("010|0912");
    muestra();
    pulsa("BtnAltas");
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    teclea(u("00123"));
    tecla(Qt::Key_Return);
    teclea(u("2"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(ui.textos(), QStringList{u("El Registro ya Existe")});
    EXPECT_EQ(filas("DSEjer", kCampos), QStringList{u("010/0912/00123/2/")});
    tecla(Qt::Key_Escape);
}

TEST_F(Ejercitos, AlAbrirseElBandoDelPaisDespuesElDelEjercito) {
    pais("03", "Gondor", "1");
    anade("DSEjer", {{"TURNO", u("012")}, {"HEX", u("0101")}, {"CODIGO", u("00001")}, {"BANDO", u("3")},
                     {"PAIS", u("03")}});
    anade("DSEjer", {{"TURNO", u("012")}, {"HEX", u("0912")}, {"CODIGO", u("00002")}, {"BANDO", u("2")},
                     {"PAIS", u("03")}});
    muestra();
    EXPECT_EQ(texto("DBEditValores10"), u("2"));
    EXPECT_EQ(texto("StaticText8"), u("Libre"));
    tecla(Qt::Key_Up);
    EXPECT_EQ(texto("StaticText8"), u("Neutral"));
    EXPECT_FALSE(hijo("GroupBox3")->isEnabled());
}

TEST_F(Ejercitos, LaRejillaDiceElBandoDelEjercitoYDejaLaMoralCeroEnBlanco) {
    pais("03", "Gondor", "1");
    anade("DSEjer", {{"TURNO", u("012")}, {"HEX", u("0101")}, {"CODIGO", u("00001")}, {"BANDO", u("2")},
                     {"PAIS", u("03")}, {"MORAL", 0}, {"IP", 1500}, {"CP", 40}});
    anade("DSEjer", {{"TURNO", u("012")}, {"HEX", u("0101")}, {"CODIGO", u("00001")}, {"BANDO", u("3")},
                     {"PAIS", u("03")}, {"MORAL", 75}});
    muestra();
    atajo(Qt::Key_L);
    EXPECT_EQ(celda(0, u("Bando")), u("Oscuro"));
    EXPECT_EQ(celda(1, u("Bando")), u("Neutral"));
    EXPECT_EQ(celda(0, u("Pais")), u("Gondor"));
    EXPECT_EQ(celda(0, u("Moral")), u(""));
    EXPECT_EQ(celda(1, u("Moral")), u("75"));
    EXPECT_EQ(celda(0, u("IP")), u("1.500"));
    EXPECT_EQ(celda(0, u("CP")), u("40"));
    tecla(Qt::Key_Escape);
}

// The card reads its numbers as the grid does, and a change types them as plain digits.
TEST_F(Ejercitos, LaFichaMuestraLasCantidadesConMilesYElCeroEnBlanco) {
    pais("03", "Gondor", "1");
    anade("DSEjer", {{"TURNO", u("012")}, {"HEX", u("0101")}, {"CODIGO", u("00001")}, {"BANDO", u("1")},
                     {"NOMBRE", u("Aragorn")}, {"PAIS", u("03")}, {"MORAL", 0}, {"IP", 1500}, {"CP", 40},
                     {"COMIDA", 12345}});
    muestra();
    auto mostrado = [&](const char* control) { return hijo<EditorValor>(control)->textoMostrado(); };
    struct Caso { const char* control; const char* campo; const char* texto; };
    for (const Caso c : {Caso{"DBEditValores14", "MORAL", ""}, Caso{"DBEditValores28", "IP", "1.500"},
                         Caso{"DBEditValores4", "COMIDA", "12.345"}}) {
        EXPECT_EQ(hijo(c.control)->property("campo").toString(), u(c.campo));
        EXPECT_EQ(mostrado(c.control), u(c.texto)) << c.campo;
    }
    // A change: the number in the focused box is the stored digits.
    ui.responde({mrSi});
    atajo(Qt::Key_M);
    introHasta("DBEditValores28");
    EXPECT_EQ(edit("DBEditValores28")->text(), u("1500"));
    EXPECT_EQ(mostrado("DBEditValores28"), u("1500"));
    tecla(Qt::Key_A, Qt::ControlModifier);
    teclea(u("25000"));
    introHasta("DBEditValores8");
    tecla(Qt::Key_Return);
    EXPECT_EQ(mostrado("DBEditValores28"), u("25.000"));
    EXPECT_EQ(filas("DSEjer", {"IP", "MORAL"}), QStringList{u("25000/0")});
}
