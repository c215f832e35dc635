// The artefacts screen's rules without windows: the code a change stores, the change over the
// table whatever its order or filter, the list's column texts and the history of an artefact.

#include "partidaartefactos.h"
#include "screens/reglasartef.h"

using namespace kz;
using namespace kz::prueba;

namespace {

const QString kExiste = QStringLiteral("El Codigo indicado ya existe");

TEST(CodigoArtefacto, RellenaConCerosYCortaATresCifras) {
    const struct { const char* tecleado; const char* codigo; } casos[] = {
        {"7", "007"}, {"1234", "123"}, {"", "000"}, {"42", "042"}, {"123", "123"}, {" 12 ", "012"}, {"0001", "000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CodigoArtefacto(QString::fromLatin1(c.tecleado)), QString::fromLatin1(c.codigo)) << c.tecleado;
}

class CambioCodigoArtef : public PartidaArtefactos {
protected:
    void SetUp() override {
        PartidaArtefactos::SetUp();
        anadeArtefacto("001", "Zeta");
        anadeArtefacto("005", "Alfa");
        anadeArtefacto("010", "Beta");
    }
    void vaA(const QString& codigo) {
        artef().fijaIndice(QString());
        ASSERT_TRUE(artef().buscaClave({codigo}));
    }
    QString actual() { return artef().texto("CODIGO") + "/" + artef().texto("NOMBRE"); }
};

TEST_F(CambioCodigoArtef, GuardaElCodigoRellenoYSigueEnElArtefacto) {
    const struct { const char* tecleado; const char* guardado; } casos[] = {{"7", "007"}, {"1234", "123"}, {"", "000"}};
    QString zeta = QStringLiteral("001");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        vaA(zeta);
        ASSERT_EQ(artef().texto("NOMBRE"), "Zeta");
        EXPECT_EQ(CambiaCodigoArtefacto(dm, artef(), QString::fromLatin1(c.tecleado)), CambioCodigo::Cambiado);
        EXPECT_EQ(actual(), QString::fromLatin1(c.guardado) + "/Zeta");
        EXPECT_EQ(artef().estado(), EstadoTabla::Navegar);
        EXPECT_TRUE(artefactos().contains(QString::fromLatin1(c.guardado) + "/Zeta"));
        EXPECT_EQ(artefactos().size(), 3);
        zeta = QString::fromLatin1(c.guardado);
    }
    EXPECT_TRUE(ui.textos().isEmpty());
}

TEST_F(CambioCodigoArtef, RehusaUnCodigoExistenteEnCualquierOrden) {
    for (const char* indice : {"", "NOMBRE", "TIPO"}) {
        SCOPED_TRACE(indice);
        ui.preguntas.clear();
        vaA("001");
        ASSERT_TRUE(artef().fijaIndice(QString::fromLatin1(indice)));
        EXPECT_EQ(CambiaCodigoArtefacto(dm, artef(), "5"), CambioCodigo::Existe);
        EXPECT_EQ(ui.textos(), QStringList{kExiste});
        EXPECT_EQ(actual(), "001/Zeta");
        EXPECT_EQ(artef().nombreIndice(), QString::fromLatin1(indice));
        EXPECT_EQ(artefactos(), (QStringList{"001/Zeta", "005/Alfa", "010/Beta"}));
    }
}

TEST_F(CambioCodigoArtef, UnCodigoOcultoPorElFiltroTambienSeRehusa) {
    ASSERT_TRUE(artef().fijaFiltro("NOMBRE = 'Zeta'"));
    artef().fijaFiltrado(true);
    artef().primero();
    ASSERT_EQ(actual(), "001/Zeta");
    EXPECT_EQ(CambiaCodigoArtefacto(dm, artef(), "10"), CambioCodigo::Existe);
    EXPECT_EQ(ui.textos(), QStringList{kExiste});
    EXPECT_EQ(actual(), "001/Zeta");
    EXPECT_EQ(artef().estado(), EstadoTabla::Navegar);
    EXPECT_EQ(artefactos(), (QStringList{"001/Zeta", "005/Alfa", "010/Beta"}));
}

TEST_F(CambioCodigoArtef, UnTextoQueNoEsNumeroNoCambiaNada) {
    for (const char* malo : {"ab", "-1", "1.5", "7'"}) {
        SCOPED_TRACE(malo);
        ui.preguntas.clear();
        vaA("001");
        EXPECT_EQ(CambiaCodigoArtefacto(dm, artef(), QString::fromLatin1(malo)), CambioCodigo::NoNumerico);
        EXPECT_EQ(ui.textos(), QStringList{"El Codigo debe ser un número"});
        EXPECT_EQ(artefactos(), (QStringList{"001/Zeta", "005/Alfa", "010/Beta"}));
    }
}

TEST_F(CambioCodigoArtef, LosPersonajesYLasUbicacionesConservanElCodigoViejo) {
    anadePais("07", "Rohan");
    anadePj("003", "00012", "Eomer", "07", "0101", 2, "001");
    anadeUbicacion("0001", "003", "0101", "001", "Zeta");
    vaA("001");
    ASSERT_EQ(CambiaCodigoArtefacto(dm, artef(), "7"), CambioCodigo::Cambiado);
    TTabla& pjs = tabla("DSPjs");
    pjs.primero();
    EXPECT_EQ(pjs.texto("ART2"), "001");
    ubi().primero();
    EXPECT_EQ(ubi().texto("ARTEF"), "001");
}

// Another user is editing the artefact: the retry question, and Cancelar leaves it as it was.
TEST_F(CambioCodigoArtef, UnaFichaBloqueadaPorOtroSeReintentaOSeDejaComoEstaba) {
    TTabla otro;
    otro.fijaCarpeta(artef().carpeta());
    otro.fijaFichero(artef().fichero());
    ASSERT_TRUE(otro.abre());
    ASSERT_TRUE(otro.buscaClave({"001"}));
    ASSERT_TRUE(otro.edita());
    vaA("001");
    ui.responde({mrReintentar, mrCancelar});
    EXPECT_EQ(CambiaCodigoArtefacto(dm, artef(), "7"), CambioCodigo::Refusado);
    EXPECT_EQ(ui.textos(), (QStringList{"Ficha bloqueada. Vuelva a intentar la operacion o cancelela",
                                        "Ficha bloqueada. Vuelva a intentar la operacion o cancelela"}));
    EXPECT_EQ(actual(), "001/Zeta");
    EXPECT_EQ(artef().estado(), EstadoTabla::Navegar);
    otro.cancela();
    EXPECT_EQ(artefactos(), (QStringList{"001/Zeta", "005/Alfa", "010/Beta"}));
    // Released, the change goes through.
    ui.preguntas.clear();
    EXPECT_EQ(CambiaCodigoArtefacto(dm, artef(), "7"), CambioCodigo::Cambiado);
    EXPECT_TRUE(ui.textos().isEmpty());
    EXPECT_EQ(actual(), "007/Zeta");
}

using SinArtefactos = PartidaArtefactos;

TEST_F(SinArtefactos, NoHayNadaQueCambiar) {
    EXPECT_EQ(CambiaCodigoArtefacto(dm, artef(), "7"), CambioCodigo::SinFicha);
    EXPECT_TRUE(ui.textos().isEmpty());
    EXPECT_TRUE(artefactos().isEmpty());
}

TEST(TextosArtefacto, TipoYAlineamientoDeLaLista) {
    const struct { const char* valor; const char* tipo; const char* alineamiento; } casos[] = {
        {"1", "Md", "Bueno"}, {"2", "Ag", "Malo"}, {"3", "Sg", "Neutral"}, {"4", "Em", "4"}, {"5", "Mg", "5"},
        {"6", "Cb", "6"},     {"7", "Mi", "7"},    {"0", "0", "0"},        {"8", "8", "8"},  {"x", "x", "x"},
        {"", "", ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(TextoTipoArtefacto(QString::fromLatin1(c.valor)), QString::fromLatin1(c.tipo)) << c.valor;
        EXPECT_EQ(TextoAlineamiento(QString::fromLatin1(c.valor)), QString::fromLatin1(c.alineamiento)) << c.valor;
    }
}

// Artefact 003: carried in turn 5 and turn 3 by two characters, and by a third one of a nation
// the game does not know; located in turn 4 and heard of as a rumour in turn 6.
class HistoricoArtef : public PartidaArtefactos {
protected:
    void SetUp() override {
        PartidaArtefactos::SetUp();
        anadePais("07", "Rohan");
        anadePais("11", "Mordor");
        anadeArtefacto("003", "Anillo");
        anadePj("005", "00020", "Gollum", "11", "2210", 6, "003");
        anadePj("003", "00012", "Eomer", "07", "0101", 2, "003");
        anadePj("004", "00030", "Nadie", "99", "0505", 1, "003");
        anadePj("004", "00031", "Otro", "07", "0506", 1, "004");
        anadeUbicacion("0001", "004", "1512", "003", "Anillo", "2");
        anadeUbicacion("0002", "006", "1613", "003", "Anillo", "1");
        anadeUbicacion("0003", "002", "1714", "004", "Otro", "2");
    }
};

TEST_F(HistoricoArtef, ListaPorTurnoQuienLoLlevoYDondeSeLocalizoEnLaUltimaFila) {
    QString error;
    ASSERT_TRUE(RefrescaHistoricoArtefacto(dm, "003", &error)) << error.toStdString();
    int fila = -1;
    EXPECT_EQ(filasConsulta(*dm.consulta("QArtPjs"), {"TURNO", "NOMBRE", "PAIS", "NOMBRE_1", "HEX"}, &fila),
              (QStringList{"003/Eomer/07/Rohan/0101", "005/Gollum/11/Mordor/2210"}));
    EXPECT_EQ(fila, 1);
    EXPECT_EQ(filasConsulta(*dm.consulta("QArtUbi"), {"TURNO", "HEX"}, &fila), QStringList{"004/1512"});
    EXPECT_EQ(fila, 0);

    ASSERT_TRUE(RefrescaHistoricoArtefacto(dm, "009"));
    EXPECT_TRUE(filasConsulta(*dm.consulta("QArtPjs"), {"TURNO"}).isEmpty());
    EXPECT_TRUE(filasConsulta(*dm.consulta("QArtUbi"), {"TURNO"}).isEmpty());
    CierraHistoricoArtefacto(dm);
    EXPECT_FALSE(dm.consulta("QArtPjs")->activa());
    EXPECT_FALSE(dm.consulta("QArtUbi")->activa());
}

TEST_F(HistoricoArtef, SinFicheroDeUbicacionesLaConsultaQuedaCerradaYNoFalla) {
    dm.Cerrar("DSUbiArtef");
    ASSERT_TRUE(QFile::remove(carpeta.fichero("UbiArtef.DB")));
    QString error;
    EXPECT_FALSE(RefrescaHistoricoArtefacto(dm, "003", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(dm.consulta("QArtPjs")->activa());
    EXPECT_EQ(dm.consulta("QArtPjs")->numeroRegistros(), 2);
    EXPECT_FALSE(dm.consulta("QArtUbi")->activa());
}

} // namespace
