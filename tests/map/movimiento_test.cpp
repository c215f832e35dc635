// The movement rules of the map, without tables: neighbours, distances, reach areas, the cost of
// every kind of step, the army route with its order text, and a character's route.

#include "map/geometriahex.h"
#include "map/trutaejercito.h"
#include "map/trutapersonaje.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace kz;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

LadosHex lados(std::initializer_list<Lado> l) {
    LadosHex s = 0;
    for (Lado x : l) s |= lado(x);
    return s;
}

// A map of plain land ("04") with the terrain costs of the tests.
struct MapaPrueba {
    std::shared_ptr<TablaHex> hexes = std::make_shared<TablaHex>(44, QVector<TRHex>(39));
    TCostesTerreno costes;
    MapaPrueba() {
        for (int c = 0; c < 44; ++c)
            for (int f = 0; f < 39; ++f) {
                (*hexes)[c][f].Hex = QStringLiteral("%1%2").arg(c + 1, 2, 10, QLatin1Char('0')).arg(f + 1, 2, 10, QLatin1Char('0'));
                (*hexes)[c][f].Terreno = QStringLiteral("04");
            }
        costes.Fija(QStringLiteral("01"), {99, 99, 99, 99});
        costes.Fija(QStringLiteral("02"), {99, 99, 99, 99});
        costes.Fija(QStringLiteral("04"), {3, 1, 4, 2});
    }
    TRHex& operator()(int c, int f) { return (*hexes)[c - 1][f - 1]; }
    TRutaEjercito ruta(const OpcionesRuta& o = {}) {
        TRutaEjercito r(hexes, &costes);
        r.FijaOpciones(o);
        return r;
    }
};

OpcionesRuta opciones(TipoUnidad tipo, bool comida = false, bool forzada = true, bool evasivo = false) {
    return {tipo, comida, forzada, evasivo};
}

} // namespace

TEST(GeometriaHex, VecinosDeFilasParesEImpares) {
    struct Caso { QPoint hex; QPoint vecinos[6]; };
    const Caso casos[] = {
        // Odd row: NE in the same column.
        {{5, 3}, {{5, 2}, {6, 3}, {5, 4}, {4, 4}, {4, 3}, {4, 2}}},
        // Even row: NE one column to the right.
        {{5, 2}, {{6, 1}, {6, 2}, {6, 3}, {5, 3}, {4, 2}, {5, 1}}},
    };
    for (const Caso& c : casos)
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(VecinoHex(c.hex, i), c.vecinos[i]) << i;
            EXPECT_EQ(DireccionHacia(c.hex, c.vecinos[i]), i);
            // Every neighbour sees the hex back through the opposite side.
            EXPECT_EQ(VecinoHex(c.vecinos[i], DireccionOpuesta(i)), c.hex);
        }
    EXPECT_EQ(DireccionHacia({5, 3}, {7, 3}), -1);
    EXPECT_EQ(TextoDireccion(0), u("NE"));
    EXPECT_EQ(TextoDireccion(3), u("SO"));
    EXPECT_EQ(TextoDireccion(5), u("NO"));
}

TEST(GeometriaHex, DistanciasDePersonaje) {
    struct Caso { QPoint desde, hasta; int distancia; };
    const Caso casos[] = {
        {{5, 2}, {6, 3}, 1}, {{5, 1}, {6, 2}, 2}, {{5, 1}, {5, 5}, 4}, {{5, 1}, {5, 1}, 0},
        {{5, 1}, {4, 2}, 1}, {{5, 2}, {4, 3}, 2}, {{1, 1}, {44, 1}, 43}, {{1, 1}, {44, 39}, 62},
        {{10, 10}, {4, 10}, 6}, {{10, 10}, {13, 15}, 5}, {{10, 10}, {7, 15}, 6},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(DistanciaHex(c.desde, c.hasta), c.distancia) << c.desde.x() << "," << c.desde.y() << " - "
                                                               << c.hasta.x() << "," << c.hasta.y();
        EXPECT_EQ(DistanciaHex(c.hasta, c.desde), c.distancia) << "la vuelta";
    }
    // A neighbour is always at 1.
    for (QPoint h : {QPoint(5, 2), QPoint(5, 3)})
        for (const QPoint& v : VecinosHex(h)) EXPECT_EQ(DistanciaHex(h, v), 1);
}

TEST(GeometriaHex, ElAreaEsExactamenteLoQueQuedaAlAlcance) {
    const QPoint centros[] = {{22, 20}, {22, 19}, {1, 1}, {44, 39}, {1, 39}, {44, 2}, {5, 12}};
    for (ModoPersonaje modo : {mpAndar, mpSprint, mpVelocidad, mpSendas})
        for (const QPoint& centro : centros) {
            const QVector<QPoint> area = TRutaPersonaje::Area(centro, modo);
            QSet<quint32> vistos;
            for (const QPoint& h : area) {
                ASSERT_TRUE(DentroDelMapa(h));
                EXPECT_FALSE(vistos.contains(h.x() * 100 + h.y())) << "repetido";
                vistos.insert(h.x() * 100 + h.y());
            }
            for (int c = 1; c <= 44; ++c)
                for (int f = 1; f <= 39; ++f)
                    EXPECT_EQ(vistos.contains(c * 100 + f), DistanciaHex(centro, {c, f}) <= TRutaPersonaje::Alcance(modo))
                        << c << "," << f << " desde " << centro.x() << "," << centro.y();
        }
    EXPECT_EQ(TRutaPersonaje::Area({22, 20}, mpAndar).size(), 3 * 12 * 13 + 1);
}

TEST(GeometriaHex, CodigosEscritosPorElUsuario) {
    struct Caso { const char* texto; bool bien; QPoint hex; const char* error; };
    const Caso casos[] = {
        {"0512", true, {5, 12}, ""},
        {"4439", true, {44, 39}, ""},
        {"4540", false, {}, "El hex 4540 está fuera del mapa (columnas 01 a 44, filas 01 a 39)"},
        {"0500", false, {}, "El hex 0500 está fuera del mapa (columnas 01 a 44, filas 01 a 39)"},
        {"05a2", false, {}, "El hex debe ser de cuatro cifras, columna y fila (por ejemplo 0512): 05a2"},
        {"512", false, {}, "El hex debe ser de cuatro cifras, columna y fila (por ejemplo 0512): 512"},
        {"", false, {}, "El hex debe ser de cuatro cifras, columna y fila (por ejemplo 0512): "},
    };
    for (const Caso& c : casos) {
        QPoint h;
        QString error;
        EXPECT_EQ(LeeCodigoHex(u(c.texto), h, error), c.bien) << c.texto;
        if (c.bien) EXPECT_EQ(h, c.hex);
        else EXPECT_EQ(error, u(c.error));
    }
}

TEST(TRutaEjercito, AsignacionYPrefijoPorOpciones) {
    struct Caso { OpcionesRuta o; int asignacion; const char* inicio; };
    const Caso casos[] = {
        {opciones(tuDeaPie), 14, "860 ForcMar     normal"},
        {opciones(tuDeaPie, false, false), 12, "850 MovEjer     normal"},
        {opciones(tuCaballeria, true, false, true), 12, "850 MovEjer    evasivo"},
        {opciones(tuFlota), 14, "830 MovFlot     normal"},
        {opciones(tuFlota, false, false, true), 14, "830 MovFlot    evasivo"},
    };
    MapaPrueba m;
    for (const Caso& c : casos) {
        TRutaEjercito r = m.ruta(c.o);
        ASSERT_TRUE(r.Pulsa({5, 12}));
        EXPECT_TRUE(r.EnCurso());
        EXPECT_EQ(r.Resto(), c.asignacion);
        EXPECT_EQ(r.Restos(), QStringList{QString::number(c.asignacion)});
        EXPECT_EQ(r.Pasos(), QStringList{u("0512")});
        EXPECT_EQ(r.TextoOrden(), u(c.inicio));
    }
}

TEST(TRutaEjercito, CosteDeCadaPaso) {
    // Each case: the step from 0512 (even row) to its east neighbour 0612, or another target,
    // with sides marked on both hexes (side 1 of the start and side 4 of the target for E).
    struct Caso {
        const char* nombre;
        OpcionesRuta o;
        QPoint destino;
        std::function<void(MapaPrueba&)> prepara;
        const char* coste;
        const char* tipo;
        bool legal;
    };
    auto ambos = [](LadosHex TRHex::*campo) {
        return [campo](MapaPrueba& m) {
            m(5, 12).*campo |= lado(ladoE);
            m(6, 12).*campo |= lado(ladoO);
        };
    };
    auto terreno = [](int pie) {
        return [pie](MapaPrueba& m) { m.costes.Fija(QStringLiteral("04"), {pie, 1, 4, 2}); };
    };
    const Caso casos[] = {
        {"a pie sin comida, 3", opciones(tuDeaPie), {6, 12}, terreno(3), "4", "E", true},
        {"a pie sin comida, 2", opciones(tuDeaPie), {6, 12}, terreno(2), "3", "E", true},
        {"a pie sin comida, 6", opciones(tuDeaPie), {6, 12}, terreno(6), "8", "E", true},
        {"a pie con comida", opciones(tuDeaPie, true), {6, 12}, terreno(6), "6", "E", true},
        {"camino en los dos hexes", opciones(tuDeaPie), {6, 12}, ambos(&TRHex::Camino), "2", "E", true},
        {"camino en uno solo", opciones(tuDeaPie), {6, 12}, [](MapaPrueba& m) { m(5, 12).Camino = lado(ladoE); }, "4", "E", true},
        {"caballeria", opciones(tuCaballeria), {6, 12}, {}, "6", "E", true},
        {"caballeria por camino", opciones(tuCaballeria, true), {6, 12}, ambos(&TRHex::Camino), "2", "E", true},
        {"riachuelo sin comida", opciones(tuDeaPie), {6, 12}, ambos(&TRHex::Ria), "7", "E", true},
        {"riachuelo con comida", opciones(tuDeaPie, true), {6, 12}, ambos(&TRHex::Ria), "5", "E", true},
        {"evasivo", opciones(tuDeaPie, false, true, true), {6, 12}, {}, "8", "E", true},
        {"evasivo por riachuelo", opciones(tuDeaPie, false, true, true), {6, 12}, ambos(&TRHex::Ria), "14", "E", true},
        {"rio sin puente ni vado", opciones(tuDeaPie), {6, 12}, ambos(&TRHex::Rio), "######", "Erroneo", false},
        {"rio con puente en un solo hex", opciones(tuCaballeria), {6, 12},
         [](MapaPrueba& m) {
             m(5, 12).Rio = m(5, 12).Puente = lado(ladoE);
             m(6, 12).Rio = lado(ladoO);
         },
         "######", "Erroneo", false},
        {"rio con puente", opciones(tuDeaPie), {6, 12},
         [&](MapaPrueba& m) { ambos(&TRHex::Rio)(m), ambos(&TRHex::Puente)(m); }, "6", "E", true},
        {"rio con vado y comida", opciones(tuDeaPie, true), {6, 12},
         [&](MapaPrueba& m) { ambos(&TRHex::Rio)(m), ambos(&TRHex::Vado)(m); }, "4", "E", true},
        {"puente y riachuelo: solo cuenta el puente", opciones(tuDeaPie), {6, 12},
         [&](MapaPrueba& m) { ambos(&TRHex::Ria)(m), ambos(&TRHex::Puente)(m); }, "6", "E", true},
        {"flota cruzando un rio", opciones(tuFlota, true), {6, 12}, ambos(&TRHex::Rio), "1", "E", true},
        {"flota sin comida", opciones(tuFlota), {6, 12}, ambos(&TRHex::Rio), "2", "E", true},
        {"flota a llano", opciones(tuFlota), {6, 12}, {}, "######", "Erroneo", false},
        {"flota a llano con muelle", opciones(tuFlota), {6, 12}, [](MapaPrueba& m) { m(6, 12).Muelle = u("01"); }, "2", "E", true},
        {"flota a rio junto al lado de entrada", opciones(tuFlota), {6, 12},
         [](MapaPrueba& m) { m(6, 12).Rio = lado(ladoNO); }, "2", "E", true},
        {"flota a rio lejos del lado de entrada", opciones(tuFlota), {6, 12},
         [](MapaPrueba& m) { m(6, 12).Rio = lado(ladoE); }, "######", "Erroneo", false},
        {"flota a aguas costeras", opciones(tuFlota), {6, 12}, [](MapaPrueba& m) { m(6, 12).Terreno = u("02"); }, "2", "E", true},
        {"flota a ribera", opciones(tuFlota, true), {6, 12}, [](MapaPrueba& m) { m(6, 12).Terreno = u("03"); }, "1", "E", true},
        {"al noreste desde fila par", opciones(tuDeaPie), {6, 11}, {}, "4", "NE", true},
        {"al noroeste desde fila par", opciones(tuDeaPie), {5, 11}, {}, "4", "NO", true},
        {"0411 no es vecino de una fila par", opciones(tuDeaPie), {4, 11}, {}, "######", "Erroneo", false},
        {"el mismo hex", opciones(tuDeaPie), {5, 12}, {}, "1", "I", true},
        {"terreno que no esta en la tabla", opciones(tuDeaPie), {6, 12}, [](MapaPrueba& m) { m(6, 12).Terreno = u("10"); },
         "######", "Erroneo", false},
    };
    for (const Caso& c : casos) {
        MapaPrueba m;
        if (c.prepara) c.prepara(m);
        TRutaEjercito r = m.ruta(c.o);
        r.Pulsa({5, 12});
        const PasoRuta p = r.Evalua(c.destino);
        EXPECT_EQ(p.textoCoste, u(c.coste)) << c.nombre;
        EXPECT_EQ(p.tipo, u(c.tipo)) << c.nombre;
        EXPECT_EQ(p.legal, c.legal) << c.nombre;
        EXPECT_EQ(p.asequible, c.legal) << c.nombre;
        EXPECT_EQ(r.Pulsa(c.destino), c.legal) << c.nombre;
    }
}

TEST(TRutaEjercito, MotivosDeUnPasoRechazado) {
    MapaPrueba m;
    m(5, 12).Rio = lado(ladoE);
    m(6, 12).Rio = lado(ladoO);
    TRutaEjercito r = m.ruta();
    r.Pulsa({5, 12});
    EXPECT_EQ(r.Evalua({6, 12}).motivo, u("No se puede cruzar el río entre 0512 y 0612 sin puente ni vado"));
    EXPECT_EQ(r.Evalua({6, 12}).lado, 1);
    EXPECT_EQ(r.Evalua({6, 12}).opuesto, 4);
    EXPECT_EQ(r.Evalua({8, 12}).motivo, u("El hex 0812 no es vecino de 0512"));
    EXPECT_EQ(r.Evalua({4, 11}).motivo, u("El hex 0411 no es vecino de 0512"));
    TRutaEjercito f = m.ruta(opciones(tuFlota));
    f.Pulsa({5, 12});
    EXPECT_EQ(f.Evalua({4, 12}).motivo,
              u("Una flota no puede entrar en 0412: no tiene muelle, ni río por ese lado, ni es alta mar, aguas costeras o ribera"));
    EXPECT_TRUE(f.Evalua({6, 12}).motivo.isEmpty());
}

TEST(TRutaEjercito, ConDoceNoDaParaUnPasoDeTrece) {
    MapaPrueba m;
    m.costes.Fija(QStringLiteral("05"), {13, 13, 13, 13});
    m.costes.Fija(QStringLiteral("06"), {12, 12, 12, 12});
    m(6, 12).Terreno = u("05");
    m(4, 12).Terreno = u("06");
    TRutaEjercito r = m.ruta(opciones(tuDeaPie, true, false));
    r.Pulsa({5, 12});
    ASSERT_EQ(r.Resto(), 12);
    const PasoRuta p = r.Evalua({6, 12});
    EXPECT_TRUE(p.legal);
    EXPECT_FALSE(p.asequible);
    EXPECT_EQ(p.textoCoste, u("13"));
    EXPECT_EQ(p.motivo, u("El paso de 0512 a 0612 cuesta 13 y solo quedan 12 de movimiento"));
    EXPECT_FALSE(r.Pulsa({6, 12}));
    EXPECT_EQ(r.Ruta(), QStringList{u("0512")});
    EXPECT_EQ(r.Resto(), 12);
    // Twelve exactly is enough, and leaves nothing: not even staying in the hex.
    EXPECT_TRUE(r.Pulsa({4, 12}));
    EXPECT_EQ(r.Resto(), 0);
    EXPECT_FALSE(r.Evalua({4, 12}).asequible);
    EXPECT_FALSE(r.Pulsa({4, 12}));
    EXPECT_EQ(r.TextoOrden(), u("850 MovEjer O  normal"));
}

TEST(TRutaEjercito, RutaTextoYBotonDerecho) {
    MapaPrueba m;
    TRutaEjercito r = m.ruta(opciones(tuDeaPie, true, false));   // 3 a hex, 12 to spend
    ASSERT_TRUE(r.Pulsa({5, 12}));
    ASSERT_TRUE(r.Pulsa({6, 12}));    // E
    ASSERT_TRUE(r.Pulsa({6, 12}));    // I
    ASSERT_TRUE(r.Pulsa({7, 11}));    // NE from an even row: one column to the right
    EXPECT_FALSE(r.Pulsa({9, 11}));   // not a neighbour
    EXPECT_FALSE(r.Pulsa({8, 10}));   // NE from an odd row is in the same column
    ASSERT_TRUE(r.Pulsa({7, 10}));
    EXPECT_EQ(r.Ruta(), (QStringList{u("0512"), u("0612"), u("0612"), u("0711"), u("0710")}));
    EXPECT_EQ(r.Restos(), (QStringList{u("12"), u("9"), u("8"), u("5"), u("2")}));
    EXPECT_EQ(r.Pasos(), (QStringList{u("0512"), u("E"), u("I"), u("NE"), u("NE")}));
    EXPECT_EQ(r.TextoOrden(), u("850 MovEjer E,I,NE,NE  normal"));
    // The options stay as they were while the route lasts.
    EXPECT_FALSE(r.FijaOpciones(opciones(tuFlota)));

    // On a hex off the route only the text is composed again.
    EXPECT_TRUE(r.QuitaDesde({20, 20}).isEmpty());
    EXPECT_EQ(r.Ruta().size(), 5);
    // On a hex visited twice, back to its last visit.
    EXPECT_EQ(r.QuitaDesde({6, 12}), (QStringList{u("0710"), u("0711"), u("0612")}));
    EXPECT_EQ(r.Resto(), 9);
    EXPECT_EQ(r.TextoOrden(), u("850 MovEjer E  normal"));
    // On the start: the whole route goes, and its text with it.
    EXPECT_EQ(r.QuitaDesde({5, 12}), (QStringList{u("0612"), u("0512")}));
    EXPECT_FALSE(r.EnCurso());
    EXPECT_TRUE(r.Ruta().isEmpty());
    EXPECT_TRUE(r.TextoOrden().isEmpty());
    // A new click starts afresh, now with other options.
    EXPECT_TRUE(r.FijaOpciones(opciones(tuDeaPie, false, true, true)));
    r.Pulsa({1, 1});
    r.Pulsa({2, 1});
    EXPECT_EQ(r.TextoOrden(), u("860 ForcMar E  evasivo"));
    EXPECT_EQ(r.Resto(), 14 - 8);
    // Leaving the mode ends it, keeping the text.
    r.Termina();
    EXPECT_FALSE(r.EnCurso());
    EXPECT_EQ(r.TextoOrden(), u("860 ForcMar E  evasivo"));
    EXPECT_FALSE(r.Evalua({2, 1}).legal);
}

TEST(TRutaPersonaje, DistanciaMaximoYOrden) {
    struct Caso { ModoPersonaje modo; int maximo; const char* prefijo; const char* nombre; };
    const Caso casos[] = {
        {mpAndar, 12, "810 MovPers ", "Andar"},
        {mpSprint, 14, "825 LanHeMo 302 ", "Sprint"},
        {mpVelocidad, 16, "825 LanHeMo 304 ", "Velocidad"},
        {mpSendas, 19, "825 LanHeMo 306 ", "Dominio de las Sendas"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(TRutaPersonaje::Alcance(c.modo), c.maximo);
        EXPECT_EQ(TRutaPersonaje::Prefijo(c.modo), u(c.prefijo));
        EXPECT_EQ(TRutaPersonaje::Nombre(c.modo), u(c.nombre));
    }
    TRutaPersonaje r;
    EXPECT_FALSE(r.Pulsa({0, 0}));
    ASSERT_TRUE(r.Pulsa({5, 1}));
    EXPECT_TRUE(r.EnCurso());
    EXPECT_EQ(r.Distancia({5, 5}), 4);
    EXPECT_EQ(r.Distancia({6, 2}), 2);
    EXPECT_TRUE(r.TextoOrden().isEmpty());
    EXPECT_TRUE(r.Pulsa({6, 2}));
    EXPECT_EQ(r.TextoOrden(), u("810 MovPers 0602"));
    // 13 away: out of reach walking, within reach sprinting.
    EXPECT_EQ(r.Distancia({18, 1}), 13);
    EXPECT_FALSE(r.Pulsa({18, 1}));
    EXPECT_EQ(r.TextoOrden(), u("810 MovPers 0602"));
    r.CambiaModo(mpSprint);
    EXPECT_EQ(r.Maximo(), 14);
    EXPECT_TRUE(r.Pulsa({18, 1}));
    EXPECT_EQ(r.TextoOrden(), u("825 LanHeMo 302 1801"));
    r.Termina();
    EXPECT_FALSE(r.EnCurso());
    EXPECT_EQ(r.Distancia({18, 1}), 0);
}
