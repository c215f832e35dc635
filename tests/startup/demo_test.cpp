// The demo folder as the README's first command makes it: scripts/prepara_demo.sh over the built
// program folder, then GestorKZ started on it as scripts/demo.sh starts it. The first sight must
// come with nothing asked: any question would leave the program waiting for an answer.

#include "comun/carpetaprueba.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <gtest/gtest.h>

using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

struct Demo {
    CarpetaPrueba carpeta;
    QString ruta() const { return carpeta.fichero(u("demo")); }
    QString ajustes() const { return carpeta.fichero(u("demo/GestorVIRIZ.ini")); }

    // Runs the preparation script; its exit status.
    int prepara() const {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(u("bash"), {u(KZ_FUENTES "/scripts/prepara_demo.sh"), CarpetaPrueba::programaConstruido(), ruta()});
        if (!p.waitForFinished(180000)) return -1;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    QVariant valor(const char* nombre) const { return QSettings(ajustes(), QSettings::IniFormat).value(u(nombre)); }
};

} // namespace

TEST(Demo, PrimeraVistaEnT001SinPreguntarNada) {
    Demo d;
    ASSERT_EQ(d.prepara(), 0);
    EXPECT_EQ(d.valor("Version").toString(), u("2.3"));
    EXPECT_EQ(d.valor("Partida Predeterminada").toString(), u("T001"));
    EXPECT_EQ(d.valor("Turno").toString(), u("011"));

    const QString captura = d.carpeta.fichero(u("primera_vista.png"));
    QProcess g;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u("GESTORKZ_HOME"), d.ruta());
    env.insert(u("GESTORKZ_SETTINGS"), d.ajustes());
    env.insert(u("GESTORKZ_CAPTURA"), captura);
    env.insert(u("QT_QPA_PLATFORM"), u("offscreen"));
    g.setProcessEnvironment(env);
    g.start(QDir(d.ruta()).filePath(u("gestorkz")), {});
    const bool termino = g.waitForFinished(90000);
    if (!termino) g.kill(), g.waitForFinished();
    ASSERT_TRUE(termino) << "GestorKZ se quedó esperando una respuesta en el arranque";
    EXPECT_EQ(g.exitCode(), 0) << g.readAllStandardError().toStdString();
    EXPECT_FALSE(QImage(captura).isNull());
    // The start did not rebuild anything nor choose another game.
    EXPECT_EQ(d.valor("Partida Predeterminada").toString(), u("T001"));
}

TEST(Demo, PrepararOtraVezConservaLasTablasYLosAjustesDelJugador) {
    Demo d;
    ASSERT_EQ(d.prepara(), 0);
    QSettings(d.ajustes(), QSettings::IniFormat).setValue(u("Turno"), u("004"));
    QFile marca(QDir(d.ruta()).filePath(u("T001/Notas.txt")));
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.close();
    QFile::remove(QDir(d.ruta()).filePath(u("lectorkz")));

    ASSERT_EQ(d.prepara(), 0);
    EXPECT_EQ(d.valor("Turno").toString(), u("004"));
    EXPECT_TRUE(QFile::exists(QDir(d.ruta()).filePath(u("T001/Notas.txt"))));
    EXPECT_TRUE(QFile::exists(QDir(d.ruta()).filePath(u("lectorkz"))));   // the programs are refreshed
}
