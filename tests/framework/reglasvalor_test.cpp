// What each kind of value editor takes as it is typed and what it does on leaving.

#include "framework/reglasvalor.h"

#include <gtest/gtest.h>

namespace kz {
namespace {

// Types `teclas` one by one at the end of the text, as the editor would take them.
QString teclea(const ReglasValor& r, const QString& teclas, QString texto = {}) {
    for (QChar c : teclas) {
        const QChar tomado = r.tecla(c, texto, texto.size(), texto.size());
        if (!tomado.isNull()) texto += tomado;
    }
    return texto;
}

ReglasValor de(TTipoDato tipo) {
    ReglasValor r;
    r.fijaTipoDato(tipo);
    return r;
}

TEST(ReglasValor, TeclasDeCadaTipo) {
    struct Caso { TTipoDato tipo; const char* teclas; const char* queda; };
    const Caso casos[] = {
        {tpAlfaNumerico, "Ab 1,-/x", "Ab 1,-/x"},
        {tpNumerico, "-12a,3.4 ", "-1234"},
        {tpFecha, "12/a05-04 x", "12/05-04"},
        {tpMoneda, "-1a2.5,0", "-12,5,0"},     // "." becomes ","; a second "," is left to the leaving check
        {tpPorcentaje, "99,999", "99,99"},      // no third decimal
        {tpPorcentaje, "100", "100"},
        {tpPorcentaje, "101", "10"},            // the integer part stops at 100
        {tpPorcentaje, "100,5", "100,5"},       // typed; refused on leaving
        {tpPorcentaje, "5.5,", "5,5"},          // "." turned into ","; one separator only
        {tpPorcentaje, "-5a", "5"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(teclea(de(c.tipo), QString::fromLatin1(c.teclas)), QString::fromLatin1(c.queda)) << c.teclas;
}

TEST(ReglasValor, TpValoresSoloTomaLosValores) {
    ReglasValor r = de(tpValores);
    r.Values = {QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("s"), QStringLiteral("n")};
    for (const char* c : {"S", "N", "s", "n"})
        EXPECT_EQ(r.tecla(QLatin1Char(*c), {}, 0, 0), QLatin1Char(*c)) << c;
    for (const char* c : {"X", "1", "-", "y", " "})
        EXPECT_TRUE(r.tecla(QLatin1Char(*c), {}, 0, 0).isNull()) << c;
    // Control characters always pass (Backspace, Enter).
    EXPECT_EQ(r.tecla(QChar(8), {}, 0, 0), QChar(8));
}

TEST(ReglasValor, UnaSeleccionSeReemplazaAlTeclear) {
    const ReglasValor r = de(tpPorcentaje);
    // "99,99" wholly selected: a "1" makes "1".
    EXPECT_EQ(r.tecla(QLatin1Char('1'), QStringLiteral("99,99"), 0, 5), QLatin1Char('1'));
    // The "," selected can be typed again.
    EXPECT_EQ(r.tecla(QLatin1Char('.'), QStringLiteral("9,9"), 1, 2), QLatin1Char(','));
    EXPECT_TRUE(r.tecla(QLatin1Char('.'), QStringLiteral("9,9"), 3, 3).isNull());
}

TEST(ReglasValor, TextoPegado) {
    EXPECT_TRUE(de(tpNumerico).textoAdmitido(QStringLiteral("-120")));
    EXPECT_FALSE(de(tpNumerico).textoAdmitido(QStringLiteral("12a")));
    EXPECT_FALSE(de(tpPorcentaje).textoAdmitido(QStringLiteral("100,555")));
    EXPECT_FALSE(de(tpNumerico).textoAdmitido(QString(10000, QLatin1Char('x'))));
    EXPECT_TRUE(de(tpAlfaNumerico).textoAdmitido(QString(10000, QLatin1Char('x'))));
}

TEST(ReglasValor, PorcentajeAlSalir) {
    struct Caso { const char* texto; bool acepta; const char* mensaje; const char* queda; };
    const Caso casos[] = {
        {"100", true, "", "100"},
        {"0", true, "", "0"},
        {"99,99", true, "", "99,99"},
        {"100,5", false, "Valor fuera de Rango. El Valor tiene que estar entre 0 y 99,99", ""},
        {"", true, "", ""},
        {",", false, "El Valor no es un Número Valido", ""},
    };
    const ReglasValor r = de(tpPorcentaje);
    EXPECT_EQ(r.LongitudMaxima, 5);
    for (const Caso& c : casos) {
        const ReglasValor::Salida s = r.salir(QString::fromLatin1(c.texto), true);
        EXPECT_EQ(s.acepta, c.acepta) << c.texto;
        EXPECT_EQ(s.mensaje, QString::fromUtf8(c.mensaje)) << c.texto;
        EXPECT_EQ(s.texto, QString::fromLatin1(c.queda)) << c.texto;
    }
}

TEST(ReglasValor, RangoDeNumerosYMoneda) {
    ReglasValor r = de(tpNumerico);
    r.LimitesNum = true;
    r.ValMin = -5;
    r.ValMax = 250;
    EXPECT_TRUE(r.salir(QStringLiteral("250"), true).acepta);
    EXPECT_TRUE(r.salir(QStringLiteral("-5"), true).acepta);
    const ReglasValor::Salida s = r.salir(QStringLiteral("251"), true);
    EXPECT_FALSE(s.acepta);
    EXPECT_EQ(s.mensaje, QStringLiteral("Valor fuera de Rango. El Valor tiene que estar entre -5 y 250"));
    EXPECT_EQ(s.texto, QString());   // emptied
    EXPECT_EQ(r.salir(QStringLiteral("1-2"), true).mensaje, QStringLiteral("El Valor no es un Número Valido"));
    EXPECT_TRUE(r.salir(QString(), true).acepta);   // an empty value is no value out of range

    ReglasValor m = de(tpMoneda);
    m.LimitesNum = true;
    m.ValMin = 0;
    m.ValMax = 1000;
    EXPECT_TRUE(m.salir(QStringLiteral("999,99"), true).acepta);
    EXPECT_EQ(m.salir(QStringLiteral("1000,01"), true).mensaje,
              QStringLiteral("Valor fuera de Rango. El Valor tiene que estar entre 0 y 1000"));
    EXPECT_EQ(m.salir(QStringLiteral("1,2,3"), true).mensaje, QStringLiteral("El Valor no es un Número Valido"));
    // Without LimitesNum there is no range.
    m.LimitesNum = false;
    EXPECT_TRUE(m.salir(QStringLiteral("5000"), true).acepta);
}

TEST(ReglasValor, FechaAlSalir) {
    const QDate hoy(2004, 6, 15);
    struct Caso { const char* texto; bool enBlanco; bool acepta; const char* mensaje; const char* queda; bool blanco; };
    const Caso casos[] = {
        {"31/04/2004", true, false, "Formato de Fecha no Valido", "", false},
        {"29/02/2004", true, true, "", "29/02/2004", false},
        {"29/02/2003", true, false, "Formato de Fecha no Valido", "", false},
        {"1/05/04", true, true, "", "01/05/2004", false},
        // Six characters are no date, but leaving completes the year first: 1/5/2004 is one.
        {"1/5/04", true, true, "", "01/05/2004", false},
        {"1/5/", true, false, "Formato de Fecha no Valido", "", false},
        {"12/05/4", true, true, "", "12/05/2004", false},
        {"12345", true, false, "Formato de Fecha no Valido", "", false},   // a number where a date goes
        {"//", true, true, "", "", true},                                    // blank stays blank
        {"//", false, true, "", "15/06/2004", false},                        // blank becomes today
        {"__/__/____", false, true, "", "15/06/2004", false},
    };
    for (const Caso& c : casos) {
        ReglasValor r = de(tpFecha);
        r.FechaEnBlanco = c.enBlanco;
        r.Requerido = true;   // a blank date skips the required check
        const ReglasValor::Salida s = r.salir(QString::fromLatin1(c.texto), true, hoy);
        EXPECT_EQ(s.acepta, c.acepta) << c.texto;
        EXPECT_EQ(s.mensaje, QString::fromLatin1(c.mensaje)) << c.texto;
        EXPECT_EQ(s.enBlanco, c.blanco) << c.texto;
        if (s.acepta && !s.enBlanco) EXPECT_EQ(s.texto, QString::fromLatin1(c.queda)) << c.texto;
    }
}

TEST(ReglasValor, RellenoDefectoYRequerido) {
    ReglasValor r = de(tpNumerico);
    r.Rellenar = true;
    r.LongitudMaxima = 3;
    EXPECT_EQ(r.salir(QStringLiteral("7"), true).texto, QStringLiteral("007"));
    EXPECT_EQ(r.salir(QStringLiteral("1234"), true).texto, QStringLiteral("1234"));   // never cut
    r.Relleno = QChar();   // no pad character: nothing to pad with
    EXPECT_EQ(r.salir(QStringLiteral("7"), true).texto, QStringLiteral("7"));

    ReglasValor d;
    d.Defecto = QStringLiteral("N");
    EXPECT_EQ(d.salir(QString(), true).texto, QStringLiteral("N"));

    ReglasValor q;
    q.Requerido = true;
    const ReglasValor::Salida s = q.salir(QString(), true);
    EXPECT_FALSE(s.acepta);
    EXPECT_EQ(s.mensaje, QStringLiteral("Debe rellenar este Campo"));
    EXPECT_TRUE(q.salir(QString(), false).acepta);   // the unbound editor has no required check

    // A required list of values opens its list instead.
    q.ListaValores = true;
    EXPECT_TRUE(q.salir(QString(), true).acepta);
    EXPECT_TRUE(q.salir(QString(), true).abrirLista);
}

TEST(ReglasValor, AlEntrar) {
    EXPECT_EQ(de(tpMoneda).entrar(QStringLiteral("1.234.567,50")), QStringLiteral("1234567,50"));
    EXPECT_EQ(de(tpFecha).entrar(QStringLiteral("1/05/04")), QStringLiteral("01/05/04"));
    EXPECT_EQ(de(tpFecha).entrar(QStringLiteral("01/05/2004")), QStringLiteral("01/05/2004"));
    EXPECT_EQ(de(tpFecha).entrar(QStringLiteral("//")), QStringLiteral("//"));
}

TEST(ReglasValor, ListaDeValoresCodificados) {
    ReglasValor r;
    r.ListaDes = {QStringLiteral("Vivo"), QStringLiteral("Rehen"), QStringLiteral("Muerto")};
    r.ListaVal = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    EXPECT_EQ(r.codigo(1), QStringLiteral("1"));
    EXPECT_EQ(r.descripcion(QStringLiteral("2")), QStringLiteral("Muerto"));
    EXPECT_EQ(r.descripcion(QStringLiteral("7")), QString());
    // Lists of different sizes: a description's first character is its code.
    r.ListaVal = {QStringLiteral("0")};
    EXPECT_EQ(r.codigo(2), QStringLiteral("M"));
    EXPECT_EQ(r.descripcion(QStringLiteral("R")), QStringLiteral("Rehen"));
}

} // namespace
} // namespace kz
