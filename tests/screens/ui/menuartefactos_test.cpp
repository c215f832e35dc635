// The artefacts and sightings screens opened from the main window's menu, "Partida Activa":
// the screen runs modally on the game's tables, the menu is disabled meanwhile, and closing it
// closes the tables the screen opened.

#include "comun/aplicacionventanas.h"
#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "framework/ui/formularioficha.h"
#include "map/ui/tform1.h"
#include "startup/ajustes.h"
#include "startup/arranque.h"
#include "startup/guionesarranque.h"
#include "startup/sesion.h"

#include <QAction>
#include <QDir>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class MenuArtefactos : public ::testing::Test {
protected:
    void SetUp() override {
        aplicacionVentanas();
        programa = carpeta.fichero(u("programa"));
        QDir().mkpath(programa);
        sesion.carpetaPrograma = programa;
        QSettings s(carpeta.fichero(u("GestorVIRIZ.ini")), QSettings::IniFormat);
        s.setValue(u("Ayuda Emergente"), 1);
        s.setValue(u("Partida Predeterminada"), u("T001"));
        s.setValue(u("Version"), u("2.3"));
        s.sync();
        // The game T001 with one turn and one artefact.
        dm.fijaCarpetaPrograma(programa);
        ASSERT_TRUE(dm.Abrir(u("DSPartidas"), false, false));
        ASSERT_TRUE(dm.tabla(u("TPartidas"))->insertaFila({u("T001"), u("Primera"), u("T"), u("000")}));
        dm.Cerrar(u("DSPartidas"));
        const QString juego = QDir(programa).filePath(u("T001"));
        QDir().mkpath(juego);
        dm.fijaCarpetaPartida(juego);
        ASSERT_TRUE(dm.Abrir(u("DSCenPob"), false, false));
        dm.tabla(u("TCenPob"))->insertaFila({u("000"), u("0101")});
        ASSERT_TRUE(dm.Abrir(u("DSArtef"), false, false));
        TTabla& a = *dm.tabla(u("DSArtef"));
        ASSERT_TRUE(a.anade());
        a.fija(u("CODIGO"), u("004"));
        a.fija(u("NOMBRE"), u("Anillo"));
        ASSERT_TRUE(a.graba());
        dm.CerrarTodas();

        w = std::make_unique<TForm1>(sesion, dm);
        w->resize(900, 600);
        w->show();
        ajustes = std::make_unique<Ajustes>(carpeta.fichero(u("GestorVIRIZ.ini")));
        arranque = std::make_unique<Arranque>(dm, sesion, *ajustes, *w, ventanas);
        w->fijaArranque(arranque.get());
        ASSERT_EQ(arranque->ejecuta({}), Arranque::Fin::Normal) << ui.textos().join(u("|")).toStdString();
        ASSERT_TRUE(w->menusActivos());
    }
    void TearDown() override {
        ui.responde({mrSi});
        w->close();
        w.reset();
    }

    // Runs the menu command; `enLaFicha` sees the screen while it is open, then it is closed
    // with Escape, as a player would.
    void abreDesdeMenu(const char* comando, std::function<void(FormularioFicha&)> enLaFicha) {
        bool vista = false;
        alAbrirseModal([&](QWidget* v) {
            auto* f = qobject_cast<FormularioFicha*>(v);
            ASSERT_NE(f, nullptr);
            vista = true;
            enLaFicha(*f);
            QTest::keyClick(f->focusWidget() ? f->focusWidget() : f, Qt::Key_Escape);
        });
        w->accion(u(comando))->trigger();
        EXPECT_TRUE(vista);
    }

    CarpetaPrueba carpeta;
    QString programa;
    InteraccionGuion ui;
    TDM dm{ui};
    Sesion sesion;
    VentanasGuion ventanas;
    std::unique_ptr<TForm1> w;
    std::unique_ptr<Ajustes> ajustes;
    std::unique_ptr<Arranque> arranque;
};

TEST_F(MenuArtefactos, ArtefactosAbreLaListaYAlCerrarlaCierraSuTabla) {
    ASSERT_TRUE(w->accion(u("Artefactos"))->isEnabled());
    abreDesdeMenu("Artefactos", [&](FormularioFicha& f) {
        EXPECT_EQ(f.windowTitle(), u("Lista de Artefactos - Ordenado por Codigo -"));
        EXPECT_TRUE(f.isModal());
        EXPECT_EQ(f.motor().tabla()->texto("NOMBRE"), u("Anillo"));
        EXPECT_GT(dm.aperturas(u("DSArtef")), 0);
        EXPECT_FALSE(w->menusActivos());
    });
    EXPECT_EQ(dm.aperturas(u("DSArtef")), 0);
    EXPECT_TRUE(w->menusActivos());
}

TEST_F(MenuArtefactos, UbicacionArtefactosAbreLasUbicaciones) {
    ASSERT_TRUE(w->accion(u("Ubicacion Artefactos"))->isEnabled());
    const int pjs = dm.aperturas(u("DSPjs"));
    abreDesdeMenu("Ubicacion Artefactos", [&](FormularioFicha& f) {
        EXPECT_EQ(f.windowTitle(), u("Ubicación de Artefactos - Ordenado por Codigo -"));
        EXPECT_GT(dm.aperturas(u("DSUbiArtef")), 0);
        EXPECT_EQ(dm.aperturas(u("DSPjs")), pjs + 1);
    });
    EXPECT_EQ(dm.aperturas(u("DSPjs")), pjs);
    EXPECT_TRUE(w->menusActivos());
}

} // namespace
