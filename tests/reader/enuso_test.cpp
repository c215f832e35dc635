// A game whose tables another program is writing: the reading asks the retry question (or, with
// nobody to answer, says so at once) within a second, naming the table and the cause, and
// writes nothing until it can write everything.

#include "comun/escritorajeno.h"
#include "comun/impresion.h"
#include "partidalectura.h"
#include "reader/textoinforme.h"

#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

const QString kPregunta = u("La tabla Pjs.DB está en uso: otro programa (GestorKZ o LectorKZ) la está modificando.\r"
                            "Vuelva a intentar la operacion o cancelela");
const QString kLog = u("ERROR - La tabla Pjs.DB está en uso: otro programa (GestorKZ o LectorKZ) la está modificando. "
                       "No se ha leído nada del turno; vuelva a leerlo cuando termine.");

} // namespace

TEST(TablaEnUso, LaLecturaPreguntaEnMenosDeUnSegundoYCancelarNoEscribeNada) {
    PartidaLectura p;
    ASSERT_TRUE(p.preparada());
    const QStringList paises = p.volcado(u("DSPais"), u("T123"));
    EscritorAjeno otro;
    ASSERT_TRUE(otro.toma(p.base() + u("/T123/Pjs.DB"))) << otro.error().toStdString();
    p.ui.responde({mrCancelar});
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_FALSE(p.leeFichero(u("t123_07_turno12.txt")));
    EXPECT_LT(reloj.elapsed(), 1000);
    ASSERT_EQ(p.ui.preguntas.size(), 1);
    EXPECT_EQ(p.ui.preguntas[0].texto, kPregunta);
    EXPECT_EQ(p.ui.preguntas[0].botones, boton(mbReintentar) | boton(mbCancelar));
    EXPECT_TRUE(p.log().contains(kLog)) << p.log().join(u("\n")).toStdString();
    otro.suelta();
    // The nation row is the first thing a reading writes: it is not there.
    EXPECT_EQ(p.volcado(u("DSPais"), u("T123")), paises);
}

TEST(TablaEnUso, ReintentarCuandoElOtroTerminaLeeElInforme) {
    PartidaLectura p;
    ASSERT_TRUE(p.preparada());
    EscritorAjeno otro;
    ASSERT_TRUE(otro.toma(p.base() + u("/T123/Pjs.DB"))) << otro.error().toStdString();
    p.ui.responde({mrReintentar});
    p.ui.alPreguntar = [&](const Pregunta&) { otro.suelta(); };
    EXPECT_TRUE(p.leeFichero(u("t123_07_turno12.txt"))) << p.log().join(u("\n")).toStdString();
    EXPECT_EQ(p.ui.textos(), QStringList{kPregunta});
    EXPECT_EQ(p.volcado(u("DSPjs"), u("T123")), PartidaLectura::esperado(u("t123_07_turno12.Pjs.csv")));
}

TEST(TablaEnUso, LectorkzSinVentanaLoDiceEnseguidaYTerminaConError) {
    PartidaLectura p;
    ASSERT_TRUE(p.preparada());
    EscritorAjeno otro;
    ASSERT_TRUE(otro.toma(p.base() + u("/T123/Pjs.DB"))) << otro.error().toStdString();
    QProcess lector;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u("GESTORKZ_HOME"), p.base());
    env.insert(u("QT_QPA_PLATFORM"), u("offscreen"));
    lector.setProcessEnvironment(env);
    QElapsedTimer reloj;
    reloj.start();
    lector.start(u(KZ_LECTORKZ), {u("--leer"), CarpetaPrueba::datosPrueba(u("lector/t123_07_turno12.txt"))});
    ASSERT_TRUE(lector.waitForFinished(30000));
    // Well before the engine's own wait for a lock (five seconds) would have ended.
    EXPECT_LT(reloj.elapsed(), 2500);
    EXPECT_NE(lector.exitCode(), 0);
    const QStringList salida = LineasDeTexto(lector.readAllStandardOutput());
    EXPECT_TRUE(salida.contains(kLog)) << salida.join(u("\n")).toStdString();
}
