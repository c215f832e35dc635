// A screen's process killed with SIGKILL while a record is in edit, while an alta is stored and
// while a record is deleted. The other process is a copy of this test program whose headless
// screen (characters, with the rumours table as its child) gets as far as the operation's last
// step, says "LISTO" and waits for "SIGUE"; it is then killed at the end of its first commit
// (between the main and the child record) and at moments drawn with fixed seeds. Every time
// every table opens, passes SQLite's integrity check and holds, as `kzdb volcar` writes it,
// either all it held before the step or all it holds after it.

#include "comun/interrupcion.h"
#include "comun/procesoayudante.h"
#include "fichapjs.h"

#include <QElapsedTimer>
#include <QFile>
#include <iostream>
#include <poll.h>
#include <random>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

const char* const kVariable = "KZ_MOTOR_MUERTO";

// The characters screen with its rumours as the child table; the game holds characters
// 001/00001 and 002/00002, each with its rumour.
class FichaConRumores : public FichaPjs {
protected:
    void SetUp() override {
        FichaPjs::SetUp();
        ASSERT_TRUE(dm.Abrir(QStringLiteral("DSRumores"), false, false));
        motor.DataSourceChild = "DSRumores";
        motor.CodigoChild = "CODIGO";
    }
    void TearDown() override {
        if (TTabla* r = dm.tabla(QStringLiteral("DSRumores"))) r->cancela();
        FichaPjs::TearDown();
    }
    TTabla& rumores() { return *dm.tabla(QStringLiteral("DSRumores")); }
    void anadeRumor(const QString& codigo, const QString& texto) {
        TTabla& t = rumores();
        ASSERT_TRUE(t.anade());
        t.fija(QStringLiteral("CODIGO"), codigo);
        t.fija(QStringLiteral("TEXTO"), texto);
        ASSERT_TRUE(t.graba()) << t.mensajeError().toStdString();
    }
};

// The other process: "camino|carpeta" in its environment.
class AyudanteMuerto : public FichaConRumores {
protected:
    void SetUp() override {
        const QStringList partes = qEnvironmentVariable(kVariable).split(u("|"));
        if (partes.size() != 2) GTEST_SKIP() << "sólo se ejecuta como el otro proceso de MotorMuerto";
        camino = partes[0];
        carpetaOtra = partes[1];
        FichaConRumores::SetUp();
    }
    void TearDown() override {
        if (!camino.isEmpty()) FichaConRumores::TearDown();
    }
    QString carpetaJuego() override { return carpetaOtra; }

    // Up to the last step of the operation, then "LISTO"; the step itself after "SIGUE".
    bool prepara() {
        motor.Activar();
        if (camino == u("cambio")) {
            menu.Pulsar("BtnModificaciones");
            if (pjs().estado() != EstadoTabla::Editar || rumores().estado() != EstadoTabla::Editar) return false;
            vista.escribe("EditFNombre", "Cambiado");
            rumores().fija("TEXTO", "Rumor cambiado");
        } else if (camino == u("alta")) {
            motor.ModoAcceso = maSalir;
            menu.Pulsar("BtnAltas");
            tecleaClave("003", "00003");
            if (motor.pidiendoClave() || rumores().estado() != EstadoTabla::Editar) return false;
            vista.escribe("EditFNombre", "Nuevo");
            rumores().fija("TEXTO", "Rumor nuevo");
        } else if (camino != u("baja")) {
            return false;
        }
        return true;
    }
    void termina() {
        ui.responde({mrSi});
        if (camino == u("baja")) menu.Pulsar("BtnBajas");
        else suelta(tecla::Escape);
    }

    QString camino, carpetaOtra;
};

TEST_F(AyudanteMuerto, HaceLaOperacion) {
    if (!prepara()) {
        std::cout << "FALLO" << std::endl;
        return;
    }
    std::cout << "LISTO" << std::endl;
    std::string linea;
    if (!std::getline(std::cin, linea) || linea != "SIGUE") return;
    termina();
    std::cout << "HECHO" << std::endl;
}

// Where the other process is killed.
enum class Punto { EnEdicion, FinPrimerCommit, AlCabo, Nunca };

struct Ejecucion {
    bool listo = false;
    bool matado = false;
    qint64 duracionUs = 0;   // from "SIGUE" to its kill, or to its "HECHO" when not killed
    EstadoTablas estado;
};

// Every table opened and passed the check, and each is wholly as before or wholly as after.
::testing::AssertionResult cadaTablaAntesODespues(const EstadoTablas& e, const EstadoTablas& antes,
                                                  const EstadoTablas& despues) {
    if (!e.fallos.isEmpty()) return ::testing::AssertionFailure() << e.fallos.join(u("; ")).toStdString();
    QStringList mezcladas;
    for (auto it = e.volcados.cbegin(); it != e.volcados.cend(); ++it)
        if (it.value() != antes.volcados.value(it.key()) && it.value() != despues.volcados.value(it.key()))
            mezcladas << it.key();
    if (e.volcados.keys() != antes.volcados.keys()) mezcladas << u("(otras tablas)");
    if (mezcladas.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "a medias: " << mezcladas.join(u(", ")).toStdString();
}

// True at the first deletion of a journal in the folder watched by `fd`, within `ms`.
bool esperaJournalBorrado(int fd, int ms) {
    QElapsedTimer reloj;
    reloj.start();
    alignas(inotify_event) char buf[8192];
    while (reloj.elapsed() < ms) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5) <= 0) continue;
        const ssize_t n = ::read(fd, buf, sizeof buf);
        for (char* q = buf; n > 0 && q < buf + n;) {
            const auto* ev = reinterpret_cast<const inotify_event*>(q);
            if (ev->len > 0 && QByteArray(ev->name).endsWith("-journal")) return true;
            q += sizeof(inotify_event) + ev->len;
        }
    }
    return false;
}

class MotorMuerto : public FichaConRumores {
protected:
    void SetUp() override {
        FichaConRumores::SetUp();
        anadePj("001", "00001", "Ana");
        anadePj("002", "00002", "Berto");
        anadeRumor("001", "Rumor de Ana");
        anadeRumor("002", "Rumor de Berto");
        dm.CerrarTodas();
        inicial = estadoTablas({carpeta.ruta()});
        ASSERT_TRUE(inicial.fallos.isEmpty()) << inicial.fallos.join(u("; ")).toStdString();
    }

    // One run of the other process on a copy of the game, killed at `punto` (after `esperaUs`
    // from "SIGUE" for AlCabo).
    Ejecucion ejecuta(const QString& camino, Punto punto, qint64 esperaUs = 0) {
        Ejecucion r;
        CarpetaPrueba c;
        EXPECT_TRUE(copiaCarpeta(carpeta.ruta(), c.ruta()));
        {
            ProcesoAyudante otro;
            QByteArray salida;
            r.listo = otro.arranca(u("AyudanteMuerto.HaceLaOperacion"), kVariable, camino + u("|") + c.ruta(), salida);
            EXPECT_TRUE(r.listo) << salida.toStdString();
            if (r.listo) {
                const int vigia = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
                inotify_add_watch(vigia, QFile::encodeName(c.ruta()).constData(), IN_DELETE);
                QElapsedTimer reloj;
                if (punto != Punto::EnEdicion) {
                    otro.escribe("SIGUE");
                    reloj.start();
                }
                switch (punto) {
                case Punto::EnEdicion:
                    otro.mata();
                    r.matado = true;
                    break;
                case Punto::FinPrimerCommit:
                    r.matado = esperaJournalBorrado(vigia, 10000);
                    otro.mata();
                    break;
                case Punto::AlCabo:
                    while (reloj.nsecsElapsed() / 1000 < esperaUs) ::usleep(50);
                    r.matado = !otro.terminaBien(0);
                    otro.mata();
                    break;
                case Punto::Nunca:
                    EXPECT_TRUE(otro.esperaMarca("HECHO", 20000));
                    r.duracionUs = reloj.nsecsElapsed() / 1000;
                    EXPECT_TRUE(otro.terminaBien(20000));
                    break;
                }
                if (punto != Punto::Nunca && reloj.isValid()) r.duracionUs = reloj.nsecsElapsed() / 1000;
                ::close(vigia);
            }
        }
        r.estado = estadoTablas({c.ruta()});
        return r;
    }

    // The states before and after the step, and the span of the step over which kills are drawn
    // (the shortest of three whole runs, up to the step's "HECHO").
    void estadosDe(const QString& camino, EstadoTablas& antes, EstadoTablas& despues, qint64& duracionUs) {
        antes = ejecuta(camino, Punto::EnEdicion).estado;
        duracionUs = -1;
        for (int i = 0; i < 3; ++i) {
            const Ejecucion e = ejecuta(camino, Punto::Nunca);
            if (duracionUs < 0 || e.duracionUs < duracionUs) duracionUs = e.duracionUs;
            despues = e.estado;
        }
    }

    EstadoTablas inicial;
};

} // namespace

TEST_F(MotorMuerto, MuertoConLaFichaEnEdicionNoCambiaNada) {
    for (const char* camino : {"cambio", "alta", "baja"}) {
        SCOPED_TRACE(camino);
        const Ejecucion e = ejecuta(u(camino), Punto::EnEdicion);
        ASSERT_TRUE(e.listo);
        ASSERT_TRUE(e.estado.fallos.isEmpty()) << e.estado.fallos.join(u("; ")).toStdString();
        // An alta's key is stored when it is accepted: only that record and its child record
        // are there; the fields typed after it are not.
        if (QByteArray(camino) == "alta") {
            EXPECT_EQ(diferencias(e.estado, inicial), (QStringList{u("Pjs.DB"), u("Rumores.DB")}));
            const QString volcado = e.estado.volcados.value(u("Pjs.DB")).join(u("\n"));
            EXPECT_TRUE(volcado.contains(u("00003")));
            EXPECT_FALSE(volcado.contains(u("Nuevo")));
            EXPECT_FALSE(e.estado.volcados.value(u("Rumores.DB")).join(u("\n")).contains(u("Rumor nuevo")));
        } else {
            EXPECT_TRUE(diferencias(e.estado, inicial).isEmpty()) << diferencias(e.estado, inicial).join(u(", ")).toStdString();
        }
    }
}

TEST_F(MotorMuerto, MuertoAlGrabarOBorrarDejaCadaTablaEntera) {
    struct Caso { const char* camino; unsigned semilla; const char* enDespues; };
    const Caso casos[] = {
        {"cambio", 20240901u, "Cambiado"},
        {"alta", 20240902u, "Nuevo"},
        {"baja", 20240903u, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.camino);
        EstadoTablas antes, despues;
        qint64 duracionUs = 0;
        estadosDe(u(c.camino), antes, despues, duracionUs);
        ASSERT_TRUE(antes.fallos.isEmpty() && despues.fallos.isEmpty());
        // The step writes both the main and the child table, so a half-done step would show.
        ASSERT_EQ(diferencias(antes, despues), (QStringList{u("Pjs.DB"), u("Rumores.DB")}));
        const QString pjsDespues = despues.volcados.value(u("Pjs.DB")).join(u("\n"));
        if (c.enDespues) EXPECT_TRUE(pjsDespues.contains(u(c.enDespues)));
        else EXPECT_FALSE(pjsDespues.contains(u("00002")));

        const Ejecucion primerCommit = ejecuta(u(c.camino), Punto::FinPrimerCommit);
        EXPECT_TRUE(primerCommit.matado);
        EXPECT_TRUE(cadaTablaAntesODespues(primerCommit.estado, antes, despues)) << "al final del primer commit";

        std::mt19937 azar(c.semilla);
        std::uniform_int_distribution<qint64> momento(0, duracionUs);
        int matados = 0;
        for (int i = 0; i < 8; ++i) {
            const qint64 esperaUs = momento(azar);
            const Ejecucion e = ejecuta(u(c.camino), Punto::AlCabo, esperaUs);
            matados += e.matado ? 1 : 0;
            EXPECT_TRUE(cadaTablaAntesODespues(e.estado, antes, despues)) << "muerto a los " << esperaUs << " us";
        }
        // Most kills have to land while the step still runs for the test to show anything.
        EXPECT_GE(matados, 4);
    }
}
