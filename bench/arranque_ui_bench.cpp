// Start-up of GestorKZ on the generated 100-turn game: from the creation of the data module and
// the main window until the window is enabled (settings, catalogue, folder binding, rule and map
// tables, turn list, the map drawn), headless. Its floor (suelo.h): the same tables opened and
// closed by the data module alone. A player waits for it: it must stay under 500 ms.

#include "database/generadorpartida.h"
#include "database/tdm.h"
#include "startup/ajustes.h"
#include "startup/arranque.h"
#include "map/ui/tform1.h"
#include "startup/ui/ventanascatalogoqt.h"
#include "database/diccionario.h"
#include "silenciosa.h"
#include "suelo.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kz;

namespace {

using bench::Silenciosa;

struct Programa {
    QTemporaryDir dir;
    QString ini() const { return dir.filePath(QStringLiteral("GestorVIRIZ.ini")); }
    Programa() {
        QDir().mkpath(dir.filePath(QStringLiteral("Tercera")));
        // The built program's symbols and rule tables, so the map is drawn as on a real start.
        const QString construido = QCoreApplication::applicationDirPath() + QStringLiteral("/../programa");
        QDir().mkpath(dir.filePath(QStringLiteral("Bitmap")));
        for (const QString& f : QDir(construido + QStringLiteral("/Bitmap")).entryList(QDir::Files))
            QFile::copy(construido + QStringLiteral("/Bitmap/") + f, dir.filePath(QStringLiteral("Bitmap/") + f));
        for (const char* t : {"Terreno.DB", "TipoCP.DB", "Fortifica.DB", "Muelles.DB", "Climas.DB", "Grados.DB"})
            QFile::copy(construido + QLatin1Char('/') + QString::fromLatin1(t), dir.filePath(QString::fromLatin1(t)));
        Silenciosa ui;
        TDM dm(ui);
        OpcionesGenerador o;
        o.codigo = QStringLiteral("T001");
        o.turnos = 100;
        QString error;
        if (!generaPartida(dm, dir.path(), o, error)) qFatal("%s", qPrintable(error));
        dm.CerrarTodas();
        QSettings s(ini(), QSettings::IniFormat);
        s.setValue(Ajustes::kAyudaEmergente, 1);
        s.setValue(Ajustes::kPartidaPredeterminada, QStringLiteral("T001"));
        s.setValue(Ajustes::kVersion, QStringLiteral("2.3"));
        // The first start creates the tables the generator does not write; time the later ones.
        arranca();
    }
    bool arranca() {
        Silenciosa ui;
        TDM dm(ui);
        Sesion sesion;
        sesion.carpetaPrograma = dir.path();
        TForm1 ventana(sesion, dm);
        ventana.show();
        VentanasCatalogoQt ventanas(&ventana);
        Ajustes ajustes(ini());
        Arranque a(dm, sesion, ajustes, ventana, ventanas);
        const bool bien = a.ejecuta({}) == Arranque::Fin::Normal && ventana.isEnabled();
        ventana.fijaArranque(nullptr);
        dm.CerrarTodas();
        return bien;
    }
    // The floor: the rule and map tables opened and closed by a data module, nothing else.
    void abreTablas() {
        Silenciosa ui;
        TDM dm(ui);
        dm.fijaCarpetaPrograma(dir.path());
        dm.fijaCarpetaPartida(dir.filePath(QStringLiteral("T001")));
        dm.AbrirLista(Diccionario::grupoReferencia());
        dm.AbrirLista(Diccionario::grupoPartida());
        dm.CerrarTodas();
    }
};

void BM_ArranqueHastaVentanaHabilitada(benchmark::State& state) {
    static Programa p;
    bench::Suelo suelo;
    bool bien = true;
    for (auto _ : state) suelo.mide(state, [&] { bien = p.arranca() && bien; }, [&] { p.abreTablas(); });
    if (!bien) state.SkipWithError("el arranque no llegó a la ventana habilitada");
    suelo.informa(state);
    state.counters["umbral_ms"] = 500;
}
BENCHMARK(BM_ArranqueHastaVentanaHabilitada)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
