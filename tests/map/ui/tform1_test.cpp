// The main window of GestorKZ through its real widgets, offscreen, after a real start-up on a
// small generated game: the menu and the screens it opens, the focus highlight, the keys of the
// whole program, the selection of hexes, the minimap, edge scrolling, the turn list and the
// fixed features of a hex.

#include "ventanagestor.h"

#include "ui_tform1.h"

using namespace kz;
using namespace kz::prueba;

TEST_F(VentanaGestor, SeArmaConSusBandasPanelesYPaginas) {
    arranca();
    EXPECT_EQ(w->windowTitle(), u("Gestor de VIRIZ"));
    EXPECT_TRUE(w->isEnabled());
    // Bands of the tool bar; only the two movement bands may be moved and docked.
    struct Banda { const char* nombre; const char* titulo; bool movil; };
    for (const Banda b : {Banda{"CoolBar1Turno", "Turno", false}, Banda{"CoolBar1IrAHex", "Ir a Hex:", false},
                          Banda{"CoolBar1Zoom", "Zoom", false}, Banda{"CoolBar1MovEjer", "Mov. Ejer.", true},
                          Banda{"CoolBar1MovPjs", "Mov Pjs", true}}) {
        auto* t = w->findChild<QToolBar*>(QString::fromLatin1(b.nombre));
        ASSERT_NE(t, nullptr) << b.nombre;
        EXPECT_EQ(t->windowTitle(), u(b.titulo));
        EXPECT_EQ(t->isMovable(), b.movil) << b.nombre;
        EXPECT_TRUE(t->isVisible()) << b.nombre;
    }
    for (const char* n : {"Panel7", "Panel6", "PanelMov", "PanelMovPer", "TabDatosHex", "TabBuscarPjs", "HexMap1",
                          "HexMap2", "Indicador", "Splitter1", "ScrollBox1"})
        EXPECT_NE(w->findChild<QWidget*>(QString::fromLatin1(n)), nullptr) << n;
    EXPECT_FALSE(f().PanelMov->isVisible());
    EXPECT_EQ(f().Panel4->width(), 247);
    QStringList paginas;
    for (int i = 0; i < f().PageControl1->count(); ++i) paginas << f().PageControl1->tabText(i);
    EXPECT_EQ(paginas, QStringList({"Datos Hex", "Buscar Pjs", "Elementos Fijos"}));
    EXPECT_LT(f().PageControl1->geometry().bottom(), f().Panel16->geometry().top());
    QStringList terrenos;
    for (int i = 0; i < f().cbTerreno->count(); ++i) terrenos << f().cbTerreno->itemText(i);
    EXPECT_EQ(terrenos, QStringList({"Alta Mar", "Aguas Costeras", "Ribera", "Llano", "Abrupto", "Bosque", "Desierto",
                                     "Pantano", u("Montañoso")}));
    EXPECT_EQ(f().Button3->text(), u("Guardar y Aplicar"));
    EXPECT_EQ(f().GBRiachuelos->title(), u("Riachuelos"));
    EXPECT_EQ(f().cbRa2->text(), u("E"));
    // Eight panels; the game code in the third.
    const int anchos[] = {-1, 100, 35, 75, 75, 65, 35, 65};
    for (int i = 1; i < 8; ++i) EXPECT_EQ(w->panel(i)->width(), anchos[i]) << i;
    EXPECT_EQ(w->panel(2)->text(), u("T001"));
    EXPECT_GT(w->panel(0)->width(), 300);
    // The indicator frames the part of the map in view.
    EXPECT_EQ(w->indicador()->pos(), QPoint(0, 0));
    EXPECT_GT(w->indicador()->width(), 0);
}

TEST_F(VentanaGestor, SeAbreMaximizadaEnCadaArranque) {
    generaPartida(2);
    TForm1 v(sesion, dm);
    v.muestraMaximizada();
    procesa();
    EXPECT_TRUE(v.isMaximized());
    EXPECT_EQ(v.frameGeometry().size(), v.screen()->availableGeometry().size());
    Ajustes a(ini());
    Arranque arr(dm, sesion, a, v, ventanas);
    v.fijaArranque(&arr);
    ASSERT_EQ(arr.ejecuta({}), Arranque::Fin::Normal);
    procesa();
    EXPECT_TRUE(v.isMaximized());
    // The turn list and the map are in view, not folded away by a window too small for them.
    EXPECT_TRUE(v.cbTurno()->isVisible());
    EXPECT_TRUE(v.editHex()->isVisible());
    EXPECT_GT(v.scrollBox()->viewport()->width(), 300);
    v.fijaArranque(nullptr);
}

// The screen that stands in for "Personajes" until the characters screen exists.
void sustituyePersonajes(std::function<void(prueba::TFPrueba&)> ajusta = {}) {
    SustituyePantallaMenu(PantallaMenu::ficha(u("Personajes"), [ajusta](const ContextoPantalla& c) {
        auto* p = new prueba::TFPrueba(c.dm, c.ui, c.padre);
        if (ajusta) ajusta(*p);
        return p;
    }));
}

TEST_F(VentanaGestor, UnaFichaDesactivaElMenuYAlCerrarseLoReabreEnSuOrden) {
    sustituyePersonajes();
    arranca();
    ASSERT_TRUE(w->accion(u("Personajes"))->isEnabled());
    const int aperturasPjs = dm.aperturas(u("DSPjs"));
    bool desactivado = false, activo = false;
    QList<QWidget*> abiertas;
    alAbrirseModal([&](QWidget* ficha) {
        desactivado = !w->menusActivos() && !w->accion(u("Nueva Partida"))->isEnabled() &&
                      !w->accion(u("Personajes"))->isEnabled() && w->accion(u("Artefactos")) &&
                      !w->menuBar()->actions()[0]->isEnabled();
        abiertas = w->fichasAbiertas();
        activo = static_cast<FormularioFicha*>(ficha)->motor().MotorActivo();
        ficha->close();
    });
    eligeConTeclado(*w, w->menuBar(), u("Partida Activa"), u("Personajes"));
    EXPECT_TRUE(desactivado);
    EXPECT_TRUE(activo);
    ASSERT_EQ(abiertas.size(), 1);
    EXPECT_TRUE(w->fichasAbiertas().isEmpty());
    EXPECT_TRUE(w->menusActivos());
    EXPECT_TRUE(w->accion(u("Nueva Partida"))->isEnabled());
    // The map's tables stay open: the screen's opening was counted.
    EXPECT_EQ(dm.aperturas(u("DSPjs")), aperturasPjs);
    EXPECT_TRUE(dm.tabla(u("TPjs"))->activa());
    // The menu opens itself again on "Partida Activa" -> "Personajes".
    for (int i = 0; i < 200 && !QApplication::activePopupWidget(); ++i) QTest::qWait(5);
    procesa();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), u("Partida Activa"));
    ASSERT_NE(menu->activeAction(), nullptr);
    EXPECT_EQ(menu->activeAction()->text(), u("Personajes"));
    // Return there opens it again.
    alAbrirseModal([&](QWidget* ficha) { ficha->close(); });
    pulsa(*w, Qt::Key_Return);
    EXPECT_TRUE(w->menusActivos());
    for (int i = 0; i < 200 && !QApplication::activePopupWidget(); ++i) QTest::qWait(5);
    pulsa(*w, Qt::Key_Escape);
    pulsa(*w, Qt::Key_Escape);
    procesa();
}

TEST_F(VentanaGestor, UnaFichaCuyasTablasNoSeAbrenLaCierraElRelojAlSegundoTick) {
    // The screen wants its table alone while the map holds it: the opening fails.
    sustituyePersonajes([](prueba::TFPrueba& p) { p.motor().TablasAAbrir = {u("DSPjs,T")}; });
    arranca();
    const int aperturasPjs = dm.aperturas(u("DSPjs"));
    bool deshabilitada = false, sigueTrasUnTick = false, cerradaTrasDos = false;
    alAbrirseModal([&](QWidget* ficha) {
        deshabilitada = !ficha->isEnabled() && !static_cast<FormularioFicha*>(ficha)->motor().MotorActivo();
        w->Timer1Timer();
        sigueTrasUnTick = ficha->isVisible();
        w->Timer1Timer();
        cerradaTrasDos = !ficha->isVisible();
        if (ficha->isVisible()) static_cast<QDialog*>(ficha)->done(0);
    });
    w->ActivarForm(u("Personajes"));
    EXPECT_TRUE(deshabilitada);
    EXPECT_TRUE(sigueTrasUnTick);
    EXPECT_TRUE(cerradaTrasDos);
    EXPECT_TRUE(w->menusActivos());
    EXPECT_TRUE(w->fichasAbiertas().isEmpty());
    // Nothing of the map's was closed by the screen that never opened its tables.
    EXPECT_EQ(dm.aperturas(u("DSPjs")), aperturasPjs);
    EXPECT_TRUE(dm.tabla(u("TPjs"))->activa());
    ASSERT_FALSE(ui.preguntas.isEmpty());
}

TEST_F(VentanaGestor, ElResaltoNaranjaSigueAlFocoYDevuelveElColor) {
    sustituyePersonajes();
    arranca();
    const QColor naranja(255, 128, 64);
    // On the main window: the hex box, then a check box of the fixed features.
    f().PageControl1->setCurrentWidget(f().TabElementosFijos);
    const QColor propio = f().EditHex->palette().color(QPalette::Base);
    ASSERT_NE(propio, naranja);
    f().EditHex->setFocus();
    procesa();
    EXPECT_EQ(f().EditHex->palette().color(QPalette::Base), naranja);
    f().cbP1->setFocus();
    procesa();
    EXPECT_EQ(f().EditHex->palette().color(QPalette::Base), propio);
    EXPECT_EQ(f().cbP1->palette().color(QPalette::Window), naranja);
    EXPECT_TRUE(f().cbP1->autoFillBackground());
    f().cbTerreno->setFocus();   // not a kind that is painted
    procesa();
    EXPECT_FALSE(f().cbP1->autoFillBackground());
    EXPECT_NE(f().cbTerreno->palette().color(QPalette::Base), naranja);

    // Tabbing through the boxes of the page: each one painted, the one left given its colour back.
    f().cbC1->setFocus(Qt::TabFocusReason);
    procesa();
    QStringList pintados, devueltos;
    QWidget* anterior = nullptr;
    for (int i = 0; i < 5; ++i) {
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        if (foco->palette().color(QPalette::Window) == naranja) pintados << foco->objectName();
        if (anterior && anterior != foco && !anterior->autoFillBackground() &&
            anterior->palette().color(QPalette::Window) != naranja)
            devueltos << anterior->objectName();
        anterior = foco;
        QTest::keyClick(foco, Qt::Key_Tab);
        procesa(2);
    }
    EXPECT_EQ(pintados.size(), 5) << pintados.join(u(",")).toStdString();
    EXPECT_EQ(devueltos.size(), 4);

    // The help's page is read, not typed into: it keeps its colours.
    ASSERT_TRUE(w->MuestraAyuda(u("tform1"), 0));
    QTextBrowser* pagina = w->ventanaAyuda()->navegador();
    const QColor fondoAyuda = pagina->palette().color(QPalette::Base);
    pagina->setFocus();
    procesa();
    EXPECT_EQ(QApplication::focusWidget(), pagina);
    EXPECT_EQ(pagina->palette().color(QPalette::Base), fondoAyuda);
    EXPECT_NE(fondoAyuda, naranja);
    w->ventanaAyuda()->close();

    // "Resalto Activo" off: nothing is painted.
    sesion.resaltoActivo = false;
    f().EditHex->setFocus();
    procesa();
    EXPECT_EQ(f().EditHex->palette().color(QPalette::Base), propio);
}

TEST_F(VentanaGestor, NoALaPreguntaDeSalirSigueEnMarchaYGuardaPartidaYTurno) {
    arranca();
    sesion.turno = u("005");
    ui.responde({mrNo});
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(ui.preguntas.last().texto, u("¿Quiere Salir de la Aplicación?"));
    EXPECT_EQ(ui.preguntas.last().defecto, mbNo);
    EXPECT_EQ(QSettings(ini(), QSettings::IniFormat).value(u("Turno")).toString(), u("005"));
    EXPECT_EQ(QSettings(ini(), QSettings::IniFormat).value(u("Partida Predeterminada")).toString(), u("T001"));
    EXPECT_TRUE(dm.tabla(u("TCenPob"))->activa());
    // While a screen is open the window does not even ask.
    w->DesactivarMenu();
    const auto preguntas = ui.preguntas.size();
    EXPECT_FALSE(w->close());
    EXPECT_EQ(ui.preguntas.size(), preguntas);
}

TEST_F(VentanaGestor, TeclasDeTodoElPrograma) {
    arranca();
    // Ctrl+Alt+F8 brings back a disabled menu.
    w->DesactivarMenu();
    ASSERT_FALSE(w->accion(u("Nueva Partida"))->isEnabled());
    f().EditHex->setFocus();
    QTest::keyRelease(f().EditHex, Qt::Key_F8, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(w->menusActivos());
    EXPECT_TRUE(w->accion(u("Nueva Partida"))->isEnabled());
    // F12 opens the program's calculator over the window.
    QString calculadora;
    alAbrirseModal([&](QWidget* v) {
        calculadora = v->windowTitle();
        v->close();
    });
    QTest::keyClick(f().EditHex, Qt::Key_F12);
    for (int i = 0; i < 200 && calculadora.isEmpty(); ++i) QTest::qWait(5);
    EXPECT_EQ(calculadora, u("Calculadora"));
    procesa();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // F1: the help page of the window in front.
    QTest::keyClick(f().EditHex, Qt::Key_F1);
    ASSERT_NE(w->ventanaAyuda(), nullptr);
    EXPECT_TRUE(w->ventanaAyuda()->isVisible());
    EXPECT_TRUE(w->ventanaAyuda()->navegador()->source().path().endsWith(u("Help/GestorKZ/tform1.html")));
    EXPECT_TRUE(w->ventanaAyuda()->navegador()->toPlainText().contains(u("GestorKZ - Gestor de VIRIZ")));
    w->ventanaAyuda()->close();
}

TEST_F(VentanaGestor, CadaOrdenDelMenuDesdeElTecladoHaceLoQueDice) {
    // Companion programs that leave a mark when they are started.
    for (const char* p : {"lectorkz", "editkz"}) {
        const QString ruta = carpeta.fichero(QString::fromLatin1(p));
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\ntouch \"%1.arrancado\"\n").arg(ruta).toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    arranca();
    QMenuBar* barra = w->menuBar();
    QStringList menus;
    for (QAction* a : barra->actions()) menus << a->text();
    EXPECT_EQ(menus, QStringList({u("Aplicación"), "Tablas", "Partidas", "Partida Activa", "Utilidades", "Ayuda"}));

    QStringList recorridas;
    // A command that opens a window: its title, or (nullptr) any window of the program.
    auto modal = [&](const char* titulo) {
        return [&, titulo](const QString& menu, const QString& orden) {
            QString visto;
            bool abierta = false;
            alAbrirseModal([&](QWidget* v) {
                abierta = true;
                visto = v->windowTitle();
                static_cast<QDialog*>(v)->reject();
            });
            eligeConTeclado(*w, barra, menu, orden);
            procesa();
            EXPECT_TRUE(abierta) << orden.toStdString();
            if (titulo) EXPECT_EQ(visto, u(titulo)) << orden.toStdString();
        };
    };
    auto programa = [&](const char* nombre) {
        return [&, nombre](const QString& menu, const QString& orden) {
            const QString marca = carpeta.fichero(QString::fromLatin1(nombre) + u(".arrancado"));
            eligeConTeclado(*w, barra, menu, orden);
            for (int i = 0; i < 400 && !QFile::exists(marca); ++i) QTest::qWait(10);
            EXPECT_TRUE(QFile::exists(marca)) << orden.toStdString();
        };
    };
    using Hace = std::function<void(const QString&, const QString&)>;
    struct Orden { const char* menu; const char* orden; Hace hace; };
    const QList<Orden> ordenes = {
        {"Aplicación", "Salir",
         [&](const QString& m, const QString& o) {
             ui.responde({mrNo});
             eligeConTeclado(*w, barra, m, o);
             procesa();
             EXPECT_EQ(ui.preguntas.last().texto, u("¿Quiere Salir de la Aplicación?"));
             EXPECT_TRUE(w->isVisible());
         }},
        {"Partidas", "Seleccionar/Gestionar Partidas",
         [&](const QString& m, const QString& o) {
             const int antes = ventanas.elecciones;
             eligeConTeclado(*w, barra, m, o);
             EXPECT_EQ(ventanas.elecciones, antes + 1);
         }},
        {"Partidas", "Nueva Partida",
         [&](const QString& m, const QString& o) {
             ventanas.nuevas << DatosNuevaPartida{u("9"), u("Novena"), false};
             eligeConTeclado(*w, barra, m, o);
             EXPECT_TRUE(ventanas.nuevas.isEmpty());
             EXPECT_TRUE(QFileInfo(carpeta.fichero(u("T009"))).isDir());
         }},
        {"Utilidades", "LectorKZ", programa("lectorkz")},
        {"Utilidades", "Hacedor de Turnos", programa("editkz")},
        {"Utilidades", "Heredar Datos", modal("Heredar Datos")},
        {"Utilidades", "Importar Datos", modal("Importar Datos")},
        {"Utilidades", "Exportar Datos", modal("Exportar Datos Partida Activa")},
        {"Utilidades", "Exportar Mapa", modal("Exportar Mapa")},
        {"Ayuda", "Ayuda",
         [&](const QString& m, const QString& o) {
             eligeConTeclado(*w, barra, m, o);
             ASSERT_NE(w->ventanaAyuda(), nullptr);
             EXPECT_TRUE(w->ventanaAyuda()->isVisible());
             EXPECT_EQ(w->ventanaAyuda()->navegador()->source().fragment(), u("contexto10"));
             w->ventanaAyuda()->close();
             w->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
         }},
        {"Ayuda", "Sobre...",
         [&](const QString& m, const QString& o) {
             eligeConTeclado(*w, barra, m, o);
             EXPECT_TRUE(ui.preguntas.last().texto.startsWith(u("GestorKZ 2.3 - Gestor de VIRIZ")));
             EXPECT_EQ(ui.preguntas.last().tipo, mtPersonal);
         }},
    };
    // Every command of every menu: the ones above do what they say; the others open a window of
    // the program when it has one, and are greyed (never a command that does nothing) until then.
    for (QAction* superior : barra->actions()) {
        for (QAction* a : superior->menu()->actions()) {
            if (a->isSeparator() || !a->isVisible()) continue;
            const QString menu = superior->text(), orden = a->text();
            recorridas << orden;
            auto it = std::find_if(ordenes.begin(), ordenes.end(),
                                   [&](const Orden& o) { return u(o.menu) == menu && u(o.orden) == orden; });
            if (it != ordenes.end()) {
                SCOPED_TRACE(orden.toStdString());
                ASSERT_TRUE(a->isEnabled()) << orden.toStdString();
                it->hace(menu, orden);
            } else if (BuscaPantallaMenu(orden)) {
                SCOPED_TRACE(orden.toStdString());
                modal(nullptr)(menu, orden);
            } else {
                EXPECT_FALSE(a->isEnabled()) << orden.toStdString();
            }
            // A record screen reopens the menu on its command once it has closed: that menu is
            // waited for before it is closed, so its keys do not cross the next command's.
            if (const PantallaMenu* p = BuscaPantallaMenu(orden); p && p->tipo == PantallaMenu::Ficha) {
                auto reabierto = [&] {
                    auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    return m && m->activeAction() && m->activeAction()->text() == orden;
                };
                for (int i = 0; i < 200 && !reabierto(); ++i) QTest::qWait(5);
                EXPECT_TRUE(reabierto()) << orden.toStdString();
            }
            // Nothing stays open behind a command.
            procesa();
            while (QApplication::activePopupWidget()) pulsa(*w, Qt::Key_Escape);
            // The reopened menu leaves its title marked on the bar: Escape takes the bar off too.
            for (int i = 0; i < 3 && w->menuBar()->activeAction(); ++i) pulsa(*w, Qt::Key_Escape);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << orden.toStdString();
            EXPECT_TRUE(w->menusActivos()) << orden.toStdString();
        }
    }
    EXPECT_EQ(recorridas,
              QStringList({"Salir", "Acertijos", u("Centros Población"), "Fortificaciones", "Muelles", "Terreno",
                           "Climas", "Seleccionar/Gestionar Partidas", "Nueva Partida", "Paises", "Centros Poblacion",
                           "Personajes", "Ejercitos", "Artefactos", "Ubicacion Artefactos", "LectorKZ",
                           "Hacedor de Turnos", "Heredar Datos", "Importar Datos", "Exportar Datos", "Exportar Mapa",
                           "Ayuda", "Sobre..."}));
}

// ---------------------------------------------------------------------------------------------
// Selection, navigation and turn choice

TEST_F(VentanaGestor, CuatroCifrasEIntroSeleccionanReconstruyenYCentran) {
    arranca();
    // The hex's fixed features, to see them in the boxes.
    TTabla& t = hex();
    t.fijaIndice(QString());
    ASSERT_TRUE(t.buscaClave({u("0512")}));
    ASSERT_TRUE(t.edita());
    t.fija(u("CAMINO"), u("100001"));
    t.fija(u("RIA"), u("010000"));
    t.fija(u("TERRENO"), u("06"));
    ASSERT_TRUE(t.graba());
    w->Button1Click();   // "Rellenar Mapa" reads the Hex rows again
    arboles.clear();

    f().EditHex->setFocus();
    f().EditHex->clear();
    QTest::keyClicks(f().EditHex, u("0512"));
    QTest::keyClick(f().EditHex, Qt::Key_Return);
    EXPECT_EQ(arboles, QStringList({u("0512")}));
    EXPECT_EQ(f().EditHex->text(), u("0512"));
    EXPECT_EQ(w->mapa().HexMap1.Resaltados(), QStringList({u("0512")}));
    EXPECT_TRUE(f().cbC1->isChecked());
    EXPECT_TRUE(f().cbC6->isChecked());
    EXPECT_FALSE(f().cbC2->isChecked());
    EXPECT_TRUE(f().cbRa2->isChecked());
    EXPECT_FALSE(f().cbP1->isChecked());
    EXPECT_EQ(f().cbTerreno->currentText(), u("Bosque"));
    // Its centre in the middle of the view, as far as the map reaches (0512 lies near the left
    // edge: the view cannot go further left than the map's start).
    const QPoint c = centroEnMapa(5, 12);
    QScrollArea* caja = w->scrollBox();
    auto acota = [](int v, const QScrollBar* b) { return qBound(b->minimum(), v, b->maximum()); };
    EXPECT_EQ(caja->horizontalScrollBar()->value(), acota(c.x() - caja->width() / 2, caja->horizontalScrollBar()));
    EXPECT_EQ(caja->verticalScrollBar()->value(), c.y() - caja->height() / 2);
    // The indicator frames that part of the minimap, inside it.
    const QPoint c2 = w->mapa().HexMap2.HexToPixel(5, 12);
    EXPECT_EQ(w->indicador()->x(), qMax(0, c2.x() - w->indicador()->width() / 2));
    EXPECT_EQ(w->indicador()->y(), qMax(0, c2.y() - w->indicador()->height() / 2));
    // A hex in the middle of the map comes exactly to the middle of the view.
    QTest::keyClick(f().EditHex, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f().EditHex, u("2220"));
    QTest::keyClick(f().EditHex, Qt::Key_Return);
    const QPoint m = centroEnMapa(22, 20);
    EXPECT_EQ(caja->horizontalScrollBar()->value(), m.x() - caja->width() / 2);
    EXPECT_EQ(caja->verticalScrollBar()->value(), m.y() - caja->height() / 2);
    EXPECT_EQ(arboles, QStringList({u("0512"), u("2220")}));
    EXPECT_TRUE(ui.preguntas.isEmpty()) << ui.textos().join(u("|")).toStdString();
}

TEST_F(VentanaGestor, UnCodigoQueNoEsUnHexDelMapaSeRechazaConUnAviso) {
    arranca();
    w->SeleccionaHex(3, 4);
    arboles.clear();
    // (The box takes four characters at most.)
    EXPECT_EQ(f().EditHex->maxLength(), 4);
    for (const char* codigo : {"4540", "0000", "0140", "4501", "12", "05a2", "-512", " "}) {
        f().EditHex->setText(QString::fromLatin1(codigo));
        QTest::keyClick(f().EditHex, Qt::Key_Return);
        ASSERT_FALSE(ui.preguntas.isEmpty()) << codigo;
        EXPECT_EQ(ui.preguntas.last().texto,
                  u("\"%1\" no es un Hex del mapa. Escriba cuatro cifras: la columna (01 a 44) y la fila (01 a 39), "
                    "por ejemplo 0512.").arg(QString::fromLatin1(codigo).trimmed()))
            << codigo;
        EXPECT_EQ(w->mapa().HexMap1.Resaltados(), QStringList({u("0304")})) << codigo;
    }
    EXPECT_TRUE(arboles.isEmpty());
    // The corners of the map are hexes.
    for (const char* codigo : {"0101", "4439"}) {
        f().EditHex->setText(QString::fromLatin1(codigo));
        QTest::keyClick(f().EditHex, Qt::Key_Return);
        EXPECT_EQ(w->mapa().HexMap1.Resaltados(), QStringList({QString::fromLatin1(codigo)}));
    }
}

TEST_F(VentanaGestor, ClicEnElHexYaSeleccionadoNoReconstruye) {
    arranca();
    QWidget* mapa = w->hexMap1();
    const QPoint c = centroEnMapa(3, 4);
    w->scrollBox()->ensureVisible(c.x(), c.y());
    procesa();
    QTest::mouseClick(mapa, Qt::LeftButton, Qt::NoModifier, c);
    EXPECT_EQ(arboles, QStringList({u("0304")}));
    EXPECT_EQ(f().EditHex->text(), u("0304"));
    QTest::mouseClick(mapa, Qt::LeftButton, Qt::NoModifier, c);
    EXPECT_EQ(arboles.size(), 1);
    QTest::mouseClick(mapa, Qt::RightButton, Qt::NoModifier, centroEnMapa(4, 4));
    EXPECT_EQ(arboles.size(), 1);
    // While a movement mode takes the clicks, the map does not select.
    w->modoSeleccion = [] { return false; };
    QTest::mouseClick(mapa, Qt::LeftButton, Qt::NoModifier, centroEnMapa(4, 4));
    EXPECT_EQ(arboles.size(), 1);
    w->modoSeleccion = nullptr;
    QTest::mouseClick(mapa, Qt::LeftButton, Qt::NoModifier, centroEnMapa(4, 4));
    EXPECT_EQ(arboles, QStringList({u("0304"), u("0404")}));
    EXPECT_EQ(w->mapa().HexMap1.Resaltados(), QStringList({u("0404")}));
    // The status bar tells the hex under the mouse.
    QTest::mouseMove(mapa, centroEnMapa(7, 9));
    EXPECT_EQ(w->panel(1)->text(), u("0709"));
}

// The turn list runs from "000" to the last turn of CenPob, "001" at least.
TEST_F(VentanaGestor, ListaDeTurnosConCenPobVacio) {
    generaPartida(7);
    {
        // The game's centres taken away: an empty CenPob.
        InteraccionGuion silencio;
        TDM otro(silencio);
        otro.fijaCarpetaPrograma(carpeta.ruta());
        otro.fijaCarpetaPartida(carpeta.fichero(u("T001")));
        ASSERT_TRUE(otro.Abrir(u("DSCenPob"), false, false));
        TTabla& t = *otro.tabla(u("TCenPob"));
        for (t.primero(); !t.vacia(); t.primero()) ASSERT_TRUE(t.borra());
        otro.CerrarTodas();
    }
    arrancaSinGenerar();
    QStringList lista;
    for (int i = 0; i < w->cbTurno()->count(); ++i) lista << w->cbTurno()->itemText(i);
    EXPECT_EQ(lista, QStringList({u("000"), u("001")}));
    EXPECT_EQ(w->cbTurno()->currentText(), u("001"));
    EXPECT_EQ(sesion.turno, u("001"));
}

TEST_F(VentanaGestor, ListaDeTurnosHastaElTurnoSiete) {
    arranca(8, 4);
    QStringList lista;
    for (int i = 0; i < w->cbTurno()->count(); ++i) lista << w->cbTurno()->itemText(i);
    EXPECT_EQ(lista, QStringList({u("000"), u("001"), u("002"), u("003"), u("004"), u("005"), u("006"), u("007")}));
    EXPECT_EQ(w->cbTurno()->currentText(), u("007"));
    EXPECT_EQ(sesion.turno, u("007"));
}

TEST_F(VentanaGestor, ElegirTurnoRedibujaYRellenarMapaVuelveAlUltimo) {
    arranca();
    int dibujos = 0;
    w->alDibujarMapa = [&] { ++dibujos; };
    w->SeleccionaHex(5, 12);
    arboles.clear();
    // Filling the list is no choice of the user.
    w->cbTurno()->setCurrentIndex(2);
    EXPECT_EQ(dibujos, 0);
    EXPECT_EQ(sesion.turno, u("007"));
    w->cbTurno()->setFocus();
    QTest::keyClick(w->cbTurno(), Qt::Key_Up);
    EXPECT_EQ(sesion.turno, u("001"));
    EXPECT_EQ(w->mapa().Turno(), u("001"));
    EXPECT_EQ(dibujos, 1);
    // The selection stays; the tree keeps its content until the next selection.
    EXPECT_EQ(f().EditHex->text(), u("0512"));
    EXPECT_TRUE(arboles.isEmpty());
    QTest::mouseClick(w->botonRellenar(), Qt::LeftButton);
    EXPECT_EQ(sesion.turno, u("007"));
    EXPECT_EQ(w->cbTurno()->currentText(), u("007"));
    EXPECT_EQ(dibujos, 2);
    EXPECT_TRUE(dm.tabla(u("TPjs3"))->activa());
    EXPECT_EQ(dm.tabla(u("TPjs3"))->nombreIndice(), u("TURNOHEX"));
    EXPECT_EQ(dm.tabla(u("TPjs2"))->nombreIndice(), u("ID"));
    // Closing the map tables closes the two extra cursors too.
    w->CerrarTablasMapa();
    EXPECT_FALSE(dm.tabla(u("TPjs3"))->activa());
    EXPECT_FALSE(dm.tabla(u("TPjs2"))->activa());
    EXPECT_FALSE(dm.tabla(u("THex"))->activa());
    EXPECT_TRUE(w->AbrirTablasMapa());
}

TEST_F(VentanaGestor, ElRatonCercaDeUnBordeDesplazaElMapa) {
    arranca();
    QScrollArea* caja = w->scrollBox();
    QWidget* vista = caja->viewport();
    caja->horizontalScrollBar()->setValue(200);
    caja->verticalScrollBar()->setValue(200);
    EXPECT_EQ(w->timer2()->interval(), 10000);   // the first tick comes after 10 seconds
    struct Caso { QPoint raton; int dx, dy; int intervalo; };
    const int an = vista->width(), al = vista->height();
    const QList<Caso> casos = {
        {{an - 10, al / 2}, 10, 0, 50},     // right
        {{10, al / 2}, -10, 0, 50},         // left
        {{an / 2, 5}, 0, -10, 50},          // up
        {{an / 2, al - 3}, 0, 10, 50},      // down
        {{an - 10, al - 10}, 10, 10, 50},   // two edges at once
        {{an / 2, al / 2}, 0, 0, 500},      // the middle: nothing
        {{an + 40, al / 2}, 0, 0, 500},     // outside the view
    };
    for (const Caso& c : casos) {
        QCursor::setPos(vista->mapToGlobal(c.raton));
        const int h = caja->horizontalScrollBar()->value(), v = caja->verticalScrollBar()->value();
        w->Timer2Timer();
        EXPECT_EQ(caja->horizontalScrollBar()->value() - h, c.dx) << c.raton.x() << "," << c.raton.y();
        EXPECT_EQ(caja->verticalScrollBar()->value() - v, c.dy) << c.raton.x() << "," << c.raton.y();
        EXPECT_EQ(w->timer2()->interval(), c.intervalo);
    }
    // The indicator follows.
    const double r = double(w->mapa().HexMap2.MedioAncho()) / w->mapa().HexMap1.MedioAncho();
    EXPECT_EQ(w->indicador()->x(), qRound(caja->horizontalScrollBar()->value() * r));
    // Held near the right edge, it scrolls by itself every 50 ms; in the middle it stops.
    QCursor::setPos(vista->mapToGlobal(QPoint(an - 10, al / 2)));
    w->Timer2Timer();
    const int antes = caja->horizontalScrollBar()->value();
    QTest::qWait(300);
    EXPECT_GE(caja->horizontalScrollBar()->value() - antes, 30);
    QCursor::setPos(vista->mapToGlobal(QPoint(an / 2, al / 2)));
    QTest::qWait(120);
    const int parado = caja->horizontalScrollBar()->value();
    QTest::qWait(300);
    EXPECT_EQ(caja->horizontalScrollBar()->value(), parado);
    EXPECT_EQ(w->timer2()->interval(), 500);
}

TEST_F(VentanaGestor, ArrastrarElIndicadorDesplazaElMapaSinParar) {
    arranca();
    QWidget* indicador = w->indicador();
    QWidget* minimapa = w->hexMap2();
    QScrollArea* caja = w->scrollBox();
    // A click on the minimap centres the map on that hex.
    const QPoint h = w->mapa().HexMap2.HexToPixel(30, 20);
    QTest::mouseClick(minimapa, Qt::LeftButton, Qt::NoModifier, h);
    const QPoint c = centroEnMapa(30, 20);
    EXPECT_EQ(caja->horizontalScrollBar()->value(), c.x() - caja->width() / 2);
    EXPECT_EQ(caja->verticalScrollBar()->value(), c.y() - caja->height() / 2);
    EXPECT_LE(qAbs(indicador->geometry().center().x() - h.x()), 1);

    // Dragged to the left by steps: the map follows every step.
    auto mueve = [&](QWidget* sobre, QEvent::Type tipo, QPoint p) {
        QMouseEvent e(tipo, QPointF(p), sobre->mapToGlobal(QPointF(p)), Qt::LeftButton,
                      tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(sobre, &e);
    };
    const QPoint dentro = indicador->rect().center();
    mueve(indicador, QEvent::MouseButtonPress, dentro);
    QList<int> posiciones{caja->horizontalScrollBar()->value()};
    for (int paso = 1; paso <= 4; ++paso) {
        mueve(indicador, QEvent::MouseMove, dentro - QPoint(8 * paso, 0));
        posiciones << caja->horizontalScrollBar()->value();
    }
    mueve(indicador, QEvent::MouseButtonRelease, dentro - QPoint(32, 0));
    for (int i = 1; i < posiciones.size(); ++i) EXPECT_LT(posiciones[i], posiciones[i - 1]) << i;
    // At the edge of the minimap the indicator stops inside it.
    QTest::mouseClick(minimapa, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_EQ(indicador->pos(), QPoint(0, 0));
    const QPoint esquina = w->mapa().HexMap2.HexToPixel(44, 39);
    QTest::mouseClick(minimapa, Qt::LeftButton, Qt::NoModifier, esquina);
    EXPECT_LE(indicador->geometry().right(), minimapa->width() - 1);
    EXPECT_LE(indicador->geometry().bottom(), minimapa->height() - 1);
    EXPECT_GT(indicador->x(), minimapa->width() / 2);
    // A click outside the hex field does nothing.
    const QRect antes = indicador->geometry();
    const int hAntes = caja->horizontalScrollBar()->value();
    QTest::mouseClick(minimapa, Qt::LeftButton, Qt::NoModifier, QPoint(minimapa->width() - 1, 0));
    EXPECT_EQ(indicador->geometry(), antes);
    EXPECT_EQ(caja->horizontalScrollBar()->value(), hAntes);
}

TEST_F(VentanaGestor, GuardarYAplicarEscribeLosElementosFijosDelHex) {
    arranca();
    w->SeleccionaHex(7, 9);
    f().cbTerreno->setCurrentIndex(f().cbTerreno->findText(u("Montañoso")));
    for (QCheckBox* c : {f().cbC2, f().cbP3, f().cbR4, f().cbRA5, f().cbV6, f().cbV1}) c->setChecked(true);
    for (QCheckBox* c : {f().cbC1, f().cbP1, f().cbR1, f().cbRA1}) c->setChecked(false);
    QTest::mouseClick(f().Button3, Qt::LeftButton);
    EXPECT_EQ(campoHex(u("0709"), "TERRENO"), u("09"));
    EXPECT_EQ(campoHex(u("0709"), "CAMINO"), u("010000"));
    EXPECT_EQ(campoHex(u("0709"), "PUENTE"), u("001000"));
    EXPECT_EQ(campoHex(u("0709"), "RIO"), u("000100"));
    EXPECT_EQ(campoHex(u("0709"), "RIA"), u("000010"));
    EXPECT_EQ(campoHex(u("0709"), "VADO"), u("100001"));
    EXPECT_EQ(hex().estado(), EstadoTabla::Navegar);
    const TRHex& d = w->mapa().HexMap1.Dato(6, 8);
    EXPECT_EQ(d.Terreno, u("09"));
    EXPECT_EQ(d.Camino, lado(ladoE));
    EXPECT_EQ(d.Vado, LadosHex(lado(ladoNE) | lado(ladoNO)));

    // A hex without a row in Hex: nothing is written.
    TTabla& t = hex();
    ASSERT_TRUE(t.buscaClave({u("0808")}));
    ASSERT_TRUE(t.borra());
    w->SeleccionaHex(8, 8);
    f().cbTerreno->setCurrentIndex(0);
    QTest::mouseClick(f().Button3, Qt::LeftButton);
    ASSERT_FALSE(ui.preguntas.isEmpty());
    EXPECT_EQ(ui.preguntas.last().texto, u("No se encontro el Hex seleccionado. Operacion Cancelada"));
    EXPECT_EQ(campoHex(u("0808"), "TERRENO"), u("<sin fila>"));
}

// A player's path: start on a game, pick a turn, type a hex, change its fixed features, store
// them, see the hex redrawn, leave; the stored row is what the command line dumps.
TEST_F(VentanaGestor, CaminoDelJugador) {
    arranca();
    // A turn from the list.
    w->cbTurno()->setFocus();
    QTest::keyClick(w->cbTurno(), Qt::Key_Up);
    QTest::keyClick(w->cbTurno(), Qt::Key_Up);
    EXPECT_EQ(sesion.turno, u("005"));
    // A hex typed in "Ir a Hex:".
    QTest::mouseClick(f().EditHex, Qt::LeftButton);
    f().EditHex->selectAll();
    QTest::keyClicks(f().EditHex, u("1015"));
    QTest::keyClick(f().EditHex, Qt::Key_Return);
    ASSERT_EQ(f().EditHex->text(), u("1015"));
    ASSERT_NE(f().cbTerreno->currentText(), u("Montañoso"));
    // A point of the hex's fill, near its top corner, where nothing of the turn is drawn.
    const QPoint relleno = centroEnMapa(10, 15) - QPoint(0, w->mapa().HexMap1.HexRadius() - 5);
    const QColor antes = w->hexMap1()->grab().toImage().pixelColor(relleno);
    const bool camino = !f().cbC1->isChecked(), rio = !f().cbR3->isChecked();
    // Its fixed features, by keyboard and mouse, on their page.
    QTest::mouseClick(f().PageControl1->tabBar(), Qt::LeftButton, Qt::NoModifier,
                      f().PageControl1->tabBar()->tabRect(2).center());
    ASSERT_EQ(f().PageControl1->currentWidget(), f().TabElementosFijos);
    QTest::mouseClick(f().cbC1, Qt::LeftButton, Qt::NoModifier, QPoint(5, f().cbC1->height() / 2));
    QTest::mouseClick(f().cbR3, Qt::LeftButton, Qt::NoModifier, QPoint(5, f().cbR3->height() / 2));
    f().cbTerreno->setFocus();
    while (f().cbTerreno->currentIndex() < 8) QTest::keyClick(f().cbTerreno, Qt::Key_Down);
    ASSERT_EQ(f().cbTerreno->currentText(), u("Montañoso"));
    QTest::mouseClick(f().Button3, Qt::LeftButton);
    procesa();
    // Redrawn with the colour of its new terrain.
    const QColor despues = w->hexMap1()->grab().toImage().pixelColor(relleno);
    EXPECT_NE(antes, despues);
    EXPECT_EQ(despues, w->mapa().ColoresTerreno.value(8));
    // Leaving: "Si" to the question.
    ui.responde({mrSi});
    EXPECT_TRUE(w->close());
    EXPECT_EQ(QSettings(ini(), QSettings::IniFormat).value(u("Turno")).toString(), u("005"));
    EXPECT_FALSE(dm.tabla(u("THex"))->activa());
    w.reset();
    dm.CerrarTodas();

    QProcess kzdb;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u("GESTORKZ_HOME"), carpeta.ruta());
    kzdb.setProcessEnvironment(env);
    kzdb.start(u(KZ_KZDB), {u("volcar"), u("Hex"), u("T001")});
    ASSERT_TRUE(kzdb.waitForFinished(60000));
    EXPECT_EQ(kzdb.exitCode(), 0) << kzdb.readAllStandardError().toStdString();
    QList<QStringList> filas;
    QString error;
    ASSERT_TRUE(leeVolcado(QString::fromUtf8(kzdb.readAllStandardOutput()), filas, error)) << error.toStdString();
    ASSERT_FALSE(filas.isEmpty());
    const QStringList cabecera = filas.first();
    QStringList fila;
    for (const QStringList& f : filas)
        if (f.value(cabecera.indexOf(u("HEX"))) == u("1015")) fila = f;
    ASSERT_FALSE(fila.isEmpty());
    auto campo = [&](const char* nombre) { return fila.value(cabecera.indexOf(QString::fromLatin1(nombre))); };
    EXPECT_EQ(campo("TERRENO"), u("09"));
    EXPECT_EQ(campo("CAMINO").left(1), camino ? u("1") : u("0"));   // the road on the NE side
    EXPECT_EQ(campo("RIO").mid(2, 1), rio ? u("1") : u("0"));       // the river on the SE side
}

// "Datos Hex": the tree of the hex typed in "Ir a Hex:", a double click on a sighting that opens
// its screen on it with the window disabled meanwhile, and the hex selected again afterwards.
TEST_F(VentanaGestor, ElArbolDelHexAbreLaFichaDeSuLineaYVuelveASeleccionarElHex) {
    arranca();
    TTabla& ubi = *dm.tabla(u("TUbiArtef"));
    ASSERT_TRUE(ubi.anade());
    ubi.fija(u("CODIGO"), u("0042"));
    ubi.fija(u("HEX"), u("0512"));
    ubi.fija(u("TURNO"), u("007"));
    ubi.fija(u("ORIGEN"), u("3"));
    ASSERT_TRUE(ubi.graba());
    arboles.clear();
    QTest::mouseClick(f().EditHex, Qt::LeftButton);
    f().EditHex->selectAll();
    QTest::keyClicks(f().EditHex, u("0512"));
    QTest::keyClick(f().EditHex, Qt::Key_Return);
    auto* pagina = w->findChild<PaginaDatosHex*>();
    ASSERT_NE(pagina, nullptr);
    ASSERT_EQ(pagina->parentWidget(), f().TabDatosHex);
    QTreeWidget* arbol = pagina->TreeView1;
    QTreeWidgetItem* artefactos = arbol->topLevelItem(4);
    ASSERT_EQ(artefactos->text(0), u("Artefactos"));
    ASSERT_EQ(artefactos->childCount(), 1);
    EXPECT_EQ(artefactos->child(0)->text(0), u("Cueva/Senda a investigar en el turno 007"));

    QString abierta, codigo;
    bool ventanaActiva = true;
    alAbrirseModal([&](QWidget* m) {
        abierta = m->objectName();
        codigo = dm.tabla(u("TUbiArtef"))->texto(u("CODIGO"));
        ventanaActiva = w->isEnabled();
        m->close();
    });
    const QPoint p = arbol->visualItemRect(artefactos->child(0)).center();
    QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(arbol->viewport(), Qt::LeftButton, {}, p);
    procesa();
    EXPECT_EQ(abierta, u("FUbiArtef"));
    EXPECT_EQ(codigo, u("0042"));
    EXPECT_FALSE(ventanaActiva);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(arboles, QStringList({u("0512"), u("0512")}));
    EXPECT_EQ(f().EditHex->text(), u("0512"));
}

// The hex's notes are stored while they are typed: kzdb shows them once the program has ended.
TEST_F(VentanaGestor, LaNotaDelHexSeGuardaMientrasSeEscribe) {
    arranca();
    QTest::mouseClick(f().EditHex, Qt::LeftButton);
    f().EditHex->selectAll();
    QTest::keyClicks(f().EditHex, u("0512"));
    QTest::keyClick(f().EditHex, Qt::Key_Return);
    auto* pagina = w->findChild<PaginaDatosHex*>();
    ASSERT_NE(pagina, nullptr);
    QTest::mouseClick(pagina->Memo->viewport(), Qt::LeftButton);
    pagina->Memo->selectAll();
    QTest::keyClicks(pagina->Memo, u("Orcos al norte"));
    ui.responde({mrSi});
    EXPECT_TRUE(w->close());
    w.reset();
    dm.CerrarTodas();

    QProcess kzdb;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u("GESTORKZ_HOME"), carpeta.ruta());
    kzdb.setProcessEnvironment(env);
    kzdb.start(u(KZ_KZDB), {u("volcar"), u("Hex"), u("T001")});
    ASSERT_TRUE(kzdb.waitForFinished(60000));
    EXPECT_EQ(kzdb.exitCode(), 0) << kzdb.readAllStandardError().toStdString();
    QList<QStringList> filas;
    QString error;
    ASSERT_TRUE(leeVolcado(QString::fromUtf8(kzdb.readAllStandardOutput()), filas, error)) << error.toStdString();
    ASSERT_FALSE(filas.isEmpty());
    const QStringList cabecera = filas.first();
    QString datos = u("<sin fila>");
    for (const QStringList& f : filas)
        if (f.value(cabecera.indexOf(u("HEX"))) == u("0512")) datos = f.value(cabecera.indexOf(u("DATOS")));
    EXPECT_EQ(datos, u("Orcos al norte"));
}
