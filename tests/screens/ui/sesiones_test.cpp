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
