// A document's process killed with SIGKILL while its lines are being numbered again: after a
// line deletion (the lines below it move up) and after an inserted line is stored (the lines
// from the insert point move down). The other process is a copy of this test program whose
// headless order sheet gets as far as the step's last key, says "LISTO" and waits for "SIGUE";
// it is then killed at the end of its commit and at moments drawn with fixed seeds over the
// step. Every time both tables pass SQLite's integrity check and hold either all they held
// before or all they hold after, and the document's lines are numbered 1, 2, 3 ... without gaps.

#include "comun/interrupcion.h"
#include "comun/procesoayudante.h"
#include "documentopedidos.h"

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

const char* const kVariable = "KZ_LINEAS_MUERTAS";
constexpr int kLineas = 60;

// The other process: "camino|carpeta" in its environment.
class AyudanteLineas : public DocumentoPedidos {
protected:
    void SetUp() override {
        const QStringList partes = qEnvironmentVariable(kVariable).split(u("|"));
        if (partes.size() != 2) GTEST_SKIP() << "sólo se ejecuta como el otro proceso de LineasMuertas";
        camino = partes[0];
        carpetaOtra = partes[1];
        DocumentoPedidos::SetUp();
    }
    void TearDown() override {
        if (!camino.isEmpty()) DocumentoPedidos::TearDown();
    }
    QString carpetaDatos() override { return carpetaOtra; }

    // Up to the last key of the step, then "LISTO"; the step itself after "SIGUE".
    bool prepara() {
        motor.Activar();
        motor.IrAClaves({u("P1")}, QString());
        menu.Pulsar("BtnDetalle");
        if (motor.estadoDetalle() != 1) return false;
        lineas().primero();
        if (camino == u("inserta")) {
            menuLineas.Pulsar("BtnInsertar");
            if (lineas().estado() != EstadoTabla::Insertar) return false;
            lineas().fija("ARTICULO", "NUEVO");
            lineas().fija("CANTIDAD", 1);
            lineas().fija("IMPORTE", 1);
            vista.enfoca("EditImporte");
            return true;
        }
        return camino == u("borra");
    }
    void termina() {
        ui.responde({mrSi});
        if (camino == u("borra")) menuLineas.Pulsar("BtnBajas");
        else pulsa(tecla::Intro);
    }

    QString camino, carpetaOtra;
};

TEST_F(AyudanteLineas, HaceElPaso) {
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

enum class Punto { EnEdicion, FinCommit, AlCabo, Nunca };

struct Ejecucion {
    bool listo = false;
    bool matado = false;
    qint64 duracionUs = 0;
    EstadoTablas estado;
    QStringList numeros;   // LINEA of P1's lines, in order
};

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

// 1, 2, 3 ... padded to three digits, without a gap.
::testing::AssertionResult seguidas(const QStringList& numeros) {
    for (int i = 0; i < numeros.size(); ++i)
        if (numeros[i] != QString::number(i + 1).rightJustified(3, QLatin1Char('0')))
            return ::testing::AssertionFailure() << "línea " << i + 1 << " numerada " << numeros[i].toStdString();
    return ::testing::AssertionSuccess();
}

class LineasMuertas : public DocumentoPedidos {
protected:
    void SetUp() override {
        DocumentoPedidos::SetUp();
        anadePedido("P1", "Cliente");
        anadeLineas("P1", kLineas, "Cliente");
        anadePedido("P2", "Otro");
        anadeLineas("P2", 3, "Otro");
        for (const char* f : {"DSLinPed", "DSPedidos"}) dm.tabla(u(f))->cierra();
    }

    Ejecucion ejecuta(const QString& camino, Punto punto, qint64 esperaUs = 0) {
        Ejecucion r;
        CarpetaPrueba c;
        EXPECT_TRUE(copiaCarpeta(carpeta.ruta(), c.ruta()));
        {
            ProcesoAyudante otro;
            QByteArray salida;
            r.listo = otro.arranca(u("AyudanteLineas.HaceElPaso"), kVariable, camino + u("|") + c.ruta(), salida);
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
                case Punto::FinCommit:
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
        TTabla t;
        t.fijaCarpeta(c.ruta());
        t.fijaFichero(u("LinPed.DB"));
        if (t.abre()) {
            t.fijaRango({u("P1")}, {u("P1")});
            for (t.primero(); !t.eof(); t.siguiente()) r.numeros << t.texto("LINEA");
        }
        return r;
    }
};

TEST_F(LineasMuertas, MuertoAlNumerarDeNuevoLasLineasDejaElDocumentoEnteroYSinHuecos) {
    struct Caso { const char* camino; unsigned semilla; int lineasDespues; };
    const Caso casos[] = {{"borra", 20261213u, kLineas - 1}, {"inserta", 20261214u, kLineas + 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.camino);
        const Ejecucion antes = ejecuta(u(c.camino), Punto::EnEdicion);
        ASSERT_TRUE(antes.listo);
        ASSERT_EQ(antes.numeros.size(), kLineas);
        EstadoTablas despues;
        qint64 duracionUs = -1;
        for (int i = 0; i < 3; ++i) {
            const Ejecucion e = ejecuta(u(c.camino), Punto::Nunca);
            if (duracionUs < 0 || e.duracionUs < duracionUs) duracionUs = e.duracionUs;
            despues = e.estado;
            ASSERT_EQ(e.numeros.size(), c.lineasDespues);
            ASSERT_TRUE(seguidas(e.numeros));
        }
        // The step renumbers lines and stores the header's total: both tables change.
        ASSERT_EQ(diferencias(antes.estado, despues), (QStringList{u("LinPed.DB"), u("Pedidos.DB")}));

        const Ejecucion commit = ejecuta(u(c.camino), Punto::FinCommit);
        EXPECT_TRUE(commit.matado);
        EXPECT_TRUE(enteraAntesODespues(commit.estado, antes.estado, despues)) << "al final del commit";
        EXPECT_TRUE(seguidas(commit.numeros));

        std::mt19937 azar(c.semilla);
        std::uniform_int_distribution<qint64> momento(0, duracionUs * 3 / 4);
        int matados = 0;
        for (int i = 0; i < 12; ++i) {
            const qint64 esperaUs = momento(azar);
            const Ejecucion e = ejecuta(u(c.camino), Punto::AlCabo, esperaUs);
            matados += e.matado ? 1 : 0;
            EXPECT_TRUE(enteraAntesODespues(e.estado, antes.estado, despues)) << "muerto a los " << esperaUs << " us";
            EXPECT_TRUE(e.numeros.size() == kLineas || e.numeros.size() == c.lineasDespues);
            EXPECT_TRUE(seguidas(e.numeros)) << "muerto a los " << esperaUs << " us";
        }
        // Most kills have to land while the step still runs for the test to show anything.
        EXPECT_GE(matados, 6);
    }
}

} // namespace
