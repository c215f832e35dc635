// The sightings screen's rules without windows: the nation of the character of an encounter,
// what the card shows for leads and encounters, and how a new sighting is completed.

#include "partidaartefactos.h"
#include "screens/reglasubiartef.h"

using namespace kz;
using namespace kz::prueba;

namespace {

class Ubicaciones : public PartidaArtefactos {
protected:
    void SetUp() override {
        PartidaArtefactos::SetUp();
        anadePais("07", "Rohan");
        anadePj("003", "00012", "Eomer", "07");
        anadePj("003", "00013", "Sin pais", "");
        anadePj("003", "00014", "Letras", "ab");
        anadePj("003", "00015", "Perdido", "42");
    }
    void vaAUbicacion(const QString& codigo) {
        ubi().fijaIndice(QString());
        ASSERT_TRUE(ubi().buscaClave({codigo}));
    }
};

TEST_F(Ubicaciones, LaNacionDelPersonajeDelEncuentro) {
    const struct { const char* turno; const char* nombre; const char* nacion; } casos[] = {
        {"003", "00012 se encontro con un dragon", "07 Rohan"},
        {"003", "00012", "07 Rohan"},
        {"004", "00012 al turno siguiente", "Desconocido"},   // not recorded in that turn
        {"003", "00099 nadie", "Desconocido"},
        {"003", "00013 sin nacion", "Desconocido"},
        {"003", "00014 nacion de letras", "Desconocido"},
        {"003", "00015 nacion que no esta", "Desconocido"},
        {"003", "", "Desconocido"},
        {"", "00012", "Desconocido"},
        {"003", "0001", "Desconocido"},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString codigo = QStringLiteral("%1").arg(++n, 4, 10, QLatin1Char('0'));
        anadeUbicacion(codigo, c.turno, "0101", "", c.nombre, "1");
        vaAUbicacion(codigo);
        const AspectoUbicacion a = AspectoDeUbicacion(dm, ubi());
        EXPECT_TRUE(a.encuentro);
        EXPECT_EQ(a.etiqueta, "Personaje que tubo el Encuentro");
        EXPECT_EQ(a.nacion, QString::fromUtf8(c.nacion));
    }
}

TEST_F(Ubicaciones, UnaPistaDeArtefactoNoMuestraNacion) {
    anadeUbicacion("0001", "003", "0101", "005", "00012 Anillo", "0");
    vaAUbicacion("0001");
    const AspectoUbicacion a = AspectoDeUbicacion(dm, ubi());
    EXPECT_FALSE(a.encuentro);
    EXPECT_EQ(a.etiqueta, "Nombre Artefacto");
    EXPECT_TRUE(a.nacion.isEmpty());
}

TEST_F(Ubicaciones, SinUbicacionesNoHayEncuentro) {
    const AspectoUbicacion a = AspectoDeUbicacion(dm, ubi());
    EXPECT_FALSE(a.encuentro);
    EXPECT_EQ(a.etiqueta, "Nombre Artefacto");
}

// The map shares DSPjs and DSPais: the look-up leaves them where they were.
TEST_F(Ubicaciones, LaBusquedaDejaPersonajesYPaisesDondeEstaban) {
    anadePais("11", "Mordor");
    TTabla& pjs = tabla("DSPjs");
    TTabla& paises = tabla("DSPais");
    ASSERT_TRUE(pjs.fijaIndice("PAISTURNOID"));
    pjs.primero();
    pjs.siguiente();
    const QString pj = pjs.texto("CODIGO");
    ASSERT_TRUE(paises.fijaIndice("NOMBRE"));
    paises.primero();
    ASSERT_EQ(paises.texto("NOMBRE"), "Mordor");
    EXPECT_EQ(NacionDePersonaje(dm, "003", "00012"), "07 Rohan");
    EXPECT_EQ(pjs.nombreIndice(), "PAISTURNOID");
    EXPECT_EQ(pjs.texto("CODIGO"), pj);
    EXPECT_EQ(paises.nombreIndice(), "NOMBRE");
    EXPECT_EQ(paises.texto("NOMBRE"), "Mordor");
}

TEST_F(Ubicaciones, SinTablasDePersonajesLaNacionEsDesconocida) {
    dm.Cerrar("DSPjs");
    EXPECT_EQ(NacionDePersonaje(dm, "003", "00012"), "Desconocido");
}

// A new sighting takes the turn and the hex of the tree's last double-click, and starts unsolved.
TEST_F(Ubicaciones, UnaUbicacionNuevaSeCompletaConLoQueDejoElArbol) {
    const struct { const char* clave; const char* hex; const char* turno; const char* hexFinal; } casos[] = {
        {"012", "0513", "012", "0513"},
        {"012|0513", "", "012", ""},
        {"", "", "", ""},
        {"", "0513", "", "0513"},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clave);
        ASSERT_TRUE(ubi().anade());
        ubi().fija("CODIGO", QStringLiteral("%1").arg(++n, 4, 10, QLatin1Char('0')));
        ubi().fija("RESUELTO", true);
        CompletaUbicacionNueva(ubi(), QString::fromLatin1(c.clave), QString::fromLatin1(c.hex));
        ASSERT_TRUE(ubi().graba()) << ubi().mensajeError().toStdString();
        EXPECT_EQ(ubi().texto("TURNO"), QString::fromLatin1(c.turno));
        EXPECT_EQ(ubi().texto("HEX"), QString::fromLatin1(c.hexFinal));
        EXPECT_FALSE(ubi().logico("RESUELTO"));
    }
}

} // namespace
