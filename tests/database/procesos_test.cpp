// Two processes on one game: the test program starts a copy of itself that holds a table
// exclusively and a record in edit, and checks what this process is told.

#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "comun/procesoayudante.h"
#include "database/tdm.h"

#include <QThread>
#include <gtest/gtest.h>
#include <iostream>

using namespace kz;
using namespace kz::prueba;

namespace {

// Environment variable that turns this test binary into the helper process. Its value is the game
// folder, and the Ayudante test skips when it is empty.
const char* const kModo = "KZ_AYUDANTE_CARPETA";

// The other process: CenPob held exclusively, the first row of Paises in edit, until killed or
// until its standard input closes.
void ejecutaAyudante(const QString& carpeta) {
    InteraccionTerminal ui;
    TDM dm(ui);
    dm.fijaCarpetaPartida(carpeta);
    // The true second argument on the CenPob open is the only difference from the parent's opens.
    // It is the exclusive hold that the parent meets later.
    if (!dm.Abrir(QStringLiteral("DSCenPob"), true, false) || !dm.Abrir(QStringLiteral("DSPais"), false, false)) {
        // The helper reports only through printed lines: FALLO if either open or the edit fails.
        std::cout << "FALLO" << std::endl;
        return;
    }
    if (!dm.tabla(QStringLiteral("TPais"))->edita()) {
        std::cout << "FALLO" << std::endl;
        return;
    }
    // LISTO is printed only after both the exclusive open and the row edit have succeeded.
    std::cout << "LISTO" << std::endl;
    std::string linea;
    // Blocking on standard input keeps the process alive, and so keeps both locks held, until the
    // input closes or the process is killed.
    std::getline(std::cin, linea);
}

class DosProcesos : public ::testing::Test {
protected:
    // Seeds one Paises row with code 07 so the helper has a first row to put in edit. It then
    // closes every table before starting the helper, so this process holds nothing that would
    // refuse the helper's exclusive open.
    void SetUp() override {
        dm.fijaCarpetaPartida(carpeta.ruta());
        ASSERT_TRUE(dm.Abrir(QStringLiteral("DSCenPob"), false, false));
        ASSERT_TRUE(dm.Abrir(QStringLiteral("DSPais"), false, false));
        TTabla& pais = *dm.tabla(QStringLiteral("TPais"));
        pais.anade();
        pais.fija(QStringLiteral("CODIGO"), QStringLiteral("07"));
        ASSERT_TRUE(pais.graba());
        dm.CerrarTodas();
        QByteArray salida;
        // On failure the helper's captured output is streamed into the assertion message.
        ASSERT_TRUE(otro.arranca(QStringLiteral("Ayudante.MantieneLasTablas"), kModo, carpeta.ruta(), salida))
            << salida.toStdString();
    }
    void mata() { otro.mata(); }
    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    TDM dm{ui};
    ProcesoAyudante otro;
};

} // namespace

// The helper's body runs as an ordinary test, started by DosProcesos with kModo set. In a plain
// run of the suite it skips.
TEST(Ayudante, MantieneLasTablas) {
    const QString carpeta = qEnvironmentVariable(kModo);
    if (carpeta.isEmpty()) GTEST_SKIP() << "sólo se ejecuta como el otro proceso de DosProcesos";
    ejecutaAyudante(carpeta);
}

TEST_F(DosProcesos, TablaExclusivaDelOtroSeAbreTrasReintentar) {
    ui.responde({mrReintentar});
    // The callback runs while the question is being asked, before the scripted answer is returned.
    // So the retry that follows finds the table already released.
    ui.alPreguntar = [&](const Pregunta&) { otro.suelta(); };   // the other process lets go
    EXPECT_TRUE(dm.Abrir(QStringLiteral("DSCenPob"), false, false));
    EXPECT_EQ(ui.textos(),
              QStringList{QStringLiteral("Error en la apertura de la Tabla Centros de Poblacion y Fortifiaciones.\r"
                                         "Algun otro usuario esta usando el fichero en Modo Exclusivo.Vuelva a "
                                         "intentar la operacion o cancelela")});
}

TEST_F(DosProcesos, FichaEnEdicionEnElOtroNoSePuedeEditar) {
    ASSERT_TRUE(dm.Abrir(QStringLiteral("DSPais"), false, false));
    TTabla& pais = *dm.tabla(QStringLiteral("TPais"));
    ui.responde({mrCancelar});
    // Answering Cancel to the locked-record question makes BloqueaFicha give up and leaves the
    // table navigating rather than editing.
    EXPECT_FALSE(dm.BloqueaFicha(pais));
    EXPECT_EQ(ui.textos(), QStringList{QStringLiteral("Ficha bloqueada. Vuelva a intentar la operacion o cancelela")});
    EXPECT_EQ(pais.estado(), EstadoTabla::Navegar);
}

TEST_F(DosProcesos, MatarAlOtroLiberaAmbosBloqueosALaVez) {
    ASSERT_TRUE(dm.Abrir(QStringLiteral("DSPais"), false, false));
    TTabla& pais = *dm.tabla(QStringLiteral("TPais"));
    // Checked before the kill, so the later successes show that the kill alone released the row.
    EXPECT_FALSE(pais.compruebaEdicion());
    mata();
    EXPECT_TRUE(dm.BloqueaFicha(pais));
    EXPECT_TRUE(dm.Abrir(QStringLiteral("DSCenPob"), true, false));
    // No question was asked at all: both locks were gone by the time mata returned, so no retry
    // was needed.
    EXPECT_TRUE(ui.preguntas.isEmpty());
}
