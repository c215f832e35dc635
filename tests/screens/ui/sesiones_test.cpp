// A player's sitting at each game screen through the keyboard alone: an alta, a change, a
// deletion and closing the screen; then kzdb volcar shows exactly the rows the sitting leaves.

#include "sesionjugador.h"

#include "screens/ui/tfcenpob.h"
#include "screens/ui/tfejercitos.h"
#include "screens/ui/tfpjs.h"

using namespace kz;
using namespace kz::prueba;

namespace {

using SesionPjs = SesionJugador<TFPjs>;
using SesionCenPob = SesionJugador<TFCenPob>;
using SesionEjercitos = SesionJugador<TFEjercitos>;

} // namespace

TEST_F(SesionPjs, AltaCambioBajaYCierreConElTeclado) {
    pais("03", "Gondor", "1");
    for (const auto& [codigo, nombre] : {std::pair{"00001", "Aragorn"}, {"00002", "Boromir"}, {"00003", "Faramir"}})
        anade("DSPjs", {{"TURNO", u("012")}, {"CODIGO", u(codigo)}, {"NOMBRE", u(nombre)}, {"PAIS", u("03")}});
    muestra();
    ui.responde({mrSi, mrSi, mrSi});

    // Alta: the current turn is proposed; a new character of Gondor in 2014.
    atajo(Qt::Key_A);
    EXPECT_EQ(foco(), u("DBEditValores17"));
    tecla(Qt::Key_Return);
    teclea(u("00004"));
    tecla(Qt::Key_Return);
    teclea(u("Frodo"));
    tecla(Qt::Key_Return);
    teclea(u("2014"));
    tecla(Qt::Key_Return);
    teclea(u("03"));
    EXPECT_EQ(texto("StaticText2"), u("Libre"));
    introHasta("DBEditValores13");
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Escape);   // the next alta is not wanted
    EXPECT_EQ(ficha->motor().modo(), TMotor::Modo::Reposo);

    // A change: Boromir is a hostage now.
    tecla(Qt::Key_Home);
    tecla(Qt::Key_Down);
    EXPECT_EQ(texto("EditFNombre"), u("Boromir"));
    atajo(Qt::Key_M);
    EXPECT_EQ(foco(), u("EditFNombre"));
    introHasta("DBEditValores16");
    reescribe(u("1"));
    EXPECT_EQ(texto("StaticText1"), u("Rehen"));
    introHasta("DBEditValores13");
    tecla(Qt::Key_Return);

    // A deletion: Faramir.
    tecla(Qt::Key_Down);
    EXPECT_EQ(texto("EditFNombre"), u("Faramir"));
    atajo(Qt::Key_B);

    // Closing.
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(ficha->isVisible());
    EXPECT_EQ(ui.textos(), (QStringList{u("¿Datos Correctos?"), u("¿Datos Correctos?"), u("¿Quiere Eliminar esta Ficha?")}));
    EXPECT_EQ(volcado("Pjs", {"TURNO", "CODIGO", "NOMBRE", "HEX", "PAIS", "ORIGEN", "VIDA"}),
              (QStringList{u("012/00001/Aragorn//03//"), u("012/00002/Boromir//03//1"),
                           u("012/00004/Frodo/2014/03/1/0")}));
}

TEST_F(SesionCenPob, AltaCambioBajaYCierreConElTeclado) {
    pais("03", "Gondor", "1");
    pais("07", "Mordor", "2");
    reglasCentros();
    for (const auto& [hex, nombre] : {std::pair{"2014", "Minas Tirith"}, {"2116", "Osgiliath"}, {"2820", "Barad-dur"}})
        anade("DSCenPob", {{"TURNO", u("012")}, {"HEX", u(hex)}, {"NOMBRE", u(nombre)}, {"PAIS", u("03")},
                           {"TIPOCP", u("01")}, {"FORTIFICA", u("01")}, {"MUELLES", u("01")}, {"CLIMA", u("01")},
                           {"CAPITAL", false}, {"OCULTO", false}, {"ASEDIADO", false}, {"HEREDADO", false}});
    muestra();
    ui.responde({mrSi, mrSi, mrSi});

    // Alta: the current turn is proposed; Cirith Ungol in 2721, of Mordor.
    atajo(Qt::Key_A);
    tecla(Qt::Key_Return);
    teclea(u("2721"));
    tecla(Qt::Key_Return);
    teclea(u("Cirith Ungol"));
    tecla(Qt::Key_Return);
    teclea(u("07"));
    EXPECT_EQ(texto("StaticText2"), u("Oscuro"));
    for (const char* c : {"DBEditCodigo4", "DBEditCodigo2", "DBEditCodigo3", "DBEditCodigo1"}) escribeEn(c, u("01"));
    escribeEn("DBEditValores18", u("60"));
    introHasta("DBEditValores8");
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(ficha->motor().modo(), TMotor::Modo::Reposo);

    // A change: Osgiliath's loyalty.
    tecla(Qt::Key_Home);
    tecla(Qt::Key_Down);
    EXPECT_EQ(texto("EditFNombre"), u("Osgiliath"));
    atajo(Qt::Key_M);
    introHasta("DBEditValores18");
    reescribe(u("35"));
    introHasta("DBEditValores8");
    tecla(Qt::Key_Return);

    // A deletion: Barad-dur (after Cirith Ungol's 2721 in the order of turn and hex).
    tecla(Qt::Key_End);
    EXPECT_EQ(texto("EditFNombre"), u("Barad-dur"));
    atajo(Qt::Key_B);

    tecla(Qt::Key_Escape);
    EXPECT_FALSE(ficha->isVisible());
    EXPECT_EQ(ui.textos(), (QStringList{u("¿Datos Correctos?"), u("¿Datos Correctos?"), u("¿Quiere Eliminar esta Ficha?")}));
    EXPECT_EQ(volcado("CenPob", {"TURNO", "HEX", "NOMBRE", "PAIS", "LEALTAD", "CAPITAL", "OCULTO", "ASEDIADO", "HEREDADO"}),
              (QStringList{u("012/2014/Minas Tirith/03//False/False/False/False"),
                           u("012/2116/Osgiliath/03/35/False/False/False/False"),
                           u("012/2721/Cirith Ungol/07/60/False/False/False/False")}));
}

TEST_F(SesionEjercitos, AltaCambioBajaYCierreConElTeclado) {
    pais("07", "Mordor", "2");
    const struct { const char* hex; const char* cod; const char* nombre; } ejs[] = {
        {"2014", "00101", "Aragorn"}, {"2820", "00201", "Gothmog"}, {"2921", "00202", "Boca"}};
    for (const auto& e : ejs)
        anade("DSEjer", {{"TURNO", u("012")}, {"HEX", u(e.hex)}, {"CODIGO", u(e.cod)}, {"BANDO", u("2")},
                         {"NOMBRE", u(e.nombre)}, {"PAIS", u("07")}});
    muestra();
    ui.responde({mrSi, mrSi, mrSi});

    // Alta: a dark army of Mordor in 2721 with 1500 heavy infantry.
    atajo(Qt::Key_A);
    tecla(Qt::Key_Return);
    teclea(u("2721"));
    tecla(Qt::Key_Return);
    teclea(u("00203"));
    tecla(Qt::Key_Return);
    teclea(u("2"));
    tecla(Qt::Key_Return);
    teclea(u("Shagrat"));
    introHasta("DBEditCodigo7");
    teclea(u("07"));
    introHasta("DBEditValores28");
    teclea(u("1500"));
    introHasta("DBEditValores8");
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(ficha->motor().modo(), TMotor::Modo::Reposo);

    // A change: Gothmog's morale (after the new army in 2721).
    tecla(Qt::Key_Home);
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Down);
    EXPECT_EQ(texto("EditFNombre"), u("Gothmog"));
    atajo(Qt::Key_M);
    introHasta("DBEditValores14");
    reescribe(u("80"));
    introHasta("DBEditValores8");
    tecla(Qt::Key_Return);

    // A deletion: the Mouth's army, the last one.
    tecla(Qt::Key_End);
    EXPECT_EQ(texto("EditFNombre"), u("Boca"));
    atajo(Qt::Key_B);

    tecla(Qt::Key_Escape);
    EXPECT_FALSE(ficha->isVisible());
    EXPECT_EQ(ui.textos(), (QStringList{u("¿Datos Correctos?"), u("¿Datos Correctos?"), u("¿Quiere Eliminar esta Ficha?")}));
    EXPECT_EQ(volcado("Ejer", {"TURNO", "HEX", "CODIGO", "BANDO", "NOMBRE", "PAIS", "MORAL", "IP"}),
              (QStringList{u("012/2014/00101/2/Aragorn/07//"), u("012/2721/00203/2/Shagrat/07//1500"),
                           u("012/2820/00201/2/Gothmog/07/80/")}));
}
