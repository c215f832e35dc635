// The map drawn from its kept fixed parts and the turn's part over them gives, pixel for pixel,
// the picture of a full build, whatever the turn, zoom and options; the kept parts follow the
// rows, options, zoom and game they are drawn from.

#include "comun/carpetaprueba.h"
#include "database/diccionario.h"
#include "fixturamapa.h"
#include "map/tmapa.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>

using namespace kz;
using namespace kz::prueba;

namespace {

// The example map of turn "001" and a second turn "002" with other centres, characters and
// armies, some in the same hexes, some at the map's edges, and sightings of several turns.
void llenaDosTurnos(FixturaMapa& fx) {
    fx.llenaEjemplo();
    const QString t = QStringLiteral("002");
    int n = 0;
    for (int c = 1; c <= 44; c += 5) {
        for (int f = 1; f <= 39; f += 6) {
            ++n;
            FilaCentro cp;
            cp.turno = t;
            cp.hex = THexMap::HexToStr(c, f);
            cp.pais = QStringLiteral("0%1").arg(1 + n % 5);
            cp.tipocp = QStringLiteral("0%1").arg(n % 6);
            cp.fortifica = n % 3 == 0 ? QStringLiteral("0%1").arg(1 + n % 5) : QString();
            cp.muelles = n % 4 == 0 ? QStringLiteral("0%1").arg(1 + n % 2) : QString();
            cp.capital = n % 5 == 0;
            cp.oculto = n % 7 == 0;
            cp.heredado = n % 2 == 0;
            fx.centro(cp);
            fx.personaje(t, QStringLiteral("3%1").arg(n, 4, 10, QLatin1Char('0')), cp.hex, QStringLiteral("0%1").arg(n % 6));
            fx.personaje(t, QStringLiteral("4%1").arg(n, 4, 10, QLatin1Char('0')), THexMap::HexToStr(c, f + 1),
                         QStringLiteral("99"));
            fx.ejercito(t, cp.hex, QStringLiteral("5%1").arg(n, 4, 10, QLatin1Char('0')), QString::number(1 + n % 3),
                        n % 2 ? QString() : QStringLiteral("0%1").arg(1 + n % 4));
            fx.avistamiento(QStringLiteral("9%1").arg(n, 3, 10, QLatin1Char('0')), THexMap::HexToStr(c + 1, f),
                            QStringLiteral("00%1").arg(n % 4));
        }
    }
}

// The picture of a full build of the same rows and options, which the grid draws on its own.
QImage construccionEntera(TMapa& m) {
    m.HexMap1.RedrawMap();
    return m.HexMap1.Buffer().copy();
}

::testing::AssertionResult iguales(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "tamaños distintos";
    int distintos = 0;
    QPoint primero;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && distintos++ == 0) primero = {x, y};
    if (distintos == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << distintos << " píxeles distintos, el primero en " << primero.x() << ","
                                         << primero.y();
}

// Redraws the map for the turn and checks it against a full build.
::testing::AssertionResult turnoComoEntero(TMapa& m, const QString& turno) {
    m.FijaTurno(turno);
    m.RellenarMapa();
    if (!m.TieneCapaFija()) return ::testing::AssertionFailure() << "sin capa fija";
    const QImage porCapas = m.HexMap1.Buffer().copy();
    return iguales(porCapas, construccionEntera(m));
}

} // namespace

TEST(TMapaCapas, CambioDeTurnoIgualQueUnDibujoEntero) {
    struct Caso { const char* nombre; int zoom; bool num, idPais, ven; };
    const Caso casos[] = {
        {"100% con textos y áreas", 3, true, true, true},
        {"100% sin textos", 3, false, false, false},
        {"50%, símbolos que salen del hex", 0, true, true, true},
        {"150%", 4, true, false, true},
    };
    FixturaMapa fx;
    llenaDosTurnos(fx);
    // A hex whose centre cannot be drawn loses the rest of its drawing, its code included.
    fx.centro({QStringLiteral("002"), QStringLiteral("2020"), QStringLiteral("01"), QStringLiteral("03"),
               QStringLiteral("x9")});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TMapa m(fx.dm, fx.programa());
        m.FijaTurno(QStringLiteral("001"));
        m.Opciones.verNum = c.num;
        m.Opciones.verIdPais = c.idPais;
        m.Opciones.ven = {c.ven, c.ven, c.ven, c.ven};
        QString error;
        ASSERT_TRUE(m.Arranca(error)) << error.toStdString();
        ASSERT_TRUE(m.CambiaZoom(c.zoom, error)) << error.toStdString();
        for (const char* turno : {"001", "002", "000", "001", "002"}) EXPECT_TRUE(turnoComoEntero(m, QString::fromLatin1(turno))) << turno;
    }
    EXPECT_EQ(fx.ui.textos().count(QStringLiteral("Se produjo un error al cargar la informacion del hex. Revisa los datos.")),
              fx.ui.textos().size());
}

TEST(TMapaCapas, LaParteFijaSigueAOpcionesZoomFilasYPartida) {
    FixturaMapa fx;
    llenaDosTurnos(fx);
    TMapa m(fx.dm, fx.programa());
    m.FijaTurno(QStringLiteral("001"));
    QString error;
    ASSERT_TRUE(m.Arranca(error)) << error.toStdString();
    ASSERT_TRUE(turnoComoEntero(m, QStringLiteral("002")));

    // "¿Que ven?" and "Aplicar": borders and names appear.
    m.Opciones.ven = {true, true, true, true};
    m.Aplicar();
    const QImage conAreas = m.HexMap1.Buffer().copy();
    EXPECT_TRUE(iguales(conAreas, construccionEntera(m)));
    // "Ver Num" off: no hex code.
    m.FijaVerNum(false);
    EXPECT_TRUE(iguales(m.HexMap1.Buffer().copy(), construccionEntera(m)));
    EXPECT_FALSE(iguales(m.HexMap1.Buffer().copy(), conAreas));

    // Zoom: the grid draws itself in full; the next fill builds the fixed parts at the new size.
    ASSERT_TRUE(m.CambiaZoom(2, error));
    EXPECT_TRUE(turnoComoEntero(m, QStringLiteral("001")));
    ASSERT_TRUE(m.CambiaZoom(3, error));

    // The Hex and Paises rows: a hex turned to sea with a river, a nation renamed.
    fx.hex({QStringLiteral("2020"), QStringLiteral("01"), QStringLiteral("111111")});
    fx.renombraPais(QStringLiteral("02"), QStringLiteral("Otro Nombre Largo"));
    EXPECT_TRUE(turnoComoEntero(m, QStringLiteral("002")));
    EXPECT_EQ(m.HexMap1.Buffer().pixelColor(m.HexMap1.HexToPixel(20, 20) + QPoint(0, 8)), FixturaMapa::colorTerreno(1));

    // A terrain colour changed and read again.
    fx.terrenoColor(QStringLiteral("04"), QStringLiteral("clRed"));
    ASSERT_TRUE(m.ActualizaTerrenos(error));
    EXPECT_TRUE(turnoComoEntero(m, QStringLiteral("002")));

    // Another game, whose Hex table differs: its own rows, not the kept picture of the first.
    const QString otra = fx.carpeta.fichero(QStringLiteral("T002"));
    fx.dm.CerrarTodas();
    ASSERT_TRUE(copiaCarpeta(fx.partida(), otra));
    fx.dm.fijaCarpetaPartida(otra);
    ASSERT_TRUE(fx.dm.AbrirLista(Diccionario::grupoPartida()));
    fx.hex({QStringLiteral("2020"), QStringLiteral("06")});
    ASSERT_TRUE(fx.dm.AbrirLista(Diccionario::grupoReferencia()));
    EXPECT_TRUE(turnoComoEntero(m, QStringLiteral("002")));
    EXPECT_EQ(m.HexMap1.Buffer().pixelColor(m.HexMap1.HexToPixel(20, 20) + QPoint(0, 8)), FixturaMapa::colorTerreno(6));
}

// A hex redrawn alone, then the turn changed: nothing of the lone redraw is left.
TEST(TMapaCapas, RedibujoDeUnHexYResaltadosNoQuedanEnElTurnoSiguiente) {
    FixturaMapa fx;
    llenaDosTurnos(fx);
    TMapa m(fx.dm, fx.programa());
    m.FijaTurno(QStringLiteral("001"));
    QString error;
    ASSERT_TRUE(m.Arranca(error)) << error.toStdString();
    fx.centro({QStringLiteral("001"), QStringLiteral("0505"), QStringLiteral("01"), QStringLiteral("05")});
    m.RedibujaHex(QStringLiteral("0505"));
    for (int i = 0; i < 12; ++i) m.HexMap1.HighlightHex(10 + i, 10);
    EXPECT_TRUE(turnoComoEntero(m, QStringLiteral("002")));
    // Clearing the highlights gives back the picture of the new turn.
    const QImage turno2 = m.HexMap1.Buffer().copy();
    m.HexMap1.ClearHighlights();
    EXPECT_TRUE(iguales(m.HexMap1.Buffer().copy(), turno2));
}
