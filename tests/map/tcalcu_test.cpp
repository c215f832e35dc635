// The calculator without its window: the keys as a player types them, the display's rules, the
// conversion and the rate file. Numbers are shown in the program's Spanish locale.

#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "map/tcalcu.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class Calculadora : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        c.alPitar = [this] { ++pitidos; };
    }
    // Types a sequence of keys; "#" is "±" and "\b" Backspace.
    void teclea(const QString& teclas) {
        for (QChar t : teclas) c.Tecla(t);
    }
    QString fichero(const QString& texto) {
        QFile f(TCalcu::FicheroCambio(carpeta.ruta()));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toLatin1());
        return f.fileName();
    }
    QString leeFichero() {
        QFile f(TCalcu::FicheroCambio(carpeta.ruta()));
        if (!f.open(QIODevice::ReadOnly)) return u("(no existe)");
        return QString::fromLatin1(f.readAll());
    }
    TCalcu c;
    int pitidos = 0;
    CarpetaPrueba carpeta;
    InteraccionGuion ui;
};

} // namespace

TEST_F(Calculadora, Teclas) {
    struct Caso { const char* teclas; const char* pantalla; TCalcu::Estado estado; };
    const Caso casos[] = {
        {"", "0", TCalcu::Resultado},
        {"12", "12", TCalcu::Tecleando},
        {"0007", "7", TCalcu::Tecleando},
        {"12+3=", "15,00", TCalcu::Resultado},
        {"12+3+", "15,00", TCalcu::Resultado},
        {"12+3+4=", "19,00", TCalcu::Resultado},
        {"10-4=", "6,00", TCalcu::Resultado},
        {"4-10=", "-6,00", TCalcu::Resultado},
        {"6*7=", "42,00", TCalcu::Resultado},
        {"1/3=", "0,33", TCalcu::Resultado},
        {"2/3=", "0,67", TCalcu::Resultado},
        {"1,5*2=", "3,00", TCalcu::Resultado},
        {"1.5*2=", "3,00", TCalcu::Resultado},       // "." on the keypad, taken as the separator
        {"1,2,3", "1,23", TCalcu::Tecleando},        // one separator only
        {"5=,5", "0,5", TCalcu::Tecleando},          // after a result the separator starts "0,"
        {"5=7", "7", TCalcu::Tecleando},             // and so does a digit
        {"123\b", "12", TCalcu::Tecleando},
        {"1\b", "0", TCalcu::Tecleando},
        {"1\b\b", "0", TCalcu::Tecleando},
        {"12#", "-12", TCalcu::Tecleando},
        {"12##", "12", TCalcu::Tecleando},
        {"0#", "0", TCalcu::Tecleando},
        {"C#", "0", TCalcu::Resultado},
        {"12+3=#", "-15,00", TCalcu::Resultado},
        // Percentages: of a product, and after a sum.
        {"200*15%=", "30,00", TCalcu::Resultado},
        {"200*15%=5", "5", TCalcu::Tecleando},         // a percentage is a result: a digit starts anew
        {"200+10%", "210,00", TCalcu::Resultado},
        {"200+10%+", "651,00", TCalcu::Resultado},    // 210 + 210 * 210 / 100
        {"200+10%-", "-231,00", TCalcu::Resultado},   // 210 - 210 * 210 / 100
        {"200*15%*", "15", TCalcu::Tecleando},        // any other key changes nothing
        // Errors and overflow take only "C".
        {"5/0=", "Error", TCalcu::Error},
        {"5/0=7+", "Error", TCalcu::Error},
        {"5/0=C", "0", TCalcu::Resultado},
        {"5/0=C3+4=", "7,00", TCalcu::Resultado},
        {"99999999999999*10=", "Overflow", TCalcu::Desborde},
        {"99999999999999*10=C", "0", TCalcu::Resultado},
        {"99999999999999+0=", "99999999999999,00", TCalcu::Resultado},   // 17 characters still shown
        {"12345678901234567890", "12345678901234567", TCalcu::Tecleando}, // digits past the display are not taken
        {"12+3cc", "0", TCalcu::Resultado},           // "c" is upper-cased to "C"
        {"12x", "12", TCalcu::Tecleando},             // a key it does not know changes nothing
    };
    for (const Caso& caso : casos) {
        c.Limpia();
        teclea(u(caso.teclas).replace(u("\\b"), u("\b")));
        EXPECT_EQ(c.Pantalla(), u(caso.pantalla)) << caso.teclas;
        EXPECT_EQ(c.estado(), caso.estado) << caso.teclas;
    }
}

TEST_F(Calculadora, ErrorYDesbordeSuenan) {
    teclea(u("5/0="));
    EXPECT_EQ(pitidos, 1);
    teclea(u("C99999999999999*10="));
    EXPECT_EQ(pitidos, 2);
    teclea(u("C1+1="));
    EXPECT_EQ(pitidos, 2);
}

TEST_F(Calculadora, PantallaConQuinceCifrasYDosDecimales) {
    struct Caso { double valor; const char* texto; };
    const Caso casos[] = {
        {0, "0,00"}, {1000, "1000,00"}, {-0.004, "0,00"}, {2.675, "2,68"}, {0.1 + 0.2, "0,30"},
        {1e-7, "0,00"}, {-1234.5, "-1234,50"}, {99999999999999.9, "99999999999999,90"},
        {123456789012345.6, "123456789012346,00"},   // 15 significant digits, then the decimals
    };
    for (const Caso& caso : casos) EXPECT_EQ(TCalcu::FormatoFijo(caso.valor, 15, 2), u(caso.texto)) << caso.valor;
    c.FijaNumero(123456789012345.6);   // 18 characters: overflow
    EXPECT_EQ(c.estado(), TCalcu::Desborde);
}

TEST_F(Calculadora, ConversionEurosPesetas) {
    struct Caso { const char* inicio; const char* cambio; bool euros; const char* pantalla; const char* devuelto; };
    const Caso casos[] = {
        {"1000", "166,386", true, "6,01", "6,010"},
        {"6,01", "166,386", false, "999,98", "999,980"},
        {"1000", "1.000", true, "1,00", "1,000"},     // thousands separators of the box removed
        {"0", "166,386", true, "0,00", "0,000"},      // a display of 0 is not converted
        {"1000", "", true, "1000,00", "1000,000"},    // no rate: nothing converts
        {"1000", "abc", false, "1000,00", "1000,000"},
        {"1000", "-5", true, "1000,00", "1000,000"},
    };
    for (const Caso& caso : casos) {
        ASSERT_TRUE(c.EmpiezaCon(u(caso.inicio))) << caso.inicio;
        const bool posible = c.FijaCambioTexto(u(caso.cambio));
        EXPECT_EQ(posible, c.CambioVentana() != 0) << caso.cambio;
        if (caso.euros) c.AEuros();
        else c.APesetas();
        EXPECT_EQ(c.Pantalla(), u(caso.pantalla)) << caso.inicio << " " << caso.cambio;
        EXPECT_EQ(c.TextoDevuelto(), u(caso.devuelto)) << caso.inicio << " " << caso.cambio;
    }
    // A converted amount is a result: a digit starts a new number.
    c.EmpiezaCon(u("1000"));
    c.FijaCambioTexto(u("166,386"));
    c.AEuros();
    c.Tecla(QLatin1Char('5'));
    EXPECT_EQ(c.Pantalla(), u("5"));
}

TEST_F(Calculadora, EmpiezaConElTextoDeLaEdicion) {
    struct Caso { const char* texto; bool numero; const char* pantalla; };
    const Caso casos[] = {{"1000", true, "1000,00"}, {" 12,5 ", true, "12,50"}, {"-3", true, "-3,00"},
                          {"abc", false, "0"}, {"", false, "0"}, {"1.000", false, "0"}, {"1000.5", false, "0"},
                          {"inf", false, "0"}, {"1e300", true, "Overflow"}};
    for (const Caso& caso : casos) {
        c.Tecla(QLatin1Char('9'));
        EXPECT_EQ(c.EmpiezaCon(u(caso.texto)), caso.numero) << caso.texto;
        EXPECT_EQ(c.Pantalla(), u(caso.pantalla)) << caso.texto;
    }
}

TEST_F(Calculadora, FormatoDelCuadroDeCambio) {
    struct Caso { double cambio; const char* texto; };
    const Caso casos[] = {{166.386, "166,386"}, {160, "160"}, {1234.5, "1.234,5"}, {0, ""}, {0.5, ",5"}};
    for (const Caso& caso : casos) EXPECT_EQ(TCalcu::FormatoCambio(caso.cambio), u(caso.texto)) << caso.cambio;
}

TEST_F(Calculadora, FicheroDeCambio) {
    struct Caso { const char* contenido; double cambio; TCalcu::LecturaCambio lectura; };
    const Caso casos[] = {
        {"166,386\r\n", 166.386, TCalcu::CambioLeido},
        {"170,500", 170.5, TCalcu::CambioLeido},
        {"166.386\r\n", 166.386, TCalcu::CambioLeido},     // written where "." separates decimals
        {"1.166,386\r\n", 1166.386, TCalcu::CambioLeido},
        {"200,000\r\nbasura", 200, TCalcu::CambioLeido},   // only the first line counts
        {"0,000\r\n", 166.386, TCalcu::CambioDanado},
        {"-5,000\r\n", 166.386, TCalcu::CambioDanado},
        {"ciento sesenta", 166.386, TCalcu::CambioDanado},
        {"", 166.386, TCalcu::CambioDanado},
        {"\xff\xfe\x00\x01", 166.386, TCalcu::CambioDanado},
    };
    for (const Caso& caso : casos) {
        fichero(QString::fromLatin1(caso.contenido));
        TCalcu::LecturaCambio l = TCalcu::CambioLeido;
        EXPECT_DOUBLE_EQ(TCalcu::LeerCambio(carpeta.ruta(), &l), caso.cambio) << caso.contenido;
        EXPECT_EQ(l, caso.lectura) << caso.contenido;
    }
    QFile::remove(TCalcu::FicheroCambio(carpeta.ruta()));
    TCalcu::LecturaCambio l = TCalcu::CambioLeido;
    EXPECT_DOUBLE_EQ(TCalcu::LeerCambio(carpeta.ruta(), &l), 166.386);
    EXPECT_EQ(l, TCalcu::CambioSinFichero);
}

TEST_F(Calculadora, GuardarCambioEscribeUnaLinea) {
    ASSERT_TRUE(TCalcu::GuardarCambio(carpeta.ruta(), 170.5));
    EXPECT_EQ(leeFichero(), u("170,500\r\n"));
    ASSERT_TRUE(TCalcu::GuardarCambio(carpeta.ruta(), 166.386));
    EXPECT_EQ(leeFichero(), u("166,386\r\n"));
    QString error;
    EXPECT_FALSE(TCalcu::GuardarCambio(carpeta.fichero(u("no/existe")), 1, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(Calculadora, SinFicheroSeUsaElCambioPorDefectoYSeGuardaAlCerrar) {
    c.LeeCambioDeFichero(carpeta.ruta(), ui);
    EXPECT_DOUBLE_EQ(c.Cambio, 166.386);
    EXPECT_TRUE(ui.preguntas.isEmpty());
    EXPECT_EQ(ui.estados.last(), u("No existe el fichero de cambio Cambio.dat: se usa el cambio de 166,386 Pts. por euro."));
    c.GuardaCambioEnFichero(carpeta.ruta(), ui);
    EXPECT_EQ(leeFichero(), u("166,386\r\n"));
}

TEST_F(Calculadora, FicheroDanadoSeAvisaYSeReescribeAlCerrar) {
    const QString f = fichero(u("ciento sesenta"));
    c.LeeCambioDeFichero(carpeta.ruta(), ui);
    EXPECT_DOUBLE_EQ(c.Cambio, 166.386);
    ASSERT_EQ(ui.preguntas.size(), 1);
    EXPECT_EQ(ui.preguntas[0].texto, u("El fichero de cambio \"") + QDir::toNativeSeparators(f) +
                                         u("\" no contiene un cambio válido (\"ciento sesenta\").\nSe usa el cambio "
                                           "de 166,386 Pts. por euro, que se guardará en el fichero al cerrar la "
                                           "calculadora."));
    c.GuardaCambioEnFichero(carpeta.ruta(), ui);
    EXPECT_EQ(leeFichero(), u("166,386\r\n"));
}

TEST_F(Calculadora, CambioSinCambiosNoSeReescribe) {
    fichero(u("170,500\r\n"));
    c.LeeCambioDeFichero(carpeta.ruta(), ui);
    EXPECT_DOUBLE_EQ(c.Cambio, 170.5);
    fichero(u("otra cosa"));   // whatever the file now holds, an unchanged rate is not written
    c.GuardaCambioEnFichero(carpeta.ruta(), ui);
    EXPECT_EQ(leeFichero(), u("otra cosa"));
    c.Cambio = 180;
    c.GuardaCambioEnFichero(carpeta.ruta(), ui);
    EXPECT_EQ(leeFichero(), u("180,000\r\n"));
    EXPECT_TRUE(ui.preguntas.isEmpty());
}

TEST_F(Calculadora, CambioQueNoSePuedeGuardarSeAvisaUnaVez) {
    const QString carpetaMala = carpeta.fichero(u("no/existe"));
    c.LeeCambioDeFichero(carpetaMala, ui);
    c.Cambio = 180;
    c.GuardaCambioEnFichero(carpetaMala, ui);
    ASSERT_EQ(ui.preguntas.size(), 1);
    EXPECT_TRUE(ui.preguntas[0].texto.startsWith(u("No se ha podido guardar el cambio en el fichero \"")));
    EXPECT_TRUE(ui.preguntas[0].texto.endsWith(
        u(").\nEl cambio de 180,000 Pts. por euro se usará solo hasta que se cierre el programa.")));
    c.GuardaCambioEnFichero(carpetaMala, ui);
    EXPECT_EQ(ui.preguntas.size(), 1);
}
