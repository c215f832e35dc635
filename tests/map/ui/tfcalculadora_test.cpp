// The calculator's window as a player uses it: called from an edit (as F12 does; the main
// window's F12 itself is walked in menutablas_test), keys typed and clicked, the conversion, the
// rate box and its file, closing, and the result written back into the edit.

#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "map/tcalcu.h"
#include "map/ui/tfcalculadora.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// A window with two edits and the main window's calculator.
class Calculadora : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        calcu.UsaFicheroCambio(carpeta.ruta(), ui);
        calcu.alPitar = [this] { ++pitidos; };
        auto* l = new QVBoxLayout(&ventana);
        l->addWidget(edicion = new QLineEdit(&ventana));
        l->addWidget(otra = new QLineEdit(&ventana));
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        edicion->setFocus();
        QApplication::processEvents();
    }
    // Runs `accion` on the calculator once it is up; `accion` closes it.
    void alAbrirse(std::function<void(TFCalculadora&)> accion) {
        hecho = false;
        espera(accion, 300);
    }
    void espera(std::function<void(TFCalculadora&)> accion, int intentos) {
        QTimer::singleShot(5, [this, accion, intentos] {
            auto* c = qobject_cast<TFCalculadora*>(QApplication::activeModalWidget());
            if (c && c->isVisible()) {
                ++veces;
                accion(*c);
                hecho = true;
            } else if (intentos > 0) {
                espera(accion, intentos - 1);
            }
        });
    }
    // The calculator called with the focus in an edit, as F12 does, and run to its end.
    void f12() {
        QApplication::setActiveWindow(&ventana);   // the offscreen platform does not give it back on its own
        QApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_TRUE(TFCalculadora::Mostrar(calcu, &ventana));
        EXPECT_FALSE(calcu.Arriba());
    }
    QString fichero() {
        QFile f(TCalcu::FicheroCambio(carpeta.ruta()));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : u("(no existe)");
    }
    static void cierra(TFCalculadora& c) {
        QTest::keyPress(&c, Qt::Key_Escape);
        QTest::keyRelease(&c, Qt::Key_Escape);
    }

    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    TCalcu calcu;
    QWidget ventana;
    QLineEdit* edicion = nullptr;
    QLineEdit* otra = nullptr;
    bool hecho = false;
    int veces = 0;
    int pitidos = 0;
};

} // namespace

TEST_F(Calculadora, DesdeUnaEdicionConMilAEurosYDeVuelta) {
    edicion->setText(u("1000"));
    QString alEmpezar, cambio, trasConvertir;
    alAbrirse([&](TFCalculadora& c) {
        alEmpezar = c.resultado()->text();
        cambio = c.editCambio()->text();
        QTest::mouseClick(c.botonEuros(), Qt::LeftButton);
        trasConvertir = c.resultado()->text();
        cierra(c);
    });
    f12();
    EXPECT_EQ(alEmpezar, u("1000,00"));
    EXPECT_EQ(cambio, u("166,386"));   // no rate file yet
    EXPECT_EQ(trasConvertir, u("6,01"));
    EXPECT_EQ(edicion->text(), u("6,010"));
    EXPECT_EQ(ventana.focusWidget(), edicion);
    EXPECT_FALSE(calcu.Arriba());
    // The first run keeps the rate it used in the file, so the next one needs no notice.
    EXPECT_EQ(fichero(), u("166,386\r\n"));
    EXPECT_EQ(ui.estados.filter(u("Cambio.dat")).size(), 1);
}

TEST_F(Calculadora, UnTextoQueNoEsNumeroEmpiezaEnCeroYNoSeToca) {
    edicion->setText(u("Mordor"));
    QString alEmpezar;
    alAbrirse([&](TFCalculadora& c) {
        alEmpezar = c.resultado()->text();
        QTest::keyClicks(&c, u("12+3="));
        cierra(c);
    });
    f12();
    EXPECT_EQ(alEmpezar, u("0"));
    EXPECT_EQ(edicion->text(), u("Mordor"));
}

TEST_F(Calculadora, TeclasDelTecladoYBotones) {
    edicion->setText(u("200"));
    QStringList vistos;
    alAbrirse([&](TFCalculadora& c) {
        QTest::keyClicks(&c, u("*15%="));
        vistos << c.resultado()->text();
        QTest::keyClicks(&c, u("c"));
        vistos << c.resultado()->text();
        // The buttons, each passing its tag: 200 + 10 % +.
        for (QChar t : u("200+10%+")) QTest::mouseClick(c.tecla(t), Qt::LeftButton);
        vistos << c.resultado()->text();
        EXPECT_EQ(c.focusWidget(), c.tecla(QLatin1Char('=')));
        QTest::mouseClick(c.tecla(QLatin1Char('C')), Qt::LeftButton);
        QTest::keyClicks(&c, u("7,5"));
        QTest::keyClick(&c, Qt::Key_Backspace);
        vistos << c.resultado()->text();
        QTest::keyClick(&c, Qt::Key_Return);   // Enter is "="
        vistos << c.resultado()->text();
        QTest::mouseClick(c.tecla(QLatin1Char('#')), Qt::LeftButton);
        vistos << c.resultado()->text();
        // Division by zero: "Error", a beep, and only "C" is taken.
        QTest::keyClicks(&c, u("5/0="));
        QTest::keyClicks(&c, u("7+"));
        vistos << c.resultado()->text();
        QTest::keyClicks(&c, u("C"));
        vistos << c.resultado()->text();
        QTest::mouseClick(c.interruptor(), Qt::LeftButton);   // the OFF/ON switch closes
    });
    f12();
    EXPECT_EQ(vistos, QStringList({u("30,00"), u("0"), u("651,00"), u("7,"), u("7,"), u("-7,"), u("Error"),
                                   u("0")}));
    EXPECT_EQ(pitidos, 1);
    EXPECT_EQ(edicion->text(), u("0,000"));   // what was shown when it closed
}

TEST_F(Calculadora, ConLaCalculadoraArribaNoSeAbreOtra) {
    int ventanas = 0;
    bool otra = true;
    alAbrirse([&](TFCalculadora& c) {
        otra = TFCalculadora::Mostrar(calcu, &c);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TFCalculadora*>(w) && w->isVisible()) ++ventanas;
        cierra(c);
    });
    f12();
    EXPECT_FALSE(otra);
    EXPECT_EQ(ventanas, 1);
    EXPECT_EQ(veces, 1);
    EXPECT_FALSE(calcu.Arriba());
}

TEST_F(Calculadora, CambioNuevoSeGuardaYSeMuestraLaProximaVez) {
    edicion->setText(u("10"));
    bool botonesSinCambio = true;
    alAbrirse([&](TFCalculadora& c) {
        c.editCambio()->setFocus();
        c.editCambio()->selectAll();
        QTest::keyClick(c.editCambio(), Qt::Key_Delete);
        botonesSinCambio = c.botonEuros()->isEnabled() || c.botonPesetas()->isEnabled();
        QTest::keyClicks(c.editCambio(), u("200"));
        QTest::keyClick(c.editCambio(), Qt::Key_Return);   // back to "=", nothing computed
        EXPECT_EQ(c.focusWidget(), c.tecla(QLatin1Char('=')));
        EXPECT_EQ(c.resultado()->text(), u("10,00"));
        QTest::mouseClick(c.botonPesetas(), Qt::LeftButton);
        cierra(c);
    });
    f12();
    EXPECT_FALSE(botonesSinCambio);
    EXPECT_EQ(edicion->text(), u("2000,000"));
    EXPECT_DOUBLE_EQ(calcu.Cambio, 200);
    EXPECT_EQ(fichero(), u("200,000\r\n"));

    QString cambio;
    otra->setFocus();
    alAbrirse([&](TFCalculadora& c) {
        cambio = c.editCambio()->text();
        cierra(c);
    });
    f12();
    EXPECT_EQ(cambio, u("200"));
}

TEST_F(Calculadora, CambioVaciadoNoSeGuarda) {
    QFile f(TCalcu::FicheroCambio(carpeta.ruta()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("170,000\r\n");
    f.close();
    alAbrirse([&](TFCalculadora& c) {
        c.editCambio()->selectAll();
        QTest::keyClick(c.editCambio(), Qt::Key_Delete);
        cierra(c);
    });
    f12();
    EXPECT_DOUBLE_EQ(calcu.Cambio, 170);
    EXPECT_EQ(fichero(), u("170,000\r\n"));
}

TEST_F(Calculadora, FicheroDanadoSeAvisaYNoSeCae) {
    QFile f(TCalcu::FicheroCambio(carpeta.ruta()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x01\x02 no es un cambio");
    f.close();
    QString cambio;
    alAbrirse([&](TFCalculadora& c) {
        cambio = c.editCambio()->text();
        cierra(c);
    });
    f12();
    EXPECT_EQ(cambio, u("166,386"));
    ASSERT_EQ(ui.preguntas.size(), 1);
    EXPECT_TRUE(ui.preguntas[0].texto.contains(u("no contiene un cambio válido")));
    EXPECT_EQ(fichero(), u("166,386\r\n"));
}

TEST_F(Calculadora, DeshabilitadaNoSeMuestra) {
    calcu.Enabled = false;
    EXPECT_FALSE(TFCalculadora::Mostrar(calcu));
    EXPECT_FALSE(calcu.Arriba());
}

TEST_F(Calculadora, AspectoDeLaVentana) {
    edicion->setText(u("1000"));
    alAbrirse([&](TFCalculadora& c) {
        // A picture for looking at, when KZ_CAPTURAS names a folder: 1000 pesetas in euros.
        QTest::mouseClick(c.botonEuros(), Qt::LeftButton);
        if (!qEnvironmentVariable("KZ_CAPTURAS").isEmpty())
            c.grab().save(QDir(qEnvironmentVariable("KZ_CAPTURAS")).filePath(u("calculadora.png")));
        EXPECT_EQ(c.windowTitle(), u("Calculadora"));
        EXPECT_EQ(c.size(), QSize(144, 290));
        EXPECT_TRUE(c.windowFlags() & Qt::WindowStaysOnTopHint);
        QStringList teclas;
        for (const char* t : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", ",", "/", "*", "--", "+", "±", "C",
                              "=", "%"}) {
            bool hay = false;
            for (QPushButton* b : c.findChildren<QPushButton*>()) hay = hay || b->text() == u(t);
            if (!hay) teclas << u(t);
        }
        EXPECT_TRUE(teclas.isEmpty()) << teclas.join(u(" ")).toStdString();
        EXPECT_EQ(c.botonEuros()->text(), u("a &Euros"));
        EXPECT_EQ(c.botonPesetas()->text(), u("a &Pesetas"));
        cierra(c);
    });
    f12();
    EXPECT_TRUE(hecho);
}
