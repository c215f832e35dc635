// The riddles' search, numbering and pending change, over a real Acertijos table.

#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "database/tdm.h"
#include "database/ttabla.h"
#include "screens/acertijos.h"
#include "screens/textospaises.h"

#include <gtest/gtest.h>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class Acertijos : public ::testing::Test {
protected:
    void SetUp() override {
        dm.fijaCarpetaPrograma(carpeta.ruta());
        ASSERT_TRUE(dm.Abrir(u("DSAcertijos"), false, false));
    }
    TTabla& t() { return *dm.tabla(u("DSAcertijos")); }
    void anade(const QString& codigo, const QString& texto) {
        ASSERT_TRUE(t().anade());
        t().fija(u("CODIGO"), codigo);
        t().fija(u("TEXTO"), texto);
        ASSERT_TRUE(t().graba());
    }
    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    TDM dm{ui};
};

} // namespace

TEST(NormalizarTexto, AcentosPuntuacionBlancosYSaltos) {
    struct Caso { const char* texto; const char* esperado; };
    const Caso casos[] = {
        {"áàäâ éèëê íìïî óòöô úùüû", "aaaaeeeeiiiioooouuuu"},
        {"ÁÀÄÂ ÉÈËÊ ÍÌÏÎ ÓÒÖÔ ÚÙÜÛ", "aaaaeeeeiiiioooouuuu"},
        {"uno. dos, tres: cuatro", "unodostrescuatro"},
        {"linea\r\notra\nmas\rfin", "lineaotramasfin"},
        {"Ñoño niño ¿qué? ¡sí!", "Ñoñoniño¿que?¡si!"},   // ñ, Ñ, capitals and other signs stay
        {"   ", ""},
        {"", ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(NormalizarTexto(u(c.texto)), u(c.esperado)) << c.texto;
}

TEST(ContieneTexto, BusquedaPorPalabras) {
    struct Caso { const char* acertijo; const char* busqueda; bool halla; };
    const Caso casos[] = {
        // A capital accented E, a comma, a colon and capitals against a broken line.
        {"Y entonces el\r\ndijo adios a todos", "Él, dijo: ADIOS", true},
        {"Y entonces el\ndijo adios a todos", "Él, dijo: ADIOS", true},
        {"El dijo adiós", "el dijo adios", true},
        {"el dijo hola", "el dijo adios", false},
        // Only blanks or punctuation folds to nothing, which finds nothing.
        {"el dijo adios", "    ", false},
        {"el dijo adios", " .,: \r\n", false},
        {"el dijo adios", "", false},
        {"un niño", "nino", false},   // ñ is not folded
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ContieneTexto(u(c.acertijo), u(c.busqueda)), c.halla) << c.acertijo << " / " << c.busqueda;
}

TEST_F(Acertijos, BuscarPrimeroYSiguienteHastaElUltimo) {
    anade(u("00001"), u("La luna sale de noche"));
    anade(u("00002"), u("El sol sale de dia"));
    anade(u("00003"), u("Nada que ver"));
    anade(u("00004"), u("Sale el sol,\r\nsale la luna"));
    ASSERT_TRUE(BuscaAcertijo(t(), u("SALE"), true));
    EXPECT_EQ(t().texto(u("CODIGO")), u("00001"));
    ASSERT_TRUE(BuscaAcertijo(t(), u("sale"), false));
    EXPECT_EQ(t().texto(u("CODIGO")), u("00002"));
    ASSERT_TRUE(BuscaAcertijo(t(), u("sale"), false));
    EXPECT_EQ(t().texto(u("CODIGO")), u("00004"));
    EXPECT_FALSE(BuscaAcertijo(t(), u("sale"), false));
    EXPECT_EQ(t().texto(u("CODIGO")), u("00004"));   // left on the last riddle
    EXPECT_FALSE(BuscaAcertijo(t(), u("dragón"), true));
    EXPECT_EQ(t().texto(u("CODIGO")), u("00004"));
}

TEST_F(Acertijos, NuevoNumeraConCincoCifras) {
    QString error;
    ASSERT_TRUE(NuevoAcertijo(t(), error)) << error.toStdString();
    EXPECT_EQ(t().texto(u("CODIGO")), u("00001"));
    anade(u("00041"), u("otro"));
    ASSERT_TRUE(NuevoAcertijo(t(), error)) << error.toStdString();
    EXPECT_EQ(t().texto(u("CODIGO")), u("00042"));
    EXPECT_EQ(t().numeroRegistros(), 3);
}

TEST_F(Acertijos, NuevoTrasUnCodigoQueNoEsNumeroNoAnadeNada) {
    anade(u("00007"), u("uno"));
    anade(u("ABCDE"), u("dos"));
    QString error;
    EXPECT_FALSE(NuevoAcertijo(t(), error));
    EXPECT_EQ(error, u("El último acertijo tiene el código \"ABCDE\", que no es un número: no se puede numerar el nuevo."));
    EXPECT_EQ(t().numeroRegistros(), 2);
    EXPECT_EQ(t().estado(), EstadoTabla::Navegar);
}

TEST_F(Acertijos, NuevoTrasElUltimoCodigoPosible) {
    anade(u("99999"), u("el último"));
    QString error;
    EXPECT_FALSE(NuevoAcertijo(t(), error));
    EXPECT_EQ(error, u("No se pueden numerar más acertijos: el código 99999 es el último posible."));
    EXPECT_EQ(t().numeroRegistros(), 1);
}

TEST_F(Acertijos, NuevoGrabaAntesElAcertijoEnEdicion) {
    anade(u("00001"), u("antes"));
    ASSERT_TRUE(t().edita());
    t().fija(u("TEXTO"), u("después"));
    QString error;
    ASSERT_TRUE(NuevoAcertijo(t(), error));
    ASSERT_TRUE(t().buscaClave({u("00001")}));
    EXPECT_EQ(t().texto(u("TEXTO")), u("después"));
}

TEST(TextoBandoPais, Valores) {
    struct Caso { const char* bando; const char* texto; };
    const Caso casos[] = {{"", "Desconocido"}, {"1", "Libre"}, {"2", "Oscuro"}, {"3", "Neutral"},
                          {"7", "Desconocido"}, {"0", "Desconocido"}, {"x", "Desconocido"}, {" 2", "Oscuro"}};
    for (const Caso& c : casos) EXPECT_EQ(TextoBandoPais(u(c.bando)), u(c.texto)) << c.bando;
}
