// The message box, the text entry and the progress box, driven headless.

#include "comun/aplicacionventanas.h"
#include "comun/carpetaprueba.h"
#include "framework/ui/interaccionventana.h"
#include "framework/ui/tfpedirtexto.h"
#include "framework/ui/tfproceso.h"
#include "framework/ui/tmessageform.h"
#include "framework/ui/tprocessbox.h"

#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

using namespace kz;
using kz::prueba::alAbrirseModal;

namespace {

// Fixture whose SetUp calls prueba::aplicacionVentanas() before each test, so every box below is
// built after that helper has run.
class Cajas : public ::testing::Test {
protected:
    void SetUp() override { prueba::aplicacionVentanas(); }
};

// Finds the push button whose objectName is nombre and left-clicks it; the names are the plain
// labels ("Si", "OK") without the ampersand of their text. ASSERT_NE in a void helper returns only
// from pulsa, so a missing button is reported with its name and the click is skipped.
void pulsa(QWidget* w, const char* nombre) {
    auto* b = w->findChild<QPushButton*>(QString::fromLatin1(nombre));
    ASSERT_NE(b, nullptr) << nombre;
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

// Each message type fixes the window title on its own, whatever the text; of the five types only
// mtPersonal is expected to have no icon.
TEST_F(Cajas, TituloEIconoSegunElTipo) {
    struct Caso { TipoMensaje tipo; const char* titulo; bool icono; };
    const Caso casos[] = {{mtAviso, "Atención", true}, {mtError, "Error", true},
                          {mtInformacion, "Información", true}, {mtConfirmacion, "Confirmación", true},
                          {mtPersonal, "Rarure VA", false}};
    for (const auto& c : casos) {
        // boton() turns one Boton into the Botones flag set; the 0 is the help context, which
        // AyudaNoCierraLaCaja shows reaching alPedirAyuda.
        TMessageForm f(QStringLiteral("Hola"), c.tipo, boton(mbOK), 0, mbOK);
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(f.icono() != nullptr, c.icono) << c.titulo;
    }
}

// All eight buttons share one box and each pass clicks a different one, so the result must come
// from the pressed button and not from the default mbSi.
TEST_F(Cajas, CadaBotonDevuelveSuResultado) {
    struct Caso { Boton b; const char* nombre; ResultadoMensaje r; };
    const Caso casos[] = {{mbSi, "Si", mrSi}, {mbNo, "No", mrNo}, {mbOK, "OK", mrOK},
                          {mbCancelar, "Cancelar", mrCancelar}, {mbAbortar, "Abortar", mrAbortar},
                          {mbReintentar, "Reintentar", mrReintentar}, {mbIgnorar, "Ignorar", mrIgnorar},
                          {mbTodos, "Todos", mrTodos}};
    // Starts empty and ORs in each button's flag, giving one set that holds all eight.
    Botones todos = 0;
    for (const auto& c : casos) todos |= boton(c.b);
    for (const auto& c : casos) {
        // MensajeDlg blocks until the box closes, so the callback is registered first and must
        // close the box itself, here by clicking.
        alAbrirseModal([&](QWidget* w) { pulsa(w, c.nombre); });
        EXPECT_EQ(MensajeDlg(QStringLiteral("¿?"), mtConfirmacion, todos, 0, mbSi), c.r) << c.nombre;
    }
}

// The flags are ORed in the order Reintentar, Cancelar, Si, yet the buttons are expected left to
// right as Si, Cancelar, Reintentar, which is the order of their bits. No button is default or
// autoDefault, not even mbCancelar given as default, so Enter is not handled by QPushButton's
// default mechanism; the keyboard test shows it answering the focused button.
TEST_F(Cajas, BotonesEnOrdenDeBitConSuAtajo) {
    TMessageForm f(QStringLiteral("x"), mtAviso, boton(mbReintentar) | boton(mbCancelar) | boton(mbSi), 0, mbCancelar);
    QPushButton* si = f.boton(mbSi);
    QPushButton* cancelar = f.boton(mbCancelar);
    QPushButton* reintentar = f.boton(mbReintentar);
    ASSERT_TRUE(si && cancelar && reintentar);
    EXPECT_EQ(si->text(), QStringLiteral("&Si"));
    EXPECT_EQ(reintentar->text(), QStringLiteral("&Reintentar"));
    EXPECT_LT(si->x(), cancelar->x());
    EXPECT_LT(cancelar->x(), reintentar->x());
    EXPECT_FALSE(si->isDefault() || si->autoDefault() || cancelar->isDefault() || cancelar->autoDefault());
}

// Passing mbNo as the default gives that button the focus when the box opens; the callback records
// the focused objectName and then answers Si so the call returns.
TEST_F(Cajas, ElBotonPorDefectoTieneElFoco) {
    QString enfocado;
    alAbrirseModal([&](QWidget* w) {
        enfocado = w->focusWidget() ? w->focusWidget()->objectName() : QString();
        pulsa(w, "Si");
    });
    MensajeDlg(QStringLiteral("¿Seguro?"), mtAviso, boton(mbSi) | boton(mbNo), 0, mbNo);
    EXPECT_EQ(enfocado, QStringLiteral("No"));
}

// For a one-word text the buttons set the size: with anchoBoton 75, separacionBotones 6 and
// margenH 10 the width would be 225 + 12 + 20 = 257. The height stacks the label, one button row,
// the vertical spacing and two vertical margins. medidas() takes the font, so these figures follow
// it.
TEST_F(Cajas, UnaLineaCortaConTresBotonesEsTanAnchaComoLosBotones) {
    TMessageForm f(QStringLiteral("Si"), mtPersonal, boton(mbSi) | boton(mbNo) | boton(mbCancelar), 0, mbSi);
    const auto m = TMessageForm::medidas(f.font());
    EXPECT_EQ(f.width(), 3 * m.anchoBoton + 2 * m.separacionBotones + 2 * m.margenH);
    EXPECT_EQ(f.height(), f.etiqueta()->height() + m.altoBoton + m.espacioV + 2 * m.margenV);
}

TEST_F(Cajas, ElTituloCabeEnteroEnLaBarraDeLaVentana) {
    // A box sized only by a short text and one button was narrower than its caption needs
    // beside the frame's icon and buttons, and the window manager showed "Info… ión".
    const char* const titulos[] = {"Atención", "Error", "Información", "Confirmación", "Rarure VA"};
    // Parallel to titulos and indexed by the same i; the loop bound 5 must match the length of
    // both arrays.
    const TipoMensaje tipos[] = {mtAviso, mtError, mtInformacion, mtConfirmacion, mtPersonal};
    for (int i = 0; i < 5; ++i) {
        // The empty and one-letter texts leave nothing but the single button to size the box,
        // which is the case the title check is about.
        for (const char* texto : {"Fin del Proceso", "", "x"}) {
            TMessageForm f(QString::fromUtf8(texto), tipos[i], boton(mbOK), 0, mbOK);
            const QString titulo = QString::fromUtf8(titulos[i]);
            EXPECT_EQ(f.windowTitle(), titulo);
            QFont negrita = f.font();
            negrita.setBold(true);
            // Used as the width of each square frame element; with barra 24 and a bold title 90 px
            // wide the box must be at least 186 px wide.
            const int barra = f.style()->pixelMetric(QStyle::PM_TitleBarHeight);
            // The caption in bold, the window's icon and three frame buttons.
            EXPECT_GE(f.width(), QFontMetrics(negrita).horizontalAdvance(titulo) + 4 * barra)
                << titulos[i] << " / " << texto;
        }
    }
}

TEST_F(Cajas, ElTextoLargoSeRompeAlAnchoDeMediaPantalla) {
    // 200 copies of an eight-character word give 1600 characters, far wider than half a screen, so
    // the label has to wrap.
    const QString largo = QString(QStringLiteral("palabra ")).repeated(200);
    TMessageForm f(largo, mtAviso, boton(mbOK), 0, mbOK);
    const int mitad = QGuiApplication::primaryScreen()->availableGeometry().width() / 2;
    // The wrapped label may be at most half the primary screen's available width. It must be
    // taller than three lines and at least 32 px, and it must start more than 32 px right of the
    // icon's x.
    EXPECT_LE(f.etiqueta()->width(), mitad);
    EXPECT_GT(f.etiqueta()->height(), 3 * f.fontMetrics().height());
    EXPECT_GE(f.etiqueta()->height(), 32);
    EXPECT_GT(f.etiqueta()->x(), f.icono()->x() + 32);
}

// A key still held from before the box (its key-up alone, or its auto-repeats) never answers.
TEST_F(Cajas, UnaTeclaQueVieneDeAntesNoContesta) {
    // Set inside the callback after all the held-key events, so it records whether any of them
    // closed the box.
    bool seguiaAbierta = false;
    alAbrirseModal([&](QWidget* w) {
        for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape, Qt::Key_S, Qt::Key_N}) {
            QTest::sendKeyEvent(QTest::Release, w->focusWidget(), k, QString(), Qt::NoModifier);
            // The final true marks the press as an auto-repeat; the release that follows is marked
            // the same way.
            QKeyEvent repetida(QEvent::KeyPress, k, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(w->focusWidget(), &repetida);
            QKeyEvent suelta(QEvent::KeyRelease, k, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(w->focusWidget(), &suelta);
        }
        seguiaAbierta = w->isVisible();
        pulsa(w, "No");
    });
    // Clicking No gives mrNo instead of the default mrSi, which confirms that none of the earlier
    // keys answered.
    EXPECT_EQ(MensajeDlg(QStringLiteral("¿?"), mtAviso, boton(mbSi) | boton(mbNo) | boton(mbCancelar), 0, mbSi), mrNo);
    EXPECT_TRUE(seguiaAbierta);
}

// A key pressed and released in the box answers: Enter and Space the focused button, a button's
// letter that button, Escape "Cancelar" when there is one.
TEST_F(Cajas, ElTecladoContestaConTeclasPulsadasEnLaCaja) {
    struct Caso { Qt::Key tecla; Qt::KeyboardModifiers mod; Botones botones; Boton defecto; ResultadoMensaje esperado; };
    const Botones siNoCancelar = boton(mbSi) | boton(mbNo) | boton(mbCancelar);
    // Return and Space answer whichever button is focused, that is the default: Return with mbNo
    // gives mrNo. A letter picks its button whatever the default, with or without Alt. Abortar and
    // Ayuda both begin with A, and A is expected to give Abortar.
    const Caso casos[] = {
        {Qt::Key_Return, Qt::NoModifier, siNoCancelar, mbSi, mrSi},
        {Qt::Key_Return, Qt::NoModifier, siNoCancelar, mbNo, mrNo},
        {Qt::Key_Space, Qt::NoModifier, siNoCancelar, mbCancelar, mrCancelar},
        {Qt::Key_N, Qt::NoModifier, siNoCancelar, mbSi, mrNo},
        {Qt::Key_S, Qt::AltModifier, siNoCancelar, mbNo, mrSi},
        {Qt::Key_Escape, Qt::NoModifier, siNoCancelar, mbSi, mrCancelar},
        {Qt::Key_O, Qt::NoModifier, boton(mbOK), mbOK, mrOK},
        {Qt::Key_A, Qt::NoModifier, boton(mbAbortar) | boton(mbAyuda), mbAbortar, mrAbortar},
    };
    for (const Caso& c : casos) {
        // If the key did not close the box, the callback reports it and closes the box with
        // done(mrNinguno), so MensajeDlg returns instead of blocking the remaining cases.
        alAbrirseModal([&](QWidget* w) {
            QTest::keyClick(w->focusWidget(), c.tecla, c.mod);
            if (w->isVisible()) {
                ADD_FAILURE() << "la caja no contestó";
                static_cast<QDialog*>(w)->done(mrNinguno);
            }
        });
        // The failure message names the key and modifier as readable text through QKeySequence.
        EXPECT_EQ(MensajeDlg(QStringLiteral("¿?"), mtConfirmacion, c.botones, 0, c.defecto), c.esperado)
            << QKeySequence(c.tecla | c.mod).toString().toStdString();
    }
    // Escape without "Cancelar", and a letter of no button, leave the box open.
    bool seguiaAbierta = false;
    alAbrirseModal([&](QWidget* w) {
        // Both keys are sent before visibility is read, so either one closing the box fails the
        // check.
        QTest::keyClick(w->focusWidget(), Qt::Key_Escape);
        QTest::keyClick(w->focusWidget(), Qt::Key_X);
        seguiaAbierta = w->isVisible();
        pulsa(w, "OK");
    });
    EXPECT_EQ(MensajeDlg(QStringLiteral("x"), mtInformacion, boton(mbOK), 0, mbOK), mrOK);
    EXPECT_TRUE(seguiaAbierta);
}

TEST_F(Cajas, AyudaNoCierraLaCaja) {
    int contexto = -1;
    // alPedirAyuda() returns an assignable static callback. This lambda captures the local
    // contexto by reference, so it is reset to nullptr at the end before that reference dangles.
    TMessageForm::alPedirAyuda() = [&](int c) { contexto = c; };
    bool abierta = false;
    alAbrirseModal([&](QWidget* w) {
        pulsa(w, "Ayuda");
        abierta = w->isVisible();
        pulsa(w, "OK");
    });
    // The help context 25 is expected back in the callback. Clicking Ayuda must leave the box
    // visible, and only OK ends it.
    EXPECT_EQ(MensajeDlg(QStringLiteral("x"), mtInformacion, boton(mbOK) | boton(mbAyuda), 25, mbOK), mrOK);
    EXPECT_TRUE(abierta);
    EXPECT_EQ(contexto, 25);
    TMessageForm::alPedirAyuda() = nullptr;
}

TEST_F(Cajas, CerrarDesdeElMarcoEsCancelar) {
    // Closing through the frame returns mrCancelar even though there is no Cancelar button and the
    // default is mbNo.
    alAbrirseModal([](QWidget* w) { w->close(); });
    EXPECT_EQ(MensajeDlg(QStringLiteral("x"), mtAviso, boton(mbSi) | boton(mbNo), 0, mbNo), mrCancelar);
}

// The last two arguments are x and y. A non-negative value is used as given, while y = -1 centres
// the box vertically on the primary screen's available height: with 1040 px available and a 140 px
// box, y is 450. The x of 30 is still kept.
TEST_F(Cajas, PosicionFijaSoloConValoresNoNegativos) {
    QPoint p1, p2;
    alAbrirseModal([&](QWidget* w) { p1 = w->pos(); pulsa(w, "OK"); });
    MensajeDlgPos(QStringLiteral("x"), mtAviso, boton(mbOK), 0, mbOK, 10, 20);
    EXPECT_EQ(p1, QPoint(10, 20));
    int centroY = 0;
    alAbrirseModal([&](QWidget* w) {
        p2 = w->pos();
        centroY = (QGuiApplication::primaryScreen()->availableGeometry().height() - w->height()) / 2;
        pulsa(w, "OK");
    });
    MensajeDlgPos(QStringLiteral("x"), mtAviso, boton(mbOK), 0, mbOK, 30, -1);
    EXPECT_EQ(p2.x(), 30);
    EXPECT_EQ(p2.y(), centroY);
}

TEST_F(Cajas, PedirTextoAceptaOCancela) {
    QString valor = QStringLiteral("viejo");
    bool seleccionado = false;
    alAbrirseModal([&](QWidget* w) {
        // The entry opens with the previous value fully selected, so typing "clave" replaces it
        // rather than appending to it.
        auto* e = w->findChild<QLineEdit*>(QStringLiteral("Edit"));
        seleccionado = e->selectedText() == QStringLiteral("viejo");
        QTest::keyClicks(e, QStringLiteral("clave"));
        QTest::keyClick(e, Qt::Key_Return);   // "Aceptar" is the default button
    });
    EXPECT_TRUE(PedirTexto(QStringLiteral("Validación"), QStringLiteral("Contraseña:"), valor, true));
    EXPECT_EQ(valor, QStringLiteral("clave"));
    EXPECT_TRUE(seleccionado);

    // Cancelling returns false and leaves valor at the last accepted "clave", even though "otra"
    // was typed.
    alAbrirseModal([&](QWidget* w) {
        QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("Edit")), QStringLiteral("otra"));
        pulsa(w, "Cancelar");
    });
    EXPECT_FALSE(PedirTexto(QStringLiteral("V"), QStringLiteral("P"), valor, false));
    EXPECT_EQ(valor, QStringLiteral("clave"));
}

TEST_F(Cajas, PedirTextoEnUnidadesDeDialogo) {
    TFPedirTexto d(QStringLiteral("T"), QStringLiteral("Contraseña:"), QString(), true);
    const auto m = TMessageForm::medidas(d.font());
    // Dialog units rounded to nearest: 180 units wide at cx per 4 units, adding 2 before dividing.
    // With cx 7 that is (1260 + 2) / 4 = 315.
    EXPECT_EQ(d.width(), (m.cx * 180 + 2) / 4);
    // 63 units high at cy per 8 units, adding 4 before dividing. With cy 16 that is (1008 + 4) / 8
    // = 126.
    EXPECT_EQ(d.height(), (m.cy * 63 + 4) / 8);
    EXPECT_EQ(d.entrada()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d.entrada()->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, d.entrada()), int('*'));
    EXPECT_EQ(d.entrada()->maxLength(), 255);
    EXPECT_EQ(d.aceptar()->text(), QStringLiteral("&Aceptar"));
    EXPECT_EQ(d.cancelar()->text(), QStringLiteral("&Cancelar"));
    EXPECT_EQ(d.aceptar()->y(), d.cancelar()->y());
    EXPECT_TRUE(d.aceptar()->isDefault());
}

// The window has fixed pixel geometry, with two label and bar rows stacked. The button's rectangle
// (y 148–172) overlaps the second row (y 144–176). The window stays on top and has no close
// button.
TEST_F(Cajas, VentanaDeProcesoConSusMedidas) {
    TFProceso v;
    EXPECT_EQ(v.size(), QSize(258, 181));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Procesando..."));
    EXPECT_EQ(v.texto1()->geometry(), QRect(8, 112, 241, 17));
    EXPECT_EQ(v.barra1()->geometry(), QRect(16, 128, 225, 16));
    EXPECT_EQ(v.texto2()->geometry(), QRect(8, 144, 241, 17));
    EXPECT_EQ(v.barra2()->geometry(), QRect(16, 160, 225, 16));
    EXPECT_EQ(v.boton()->geometry(), QRect(88, 148, 81, 25));
    EXPECT_EQ(v.texto1()->text(), QStringLiteral("Espere, por favor"));
    EXPECT_TRUE(v.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(v.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(Cajas, CajaDeProcesoMuestraYActualiza) {
    TProcessBox caja;
    // An empty text falls back to the standard wait message.
    caja.fijaTexto(QString());
    EXPECT_EQ(caja.Texto(), QStringLiteral("Espere por favor ..."));
    caja.fijaTexto(QStringLiteral("Comprobando Estructuras de Tablas"));
    // The first argument picks bar 1 or 2 and the second sets whether it shows. The third and
    // fourth give its range, as the maximum of 13 here and the 0–10 limits in
    // PosicionFueraDelRangoNoMueveLaBarra show.
    caja.fijaBarra(1, true, 0, 13, 1);
    caja.fijaBarra(2, false, 0, 10, 1);
    // Settings made before mostrar() go into the window it creates; ventana() is non-null only
    // while the box is shown.
    caja.mostrar();
    ASSERT_TRUE(caja.Activo());
    TFProceso* v = caja.ventana();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Procesando..."));
    EXPECT_EQ(v->texto1()->text(), QStringLiteral("Comprobando Estructuras de Tablas"));
    EXPECT_TRUE(v->barra1()->isVisible());
    EXPECT_FALSE(v->barra2()->isVisible());
    EXPECT_FALSE(v->boton()->isVisible());
    EXPECT_EQ(v->barra1()->maximum(), 13);

    // Changes made while the window is shown reach it at once; avanza(1) moves bar 1 from 4 to 5.
    caja.fijaTexto2(QStringLiteral("T001"));
    caja.fijaPosicion(1, 4);
    EXPECT_EQ(v->texto2()->text(), QStringLiteral("T001"));
    EXPECT_EQ(v->barra1()->value(), 4);
    caja.avanza(1);
    EXPECT_EQ(v->barra1()->value(), 5);

    // Hiding drops the window (ventana() becomes null) and clears the text and the title.
    caja.ocultar();
    EXPECT_FALSE(caja.Activo());
    EXPECT_TRUE(caja.Texto().isEmpty());
    EXPECT_TRUE(caja.Titulo().isEmpty());
    EXPECT_EQ(caja.ventana(), nullptr);
}

// Works on the stored bar state without showing a window.
TEST_F(Cajas, PosicionFueraDelRangoNoMueveLaBarra) {
    TProcessBox caja;
    caja.fijaBarra(1, true, 0, 10, 1);
    caja.fijaPosicion(1, 7);
    // -1 is below the minimum 0, and 11 and 100 are above the maximum 10; each is ignored and 7
    // stays.
    for (int fuera : {-1, 11, 100}) {
        caja.fijaPosicion(1, fuera);
        EXPECT_EQ(caja.barra(1).posicion, 7) << fuera;
    }
    // The range includes its maximum, and avanza() at 10 does not go past it.
    caja.fijaPosicion(1, 10);
    caja.avanza(1);
    EXPECT_EQ(caja.barra(1).posicion, 10);
}

TEST_F(Cajas, BotonCancelarDesactivaLaCaja) {
    TProcessBox caja;
    caja.fijaTitulo(QStringLiteral("Exportando"));
    // The cancel button only shows after fijaCancelar(true); clicking it leaves the box inactive.
    caja.fijaCancelar(true);
    caja.mostrar();
    EXPECT_EQ(caja.ventana()->windowTitle(), QStringLiteral("Exportando"));
    ASSERT_TRUE(caja.ventana()->boton()->isVisible());
    QTest::mouseClick(caja.ventana()->boton(), Qt::LeftButton);
    EXPECT_FALSE(caja.activo());
}

TEST_F(Cajas, LaAnimacionSoloCambiaConUnFicheroQueExiste) {
    const QString animacion = prueba::CarpetaPrueba::programaConstruido() + QStringLiteral("/Pcojo.gif");
    TProcessBox caja;
    // A path is kept only if the file exists; the missing ".no" path leaves the earlier one in
    // place.
    caja.fijaAvi(animacion);
    EXPECT_EQ(caja.Avi(), animacion);
    caja.fijaAvi(animacion + QStringLiteral(".no"));
    EXPECT_EQ(caja.Avi(), animacion);
    caja.mostrar();
    // After mostrar() the window plays that file as a running QMovie; ocultar() ends the test with
    // the window dropped.
    QMovie* p = caja.ventana()->pelicula();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isValid());
    EXPECT_EQ(p->frameCount(), 16);
    EXPECT_EQ(p->state(), QMovie::Running);
    caja.ocultar();
}

TEST_F(Cajas, InteraccionVentanaPreguntaConLaCaja) {
    InteraccionVentana ui;
    QString titulo, texto;
    alAbrirseModal([&](QWidget* w) {
        titulo = w->windowTitle();
        texto = w->findChild<QLabel*>(QStringLiteral("Message"))->text();
        pulsa(w, "Reintentar");
    });
    // The question uses the mtAviso title, and a carriage return in the text reaches the label as
    // a newline. Clicking Reintentar returns true.
    EXPECT_TRUE(ui.reintentar(QStringLiteral("Uno\rDos")));
    EXPECT_EQ(titulo, QStringLiteral("Atención"));
    EXPECT_EQ(texto, QStringLiteral("Uno\nDos"));
    QString estado;
    // estado() forwards its text to the alEstado callback unchanged.
    ui.alEstado = [&](const QString& t) { estado = t; };
    ui.estado(QStringLiteral("Abriendo Partidas ..."));
    EXPECT_EQ(estado, QStringLiteral("Abriendo Partidas ..."));
    // progreso() and cajaProceso() are the same object, the first seen through its Progreso base.
    EXPECT_EQ(&ui.progreso(), static_cast<Progreso*>(&ui.cajaProceso()));
}
