#pragma once
// The main window of GestorKZ after a real start-up on a small generated game, for the tests
// that drive it as a player does: the keyboard's way through the menu, the modal window that
// opens next, the program's keys sent where the focus is.

#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "database/generadorpartida.h"
#include "database/tdm.h"
#include "database/volcado.h"
#include "framework/ui/tfprueba.h"
#include "map/tmapa.h"
#include "map/ui/paginadatoshex.h"
#include "map/ui/pantallasmenu.h"
#include "map/ui/tform1.h"
#include "map/ui/thexmapcontrol.h"
#include "reader/ui/ventanaayuda.h"
#include "startup/ajustes.h"
#include "startup/arranque.h"
#include "startup/guionesarranque.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace kz::prueba {

inline QString u(const char* s) { return QString::fromUtf8(s); }

inline void procesa(int veces = 5) {
    for (int i = 0; i < veces; ++i) QApplication::processEvents();
}

// Runs `accion` on the modal window that opens next (polling until one is shown); it must
// close it.
inline void alAbrirseModal(std::function<void(QWidget*)> accion, int intentos = 400) {
    QTimer::singleShot(5, [accion, intentos] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->isVisible()) accion(w);
        else if (intentos > 0) alAbrirseModal(accion, intentos - 1);
    });
}

// A key as the user types it: to the open menu, else to the control with the focus.
inline void pulsa(QWidget& ventana, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* destino = QApplication::activePopupWidget();
    if (!destino) destino = QApplication::focusWidget();
    if (!destino) destino = &ventana;
    QTest::keyClick(destino, k, m);
}

inline QMenu* menuDe(QMenuBar* barra, const QString& titulo) {
    for (QAction* a : barra->actions())
        if (a->text() == titulo) return a->menu();
    return nullptr;
}

// Takes the keyboard to a command as the user does: F10, Right to its menu, Down to open it,
// Down to the command (the keyboard passes over separators and greyed items); then Return.
inline void eligeConTeclado(QWidget& ventana, QMenuBar* barra, const QString& menu, const QString& comando) {
    // The user works on the main window: it has the keyboard.
    procesa();
    if (QApplication::activeWindow() != &ventana) {
        ventana.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        procesa();
    }
    pulsa(ventana, Qt::Key_F10);
    for (QAction* a : barra->actions()) {
        if (a->text() == menu) break;
        if (a->isVisible()) pulsa(ventana, Qt::Key_Right);
    }
    pulsa(ventana, Qt::Key_Down);
    QMenu* m = menuDe(barra, menu);
    ASSERT_NE(m, nullptr) << menu.toStdString();
    for (QAction* a : m->actions()) {
        if (a->text() == comando) break;
        if (a->isVisible() && !a->isSeparator() && a->isEnabled()) pulsa(ventana, Qt::Key_Down);
    }
    ASSERT_EQ(QApplication::activePopupWidget(), m) << comando.toStdString();
    ASSERT_TRUE(m->activeAction()) << comando.toStdString();
    ASSERT_EQ(m->activeAction()->text(), comando);
    pulsa(ventana, Qt::Key_Return);
}

class VentanaGestor : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(carpeta.ruta());
        sesion.carpetaPrograma = carpeta.ruta();
        QSettings s(ini(), QSettings::IniFormat);
        s.setValue(u("Ayuda Emergente"), 1);
        s.setValue(u("Resalto Activo"), 1);
        s.setValue(u("Resalto Color"), 4227327);
        s.setValue(u("Partida Predeterminada"), u("T001"));
        s.setValue(u("Version"), u("2.3"));
    }
    void TearDown() override {
        if (w) {
            w->fijaArranque(nullptr);
            w.reset();
        }
        dm.CerrarTodas();
    }
    QString ini() const { return carpeta.fichero(u("GestorVIRIZ.ini")); }

    void generaPartida(int turnos, int centros = 6) {
        InteraccionGuion silencio;
        TDM otro(silencio);
        OpcionesGenerador o;
        o.codigo = u("T001");
        o.turnos = turnos;
        o.centros = centros;
        o.personajes = 8;
        o.ejercitos = 3;
        QString error;
        ASSERT_TRUE(kz::generaPartida(otro, carpeta.ruta(), o, error)) << error.toStdString();
        otro.CerrarTodas();
    }

    // The start-up of the program on the game, up to the enabled window.
    void arranca(int turnos = 8, int centros = 6) {
        generaPartida(turnos, centros);
        arrancaSinGenerar();
    }
    void arrancaSinGenerar() {
        w = std::make_unique<TForm1>(sesion, dm);
        // The hexes whose tree was rebuilt are noted; the window's own pages still follow them.
        auto paginas = w->alSeleccionarHex;
        w->alSeleccionarHex = [this, paginas](const QString& hex) {
            arboles << hex;
            if (paginas) paginas(hex);
        };
        w->resize(1000, 700);
        w->show();
        ajustes = std::make_unique<Ajustes>(ini());
        arranque = std::make_unique<Arranque>(dm, sesion, *ajustes, *w, ventanas);
        w->fijaArranque(arranque.get());
        ASSERT_EQ(arranque->ejecuta({}), Arranque::Fin::Normal);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        // The mouse rests in the middle of the map, away from the menu and the map's edges.
        QCursor::setPos(w->scrollBox()->viewport()->mapToGlobal(w->scrollBox()->viewport()->rect().center()));
        procesa();
    }

    Ui::TForm1& f() { return w->ui(); }
    TTabla& hex() { return *dm.tabla(u("THex")); }
    QString campoHex(const QString& codigo, const char* campo) {
        TTabla& t = hex();
        t.fijaIndice(QString());
        return t.buscaClave({codigo}) ? t.texto(QString::fromLatin1(campo)) : u("<sin fila>");
    }
    QPoint centroEnMapa(int c, int r) { return w->mapa().HexMap1.HexToPixel(c, r); }

    CarpetaPrueba carpeta{true};
    InteraccionGuion ui;
    TDM dm{ui};
    Sesion sesion;
    VentanasGuion ventanas;
    std::unique_ptr<Ajustes> ajustes;
    std::unique_ptr<Arranque> arranque;
    std::unique_ptr<TForm1> w;
    QStringList arboles;   // hexes whose tree was rebuilt
};


} // namespace kz::prueba
