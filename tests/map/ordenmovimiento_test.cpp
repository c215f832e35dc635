// kzdb ruta and kzdb alcance, run as the program they are, on a small game.

#include "comun/kzdbprueba.h"
#include "fixturamapa.h"
#include "map/geometriahex.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

SalidaKzdb kzdb(const QString& programa, const QStringList& args) { return ejecutaKzdb(programa, args); }

QStringList lineas(const QString& t) { return t.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

// 0512 (an even row) and its east neighbour 0612 joined by a stream; a river between 0612 and
// 0712; 0412, west of 0512, plain land with a dock in turn 001 only; 0513 costs 13 on foot.
class FixturaRuta : public FixturaMapa {
public:
    FixturaRuta() {
        terrenoCostes(u("04"), 3, 1, 4, 2);
        terrenoCostes(u("05"), 13, 13, 13, 13);
        hex({u("0512"), u("04"), {}, u("010000")});
        hex({u("0612"), u("04"), u("010000"), u("000010")});
        hex({u("0712"), u("04"), u("000010")});
        hex({u("0513"), u("05")});
        centro({u("001"), u("0412"), u("01"), u("02"), {}, u("01")});
        dm.CerrarTodas();
    }
};

} // namespace

TEST(OrdenRuta, CadaPasoYElTextoDeLaOrden) {
    FixturaRuta fx;
    struct Caso { QStringList args; QStringList salida; };
    const Caso casos[] = {
        // A stream costs 2 more with food; NE from an even row goes one column right, from an
        // odd row it stays in the column.
        {{u("T001"), u("1"), u("0512"), u("0612"), u("0711"), u("0710"), u("--sin-forzada"), u("--comida")},
         {u("Salida 0512 (De a Pie, Con Comida): movimiento 12"), u("E  0512 a 0612: coste 5, quedan 7"),
          u("NE 0612 a 0711: coste 3, quedan 4"), u("NE 0711 a 0710: coste 3, quedan 1"),
          u("850 MovEjer E,NE,NE  normal")}},
        // 3 more without food; evasive doubles it all; forced march by default.
        {{u("T001"), u("001"), u("0512"), u("0612"), u("--evasivo")},
         {u("Salida 0512 (De a Pie, Sin Comida, Forz. March., Evasivo): movimiento 14"),
          u("E  0512 a 0612: coste 14, quedan 0"), u("860 ForcMar E  evasivo")}},
        // A fleet crosses the river both ways, and enters 0412 where the centre has its dock.
        {{u("T001"), u("1"), u("0612"), u("0712"), u("0612"), u("--tipo"), u("flota")},
         {u("Salida 0612 (Flota, Sin Comida): movimiento 14"), u("E  0612 a 0712: coste 2, quedan 12"),
          u("O  0712 a 0612: coste 2, quedan 10"), u("830 MovFlot E,O  normal")}},
        {{u("T001"), u("1"), u("0512"), u("0412"), u("--tipo"), u("flota"), u("--comida")},
         {u("Salida 0512 (Flota, Con Comida): movimiento 14"), u("O  0512 a 0412: coste 1, quedan 13"),
          u("830 MovFlot O  normal")}},
        {{u("T001"), u("1"), u("0512"), u("0512"), u("--tipo"), u("caballeria"), u("--forzada")},
         {u("Salida 0512 (Caballeria, Sin Comida, Forz. March.): movimiento 14"), u("I  0512 a 0512: coste 1, quedan 13"),
          u("860 ForcMar I  normal")}},
        // Only the start: the order as the first click leaves it.
        {{u("T001"), u("0"), u("0512")}, {u("Salida 0512 (De a Pie, Sin Comida, Forz. March.): movimiento 14"),
                                          u("860 ForcMar     normal")}},
    };
    for (const Caso& c : casos) {
        const SalidaKzdb s = kzdb(fx.programa(), QStringList{u("ruta")} + c.args);
        EXPECT_EQ(s.estado, 0) << c.args.join(' ').toStdString() << "\n" << s.errores.toStdString();
        EXPECT_EQ(lineas(s.salida).join(QLatin1Char('\n')).toStdString(), c.salida.join(QLatin1Char('\n')).toStdString());
        EXPECT_TRUE(s.errores.isEmpty()) << s.errores.toStdString();
    }
}

TEST(OrdenRuta, PasosQueLaVentanaRechaza) {
    FixturaRuta fx;
    struct Caso { QStringList args; QString error; };
    const Caso casos[] = {
        {{u("T001"), u("1"), u("0612"), u("0712")},
         u("Paso 1 (0612 a 0712) no permitido: No se puede cruzar el río entre 0612 y 0712 sin puente ni vado")},
        // The dock is there in turn 001 only.
        {{u("T001"), u("0"), u("0512"), u("0412"), u("--tipo"), u("flota")},
         u("Paso 1 (0512 a 0412) no permitido: Una flota no puede entrar en 0412: no tiene muelle, ni río por ese "
           "lado, ni es alta mar, aguas costeras o ribera")},
        {{u("T001"), u("1"), u("0512"), u("0513"), u("--sin-forzada"), u("--comida")},
         u("Paso 1 (0512 a 0513) no permitido: El paso de 0512 a 0513 cuesta 13 y solo quedan 12 de movimiento")},
        {{u("T001"), u("1"), u("0512"), u("0612"), u("0711"), u("--sin-forzada"), u("--comida"), u("--evasivo")},
         u("Paso 2 (0612 a 0711) no permitido: El paso de 0612 a 0711 cuesta 6 y solo quedan 2 de movimiento")},
        {{u("T001"), u("1"), u("0512"), u("0712")}, u("Paso 1 (0512 a 0712) no permitido: El hex 0712 no es vecino de 0512")},
        {{u("T001"), u("1"), u("0512"), u("0411")}, u("Paso 1 (0512 a 0411) no permitido: El hex 0411 no es vecino de 0512")},
    };
    for (const Caso& c : casos) {
        const SalidaKzdb s = kzdb(fx.programa(), QStringList{u("ruta")} + c.args);
        EXPECT_EQ(s.estado, 1) << c.args.join(' ').toStdString();
        EXPECT_EQ(s.errores.trimmed().toStdString(), c.error.toStdString());
        // What was walked before the refused step is still shown; no order text is given.
        EXPECT_FALSE(s.salida.contains(u("Mov"))) << s.salida.toStdString();
    }
}

TEST(OrdenRuta, EntradasQueNoSirven) {
    FixturaRuta fx;
    struct Caso { QStringList args; QString error; };
    const Caso casos[] = {
        {{u("T001"), u("1"), u("0512"), u("4540")}, u("El hex 4540 está fuera del mapa (columnas 01 a 44, filas 01 a 39)")},
        {{u("T001"), u("1"), u("0000")}, u("El hex 0000 está fuera del mapa (columnas 01 a 44, filas 01 a 39)")},
        {{u("T001"), u("1"), u("05a2"), u("0612")},
         u("El hex debe ser de cuatro cifras, columna y fila (por ejemplo 0512): 05a2")},
        {{u("T999"), u("1"), u("0512")}, u("No existe la carpeta de la partida %1").arg(fx.carpeta.fichero(u("T999")))},
        {{u("T001"), u("2"), u("0512")}, u("No existe el turno 002 en la partida T001 (turnos 000 a 001)")},
        {{u("T001"), u("x1"), u("0512")}, u("El turno debe ser un número de hasta tres cifras: x1")},
        {{u("T001"), u("1")},
         u("Uso: kzdb ruta PARTIDA TURNO HEX HEX... [--tipo pie|caballeria|flota] [--comida] [--forzada|--sin-forzada] "
           "[--evasivo]")},
        {{u("T001"), u("1"), u("0512"), u("--tipo"), u("barco")},
         u("Tipo de unidad desconocido: barco (use pie, caballeria o flota)")},
        {{u("T001"), u("1"), u("0512"), u("--tipo")}, u("Falta el valor de --tipo")},
        {{u("T001"), u("1"), u("0512"), u("--rapido")}, u("Opción desconocida: --rapido")},
    };
    for (const Caso& c : casos) {
        const SalidaKzdb s = kzdb(fx.programa(), QStringList{u("ruta")} + c.args);
        EXPECT_EQ(s.estado, 1) << c.args.join(' ').toStdString();
        EXPECT_EQ(s.errores.trimmed().toStdString(), c.error.toStdString());
        EXPECT_TRUE(s.salida.isEmpty()) << s.salida.toStdString();
    }
}

TEST(OrdenAlcance, LosHexesAlAlcanceDeCadaModo) {
    FixturaMapa fx;
    fx.dm.CerrarTodas();
    struct Caso { const char* hex; const char* modo; const char* nombre; int alcance; };
    const Caso casos[] = {{"0512", "andar", "Andar", 12}, {"2220", "sendas", "Dominio de las Sendas", 19},
                          {"4439", "Sprint", "Sprint", 14}, {"0101", "velocidad", "Velocidad", 16}};
    for (const Caso& c : casos) {
        const SalidaKzdb s = kzdb(fx.programa(), {u("alcance"), u("T001"), u(c.hex), u("--modo"), u(c.modo)});
        ASSERT_EQ(s.estado, 0) << s.errores.toStdString();
        QStringList l = lineas(s.salida);
        ASSERT_FALSE(l.isEmpty());
        const QString cabecera = l.takeFirst();
        QSet<QString> hexes;
        for (const QString& linea : l) {
            const QStringList partes = linea.split(QLatin1Char(' '));
            for (const QString& h : partes.mid(2)) {
                EXPECT_EQ(h.mid(2), partes[1].left(2)) << "cada fila en su línea";
                hexes.insert(h);
            }
        }
        QPoint centro;
        QString error;
        ASSERT_TRUE(LeeCodigoHex(u(c.hex), centro, error));
        QSet<QString> esperados;
        for (int col = 1; col <= 44; ++col)
            for (int f = 1; f <= 39; ++f)
                if (DistanciaHex(centro, {col, f}) <= c.alcance)
                    esperados.insert(QStringLiteral("%1%2").arg(col, 2, 10, QLatin1Char('0')).arg(f, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(hexes, esperados) << c.hex;
        EXPECT_EQ(cabecera, u("Alcance desde %1 en modo %2 (%3): %4 hexes")
                                .arg(u(c.hex), u(c.nombre))
                                .arg(c.alcance)
                                .arg(esperados.size()));
    }
    const SalidaKzdb s = kzdb(fx.programa(), {u("alcance"), u("T001"), u("2220")});
    EXPECT_EQ(s.estado, 0);
    EXPECT_TRUE(s.salida.startsWith(u("Alcance desde 2220 en modo Andar (12): 469 hexes\nFila 08: 1608 1708")))
        << s.salida.toStdString();

    struct Malo { QStringList args; QString error; };
    const Malo malos[] = {
        {{u("T001"), u("0512"), u("--modo"), u("volar")}, u("Modo desconocido: volar (use andar, sprint, velocidad o sendas)")},
        {{u("T001"), u("5012")}, u("El hex 5012 está fuera del mapa (columnas 01 a 44, filas 01 a 39)")},
        {{u("T001"), u("ab12")}, u("El hex debe ser de cuatro cifras, columna y fila (por ejemplo 0512): ab12")},
        {{u("T999"), u("0512")}, u("No existe la carpeta de la partida %1").arg(fx.carpeta.fichero(u("T999")))},
        {{u("T001")}, u("Uso: kzdb alcance PARTIDA HEX [--modo andar|sprint|velocidad|sendas]")},
    };
    for (const Malo& m : malos) {
        const SalidaKzdb r = kzdb(fx.programa(), QStringList{u("alcance")} + m.args);
        EXPECT_EQ(r.estado, 1);
        EXPECT_EQ(r.errores.trimmed().toStdString(), m.error.toStdString());
    }
}
