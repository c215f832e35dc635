// The real lectorkz killed while it reads a report: right after it commits, and at moments
// drawn at random (fixed seeds). Every time every table opens and passes SQLite's integrity
// check, and the game is wholly as it was before the reading or wholly as a whole reading
// leaves it.

#include "comun/interrupcion.h"
#include "partidalectura.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <random>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

const QString kPartida = u("T123");
QString informe() { return CarpetaPrueba::datosPrueba(u("lector/t123_11_turno13.txt")); }

// The game before (one report of another nation read) and after the reading of the report
// of nation 11, built once for the whole suite.
struct Estados {
    QTemporaryDir antes;
    EstadoTablas estadoAntes, estadoDespues;
    qint64 duracionUs = 0;
    QString error;
};

Estados* estados = nullptr;

QStringList carpetas(const QString& base) { return {base, base + u("/") + kPartida}; }

class LecturaInterrumpida : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        estados = new Estados;
        PartidaLectura p;
        if (!p.preparada() || !p.leeFichero(u("t123_07_turno12.txt"))) {
            estados->error = u("no se pudo preparar la partida: ") + p.error() + p.log().join(u("\n"));
            return;
        }
        p.dm.CerrarTodas();
        copiaCarpeta(p.base(), estados->antes.path());
        estados->estadoAntes = estadoTablas(carpetas(estados->antes.path()));
        // Whole runs, the last one for the state it leaves; the shortest gives the span over
        // which the random kills are drawn.
        for (int i = 0; i < 3; ++i) {
            CarpetaPrueba entera;
            copiaCarpeta(estados->antes.path(), entera.ruta());
            const Muerte m = ejecutaYMata(u(KZ_LECTORKZ), {u("--leer"), informe()}, entera.ruta(), 600'000'000);
            if (m.matado || m.estado != 0) estados->error = u("la lectura entera no terminó bien");
            if (i == 0 || m.duracionUs < estados->duracionUs) estados->duracionUs = m.duracionUs;
            if (i == 2) estados->estadoDespues = estadoTablas(carpetas(entera.ruta()));
        }
    }
    static void TearDownTestSuite() {
        delete estados;
        estados = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(estados->error.isEmpty()) << estados->error.toStdString();
        ASSERT_TRUE(estados->estadoAntes.fallos.isEmpty());
        // The report changes five tables (it has no armies), so a half-written game shows.
        const QStringList cambiadas = diferencias(estados->estadoAntes, estados->estadoDespues);
        ASSERT_EQ(cambiadas, (QStringList{u("T123/CenPob.DB"), u("T123/Paises.DB"), u("T123/Pjs.DB"), u("T123/Rumores.DB"),
                                          u("T123/UbiArtef.DB")}));
    }

    // One run killed after esperaUs (or at the end of its first commit when negative); true
    // when it was killed before it ended.
    bool ejecutaUna(qint64 esperaUs, int vuelta) {
        CarpetaPrueba c;
        EXPECT_TRUE(copiaCarpeta(estados->antes.path(), c.ruta()));
        const Muerte m = ejecutaYMata(u(KZ_LECTORKZ), {u("--leer"), informe()}, c.ruta(), esperaUs, carpetas(c.ruta()));
        EXPECT_TRUE(enteraAntesODespues(estadoTablas(carpetas(c.ruta())), estados->estadoAntes, estados->estadoDespues))
            << "vuelta " << vuelta << " (muerto a los " << m.duracionUs << " us)";
        return m.matado;
    }
};

} // namespace

TEST_F(LecturaInterrumpida, MuertaNadaMasConfirmarLaPrimeraTablaDejaLaPartidaEntera) {
    int muertas = 0;
    for (int i = 0; i < 40; ++i) muertas += ejecutaUna(-1, i) ? 1 : 0;
    // The kill has to land while the reader still runs for the test to show anything.
    EXPECT_GE(muertas, 30);
}

TEST_F(LecturaInterrumpida, MuertaEnMomentosAlAzarDejaLaPartidaEntera) {
    std::mt19937 azar(20240613);
    // Moments within three quarters of the shortest whole run, and a lower count of kills that
    // landed: a run on a machine whose load drops meanwhile may end sooner than those measured.
    std::uniform_int_distribution<qint64> momento(0, estados->duracionUs * 3 / 4);
    int muertas = 0;
    for (int i = 0; i < 40; ++i) muertas += ejecutaUna(momento(azar), i) ? 1 : 0;
    EXPECT_GE(muertas, 25);
}
