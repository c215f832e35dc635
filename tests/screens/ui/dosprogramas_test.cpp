// GestorKZ and LectorKZ on one game at once: the characters screen of this process holds a
// character in a change while the real lectorkz program reads a report that mentions him, and
// a report read while the screen is open is seen at the screen's next move.

#include "sesionjugador.h"

#include "database/diccionario.h"
#include "screens/ui/tfpjs.h"

#include <QProcess>

using namespace kz;
using namespace kz::prueba;

namespace {

struct Lectura {
    int estado = -1;
    QStringList lineas;
};

class DosProgramas : public SesionJugador<TFPjs> {
protected:
    void SetUp() override {
        aplicacionVentanas();
        // The program folder as shipped, with game T123 in the catalogue and its tables made.
        base = std::make_unique<CarpetaPrueba>(true);
        dm.fijaCarpetaPrograma(base->ruta());
        ASSERT_TRUE(dm.Abrir(u("DSPartidas"), false, false));
        TTabla& partidas = *dm.tabla(u("DSPartidas"));
        ASSERT_TRUE(partidas.anade());
        partidas.fija(u("CODIGO"), u("T123"));
        partidas.fija(u("NOMBRE"), u("Partida T123"));
        partidas.fija(u("TIPO"), u("T"));
        ASSERT_TRUE(partidas.graba());
        dm.Cerrar(u("DSPartidas"));
        const QString juego = carpetaPartida(base->ruta(), u("T123"));
        QDir().mkpath(juego);
        dm.fijaCarpetaPartida(juego);
        ASSERT_TRUE(dm.AbrirLista(Diccionario::grupoPartida()));
        abiertas << Diccionario::grupoPartida();
        TMotor::continuar() = true;
        sesion.carpetaPrograma = base->ruta();
        sesion.partida = u("T123");
        sesion.turno = u("011");
    }
    void TearDown() override {
        PantallaJuego::TearDown();
        dm.CerrarTodas();
    }

    // The real lectorkz reading a report of tests/data/lector, without a window.
    Lectura lectorkz(const char* informe) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u("GESTORKZ_HOME"), base->ruta());
        env.insert(u("QT_QPA_PLATFORM"), u("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KZ_LECTORKZ), {u("--leer"), CarpetaPrueba::datosPrueba(u("lector/") + u(informe))});
        Lectura l;
        if (!p.waitForFinished(120000)) return l;
        l.estado = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        l.lineas = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).split(QLatin1Char('\n'));
        return l;
    }
    QStringList volcadoT123(std::initializer_list<const char*> campos) {
        QStringList l;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u("GESTORKZ_HOME"), base->ruta());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KZ_KZDB), {u("volcar"), u("Pjs"), u("T123")});
        p.waitForFinished(60000);
        QList<QStringList> filas;
        QString error;
        leeVolcado(QString::fromUtf8(p.readAllStandardOutput()), filas, error);
        if (filas.isEmpty()) return {u("sin volcado")};
        const QStringList cabecera = filas.takeFirst();
        for (const QStringList& f : filas) {
            QStringList v;
            for (const char* c : campos) v << f.value(cabecera.indexOf(u(c)));
            l << v.join(QLatin1Char('/'));
        }
        return l;
    }

    std::unique_ptr<CarpetaPrueba> base;
};

} // namespace

TEST_F(DosProgramas, ElLectorNoPisaAlPersonajeEnEdicionYGestorGuardaLoTecleado) {
    pais("07", "Señores del Norte", "1");
    anade("DSPjs", {{"TURNO", u("011")}, {"CODIGO", u("Cael")}, {"NOMBRE", u("Cael")}, {"HEX", u("1617")},
                    {"PAIS", u("07")}});
    muestra();
    ui.responde({mrSi});
    atajo(Qt::Key_M);
    EXPECT_EQ(foco(), u("EditFNombre"));
    reescribe(u("Cael el Bravo"));

    // The reader reads the whole report but the row held in edit, which it logs; the report
    // ends as read with errors.
    const Lectura l = lectorkz("t123_07_turno12.txt");
    EXPECT_EQ(l.estado, 1);
    EXPECT_TRUE(l.lineas.contains(u("Error al Leer (AG):  Cael de Norte fue protegido por ella")))
        << l.lineas.join(u("\n")).toStdString();

    // GestorKZ stores what the player typed.
    introHasta("DBEditValores13");
    tecla(Qt::Key_Return);
    EXPECT_EQ(ui.textos(), QStringList{u("¿Datos Correctos?")});
    const QStringList filas = volcadoT123({"TURNO", "CODIGO", "NOMBRE", "HEX", "PAIS"});
    EXPECT_TRUE(filas.contains(u("011/Cael/Cael el Bravo/1617/07"))) << filas.join(u("\n")).toStdString();
    EXPECT_TRUE(filas.contains(u("012/Cael/Cael de Norte/1617/07"))) << filas.join(u("\n")).toStdString();
    EXPECT_EQ(filas.size(), 32);
}

TEST_F(DosProgramas, UnInformeLeidoConLaFichaAbiertaSeVeAlMoverse) {
    anade("DSPjs", {{"TURNO", u("011")}, {"CODIGO", u("Aric")}, {"NOMBRE", u("Aric")}, {"HEX", u("1208")}});
    muestra();
    EXPECT_EQ(texto("EditFNombre"), u("Aric"));
    ASSERT_EQ(lectorkz("t123_07_turno12.txt").estado, 0);
    // Until it moves, the screen shows what it showed.
    EXPECT_EQ(texto("EditFNombre"), u("Aric"));
    tecla(Qt::Key_End);
    EXPECT_EQ(texto("DBEditValores17"), u("012"));
    EXPECT_EQ(texto("DBEditValores15"), u("Zorak"));
    EXPECT_EQ(texto("EditFNombre"), u("Zorak"));
    tecla(Qt::Key_Home);
    EXPECT_EQ(texto("EditFNombre"), u("Aric Vel"));
}
