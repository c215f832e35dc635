// The real `kzdb importar` killed while it merges an archive: right after it commits, and at
// moments drawn at random (fixed seeds). Every time every table opens and passes SQLite's
// integrity check, and the game (with the shared riddles) is wholly as it was before the import
// or wholly as a whole import leaves it; the next run leaves nothing of it in the work folder.

#include "comun/interrupcion.h"
#include "exchange/exportacion.h"
#include "programaprueba.h"

#include "database/carpetaprograma.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
const QString kPartida = u("T012");

// Rows of one table written in one transaction.
bool llena(ProgramaPrueba& p, const QString& fuente, int n, const std::function<QVariantMap(int)>& fila) {
    TDM& dm = p.dm();
    if (!dm.Abrir(fuente, false, false)) return false;
    TTabla& t = *dm.tabla(fuente);
    bool ok = true;
    {
        Transaccion tx(*t.conexion());
        for (int i = 0; i < n && ok; ++i) {
            const QVariantMap v = fila(i);
            ok = t.anade();
            for (auto it = v.begin(); it != v.end() && ok; ++it) ok = t.fija(it.key(), it.value());
            ok = ok && t.graba();
        }
        ok = ok && tx.confirma();
    }
    dm.Cerrar(fuente);
    return ok;
}

QString n(int i, int ancho) { return QString::number(i).rightJustified(ancho, QLatin1Char('0')); }

// The ally's game has rows in every table the import merges; the local one some of the same
// keys, so the merge both adds and fills in.
bool llenaPartida(ProgramaPrueba& p, bool aliado) {
    const QString quien = aliado ? u("Aliado") : u("Local");
    const int desde = aliado ? 0 : 150;
    return llena(p, u("DSPjs"), 200, [&](int i) {
               return QVariantMap{{"TURNO", n(i % 10, 3)}, {"CODIGO", n(desde + i, 5)}, {"NOMBRE", quien + n(i, 3)},
                                  {"ORIGEN", aliado ? "1" : "0"}};
           }) &&
           llena(p, u("DSEjer"), 100, [&](int i) {
               return QVariantMap{{"TURNO", n(i % 10, 3)}, {"HEX", n(101 + desde + i, 4)}, {"CODIGO", n(i, 5)}, {"BANDO", "1"},
                                  {"NOMBRE", quien}};
           }) &&
           llena(p, u("DSCenPob"), 100, [&](int i) {
               return QVariantMap{{"TURNO", n(i % 10, 3)}, {"HEX", n(101 + desde + i, 4)}, {"NOMBRE", quien + n(i, 3)}};
           }) &&
           llena(p, u("DSRumores"), 100, [&](int i) {
               return QVariantMap{{"CODIGO", n(i + 1, 5)}, {"TURNO", n(i % 10, 3)}, {"TEXTO", quien + u(" oye el rumor ") + n(i, 3)}};
           }) &&
           llena(p, u("DSUbiArtef"), 50, [&](int i) {
               return QVariantMap{{"CODIGO", n(i + 1, 4)}, {"HEX", n(1010 + i, 4)}, {"TURNO", "001"}, {"ARTEF", n(i, 3)},
                                  {"NOMBRE", quien}, {"ORIGEN", "0"}};
           }) &&
           llena(p, u("DSAcertijos"), 20, [&](int i) {
               return QVariantMap{{"CODIGO", n(i + 1, 5)}, {"TEXTO", quien + u(" pregunta el enigma ") + n(i, 3)}};
           }) &&
           llena(p, u("DSArtef"), 20, [&](int i) { return QVariantMap{{"CODIGO", n(desde / 10 + i, 3)}, {"NOMBRE", quien}}; });
}

struct Estados {
    QTemporaryDir antes;
    QString archivo;
    EstadoTablas estadoAntes, estadoDespues;
    qint64 duracionUs = 0;
    QString error;
};

Estados* estados = nullptr;

QStringList carpetas(const QString& base) { return {base, carpetaPartida(base, kPartida)}; }
QStringList argumentos() { return {u("importar"), estados->archivo, u("--partida"), kPartida}; }

class ImportacionInterrumpida : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        estados = new Estados;
        ProgramaPrueba aliado, local;
        aliado.creaPartida(kPartida);
        aliado.usa(kPartida);
        local.creaPartida(kPartida);
        local.usa(kPartida);
        if (!llenaPartida(aliado, true) || !llenaPartida(local, false)) {
            estados->error = u("no se pudieron llenar las partidas");
            return;
        }
        Exportacion e(aliado.dm(), kPartida);
        if (!e.prepara()) return;
        e.marca(Exportacion::ListaArtefactos, true);
        if (!e.ejecuta()) {
            estados->error = u("no se pudo exportar");
            return;
        }
        aliado.dm().CerrarTodas();
        local.dm().CerrarTodas();
        copiaCarpeta(local.programa(), estados->antes.path());
        estados->archivo = estados->antes.path() + u("/aliado/") + QFileInfo(e.rutaArchivo()).fileName();
        QDir().mkpath(QFileInfo(estados->archivo).path());
        QFile::copy(e.rutaArchivo(), estados->archivo);
        estados->estadoAntes = estadoTablas(carpetas(estados->antes.path()));

        // Whole runs, the last one for the state it leaves; the shortest gives the span over
        // which the random kills are drawn.
        for (int i = 0; i < 3; ++i) {
            CarpetaPrueba entera;
            copiaCarpeta(estados->antes.path(), entera.ruta());
            const Muerte m = ejecutaYMata(u(KZ_KZDB), argumentos(), entera.ruta(), 600'000'000);
            if (m.matado || m.estado != 0) estados->error = u("la importación entera no terminó bien");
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
        const QStringList cambiadas = diferencias(estados->estadoAntes, estados->estadoDespues);
        ASSERT_EQ(cambiadas, (QStringList{u("Acertijos.DB"), u("T012/Artef.DB"), u("T012/CenPob.DB"), u("T012/Ejer.DB"),
                                          u("T012/Pjs.DB"), u("T012/Rumores.DB"), u("T012/UbiArtef.DB")}));
    }

    bool ejecutaUna(qint64 esperaUs, int vuelta) {
        CarpetaPrueba c;
        EXPECT_TRUE(copiaCarpeta(estados->antes.path(), c.ruta()));
        const Muerte m = ejecutaYMata(u(KZ_KZDB), argumentos(), c.ruta(), esperaUs, carpetas(c.ruta()));
        EXPECT_TRUE(enteraAntesODespues(estadoTablas(carpetas(c.ruta())), estados->estadoAntes, estados->estadoDespues))
            << "vuelta " << vuelta << " (muerto a los " << m.duracionUs << " us)";
        // The next run (any kzdb order) starts by removing what the dead import left.
        ejecutaYMata(u(KZ_KZDB), {u("partidas")}, c.ruta(), 600'000'000);
        const QDir trabajo(c.ruta() + u("/Importar/Tmp"));
        EXPECT_TRUE(trabajo.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            << "vuelta " << vuelta << ": " << trabajo.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u(", ")).toStdString();
        return m.matado;
    }
};

} // namespace

TEST_F(ImportacionInterrumpida, MuertaNadaMasConfirmarLaPrimeraTablaDejaLaPartidaEntera) {
    int muertas = 0;
    for (int i = 0; i < 40; ++i) muertas += ejecutaUna(-1, i) ? 1 : 0;
    EXPECT_GE(muertas, 30);
}

TEST_F(ImportacionInterrumpida, MuertaEnMomentosAlAzarDejaLaPartidaEntera) {
    std::mt19937 azar(20240614);
    // Moments within three quarters of the shortest whole run, and a lower count of kills that
    // landed: a run on a machine whose load drops meanwhile may end sooner than those measured.
    std::uniform_int_distribution<qint64> momento(0, estados->duracionUs * 3 / 4);
    int muertas = 0;
    for (int i = 0; i < 40; ++i) muertas += ejecutaUna(momento(azar), i) ? 1 : 0;
    EXPECT_GE(muertas, 25);
}
