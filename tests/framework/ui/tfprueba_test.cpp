// The test screen driven through its real widgets: the engine's keyboard paths (an alta typed
// from the key to the last field, a change, a deletion), closing, the bar's edge cases that
// need an engine, and pictures of the screen.

#include "pantallaprueba.h"

#include "framework/ui/interaccionventana.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QMenu>
#include <QTimer>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Saves a picture of a window when KZ_CAPTURAS names a folder (for looking at the screens).
void captura(QWidget* w, const char* nombre) {
    const QString carpeta = qEnvironmentVariable("KZ_CAPTURAS");
    if (carpeta.isEmpty()) return;
    QDir().mkpath(carpeta);
    w->grab().save(QDir(carpeta).filePath(QString::fromLatin1(nombre) + QStringLiteral(".png")));
}

} // namespace

TEST_F(PantallaPrueba, AlActivarseMuestraElUltimoRegistroSoloLectura) {
    anadePj(u("001"), u("00001"), u("Ana"));
    anadePj(u("002"), u("00002"), u("Beto"));
    muestra();
    EXPECT_EQ(ficha->windowTitle(), u("Personajes"));
    EXPECT_EQ(edit("EditFNombre")->text(), u("Beto"));
    EXPECT_EQ(edit("DBEditValores17")->text(), u("002"));
    // Browsing: the card is disabled, the navigator has the focus.
    EXPECT_FALSE(hijo("Panel1")->isEnabled());
    EXPECT_FALSE(edit("EditFNombre")->isEnabled());
    EXPECT_EQ(foco(), u("Navegador1"));
    // The bar: laid out across the top, 17 pixels high, captions with their accelerators.
    const QStringList esperados = {u("&Altas"), u("&Bajas"), u("&Modifica..."), u("&Consultas"),
                                   u("B&usquedas"), u("&Ordenar"), u("&Listados")};
    QStringList titulos;
    for (QToolButton* b : ficha->barra()->botones()) titulos << b->text();
    EXPECT_EQ(titulos, esperados);
    EXPECT_EQ(ficha->barra()->geometry(), QRect(0, 0, ficha->width(), 17));
    // The card fills what the bar and the navigator's strip leave.
    EXPECT_EQ(hijo("Panel1")->geometry(), QRect(0, 17, ficha->width(), ficha->height() - 17 - 39));
}

TEST_F(PantallaPrueba, AltaTecleadaDeLaClaveAlUltimoCampo) {
    anadePj(u("001"), u("00001"), u("Ana"));
    muestra();
    ui.responde({mrSi});
    pulsa("BtnAltas");
    // Key entry: only the key fields can be reached; the bar is down on Altas without its mark.
    EXPECT_EQ(foco(), u("DBEditValores17"));
    EXPECT_FALSE(edit("EditFNombre")->isEnabled());
    EXPECT_TRUE(boton("BtnAltas")->isChecked());
    EXPECT_EQ(boton("BtnAltas")->text(), u("Altas"));
    EXPECT_FALSE(ficha->close()) << "closing is refused while a button is down";
    EXPECT_TRUE(ficha->isVisible());

    teclea(u("003"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(foco(), u("DBEditValores15"));
    teclea(u("00003"));
    tecla(Qt::Key_Return);
    // Key accepted: the record's own fields, from the initial one.
    EXPECT_EQ(foco(), u("EditFNombre"));
    EXPECT_TRUE(edit("DBEditValores13")->isEnabled());
    EXPECT_FALSE(edit("DBEditValores17")->isEnabled());
    teclea(u("Carla"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(foco(), u("DBEditValores13"));
    teclea(u("1234"));
    captura(ficha.get(), "tfprueba_alta");
    tecla(Qt::Key_Return);

    EXPECT_EQ(ui.textos(), QStringList{u("¿Datos Correctos?")});
    EXPECT_EQ(filas(), (QStringList{u("001/00001/Ana/"), u("003/00003/Carla/1234")}));
    // Another alta follows at once; Escape abandons its key entry and goes back to browsing.
    EXPECT_EQ(foco(), u("DBEditValores17"));
    EXPECT_TRUE(ficha->motor().pidiendoClave());
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(ficha->motor().pidiendoClave());
    EXPECT_FALSE(boton("BtnAltas")->isChecked());
    EXPECT_EQ(boton("BtnAltas")->text(), u("&Altas"));
    EXPECT_TRUE(boton("BtnBajas")->isEnabled());
    EXPECT_TRUE(ficha->isVisible());
    EXPECT_EQ(filas().size(), 2);
}

TEST_F(PantallaPrueba, AltaConCampoRequeridoVacioSigueEnLaClave) {
    muestra();
    pulsa("BtnAltas");
    teclea(u("003"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);   // the code left empty
    EXPECT_TRUE(ficha->motor().pidiendoClave());
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(filas().isEmpty());
}

TEST_F(PantallaPrueba, ModificacionTecleada) {
    anadePj(u("001"), u("00001"), u("Ana"));
    anadePj(u("002"), u("00002"), u("Beto"));
    muestra();
    ui.responde({mrSi});
    pulsa("BtnModificaciones");
    EXPECT_EQ(foco(), u("EditFNombre"));
    EXPECT_EQ(boton("BtnModificaciones")->text(), u("Modifica..."));
    for (const char* otro : {"BtnAltas", "BtnBajas", "BtnConsultas", "BtnListados"})
        EXPECT_FALSE(boton(otro)->isEnabled()) << otro;
    EXPECT_FALSE(hijo("Navegador1")->isEnabled());
    // The down button pressed again does nothing.
    pulsa("BtnModificaciones");
    EXPECT_TRUE(boton("BtnModificaciones")->isChecked());
    EXPECT_EQ(ficha->motor().modo(), TMotor::Modo::Modificacion);
    EXPECT_TRUE(ui.preguntas.isEmpty());

    rellena(u("Bea"));
    EXPECT_EQ(foco(), u("DBEditValores13"));
    rellena(u("0507"));
    EXPECT_EQ(ui.textos(), QStringList{u("¿Datos Correctos?")});
    EXPECT_EQ(filas(), (QStringList{u("001/00001/Ana/"), u("002/00002/Bea/0507")}));
    EXPECT_EQ(ficha->motor().modo(), TMotor::Modo::Reposo);
    EXPECT_TRUE(hijo("Navegador1")->isEnabled());
    EXPECT_EQ(boton("BtnModificaciones")->text(), u("&Modifica..."));
    EXPECT_TRUE(ficha->close());
}

TEST_F(PantallaPrueba, EscapeEnUnaModificacionPreguntaYNoSigueEditando) {
    anadePj(u("001"), u("00001"), u("Ana"));
    muestra();
    ui.responde({mrNo, mrCancelar});
    pulsa("BtnModificaciones");
    teclea(u("ra"));
    tecla(Qt::Key_Escape);   // "No": keeps editing where it was
    EXPECT_EQ(foco(), u("EditFNombre"));
    EXPECT_EQ(ficha->motor().modo(), TMotor::Modo::Modificacion);
    tecla(Qt::Key_Escape);   // "Cancelar": the change is undone
    EXPECT_EQ(ui.textos(), (QStringList{u("¿Datos Correctos?"), u("¿Datos Correctos?")}));
    EXPECT_EQ(filas(), QStringList{u("001/00001/Ana/")});
    EXPECT_EQ(edit("EditFNombre")->text(), u("Ana"));
}

TEST_F(PantallaPrueba, BajaDesdeLaBarra) {
    struct Caso { ResultadoMensaje respuesta; QStringList quedan; };
    const Caso casos[] = {{mrNo, {u("001/00001/Ana/"), u("002/00002/Beto/")}},
                          {mrSi, {u("001/00001/Ana/")}}};
    anadePj(u("001"), u("00001"), u("Ana"));
    anadePj(u("002"), u("00002"), u("Beto"));
    muestra();
    for (const Caso& c : casos) {
        ui.preguntas.clear();
        ui.responde({c.respuesta});
        pulsa("BtnBajas");
        EXPECT_EQ(ui.textos(), QStringList{u("¿Quiere Eliminar esta Ficha?")});
        EXPECT_EQ(filas(), c.quedan);
        EXPECT_FALSE(boton("BtnBajas")->isChecked());
        EXPECT_TRUE(boton("BtnAltas")->isEnabled());
    }
    EXPECT_EQ(edit("EditFNombre")->text(), u("Ana"));
}

// With the windows' own message box: "¿Datos Correctos?" opens at left 20, top 40 of the screen,
// while the deletion question stays centred.
TEST_F(PantallaPrueba, DatosCorrectosSeAbreArribaALaIzquierda) {
    anadePj(u("001"), u("00001"), u("Ana"));
    InteraccionVentana cajas;
    TFPrueba conCajas(dm, cajas);
    conCajas.show();
    conCajas.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&conCajas));
    struct Vista { QString titulo, texto; QPoint posicion, centro; };
    auto contesta = [](Vista& v, const char* boton) {
        alAbrirseModal([&v, boton](QWidget* w) {
            v.titulo = w->windowTitle();
            v.texto = w->findChild<QLabel*>(u("Message"))->text();
            v.posicion = w->pos();
            const QRect r = QGuiApplication::primaryScreen()->availableGeometry();
            v.centro = QPoint(r.x() + (r.width() - w->width()) / 2, r.y() + (r.height() - w->height()) / 2);
            QTest::mouseClick(w->findChild<QPushButton*>(QString::fromLatin1(boton)), Qt::LeftButton);
        });
    };

    QTest::mouseClick(conCajas.findChild<QToolButton*>(u("BtnModificaciones")), Qt::LeftButton);
    QTest::keyClick(conCajas.focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(conCajas.focusWidget(), u("Bea"));
    Vista datos;
    contesta(datos, "Si");
    QTest::keyClick(conCajas.focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(datos.texto, u("¿Datos Correctos?"));
    EXPECT_EQ(datos.titulo, u("Confirmación"));
    EXPECT_EQ(datos.posicion, QPoint(20, 40));
    EXPECT_EQ(filas(), QStringList{u("001/00001/Bea/")});

    Vista baja;
    contesta(baja, "No");
    QTest::mouseClick(conCajas.findChild<QToolButton*>(u("BtnBajas")), Qt::LeftButton);
    EXPECT_EQ(baja.texto, u("¿Quiere Eliminar esta Ficha?"));
    EXPECT_EQ(baja.posicion, baja.centro);
    EXPECT_EQ(filas(), QStringList{u("001/00001/Bea/")});
    conCajas.close();
}

TEST_F(PantallaPrueba, EscapeNavegandoCierraLaFichaYSusTablas) {
    anadePj(u("001"), u("00001"), u("Ana"));
    muestra();
    const int aperturas = dm.aperturas(u("DSPjs"));
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(ficha->isVisible());
    EXPECT_FALSE(ficha->motor().MotorActivo());
    EXPECT_EQ(dm.aperturas(u("DSPjs")), aperturas - 1);
}

TEST_F(PantallaPrueba, ElCierreSeRechazaMientrasHayUnBotonPulsado) {
    anadePj(u("001"), u("00001"), u("Ana"));
    muestra();
    pulsa("BtnModificaciones");
    EXPECT_FALSE(ficha->close());
    EXPECT_TRUE(ficha->isVisible());
    ui.responde({mrCancelar});
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(ficha->close());
}

TEST_F(PantallaPrueba, ModalHastaQueSeCierra) {
    anadePj(u("001"), u("00001"), u("Ana"));
    bool activo = false;
    QTimer::singleShot(50, [&] {
        activo = ficha->motor().MotorActivo();
        tecla(Qt::Key_Escape);
    });
    EXPECT_EQ(ficha->exec(), QDialog::Rejected);
    EXPECT_TRUE(activo);
    EXPECT_FALSE(ficha->motor().MotorActivo());
}

TEST_F(PantallaPrueba, ElNavegadorMueveConElMotor) {
    anadePj(u("001"), u("00001"), u("Ana"));
    anadePj(u("002"), u("00002"), u("Beto"));
    anadePj(u("003"), u("00003"), u("Carla"));
    QList<TMovimiento> movimientos;
    ficha->motor().AntesMover = [&](TMovimiento m, bool&) { movimientos << m; };
    muestra();
    movimientos.clear();
    THDBNavigator* n = ficha->navegador();
    EXPECT_FALSE(n->boton(nbNext)->isEnabled());
    QTest::mouseClick(n->boton(nbPrior), Qt::LeftButton);
    EXPECT_EQ(edit("EditFNombre")->text(), u("Beto"));
    QTest::mouseClick(n->boton(nbFirst), Qt::LeftButton);
    EXPECT_EQ(edit("EditFNombre")->text(), u("Ana"));
    EXPECT_FALSE(n->boton(nbPrior)->isEnabled());
    EXPECT_TRUE(n->boton(nbNext)->isEnabled());
    EXPECT_EQ(movimientos, (QList<TMovimiento>{mvAnterior, mvPrimero}));
    // The arrows while browsing are the engine's: they move the record too.
    tecla(Qt::Key_End);
    EXPECT_EQ(edit("EditFNombre")->text(), u("Carla"));
    EXPECT_EQ(movimientos.last(), mvUltimo);
    captura(ficha.get(), "tfprueba_navegando");
}

TEST_F(PantallaPrueba, BtnOpcionesAbreElMenuYSeLevanta) {
    ficha->menu().fijaOpciones(true);
    muestra();
    BarraMenu* barra = ficha->barra();
    ASSERT_EQ(barra->botones().size(), 8);
    EXPECT_EQ(barra->botones().last()->objectName(), u("BtnOpciones"));
    EXPECT_EQ(barra->botones().last()->text(), u("O&pciones"));
    pulsa("BtnOpciones");
    EXPECT_TRUE(ficha->menuOpciones()->isVisible());
    EXPECT_FALSE(boton("BtnOpciones")->isChecked());
    for (QToolButton* b : barra->botones()) EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(ficha->menuOpciones()->pos(),
              QPoint(ficha->frameGeometry().left() + ficha->frameGeometry().width() - 100, ficha->frameGeometry().top() + 50));
    ficha->menuOpciones()->close();
    EXPECT_TRUE(ficha->close());
}

TEST_F(PantallaPrueba, SoloLecturaDejaLosBotonesDeConsulta) {
    ficha->motor().SoloLectura = true;
    muestra();
    QStringList nombres, titulos;
    for (QToolButton* b : ficha->barra()->botones()) {
        nombres << b->objectName();
        titulos << b->text();
        EXPECT_EQ(b->width(), ficha->barra()->width() / 4);
    }
    EXPECT_EQ(nombres, (QStringList{u("BtnConsultas"), u("BtnBusquedas"), u("BtnOrdenar"), u("BtnListados")}));
    EXPECT_EQ(titulos, (QStringList{u("&Consultas"), u("B&usquedas"), u("&Ordenar"), u("&Listados")}));
}

TEST_F(PantallaPrueba, ErrorGraveDeBloqueoTerminaElPrograma) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    anadePj(u("001"), u("00001"), u("Ana"));
    ficha->motor().TablasABloquear = {u("TURNO+CODIGO,DSPais,CODIGO,CODIGO,SI")};
    ficha->motor().Actualizaciones = [](acAccion, int, bool&) {};
    muestra();
    EXPECT_EXIT(
        {
            ui.alPreguntar = [](const Pregunta& p) { fprintf(stderr, "[%s]\n", p.texto.toUtf8().constData()); };
            pulsa("BtnModificaciones");
        },
        ::testing::ExitedWithCode(EXIT_FAILURE),
        "\\[Error grave en el Bloqueo de Ficheros.\\]\n\\[Ejecución de la aplicación terminada\\]");
}

TEST_F(PantallaPrueba, CerradaConEscapeSeVuelveAMostrarYResponde) {
    anadePj(u("001"), u("00001"), u("Ana"));
    anadePj(u("002"), u("00002"), u("Beto"));
    muestra();
    tecla(Qt::Key_Escape);
    ASSERT_FALSE(ficha->isVisible());
    muestra();
    EXPECT_TRUE(ficha->motor().MotorActivo());
    tecla(Qt::Key_Home);
    EXPECT_EQ(edit("EditFNombre")->text(), u("Ana"));
}

TEST_F(PantallaPrueba, ElAceleradorDeUnBotonLoPulsaYDesapareceDuranteLaOperacion) {
    anadePj(u("001"), u("00001"), u("Ana"));
    muestra();
    tecla(Qt::Key_M, Qt::AltModifier);
    QTRY_COMPARE(ficha->motor().modo(), TMotor::Modo::Modificacion);
    EXPECT_TRUE(boton("BtnModificaciones")->isChecked());
    // Alt+A no longer reaches "Altas": the bar is in an operation.
    tecla(Qt::Key_A, Qt::AltModifier);
    QTest::qWait(150);
    EXPECT_FALSE(boton("BtnAltas")->isChecked());
    EXPECT_EQ(ficha->motor().modo(), TMotor::Modo::Modificacion);
    ui.responde({mrCancelar});
    tecla(Qt::Key_Escape);
    EXPECT_EQ(ficha->motor().modo(), TMotor::Modo::Reposo);
}
