// The main window's commands of the nations, the rule lists and the riddles, and F12 for the
// calculator: each opens its window modally with its one data source open, and closes the
// data source again.

#include "comun/aplicacionventanas.h"
#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "database/tdm.h"
#include "map/ui/tfcalculadora.h"
#include "map/ui/tform1.h"
#include "startup/sesion.h"

#include <QAction>
#include <QTest>
#include <gtest/gtest.h>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

} // namespace

TEST(MenuTablas, CadaOrdenAbreSuVentanaConSuTabla) {
    aplicacionVentanas();
    CarpetaPrueba carpeta(true);
    InteraccionGuion ui;
    TDM dm(ui);
    dm.fijaCarpetaPrograma(carpeta.ruta());
    dm.fijaCarpetaPartida(carpeta.ruta());
    Sesion sesion;
    sesion.carpetaPrograma = carpeta.ruta();
    sesion.arranqueTerminado = true;
    TForm1 ventana(sesion, dm);
    ventana.activaMenus(true);
    struct Caso { const char* orden; const char* fuente; const char* ventana; const char* titulo; };
    const Caso casos[] = {
        {"Acertijos", "DSAcertijos", "FAcertijos", "Lista de Acertijos"},
        {"Centros Población", "DSTipoCP", "FTipoCPNew", "Tipos de Centro de Población"},
        {"Fortificaciones", "DSFortifica", "FFortificaNew", "Tipos de Fortificaciones"},
        {"Muelles", "DSMuelles", "FMuellesNew", "Tipos de Muelles"},
        {"Terreno", "DSTerreno", "FTerrenoNew", "Tipos de Terreno"},
        {"Climas", "DSClimas", "FClimasNew", "Tipos de Climas"},
        {"Paises", "DSPais", "FPaises", "Paises"},
    };
    for (const Caso& c : casos) {
        QAction* a = ventana.accion(u(c.orden));
        ASSERT_NE(a, nullptr) << c.orden;
        EXPECT_TRUE(a->isEnabled()) << c.orden;
        QString nombre, titulo;
        int abierta = -1;
        alAbrirseModal([&](QWidget* w) {
            nombre = w->objectName();
            titulo = w->windowTitle();
            abierta = dm.aperturas(u(c.fuente));
            w->close();
        });
        a->trigger();
        EXPECT_EQ(nombre, u(c.ventana)) << c.orden;
        EXPECT_EQ(titulo, u(c.titulo)) << c.orden;
        EXPECT_EQ(abierta, 1) << c.orden;
        EXPECT_EQ(dm.aperturas(u(c.fuente)), 0) << c.orden;
    }
}

TEST(MenuTablas, F12AbreLaCalculadora) {
    aplicacionVentanas();
    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    TDM dm(ui);
    dm.fijaCarpetaPrograma(carpeta.ruta());
    dm.fijaCarpetaPartida(carpeta.ruta());
    Sesion sesion;
    sesion.carpetaPrograma = carpeta.ruta();
    sesion.arranqueTerminado = true;
    TForm1 ventana(sesion, dm);
    ventana.activaMenus(true);
    ventana.activaCalculadora();
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    QApplication::processEvents();
    int vistas = 0;
    alAbrirseModal([&](QWidget* w) {
        if (qobject_cast<TFCalculadora*>(w)) ++vistas;
        QTest::keyPress(w, Qt::Key_Escape);
        QTest::keyRelease(w, Qt::Key_Escape);
    });
    QWidget* foco = QApplication::focusWidget() ? QApplication::focusWidget() : &ventana;
    QTest::keyRelease(foco, Qt::Key_F12);
    for (int i = 0; i < 100 && vistas == 0; ++i) QTest::qWait(10);
    EXPECT_EQ(vistas, 1);
}
