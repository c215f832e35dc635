// LeeTurnoLista as a whole: recognition, the game look-up, the tables, the nation row and the
// player's data, the turn correction and the section switches.

#include "comun/impresion.h"
#include "partidalectura.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kz;
using namespace kz::prueba;

namespace {

// Converts UTF-8 literals to QString, so accented report text compares correctly.
QString u(const char* s) { return QString::fromUtf8(s); }
// The 48-dash line that closes each successful reading's log.
const QString kFin = QString(48, QLatin1Char('-'));

// Rows of a dump without its header line.
QStringList filas(const QStringList& volcado) { return volcado.mid(1); }

// A single population centre, Castro Norte at 1208, closed by the EJÉRCITOS heading. Reading it
// writes one CenPob row.
const QStringList kCentro = {
    u("CENTROS DE POBLACION"),
    u("Castro Norte (Capital) Localización : 1208 Terreno : Llano Clima : Frío Tamaño : Ciudad"),
    u("Fortificación : Castillo Lealtad : 85 Muelles : Puerto Oculto : No Asediado : No"),
    u("Recurso : Cuero Bronce Acero Mithril Comida Madera Monturas Oro"),
    u("Producción estimada : 120 30 40 0 2500 600 150 8000"),
    u("Unidades almacenadas : 300 45 60 0 5000 900 200"),
    u("EJÉRCITOS"),
};

// One line of every section: a nation, a centre, an encounter rumour, an army, a sheet.
QStringList todasLasSecciones() {
    // Opens with one relation line for nation 1, which adds a second nation row when the first
    // switch is on.
    QStringList cuerpo = {u("RELACIONES CON OTROS PAÍSES"), u("nº 1 Hombres del Bosque : Amistoso")};
    cuerpo += kCentro;
    // An encounter rumour, which names Doran el Viejo at 1405.
    cuerpo += {u("MENSAJES INTERNOS"), u("Corren rumores de un encuentro de Doran el Viejo en 1405."), u("INFORMES DE ENCUENTROS")};
    // One army block, commanded by Aric Vel at 1208, ending at the market prices heading.
    cuerpo += {u("Mando de Ejército : Capitán Aric Vel Localización actual : 1208 - Llano"),
               u("Clima : Frío Moral actual : 62 Galeras : 0 Transportes : 0"), u("Tipo"), u("Tren Suministros :"),
               u("Armas : 1 2 3"), u("Armaduras: 4 5 6 7"), u("Comida: 8 Maquinas: 9"), u("MANDOS DE COMPAÑIA :"),
               u("PRECIOS DE MERCADO")};
    // Aric Vel's character sheet, which says where he is now.
    cuerpo += {u("Aric Vel Grados : Mando 42 0 10 0"), u("85, Salud/Sigilo 5 +30"), u("Artefactos : Ninguno"),
               u("Aric Vel está actualmente en 1208.")};
    return cuerpo;
}

// The player-data section. Its turn-return date, 22 Febrero 2005, is written to the nation row as
// 22/2/2005, and COD.SEG gives 7311.
const QStringList kHojas = {
    u("HOJAS DE TURNO"), u("Jugador 0457"), u("Juan"), u("Martínez Soler"), u("Calle del Pez 14"), u("28004 Madrid"),
    u("COD.SEG : 7311"), u("Retornar las hojas antes del 22 Febrero 2005"),
};

} // namespace

// An empty list is refused before any recognition or game look-up, with a single log line.
TEST(LeeTurnoLista, UnTextoVacioNoSeLee) {
    PartidaLectura p;
    EXPECT_FALSE(p.lee({}));
    EXPECT_EQ(p.log(), QStringList{u("ERROR - Fichero vacio.")});
}

// Four unrecognised texts: one empty line; blanks and a form feed; six lines whose first only
// resembles a header; and the first four lines of a minimal report. The log is cleared each time,
// so each check sees only its own message.
TEST(LeeTurnoLista, UnTextoQueNoEsUnTurnoNoSeReconoce) {
    PartidaLectura p;
    for (const QStringList& texto : {QStringList{u("")}, QStringList{u("   "), u("\f")},
                                     QStringList{u("07 KZ Partida 123 Jugador 1"), u("a"), u("b"), u("c"), u("d"), u("e")},
                                     InformeMinimo({}).mid(0, 4)}) {
        p.lector().limpiaLog();
        EXPECT_FALSE(p.lee(texto));
        EXPECT_EQ(p.log(), QStringList{u("ERROR - Fichero no reconocido. Verifique que es un Turno.")});
    }
}

// The catalogue holds only T124, while the report is for game 123, so the reading stops after the
// header line. T124 gets no rows.
TEST(LeeTurnoLista, UnaPartidaQueNoEstaEnElCatalogoNoEscribeNada) {
    PartidaLectura p({u("T124")});
    ASSERT_TRUE(p.preparada());
    EXPECT_FALSE(p.lee(InformeMinimo(kCentro)));
    EXPECT_EQ(p.log(), (QStringList{u("--Leyendo Partida: 123 Pais: 07 Señores del Norte Turno: 012--"),
                                    u("ERROR - No se ha encontrado la partida 123 en el GestorKZ. Debe crearla y "
                                      "seleccionarla al menos una vez para poder leer turnos.")}));
    EXPECT_TRUE(filas(p.volcado(u("DSPais"), u("T124"))).isEmpty());
    EXPECT_TRUE(filas(p.volcado(u("DSCenPob"), u("T124"))).isEmpty());
}

// "Alta Edad" on the fifth line picks A123 when the catalogue has it, and otherwise falls back to
// 123. Any other fifth line picks 123. Leading spaces still match. Only the chosen game gets the
// centre row.
TEST(LeeTurnoLista, ElPrefijoDeLaQuintaLineaEligeEntreA123Y123) {
    struct Caso { QStringList catalogo; const char* quinta; const char* partida; };
    const Caso casos[] = {
        {{u("A123"), u("123")}, "Alta Edad", "A123"},
        {{u("A123"), u("123")}, "Tercera Edad", "123"},
        {{u("123")}, "Alta Edad", "123"},
        {{u("A123")}, "   Alta Edad", "A123"},
    };
    for (const auto& c : casos) {
        PartidaLectura p(c.catalogo);
        ASSERT_TRUE(p.preparada());
        EXPECT_TRUE(p.lee(InformeMinimo(kCentro, u("12"), u(c.quinta)))) << c.quinta << p.log().join('\n').toStdString();
        EXPECT_EQ(p.lector().contexto().codigoPartida, u(c.partida));
        EXPECT_EQ(filas(p.volcado(u("DSCenPob"), u(c.partida))).size(), 1) << c.quinta;
        for (const QString& otra : c.catalogo)
            if (otra != u(c.partida)) {
                EXPECT_TRUE(filas(p.volcado(u("DSCenPob"), otra)).isEmpty());
            }
    }
}

// Another data module, with its own interface, holds CenPob open. The answers Retry then Cancel
// make the open-error question appear twice, after which the reading stops having written neither
// the nation nor the centre.
TEST(LeeTurnoLista, UnaTablaEnUsoExclusivoNoDejaLeerNiEscribir) {
    PartidaLectura p;
    ASSERT_TRUE(p.preparada());
    InteraccionGuion otraUi;
    TDM otro(otraUi);
    otro.fijaCarpetaPartida(p.base() + u("/T123"));
    ASSERT_TRUE(otro.Abrir(u("DSCenPob"), true, false));
    p.ui.responde({mrReintentar, mrCancelar});
    EXPECT_FALSE(p.lee(InformeMinimo(kCentro)));
    EXPECT_EQ(p.log().value(1), u("ERROR - No se pudieron abrir las tablas. Recuerda que ademas de existir la partida "
                                  "debes haberla seleccionado una vez por lo menos."));
    EXPECT_EQ(p.log().size(), 2);
    const QString pregunta = u("Error en la apertura de la Tabla CenPob.DB.\rEl fichero no Existe o algun otro usuario esta "
                               "usando el fichero en Modo Exclusivo.Vuelva a intentar la operacion o cancelela");
    EXPECT_EQ(p.ui.textos(), (QStringList{pregunta, pregunta}));
    // The other module is closed first, so the dumps below can open the tables.
    otro.CerrarTodas();
    EXPECT_TRUE(filas(p.volcado(u("DSPais"), u("T123"))).isEmpty());
    EXPECT_TRUE(filas(p.volcado(u("DSCenPob"), u("T123"))).isEmpty());
}

// With TURNOOFICIAL 010 and TURNOREAL 004, report turn 12 becomes 12 − 10 + 4 = 006, and the turn
// before it 005. Centres and rumours are written under 006. The agent detection and the rumour
// also place characters in 005.
TEST(LeeTurnoLista, LaCorreccionDeTurnoDelPaisMueveLasFilas) {
    PartidaLectura p;
    ASSERT_TRUE(p.preparada());
    p.modifica(u("DSPais"), u("T123"), [](TTabla& t) {
        t.anade();
        t.fija(u("CODIGO"), u("07"));
        t.fija(u("TURNOOFICIAL"), u("010"));
        t.fija(u("TURNOREAL"), u("004"));
        t.graba();
    });
    // A rumour and an agent's result also place characters in the turn before the report's.
    QStringList cuerpo = kCentro;
    cuerpo += {u("MENSAJES INTERNOS"), u("La Milicia Local detectó a Grima Lengua en el 2214 y lo expulsó."),
               u("INFORMES DE ENCUENTROS")};
    cuerpo += {u("Ilse la Roja Grados : Mando 10 30 0 20"), u("60, Salud/Sigilo 12 +8"), u("Artefactos : Ninguno"),
               u("Hechizos (+) : Ninguno"), u("Ella recibió ordenes de proteger."),
               u("Ilse la Roja partió en su misión."),
               u("Ella detectó Ulfang el Moreno mientras realizaba su misión de protección."),
               u("Ella se encuentra en 1310."), u("Ilse la Roja está actualmente en 1310.")};
    EXPECT_TRUE(p.lee(InformeMinimo(cuerpo))) << p.log().join('\n').toStdString();
    EXPECT_EQ(p.log().first(), u("--Leyendo Partida: 123 Pais: 07 Señores del Norte Turno: 012--"));
    EXPECT_EQ(p.lector().contexto().turno, u("006"));
    EXPECT_EQ(p.lector().contexto().turnoAnterior, u("005"));
    const QStringList centros = filas(p.volcado(u("DSCenPob"), u("T123")));
    ASSERT_EQ(centros.size(), 1);
    EXPECT_TRUE(centros.first().startsWith(u("006;1208;Castro Norte;07;")));
    QStringList pjs;
    // Only the first three fields of each character row are compared: turn, the name as the key
    // stores it, and location.
    for (const QString& f : filas(p.volcado(u("DSPjs"), u("T123")))) pjs << f.section(u(";"), 0, 2);
    EXPECT_EQ(pjs, (QStringList{u("005;Grima;2214"), u("005;Ulfan;1310"), u("006;Grima;2214"), u("006;Ilse;1310"),
                                u("006;Ulfan;1310")}));
    EXPECT_EQ(filas(p.volcado(u("DSRumores"), u("T123"))).value(0).section(u(";"), 1, 1), u("006"));
}

// In the first two cases a turn field is not a number. In the third, 12 − 20 + 1 = −7 gives no
// valid turn. The error is the third log line, and the nation row keeps only what the test seeded.
TEST(LeeTurnoLista, UnaCorreccionQueNoSonNumerosDetieneLaLectura) {
    struct Caso { const char* oficial; const char* real; };
    for (const Caso& c : {Caso{"010", "x"}, Caso{"1a", "004"}, Caso{"020", "001"}}) {
        PartidaLectura p;
        p.modifica(u("DSPais"), u("T123"), [&](TTabla& t) {
            t.anade();
            t.fija(u("CODIGO"), u("07"));
            t.fija(u("TURNOOFICIAL"), u(c.oficial));
            t.fija(u("TURNOREAL"), u(c.real));
            t.graba();
        });
        EXPECT_FALSE(p.lee(InformeMinimo(kCentro)));
        EXPECT_EQ(p.log().value(2), u("ERROR - No se puede calcular el turno de la partida: el país 07 tiene TURNOOFICIAL \"") +
                                        u(c.oficial) + u("\" y TURNOREAL \"") + u(c.real) +
                                        u("\". Corríjalos en el GestorKZ y vuelva a leer el turno."));
        EXPECT_EQ(p.log().size(), 3);
        EXPECT_TRUE(filas(p.volcado(u("DSCenPob"), u("T123"))).isEmpty());
        // Nothing of the report is kept, not even the nation's name.
        EXPECT_EQ(filas(p.volcado(u("DSPais"), u("T123"))),
                  QStringList{u("07;;;;;") + u(c.oficial) + u(";") + u(c.real) + u(";;;;;;;;;;;")});
    }
}

// Turn 12's player data fill the nation row. A turn 9 report with another first name leaves Juan
// in place. A second turn 12 report, not older, replaces him with Pedro.
TEST(LeeTurnoLista, LaFilaDelPaisYLosDatosDelJugador) {
    PartidaLectura p;
    ASSERT_TRUE(p.preparada());
    EXPECT_TRUE(p.lee(InformeMinimo(kHojas, u("12"))));
    EXPECT_EQ(filas(p.volcado(u("DSPais"), u("T123"))),
              QStringList{u("07;Señores del Norte;;1;;;;;Juan;Martínez Soler;Calle del Pez 14;28004 Madrid;;7311;012;;;22/2/2005")});
    // An older report keeps the nation row's player data; a newer one replaces them.
    QStringList viejas = kHojas;
    viejas[2] = u("Pedro");
    EXPECT_TRUE(p.lee(InformeMinimo(viejas, u("9"))));
    EXPECT_TRUE(filas(p.volcado(u("DSPais"), u("T123"))).first().contains(u(";Juan;")));
    EXPECT_TRUE(p.lee(InformeMinimo(viejas, u("12"))));
    EXPECT_TRUE(filas(p.volcado(u("DSPais"), u("T123"))).first().contains(u(";Pedro;")));
}

TEST(LeeTurnoLista, ElBandoSoloCambiaConUnBandoConocido) {
    struct Caso { const char* antes; const char* ultima; const char* despues; };
    const Caso casos[] = {{"", "Un Pueblo Libre", "1"}, {"", "Nadie sabe", "0"}, {"2", "Nadie sabe", "2"}, {"2", "Neutral", "3"}};
    for (const auto& c : casos) {
        PartidaLectura p;
        if (*c.antes)
            p.modifica(u("DSPais"), u("T123"), [&](TTabla& t) {
                t.anade();
                t.fija(u("CODIGO"), u("07"));
                t.fija(u("BANDO"), u(c.antes));
                t.graba();
            });
        QStringList informe = InformeMinimo({});
        informe[6] = u(c.ultima);
        EXPECT_TRUE(p.lee(informe));
        EXPECT_EQ(p.log().value(1), u("Error al leer los datos del jugador. Se continua con el proceso."));
        EXPECT_EQ(filas(p.volcado(u("DSPais"), u("T123"))), QStringList{u("07;Señores del Norte;;") + u(c.despues) + u(";;;;;;;;;;;;;;")})
            << c.ultima;
    }
}

// With every switch off, only the nation row is written, and it still takes the player data from
// the sheets section.
TEST(LeeTurnoLista, SinNingunaSeccionSoloSeEscribeElPais) {
    PartidaLectura p;
    ASSERT_TRUE(p.preparada());
    p.lector().secciones = SeccionesLectura{false, false, false, false, false};
    EXPECT_TRUE(p.lee(InformeMinimo(todasLasSecciones() + kHojas)));
    EXPECT_EQ(p.log(), (QStringList{u("--Leyendo Partida: 123 Pais: 07 Señores del Norte Turno: 012--"),
                                    u("Proceso de finalizado"), kFin}));
    const QStringList paises = filas(p.volcado(u("DSPais"), u("T123")));
    ASSERT_EQ(paises.size(), 1);
    EXPECT_TRUE(paises.first().contains(u(";Juan;")));
    for (const char* fuente : {"DSCenPob", "DSPjs", "DSEjer", "DSRumores", "DSUbiArtef"})
        EXPECT_TRUE(filas(p.volcado(u(fuente), u("T123"))).isEmpty()) << fuente;
}

// Each case turns on one switch. The first counts two nation rows: the report's own and nation 1
// from relations.
TEST(LeeTurnoLista, CadaInterruptorLeeSuSeccion) {
    // The messages switch also reads the rumour's character in its turn and the turn before it,
    // and the place of the encounter.
    struct Caso { SeccionesLectura s; int paises, centros, pjs, ejercitos, rumores, lugares; };
    const Caso casos[] = {
        {{true, false, false, false, false}, 2, 0, 0, 0, 0, 0},
        {{false, true, false, false, false}, 1, 1, 0, 0, 0, 0},
        {{false, false, true, false, false}, 1, 0, 1, 0, 0, 0},
        {{false, false, false, true, false}, 1, 0, 0, 1, 0, 0},
        {{false, false, false, false, true}, 1, 0, 2, 0, 1, 1},
    };
    // A fresh game for each case, so the counts are not affected by earlier cases.
    for (const auto& c : casos) {
        PartidaLectura p;
        p.lector().secciones = c.s;
        EXPECT_TRUE(p.lee(InformeMinimo(todasLasSecciones()))) << p.log().join('\n').toStdString();
        EXPECT_EQ(filas(p.volcado(u("DSPais"), u("T123"))).size(), c.paises);
        EXPECT_EQ(filas(p.volcado(u("DSCenPob"), u("T123"))).size(), c.centros);
        EXPECT_EQ(filas(p.volcado(u("DSPjs"), u("T123"))).size(), c.pjs);
        EXPECT_EQ(filas(p.volcado(u("DSEjer"), u("T123"))).size(), c.ejercitos);
        EXPECT_EQ(filas(p.volcado(u("DSRumores"), u("T123"))).size(), c.rumores);
        EXPECT_EQ(filas(p.volcado(u("DSUbiArtef"), u("T123"))).size(), c.lugares);
    }
}

// Three reports from two games, read one after the other without resetting the lector.
TEST(LeeTurnoLista, LosInformesDeDistintasPartidasSeLeenSeguidos) {
    PartidaLectura p;
    ASSERT_TRUE(p.preparada());
    EXPECT_TRUE(p.leeFichero(u("c045_14_turno05.txt")));
    EXPECT_TRUE(p.leeFichero(u("t123_07_turno12.txt")));
    EXPECT_TRUE(p.leeFichero(u("t123_03_turno01.txt")));
    EXPECT_EQ(p.volcado(u("DSCenPob"), u("C045")), PartidaLectura::esperado(u("c045_14_turno05.CenPob.csv")));
    const QStringList centros = p.volcado(u("DSCenPob"), u("T123"));
    // The dump includes its header line: 1 + 5 centres from the 07 report + 3 from the 03 report.
    EXPECT_EQ(centros.size(), 1 + 5 + 3);
    // Both nations of T123 are in its Paises; the first report's own row keeps its player data.
    const QStringList paises = filas(p.volcado(u("DSPais"), u("T123")));
    EXPECT_EQ(paises.size(), 14);
    EXPECT_TRUE(paises.contains(u("03;Enanos de Kazar;;3;;;;;;;;;;;;;;")));
    // Index 6 of the rows without the header matches index 7 of the expected file, which has one.
    EXPECT_EQ(paises.value(6), PartidaLectura::esperado(u("t123_07_turno12.Paises.csv")).value(7));
}

// Aric Vel's row of turn 012, read from the report, and then held in edit by another program
// (its own data module on the game's folder) while the report is read again. With cambiaSalud,
// that program first changed the row's health, so the report's sheet would write it back.
class FichaEnEdicionEnOtroPrograma : public ::testing::TestWithParam<bool> {
protected:
    // Reads the report, then the other module finds Aric's turn-012 row. With the parameter set,
    // it saves health 20 first. It then holds the row in edit, and the log is cleared so only the
    // second reading is checked.
    void SetUp() override {
        ASSERT_TRUE(p.preparada());
        EXPECT_TRUE(p.leeFichero(u("t123_07_turno12.txt")));
        otro.fijaCarpetaPartida(p.base() + u("/T123"));
        ASSERT_TRUE(otro.Abrir(u("DSPjs"), false, false));
        pjs = otro.tabla(u("TPjs"));
        ASSERT_TRUE(pjs->buscaClave({u("012"), u("Aric")}));
        if (GetParam()) {
            ASSERT_TRUE(pjs->edita());
            pjs->fija(u("SALUD"), 20);
            ASSERT_TRUE(pjs->graba());
        }
        ASSERT_TRUE(pjs->edita());
        p.lector().limpiaLog();
    }
    // Keeps only the log lines that start with "Error al Leer", the ones naming a row that could
    // not be written.
    QStringList erroresDelLog() const {
        QStringList errores;
        for (const QString& l : p.log())
            if (l.startsWith(u("Error al Leer"))) errores << l;
        return errores;
    }
    PartidaLectura p;
    InteraccionGuion otraUi;
    // Built from otraUi, which is declared just above it and so is constructed first.
    TDM otro{otraUi};
    // Points into a table owned by otro; it is only used while otro's tables are open.
    TTabla* pjs = nullptr;
};

// The row the report would change is logged under the sheet's code and left to the other
// program; the rest of the report is read. A row the report leaves as it is needs no writing:
// the reading neither touches it nor complains.
TEST_P(FichaEnEdicionEnOtroPrograma, SoloSeAnotaSiElInformeLaCambia) {
    const bool cambiaSalud = GetParam();
    // The reading returns false only when a row it needed to change was held by the other program.
    EXPECT_EQ(p.leeFichero(u("t123_07_turno12.txt")), !cambiaSalud);
    EXPECT_EQ(erroresDelLog(), cambiaSalud ? QStringList{u("Error al Leer (PJ): Aric Vel Grados : Mando 42 (47) 0 10 0")}
                                           : QStringList{});
    // The edit is cancelled and the tables closed before the dump, so the row keeps the health the
    // other program saved.
    pjs->cancela();
    otro.CerrarTodas();
    QStringList esperado = PartidaLectura::esperado(u("t123_07_turno12.Pjs.csv"));
    for (QString& fila : esperado)
        if (cambiaSalud && fila.startsWith(u("012;Aric;"))) fila.replace(u(";85;"), u(";20;"));
    EXPECT_EQ(p.volcado(u("DSPjs"), u("T123")), esperado);
}

INSTANTIATE_TEST_SUITE_P(LeeTurnoLista, FichaEnEdicionEnOtroPrograma, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("CambiadaAntes") : std::string("SinCambios"); });

// Without the Partidas.DB catalogue, the only question asked is the retry-or-cancel one for that
// table. The log stops at the header line, and no centre is written.
TEST(LeeTurnoLista, SinCatalogoSoloSePreguntaSiReintentar) {
    PartidaLectura p;
    ASSERT_TRUE(p.preparada());
    ASSERT_TRUE(QFile::remove(p.base() + u("/Partidas.DB")));
    EXPECT_FALSE(p.lee(InformeMinimo(kCentro)));
    EXPECT_EQ(p.log(), QStringList{u("--Leyendo Partida: 123 Pais: 07 Señores del Norte Turno: 012--")});
    EXPECT_EQ(p.ui.textos(), QStringList{u("Error en la apertura de la Tabla Partidas.DB.\rEl fichero no Existe o algun otro "
                                           "usuario esta usando el fichero en Modo Exclusivo.Vuelva a intentar la operacion o cancelela")});
    EXPECT_TRUE(filas(p.volcado(u("DSCenPob"), u("T123"))).isEmpty());
}
