// The dictionary against the tables as the program's documents list them, written out here
// field by field: a definition that drifts (a field moved, a size changed, an index renamed)
// fails here even when the creation and the restructure agree with it.

#include "database/diccionario.h"

#include <gtest/gtest.h>

using namespace kz;

namespace {

// One expected table, flattened to strings so it compares directly with the text that campos and
// secundarios build from the dictionary.
struct TablaEsperada {
    const char* componente;
    const char* fuente;
    const char* fichero;
    const char* visible;   // nullptr: not settled
    // dePrograma: true exactly when the table's folder is CarpetaTabla::Programa.
    bool dePrograma;
    bool porTurno;
    const char* campos;    // "NAME TYPE, ..." in table order
    const char* primaria;  // fields of the primary key, ";" between them
    // An empty string means the table has no secondary index, as for TPartidas or THex.
    const char* indices;   // "NAME: FIELDS" of each secondary index, " | " between them
};

// The rows are looked up by component, so their order here is free; field order inside each campos
// string is not free.
const TablaEsperada kTablas[] = {
    {"TPartidas", "DSPartidas", "Partidas.DB", "Partidas", true, false,
     "CODIGO CHAR(4), NOMBRE CHAR(50), TIPO CHAR(1), TURNO CHAR(3)", "CODIGO", ""},
    {"TPais", "DSPais", "Paises.DB", "Paises", false, false,
     "CODIGO CHAR(2), NOMBRE CHAR(35), ALIAS CHAR(2), BANDO CHAR(1), HEXVER CHAR(4), TURNOOFICIAL CHAR(3), "
     "TURNOREAL CHAR(3), CodJugador CHAR(5), NombreJugador CHAR(100), Apellidos CHAR(100), Direccion1 CHAR(100), "
     "Direccion2 CHAR(100), Email CHAR(100), CodSeg CHAR(4), TurnoCodSeg CHAR(3), AliasJugador CHAR(100), "
     "Telefono CHAR(20), FechaTurno CHAR(10)",
     "CODIGO", "NOMBRE: NOMBRE"},
    {"THex", "DSHex", "Hex.DB", "Hexes", false, false,
     "HEX CHAR(4), TERRENO CHAR(2), RIO CHAR(6), RIA CHAR(6), PUENTE CHAR(6), VADO CHAR(6), CAMINO CHAR(6), "
     "DATOS BLOB(240,1)",
     "HEX", ""},
    {"TCenPob", "DSCenPob", "CenPob.DB", "Centros de Poblacion y Fortifiaciones", false, true,
     "TURNO CHAR(3), HEX CHAR(4), NOMBRE CHAR(20), PAIS CHAR(2), TIPOCP CHAR(2), TERRENO CHAR(2), CLIMA CHAR(2), "
     "FORTIFICA CHAR(2), LEALTAD SMALLINT, MUELLES CHAR(2), CAPITAL BOOLEAN, OCULTO BOOLEAN, ASEDIADO BOOLEAN, "
     "PROCU INTEGER, PROBR INTEGER, PROAC INTEGER, PROMI INTEGER, PROCO INTEGER, PROMA INTEGER, PROMO INTEGER, "
     "PROOR INTEGER, ALMCU INTEGER, ALMBR INTEGER, ALMAC INTEGER, ALMMI INTEGER, ALMCO INTEGER, ALMMA INTEGER, "
     "ALMMO INTEGER, ALMOR INTEGER, HEREDADO BOOLEAN, ORIGEN CHAR(1)",
     "TURNO;HEX", "HEX: HEX;TURNO | NOMBRE: NOMBRE;TURNO | PAISTURNO: PAIS;TURNO;HEX"},
    {"TPjs", "DSPjs", "Pjs.DB", "Personajes", false, true,
     "TURNO CHAR(3), CODIGO CHAR(5), HEX CHAR(4), NOMBRE CHAR(17), SEXO CHAR(1), VIDA CHAR(1), PAIS CHAR(2), "
     "TIPO CHAR(1), GNMANDO SMALLINT, GNAGENTE SMALLINT, GNEMISARIO SMALLINT, GNMAGO SMALLINT, GNSIGILO SMALLINT, "
     "GTMANDO SMALLINT, GTAGENTE SMALLINT, GTEMISARIO SMALLINT, GTMAGO SMALLINT, GTSIGILO SMALLINT, "
     "SALUD SMALLINT, DUELO SMALLINT, ART1 CHAR(3), ART2 CHAR(3), ART3 CHAR(3), ART4 CHAR(3), ART5 CHAR(3), "
     "ART6 CHAR(3), HEC1 SMALLINT, HEC2 SMALLINT, HEC3 SMALLINT, HEC4 SMALLINT, HEC5 SMALLINT, HEC6 SMALLINT, "
     "HEC7 SMALLINT, HEC8 SMALLINT, HEC9 SMALLINT, HEC10 SMALLINT, HEC11 SMALLINT, HEC12 SMALLINT, "
     "HEC13 SMALLINT, HEC14 SMALLINT, HEC15 SMALLINT, REHEN1 CHAR(5), REHEN2 CHAR(5), REHEN3 CHAR(5), "
     "CAPTOR CHAR(5), ORIGEN CHAR(1)",
     "TURNO;CODIGO", "ID: CODIGO;TURNO | TURNOHEX: TURNO;HEX;CODIGO | PAISTURNOID: PAIS;TURNO;CODIGO"},
    {"TEjer", "DSEjer", "Ejer.DB", "Ejercitos", false, true,
     "TURNO CHAR(3), HEX CHAR(4), CODIGO CHAR(5), BANDO CHAR(1), NOMBRE CHAR(30), DESCRIPCION CHAR(30), "
     "PAIS CHAR(2), FLOTA BOOLEAN, MORAL SMALLINT, GALERAS SMALLINT, TRANSPOR SMALLINT, MAQUINAS SMALLINT, "
     "CP SMALLINT, CPEN SMALLINT, CPAR SMALLINT, CPAD SMALLINT, CL SMALLINT, CLEN SMALLINT, CLAR SMALLINT, "
     "CLAD SMALLINT, IP SMALLINT, IPEN SMALLINT, IPAR SMALLINT, IPAD SMALLINT, IL SMALLINT, ILEN SMALLINT, "
     "ILAR SMALLINT, ILAD SMALLINT, AR SMALLINT, AREN SMALLINT, ARAR SMALLINT, ARAD SMALLINT, MI SMALLINT, "
     "MIEN SMALLINT, MIAR SMALLINT, MIAD SMALLINT, COMIDA SMALLINT, ARBR SMALLINT, ARAC SMALLINT, ARMI SMALLINT, "
     "ADCU SMALLINT, ADBR SMALLINT, ADAC SMALLINT, ADMI SMALLINT",
     "TURNO;HEX;CODIGO;BANDO", "NOMBRE: NOMBRE | PAIS: PAIS;TURNO;HEX;CODIGO | BANDO: BANDO;TURNO;HEX;CODIGO"},
    {"TPjsEjer", "DSPjsEjer", "PjsEjer.DB", "Personajes en Ejercitos", false, true,
     "TURNO CHAR(3), CODIGO CHAR(5), ID CHAR(5)", "TURNO;CODIGO;ID", ""},
    {"TRumores", "DSRumores", "Rumores.DB", "Rumores", false, true,
     "CODIGO CHAR(5), TURNO CHAR(3), TEXTO CHAR(150)", "CODIGO", "TURNO: TURNO;CODIGO | TEXTO: TEXTO;TURNO"},
    {"TArtef", "DSArtef", "Artef.DB", "Artefactos", false, false,
     "CODIGO CHAR(3), NOMBRE CHAR(35), ALINEAMIENTO CHAR(1), TIPO CHAR(1), BONO SMALLINT, ESPECIAL CHAR(50), "
     "HISTORIA BLOB(240,1), OBSERVACIONES BLOB(240,1)",
     "CODIGO", "NOMBRE: NOMBRE | TIPO: TIPO;BONO;CODIGO"},
    {"TUbiArtef", "DSUbiArtef", "UbiArtef.DB", nullptr, false, true,
     "CODIGO CHAR(4), HEX CHAR(4), TURNO CHAR(3), ARTEF CHAR(3), NOMBRE CHAR(50), RESUELTO BOOLEAN, ORIGEN CHAR(1)",
     "CODIGO", "HEX: HEX;TURNO"},
};

// Joins each field's name and declared type in definition order, e.g. TPjsEjer gives "TURNO
// CHAR(3), CODIGO CHAR(5), ID CHAR(5)".
QString campos(const DefTabla& d) {
    QStringList r;
    for (const DefCampo& c : d.campos) r << c.nombre + QLatin1Char(' ') + c.tipoDeclarado();
    return r.join(QStringLiteral(", "));
}

// Starts at 1, leaving out the first entry of d.indices; the primary key is checked apart through
// primario(). A table with one index gives "".
QString secundarios(const DefTabla& d) {
    QStringList r;
    // Each index becomes "NAME: FIELDS", with camposTexto joining the fields with ";", e.g. "ID:
    // CODIGO;TURNO".
    for (int i = 1; i < d.indices.size(); ++i) r << d.indices[i].nombre + QStringLiteral(": ") + d.indices[i].camposTexto();
    return r.join(QStringLiteral(" | "));
}

} // namespace

// SCOPED_TRACE adds the component's name to every failure inside the loop. A failed ASSERT returns
// from the whole test, so the rows after it go unchecked.
TEST(Diccionario, TablasDeLaPartidaYDelCatalogoCampoACampo) {
    for (const TablaEsperada& e : kTablas) {
        SCOPED_TRACE(e.componente);
        const DefTabla* d = Diccionario::porComponente(QString::fromLatin1(e.componente));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->fuente, QString::fromLatin1(e.fuente));
        EXPECT_EQ(d->fichero, QString::fromLatin1(e.fichero));
        // A nullptr visible name skips this check, as for TUbiArtef.
        if (e.visible) EXPECT_EQ(d->nombreVisible, QString::fromLatin1(e.visible));
        // Compared as a bool, so any folder other than Programa must match dePrograma false.
        EXPECT_EQ(d->carpeta == CarpetaTabla::Programa, e.dePrograma);
        EXPECT_EQ(d->porTurno, e.porTurno);
        EXPECT_EQ(campos(*d), QString::fromLatin1(e.campos));
        // The primary key's fields in key order, e.g. "TURNO;HEX" for TCenPob.
        EXPECT_EQ(d->primario().camposTexto(), QString::fromLatin1(e.primaria));
        EXPECT_EQ(secundarios(*d), QString::fromLatin1(e.indices));
    }
}

TEST(Diccionario, LasTablasSeEncuentranSinMirarMayusculas) {
    // Each case pairs a spelling, the lookup that receives it and the component it must reach.
    struct Caso { const char* nombre; const DefTabla* (*busca)(const QString&); const char* componente; };
    // All-lower and all-upper spellings through each of the three lookups; file names include
    // their extension.
    const Caso casos[] = {{"tcenpob", Diccionario::porComponente, "TCenPob"},
                          {"DSPJS", Diccionario::porFuente, "TPjs"},
                          {"ubiartef.db", Diccionario::porFichero, "TUbiArtef"},
                          {"PAISES.DB", Diccionario::porFichero, "TPais"}};
    for (const auto& c : casos) {
        const DefTabla* d = c.busca(QString::fromLatin1(c.nombre));
        ASSERT_NE(d, nullptr) << c.nombre;
        EXPECT_EQ(d->componente, QString::fromLatin1(c.componente)) << c.nombre;
    }
    // An unknown name gives nullptr rather than a close match: "TPjs2" does not reach TPjs.
    EXPECT_EQ(Diccionario::porComponente(QStringLiteral("TPjs2")), nullptr);   // an extra cursor has no definition
}
