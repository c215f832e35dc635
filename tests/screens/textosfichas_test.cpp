// The texts the three game screens show instead of stored values, as tables of cases.

#include "screens/textosfichas.h"

#include <gtest/gtest.h>

using namespace kz;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

struct Caso {
    const char* entrada;
    const char* esperado;
};

} // namespace

TEST(TextosFichas, Bandos) {
    // The card says "Desconocido" where the grid leaves the cell empty.
    const struct { const char* bando; const char* ficha; const char* celda; } casos[] = {
        {"1", "Libre", "Libre"}, {"2", "Oscuro", "Oscuro"}, {"3", "Neutral", "Neutral"},
        {"4", "Desconocido", ""}, {"", "Desconocido", ""}, {"0", "Desconocido", ""}, {" 2", "Desconocido", ""}};
    for (const auto& c : casos) {
        EXPECT_EQ(TextoBando(u(c.bando)), u(c.ficha)) << c.bando;
        EXPECT_EQ(TextoBandoCelda(u(c.bando)), u(c.celda)) << c.bando;
    }
}

TEST(TextosFichas, DescripcionesDelPersonaje) {
    for (const Caso& c : {Caso{"F", "Femenino"}, Caso{"M", "Masculino"}, Caso{"f", ""}, Caso{"", ""}})
        EXPECT_EQ(TextoSexo(u(c.entrada)), u(c.esperado)) << c.entrada;
    for (const Caso& c : {Caso{"0", "Del Turno"}, Caso{"1", "Fiable"}, Caso{"2", "No Fiable"}, Caso{"", "No Fiable"}})
        EXPECT_EQ(TextoOrigenPj(u(c.entrada)), u(c.esperado)) << c.entrada;
    for (const Caso& c : {Caso{"0", "Fiable"}, Caso{"1", "Fiable"}, Caso{"2", "No Fiable"}, Caso{"", "Fiable"}})
        EXPECT_EQ(TextoInformacionPj(u(c.entrada)), u(c.esperado)) << c.entrada;
    for (const Caso& c : {Caso{"0", "Vivo"}, Caso{"1", "Rehen"}, Caso{"2", "Muerto"}, Caso{"3", ""}, Caso{"", ""}})
        EXPECT_EQ(TextoEstadoPj(u(c.entrada)), u(c.esperado)) << c.entrada;
}

TEST(TextosFichas, ResumenDeArtefactos) {
    const struct { const char* tipo; QVariant bono; const char* alineamiento; const char* esperado; } casos[] = {
        {"5", 10, "2", "Mg 10 M"}, {"1", 250, "1", "Md 250 B"}, {"2", 5, "3", "Ag 5 N"},
        {"3", 0, "1", "Sg 0 B"},   {"4", 20, "2", "Em 20 M"},   {"6", 1, "3", "Cb 1 N"},
        {"7", 30, "", "Mi 30"},    {"8", 10, "2", " 10 M"},     {"", QVariant(), "", " "}};
    for (const auto& c : casos)
        EXPECT_EQ(ResumenArtefacto(u(c.tipo), c.bono, u(c.alineamiento)), u(c.esperado)) << c.tipo;
}

TEST(TextosFichas, BanderasTerrenoYCantidades) {
    EXPECT_EQ(TextoBandera(u("True")), u("SI"));
    EXPECT_EQ(TextoBandera(u("False")), u(""));
    EXPECT_EQ(TextoBandera(u("")), u(""));
    EXPECT_EQ(TextoTerreno(u("03"), u("Bosque")), u("03 Bosque"));
    const struct { QVariant valor; const char* esperado; } cantidades[] = {
        {0, ""}, {QVariant(), ""}, {7, "7"}, {999, "999"}, {1000, "1.000"}, {32767, "32.767"}, {-1200, "-1.200"}};
    for (const auto& c : cantidades) EXPECT_EQ(TextoCantidadEjercito(c.valor), u(c.esperado)) << c.esperado;
}

TEST(TextosFichas, BandoDeEjercitoYClavePropuesta) {
    for (const char* si : {"1", "2", "3"}) EXPECT_TRUE(BandoEjercitoValido(u(si))) << si;
    for (const char* no : {"0", "4", "", "12", "a"}) EXPECT_FALSE(BandoEjercitoValido(u(no))) << no;
    EXPECT_EQ(ClaveAltaPropuesta(u(""), u("012")), u("012"));
    EXPECT_EQ(ClaveAltaPropuesta(u("010|0912"), u("012")), u("010|0912"));
}
