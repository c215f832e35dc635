// Dates as the editors and the grid type them.

#include "framework/fechas.h"

#include <gtest/gtest.h>

namespace kz {
namespace {

TEST(Fechas, ValidaFecha) {
    struct Caso { const char* texto; bool valida; };
    const Caso casos[] = {
        {"31/04/2004", false},   // April has 30 days
        {"30/04/2004", true},
        {"29/02/2004", true},    // leap year
        {"29/02/2003", false},
        {"28/02/2003", true},
        {"1/05/04", true},       // seven characters
        {"1/5/04", false},       // six characters or fewer
        {"31/12/99", true},
        {"32/01/2004", false},
        {"00/01/2004", false},
        {"10/13/2004", false},
        {"10/00/2004", false},
        {"10-05-2004", true},    // "-" separates as "/" does
        {"10/05/20041", false},  // year of five digits
        {"10/05/2", false},      // year of one digit
        {"10/05/2004/7", true},  // a fourth part is ignored
        {"10/05/", false},
        {"1a/05/2004", false},
        {"10.05.2004", false},
        {"12345678", false},     // a number where a date goes
        {"", true},              // blank dates
        {"  /  /    ", true},
        {"__/__/____", true},
        {"//", true},
    };
    for (const Caso& c : casos) EXPECT_EQ(ValidaFecha(QString::fromLatin1(c.texto)), c.valida) << c.texto;
}

TEST(Fechas, CompletaAnio) {
    struct Caso { const char* texto; int anio; const char* completo; };
    const Caso casos[] = {
        {"12/05/4", 2004, "12/05/2004"},
        {"12/05/04", 2004, "12/05/2004"},
        {"12/05/004", 2004, "12/05/2004"},
        {"12/05/2004", 2026, "12/05/2004"},
        {"1/05/04", 2026, "1/05/2004"},
        {"12/05/7", 2026, "12/05/2027"},
        {"12/05/04__", 2004, "12/05/2004"},   // trailing mask blanks
        {"12-05-04", 2004, "12-05-2004"},
        {"  /  /    ", 2004, "  /  /    "},   // blank dates unchanged
        {"__/__/____", 2004, "__/__/____"},
        {"12/05/", 2004, "12/05/"},           // nothing after the last separator
        {"120504", 2004, "120504"},           // no separator: no date to complete
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CompletaAnio(QString::fromLatin1(c.texto), c.anio), QString::fromLatin1(c.completo)) << c.texto;
}

TEST(Fechas, FechaTextoYLeeFecha) {
    EXPECT_EQ(FechaTexto(QDate(2004, 5, 1)), QStringLiteral("01/05/2004"));
    EXPECT_EQ(FechaTexto(QDate(2026, 12, 13)), QStringLiteral("13/12/2026"));
    EXPECT_EQ(FechaTexto(QDate()), QString());
    EXPECT_EQ(LeeFecha(QStringLiteral("1/05/2004")), QDate(2004, 5, 1));
    EXPECT_EQ(LeeFecha(QStringLiteral("29-02-2004")), QDate(2004, 2, 29));
    EXPECT_FALSE(LeeFecha(QStringLiteral("29/02/2003")).isValid());
    EXPECT_FALSE(LeeFecha(QStringLiteral("__/__/____")).isValid());
}

} // namespace
} // namespace kz
