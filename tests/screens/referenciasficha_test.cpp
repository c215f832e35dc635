// Looking codes up in the nations, artefacts and terrain tables for the screens' texts.

#include "screens/referenciasficha.h"

#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "database/tdm.h"
#include "database/ttabla.h"

#include <gtest/gtest.h>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class Referencias : public ::testing::Test {
protected:
    void SetUp() override {
        dm.fijaCarpetaPrograma(carpeta.ruta());
        dm.fijaCarpetaPartida(carpeta.ruta());
        for (const char* f : {"DSPais", "DSArtef", "DSTerreno"}) ASSERT_TRUE(dm.Abrir(u(f), false, false)) << f;
    }
    void anade(const char* fuente, std::initializer_list<std::pair<const char*, QVariant>> valores) {
        TTabla& t = *dm.tabla(u(fuente));
        ASSERT_TRUE(t.anade());
        for (const auto& [campo, v] : valores) t.fija(u(campo), v);
        ASSERT_TRUE(t.graba()) << t.mensajeError().toStdString();
    }

    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    TDM dm{ui};
    ReferenciasFicha ref{dm};
};

} // namespace

TEST_F(Referencias, BandoDelPaisOSinPais) {
    anade("DSPais", {{"CODIGO", u("07")}, {"NOMBRE", u("Mordor")}, {"BANDO", u("2")}});
    anade("DSPais", {{"CODIGO", u("08")}, {"NOMBRE", u("Rhun")}, {"BANDO", u("9")}});
    EXPECT_EQ(ref.bandoDePais(u("07")).value_or(u("?")), u("2"));
    EXPECT_EQ(ref.bandoDePais(u("08")).value_or(u("?")), u("9"));
    EXPECT_FALSE(ref.bandoDePais(u("99")).has_value());
    EXPECT_FALSE(ref.bandoDePais(u("")).has_value());
}

TEST_F(Referencias, LaBusquedaDejaElIndiceComoEstaba) {
    anade("DSPais", {{"CODIGO", u("07")}, {"NOMBRE", u("Mordor")}, {"BANDO", u("2")}});
    TTabla& paises = *dm.tabla(u("DSPais"));
    ASSERT_TRUE(dm.SeleccionaIndice(paises, u("NOMBRE")));
    EXPECT_EQ(ref.bandoDePais(u("07")).value_or(u("?")), u("2"));
    EXPECT_EQ(paises.nombreIndice(), u("NOMBRE"));
}

TEST_F(Referencias, ResumenDeArtefactoYTerreno) {
    anade("DSArtef", {{"CODIGO", u("012")}, {"NOMBRE", u("Vara")}, {"TIPO", u("5")}, {"BONO", 10},
                      {"ALINEAMIENTO", u("2")}});
    anade("DSTerreno", {{"CODIGO", u("03")}, {"NOMBRE", u("Bosque")}});
    EXPECT_EQ(ref.resumenArtefacto(u("012")), u("Mg 10 M"));
    EXPECT_EQ(ref.resumenArtefacto(u("013")), u(""));
    EXPECT_EQ(ref.textoTerreno(u("03")), u("03 Bosque"));
    EXPECT_EQ(ref.textoTerreno(u("04")), u(""));
}

TEST_F(Referencias, UnaTablaCerradaNoEncuentraNada) {
    anade("DSArtef", {{"CODIGO", u("012")}, {"TIPO", u("5")}, {"BONO", 10}, {"ALINEAMIENTO", u("2")}});
    dm.Cerrar(u("DSArtef"));
    EXPECT_EQ(ref.resumenArtefacto(u("012")), u(""));
}
