// The report text as bytes: each line decoded on its own, what converters write made into the
// report's letters, and damaged lines logged by number without a row of the report written.

#include "comun/carpetaprueba.h"
#include "comun/impresion.h"
#include "guionconversor.h"
#include "partidalectura.h"

#include "reader/textoinforme.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
QStringList lineas(std::initializer_list<const char*> l) {
    QStringList r;
    for (auto s : l) r << u(s);
    return r;
}

const char* const kTablas[] = {"DSPais", "DSCenPob", "DSPjs", "DSEjer", "DSUbiArtef", "DSRumores"};

QMap<QString, QStringList> tablas(PartidaLectura& p) {
    QMap<QString, QStringList> r;
    for (const char* t : kTablas) r[u(t)] = p.volcado(u(t), u("T123"));
    return r;
}

QByteArray informe(const char* nombre) { return LeeFichero(CarpetaPrueba::datosPrueba(u("lector/") + u(nombre))); }

} // namespace

TEST(TextoInforme, CadaLineaSeLeeSola) {
    struct Caso { QByteArray datos; QStringList lineas; };
    const Caso casos[] = {
        // Bad bytes in one line of a UTF-8 text leave the other lines as they are.
        {QByteArray("Se\xC3\xB1ores\nmal \xFF\xFE\x80 aqu\xC3\n\xC3\x91o\xC3\xB1o"),
         {u("Señores"), u("mal \uFFFD\uFFFD\uFFFD aqu\uFFFD"), u("Ñoño")}},
        // Without a single UTF-8 sequence the text is single-byte.
        {QByteArray("Se\xF1ores\nLegi\xF3n\n"), lineas({"Señores", "Legión"})},
        // A byte order mark makes it UTF-8 even when all else is plain letters.
        {QByteArray("\xEF\xBB\xBF" "a\n\xF1"), {u("a"), u("\uFFFD")}},
        // NUL and control bytes stay where they are, for the damage check to find.
        {QByteArray("LEALTAD 8\0" "5", 11), {u("LEALTAD 8") + QChar(0) + u("5")}},
        // Tabs separate words as blanks do; ligatures are their letters again.
        {QByteArray("07\tKZIII\tPartida\t\t123\n\xEF\xAC\x82ota \xEF\xAC\x81" "el o\xEF\xAC\x83" "cio"),
         lineas({"07 KZIII Partida  123", "flota fiel officio"})},
    };
    for (const auto& c : casos) EXPECT_EQ(LineasDeTexto(c.datos), c.lineas) << c.datos.toStdString();
}

TEST(TextoInforme, LasLineasDanadas) {
    const QStringList l = {u("bien Señores ­ - º"), u("nulo ") + QChar(0), u("campana \a"), u("c1 ") + QChar(0x85),
                           u("sustituto \uFFFD"), u("privado ") + QChar(0xE001), u("salto \f de página"), u("")};
    EXPECT_EQ(LineasDanadas(l), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(LineaVisible(l[1]), u("nulo ?"));
    EXPECT_EQ(LineaVisible(l[0]), l[0]);
}

TEST(TextoInforme, SeparadoPorTabuladoresSeLeeComoConBlancos) {
    QByteArray datos = informe("t123_07_turno12.txt");
    datos.replace(' ', '\t');
    PartidaLectura p;
    EXPECT_TRUE(p.lee(LineasDeTexto(datos))) << p.log().join('\n').toStdString();
    for (const char* t : {"Paises", "CenPob", "Pjs", "Ejer", "UbiArtef", "Rumores"}) {
        const QString fuente = u("DS") + (u(t) == u("Paises") ? u("Pais") : u(t));
        EXPECT_EQ(p.volcado(fuente, u("T123")), PartidaLectura::esperado(u("t123_07_turno12.") + u(t) + u(".csv"))) << t;
    }
}

TEST(TextoInforme, UnTextoDanadoNoCambiaNingunaFilaYDiceQueLineas) {
    PartidaLectura p;
    ASSERT_TRUE(p.leeFichero(u("t123_07_turno12.txt"))) << p.log().join('\n').toStdString();
    const QMap<QString, QStringList> antes = tablas(p);

    // The same report with six bad bytes in the nation's name and a NUL in a loyalty of 85.
    QList<QByteArray> l = informe("t123_07_turno12.txt").split('\n');
    ASSERT_EQ(l[5], QByteArray("Se\xC3\xB1ores del Norte"));
    l[5] += "\xFF\xFE\xFD\xFC\xFB\xFA";
    ASSERT_TRUE(l[24].contains("Lealtad : 85"));
    l[24].replace("Lealtad : 85", QByteArray("Lealtad : 8\0" "5", 13));
    p.lector().limpiaLog();
    EXPECT_FALSE(p.lee(LineasDeTexto(l.join('\n'))));
    EXPECT_EQ(tablas(p), antes);
    EXPECT_EQ(p.log(), (QStringList{u("Error al Leer (Texto): línea 6: Señores del Norte??????"),
                                    u("Error al Leer (Texto): línea 25: Fortificación : Castillo Lealtad : 8?5 Muelles : "
                                      "Puerto Oculto : No Asediado : No"),
                                    u("ERROR - El texto del informe está dañado o el conversor no supo sacarlo del PDF: 2 "
                                      "línea(s) con caracteres que no son texto. No se ha grabado nada de este informe."),
                                    u("Se ha producido algun error al leer los datos. Por favor, revisa este log y si la "
                                      "informacion no es confidencial te agradeceria que me lo enviases por mail para "
                                      "solucionar el problema."),
                                    u("Proceso de finalizado"), QString(48, QLatin1Char('-'))}));
}
