// Reading one turn report of about 2,000 lines with every section into the 100-turn generated
// game: read again (the rows are there), parsed without writing (so that the cost of the writes
// shows), and read as the report of a new turn (every row appended), beside its floor: the same
// rows written with plain SQLite. The ratio of the new turn's reading to its floor is printed at
// the end; with --benchmark_repetitions each repetition counts for the minimum and the median.

#include "database/conexion.h"
#include "database/diccionario.h"
#include "database/generadorpartida.h"
#include "database/tdm.h"
#include "reader/lectorturno.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <sqlite3.h>
#include <memory>

using namespace kz;

namespace {

// Answers every question the database or the reader asks with mrCancelar, so no run stops to wait
// for an answer.
class Silencio : public Interaccion {
public:
    ResultadoMensaje pregunta(const QString&, TipoMensaje, Botones, Boton) override { return mrCancelar; }
};

// Four digits from two zero-padded numbers, the first in 1..44 and the second in 1..39. For
// example, i = 0 gives 0101 and i = 5 gives 0636 (1 + 5 = 6, 1 + 35 = 36). The pairs repeat every
// 1716 values of i.
QString hex(int i) { return QString::asprintf("%.2d%.2d", 1 + i % 44, 1 + (i * 7) % 39); }

// A name whose first five characters (the character's code) are its own: two letters of the
// kind, two of the number, then the rest. A real report names each character once per code.
QString nombre(const char* raiz, int i, const char* resto) {
    // The two letters write i in base 26, so i = 27 gives Prbbo Propio. Codes repeat only after
    // 676 values, more than any index used here reaches (199 at most).
    return QString::fromLatin1(raiz) + QChar(u'a' + i / 26 % 26) + QChar(u'a' + i % 26) + QString::fromUtf8(resto);
}
// Each kind has its own two-letter prefix, so characters of different kinds never share a code,
// even for the same i.
QString propio(int i) { return nombre("Pr", i, "o Propio"); }
QString visitante(int i) { return nombre("Vi", i, "s el Visitante"); }
QString viajero(int i) { return nombre("Vj", i, "r el Viajero"); }
QString enemigo(int i) { return nombre("En", i, "e Enemigo"); }
QString rival(int i) { return nombre("Ri", i, "v Rival"); }
QString jefe(int i) { return nombre("Je", i, "f Jefe"); }

// A report of nation 07 of game T001, turn 50: the shapes of every section, repeated, with
// the messages, combats, special messages and order results of every kind the reader knows.
QStringList informe() {
    // The first line is the header. BM_LeeInformeDeTurnoNuevo and tablasSuelo change the turn by
    // rewriting " Turno 50 " here and in the page headers below.
    QStringList l = {QStringLiteral("07 KZIII Partida 001 Jugador 0457 Turno 50  1"), QStringLiteral("INFORME DE TURNO"),
                     QStringLiteral("Juan Martínez Soler"), QStringLiteral("Calle del Pez 14"),
                     QStringLiteral("Tercera Edad - Juego por correo"), QStringLiteral("Señores del Norte"),
                     QStringLiteral("Un Pueblo Libre"), QStringLiteral("Estación : Invierno"),
                     QStringLiteral("Internet: jmartinez@correo.es"), QStringLiteral("RELACIONES CON OTROS PAÍSES")};
    // Nation 7 gets the same name as the nation line of the header; every other nation gets a
    // numbered name.
    auto pais = [](int n) { return n == 7 ? QStringLiteral("Señores del Norte") : QStringLiteral("Nación Número %1").arg(n); };
    // Thirteen lines, each pairing nation n with n + 1 for n = 1, 3, ..., 25. The second number is
    // zero-padded to two digits, so n = 1 gives nº02.
    for (int n = 1; n <= 25; n += 2)
        l << QStringLiteral("nº %1 %2 : Neutral     nº%3 %4 : Amistoso").arg(n).arg(pais(n)).arg(n + 1, 2, 10, QLatin1Char('0')).arg(pais(n + 1));
    l << QStringLiteral("CENTROS DE POBLACION");
    for (int i = 0; i < 50; ++i) {
        // A page header every 20 centres, at i = 0, 20 and 40, with page numbers 2, 3 and 4
        // right-aligned in two characters.
        if (i % 20 == 0) l << QStringLiteral("KZIII Partida 001 Jugador 0457 Turno 50 %1").arg(2 + i / 20, 2);
        // Centre i lies at hex(i). Its loyalty, on the next line, is 40 + i % 60, so over the 50
        // centres it runs from 40 to 89 (i = 45 gives 85).
        l << QStringLiteral("Centro Número %1 Localización : %2 Terreno : Llano Clima : Frío Tamaño : Villa").arg(i).arg(hex(i));
        l << QStringLiteral("Fortificación : Torre Lealtad : %1 Muelles : Puerto Oculto : No Asediado : No").arg(40 + i % 60);
        l << QStringLiteral("Recurso : Cuero Bronce Acero Mithril Comida Madera Monturas Oro");
        l << QStringLiteral("Producción estimada : 10 20 30 0 900 100 50 %1").arg(1000 + i);
        l << QStringLiteral("Unidades almacenadas : 1 2 3 0 500 60 7");
        // Each centre also names one enemy captain and two extra characters, so the centre section
        // brings three foreign characters per centre.
        l << QStringLiteral("Un ejército enarbolando la bandera de Nación Número 8 a las órdenes de Capitán %1 está aquí.").arg(enemigo(i));
        l << QStringLiteral("Personajes extra en el centro : %1 - %2.").arg(visitante(i), viajero(i));
    }
    l << QStringLiteral("EJÉRCITOS");
    for (int i = 0; i < 50; ++i) {
        // Army i is led by jefe(i) at hex(i + 100). For i < 20 the same names and hexes come back
        // as the company commanders below.
        l << QStringLiteral("Mando de Ejército : Capitán %1 Localización actual : %2 - Llano").arg(jefe(i)).arg(hex(i + 100));
        l << QStringLiteral("Clima : Frío Moral actual : 62 Galeras : 0 Transportes : 0");
        l << QStringLiteral("Entrenamiento Armas Armadura Tropas Tipo");
        l << QStringLiteral("45 30 20 400 Caballeria Pesada") << QStringLiteral("40 20 10 600 Caballeria Ligera")
          << QStringLiteral("50 30 30 800 Infanteria Pesada") << QStringLiteral("30 20 0 300 Arqueros");
        l << QStringLiteral("Tren Suministros :") << QStringLiteral("Armas : 100 20 0") << QStringLiteral("Armaduras: 50 40 10 0")
          << QStringLiteral("Comida: 2400 Maquinas: 2");
        l << QStringLiteral("El/la Pueblo/Torre de Ajeno%1 enarbolando la bandera de Nación Número 6 está aquí.").arg(i);
        l << QStringLiteral("Un ejército enarbolando la bandera de Nación Número 9 a las órdenes de Sargento %1 está aquí.").arg(rival(i));
    }
    l << QStringLiteral("MANDOS DE COMPAÑIA :");
    for (int i = 0; i < 20; ++i)
        l << QStringLiteral("Comandante %1 Localización actual : %2 @ Miembros : %3 - %4.").arg(jefe(i), hex(i + 100), propio(i), propio(i + 50));
    l << QStringLiteral("PRECIOS DE MERCADO") << QStringLiteral("PERSONAJES");
    // One hundred own characters, with i % 6 picking the order result. Kinds 0 to 3 each come 17
    // times, and kinds 4 and 5 each come 16 times.
    for (int i = 0; i < 100; ++i) {
        l << QStringLiteral("%1 Grados : Mando 42 (47) 0 10 0").arg(propio(i)) << QStringLiteral("85, Salud/Sigilo 5 (8) +30");
        l << QStringLiteral("Artefactos : Espada nº%1 Anillo nº%2").arg(i + 1).arg(i + 200) << QStringLiteral("Hechizos (+) : Ninguno");
        // The order results of the sheet, one kind of each in turn.
        switch (i % 6) {
        case 0:
            l << QStringLiteral("El recibió ordenes de explorar área.") << QStringLiteral("Exploró los alrededores de %1.").arg(hex(i))
              << QStringLiteral("Ejércitos vistos - %1 de: Nación Número 8 con aproximadamente 1200 hombres en %2 - "
                                "%3 de: Nación Número 9 con aproximadamente 700 hombres en %4.")
                     .arg(nombre("Ex", i, "p Explorado"), hex(i + 1), nombre("Ey", i, "p Explorado"), hex(i + 2))
              << QStringLiteral("Fin del informe final.");
            break;
        case 1:
            l << QStringLiteral("El recibió ordenes de reconocer personajes.")
              << QStringLiteral("Informe de reconocimiento del área de %1. Personajes Están: Sargento %2 - Nación Número 9.")
                     .arg(hex(i), nombre("Rc", i, "n Reconocido"))
              << QStringLiteral("%1 - Nación Número 8. %2. Un desconocido de capa gris.").arg(visitante(i), viajero(i))
              << QStringLiteral("Información válida en este momento.");
            break;
        case 2:
            l << QStringLiteral("Ella recibió ordenes de lanzar un hechizo de conocimiento. Localizar Artefacto :")
              << QStringLiteral("Corona de Hierro #%1 está localizado en %2.").arg(300 + i).arg(hex(i + 3));
            break;
        case 3:
            l << QStringLiteral("Ella recibió ordenes de lanzar un hechizo de conocimiento. Localizar Personaje :")
              << QStringLiteral("%1 está en %2.").arg(nombre("Lo", i, "c Localizado"), hex(i + 4));
            break;
        case 4:
            // Protection names the next own character, propio(i + 1), and a rival at index i +
            // 100, apart from the rival(i) names of the armies.
            l << QStringLiteral("Ella recibió ordenes de proteger a %1.").arg(propio(i + 1))
              << QStringLiteral("%1 vigiló a %2.").arg(propio(i), propio(i + 1))
              << QStringLiteral("Ella detectó %1 mientras realizaba su misión de protección.").arg(nombre("De", i, "t Detectado"))
              << QStringLiteral("Ella mató %1 de: Nación Número 9 y frustró su misión de sabotaje").arg(rival(i + 100))
              << QStringLiteral("%1 fue protegido por ella.").arg(propio(i + 1));
            break;
        default:
            l << QStringLiteral("El recibió ordenes de mover el ejército.")
              << QStringLiteral("%1 ha encontrado una cueva que podría ser investigada.").arg(propio(i));
        }
        // Every sheet ends with the character's place: the hex of centre i % 50, whose flag is
        // named on the same line.
        l << QStringLiteral("%1 está actualmente en %2. El/la Villa/Torre de Centro Número %3 enarbolando la bandera de Señores del Norte está aquí.")
                 .arg(propio(i), hex(i % 50)).arg(i % 50);
    }
    l << QStringLiteral("MENSAJES INTERNOS");
    for (int i = 0; i < 10; ++i) l << QStringLiteral("Un mensaje cualquiera número %1.").arg(i);
    // A rumour of each kind about characters of the report, as a turn brings a handful; the rest
    // of the messages are plain lines.
    for (int i = 0; i < 30; ++i) l << QStringLiteral("Las caravanas del sur llegan con retraso (línea %1).").arg(i);
    // The loop body runs once, with i = 0, and gives seven rumour lines of different wordings.
    for (int i = 0; i < 1; ++i) {
        l << QStringLiteral("La Milicia Local detectó a %1 en el %2 y lo expulsó.").arg(viajero(i), hex(i));
        l << QStringLiteral("Corren rumores de un intento de robo por parte de %1 en Centro Número %2.").arg(viajero(i + 10)).arg(i);
        l << QStringLiteral("Corren rumores de un intento de asesinato por parte de %1 hacia %2.").arg(rival(i), propio(i));
        l << QStringLiteral("Corren rumores de un intento de secuestro por parte de %1 hacia %2.").arg(rival(i + 10), propio(i + 10));
        l << QStringLiteral("Corren rumores de un duelo personal de %1 y %2 en %3.").arg(visitante(i), propio(i), hex(i + 5));
        l << QStringLiteral("La lealtad ha sido influida por los esfuerzos o presencia de %1 en Centro Número %2.").arg(visitante(i + 20)).arg(i);
        l << QStringLiteral("Corren rumores de un encuentro de %1 en %2.").arg(viajero(i + 30), hex(i + 6));
    }
    l << QStringLiteral("INFORMES DE ENCUENTROS") << QStringLiteral("No hay encuentros este turno.");
    l << QStringLiteral("INFORMES DE COMBATE");
    // Five rounds, each holding a challenge between an own character and a visitor, and a battle
    // that reduces centre i.
    for (int i = 0; i < 5; ++i) {
        l << QStringLiteral("Reto de %1 en %2").arg(propio(i), hex(i))
          << QStringLiteral("Mientras los habitantes de la ciudad se agolpaban en la plaza, el guerrero que se")
          << QStringLiteral("adelantó levantó su espada.")
          << QStringLiteral("Recogió el reto, %1, un guerrero de renombre.").arg(visitante(i))
          << QStringLiteral("%1 venció a %2.").arg(propio(i), visitante(i));
        l << QStringLiteral("Batalla en %1.").arg(hex(i + 7)) << QStringLiteral("Los ejércitos de Capitán %1 atacaron al amanecer.").arg(enemigo(i))
          << QStringLiteral("Después del ataque al centro de población de Centro Número %1.").arg(i)
          << QStringLiteral("El/la Villa de Centro Número %1 ha sido reducido(a) a Pueblo.").arg(i)
          << QStringLiteral("Fortificación: Torre.") << QStringLiteral("Lealtad: 30.") << QStringLiteral("Ondea la bandera de: Nación Número 8.");
    }
    l << QStringLiteral("Fin de los informes de combate.");
    l << QStringLiteral("MENSAJES ESPECIALES") << QStringLiteral("Ninguno.") << QStringLiteral("Tienes los siguientes Agentes dobles:");
    for (int i = 0; i < 3; ++i) l << QStringLiteral("%1 de: Nación Número 9 @ %2").arg(nombre("Tr", i, "d Traidor"), hex(i + 8));
    l << QStringLiteral("Tienes los siguientes rehenes:");
    for (int i = 0; i < 3; ++i)
        l << QStringLiteral("%1 de: Nación Número 8 está en poder de %2 en %3 - Sano.").arg(nombre("Re", i, "h Rehén"), propio(i), hex(i + 9));
    l << QStringLiteral("HOJAS DE TURNO") << QStringLiteral("Jugador 0457") << QStringLiteral("Juan")
      << QStringLiteral("Martínez Soler") << QStringLiteral("Calle del Pez 14") << QStringLiteral("28004 Madrid")
      << QStringLiteral("COD.SEG : 7311") << QStringLiteral("Retornar las hojas antes del 22 Febrero 2005");
    return l;
}

// A generated game in a program folder of its own, with the rule rows the reports name, and the
// report read once: the first reading creates the rows, the measured ones find them, as a
// second reading of a report does.
struct Partida {
    // Holds the program folder, and so the game and every table written during the run. All of it
    // is removed when the static Partida is destroyed.
    QTemporaryDir dir;
    Silencio ui;
    // One TDM for the whole life of the object, shared by generation, the rule rows and the
    // reader.
    std::unique_ptr<TDM> dm;
    // Null when construction stopped before the reader was made; lee then skips with "sin
    // partida".
    std::unique_ptr<LectorTurno> lector;
    QStringList texto;
    // True only when the first reading returned true. Every benchmark checks it before timing
    // anything.
    bool lista = false;

    // Steps in order, each returning early on failure and leaving lista false: generation, the
    // optional extra rows, closing every table, pointing the TDM at the program folder, the rule
    // rows, and then the first reading.
    Partida(const OpcionesGenerador& o, QStringList informe, const std::function<bool(TDM&)>& anadeDatos = {})
        : texto(std::move(informe)) {
        const QString base = dir.path();
        QDir().mkpath(base + QStringLiteral("/Tercera"));
        dm = std::make_unique<TDM>(ui);
        QString error;
        if (!generaPartida(*dm, base, o, error)) return;
        if (anadeDatos && !anadeDatos(*dm)) return;
        dm->CerrarTodas();
        dm->fijaCarpetaPrograma(base);
        if (!anadeReglas()) return;
        lector = std::make_unique<LectorTurno>(*dm, base);
        lista = lector->LeeTurnoLista(texto);
        // KZ_BENCH_LOG shows the log of that first reading, which must hold no error.
        if (qEnvironmentVariableIsSet("KZ_BENCH_LOG")) qWarning("%s", qPrintable(lector->log().join(QLatin1Char(10))));
    }

    // Adds the codes and names that the report's words are matched against. Each "code;name"
    // string is split at the semicolon into CODIGO and NOMBRE. Returns false as soon as one source
    // fails to open.
    bool anadeReglas() {
        const QList<QPair<const char*, QStringList>> reglas = {
            {"DSTerreno", {QStringLiteral("04;Llano")}},
            {"DSClimas", {QStringLiteral("02;Frío")}},
            {"DSTipoCP", {QStringLiteral("03;Pueblo"), QStringLiteral("04;Villa")}},
            {"DSFortifica", {QStringLiteral("01;Torre")}},
            {"DSMuelles", {QStringLiteral("02;Puerto")}},
            {"DSGrados", {}}};
        for (const auto& [fuente, filas] : reglas) {
            if (!dm->Abrir(QString::fromLatin1(fuente), false, false)) return false;
            TTabla& t = *dm->tabla(QString::fromLatin1(fuente));
            for (const QString& f : filas) {
                t.anade();
                t.fija(QStringLiteral("CODIGO"), f.section(QLatin1Char(';'), 0, 0));
                t.fija(QStringLiteral("NOMBRE"), f.section(QLatin1Char(';'), 1, 1));
                t.graba();
            }
            // DSGrados gets no code;name rows. Instead it gets two MD rows with a GRADOMIN, named
            // as the ranks in the report's army lines.
            if (QString::fromLatin1(fuente) == QLatin1String("DSGrados"))
                for (const auto& [nombre, minimo] : {std::pair{"Sargento", 10}, std::pair{"Capitán", 20}}) {
                    t.anade();
                    t.fija(QStringLiteral("TIPO"), QStringLiteral("MD"));
                    t.fija(QStringLiteral("GRADOMIN"), minimo);
                    t.fija(QStringLiteral("NOMBRE"), QString::fromUtf8(nombre));
                    t.graba();
                }
            dm->Cerrar(QString::fromLatin1(fuente));
        }
        return true;
    }
};

// The static is built on the first call only, so the 100-turn game is generated, and the report
// read, once for every benchmark that uses it.
Partida& partida() {
    OpcionesGenerador o;
    o.codigo = QStringLiteral("T001");
    o.turnos = 100;
    static Partida p(o, informe());
    return p;
}

// The rumours of a game of 100 turns: 50 message lines a turn, 5,000 in all (the generator
// writes 20 a turn). Five of each turn's lines are rumours of the kinds the reader interprets,
// about seven characters of a cast of 150; the rest are plain messages.
bool anadeRumores(TDM& dm) {
    // The scope guard closes DSRumores on every return. Because it is declared before the
    // transaction, it runs after the transaction's destructor.
    if (!dm.Abrir(QStringLiteral("DSRumores"), false, false)) return false;
    auto cierra = qScopeGuard([&] { dm.Cerrar(QStringLiteral("DSRumores")); });
    TTabla& r = *dm.tabla(QStringLiteral("TRumores"));
    Transaccion t(*r.conexion());
    // Codes start at 02001 and rise by one per row, so 100 turns of 30 rows end at 05000.
    int codigo = 2000;
    for (int turno = 0; turno < 100; ++turno) {
        // Seven agents per turn from a cast of 150, moved on by 7 each turn: turn 1 uses agents 7
        // to 13.
        auto agente = [&](int k) { return nombre("Ag", (turno * 7 + k) % 150, "n el Agente"); };
        const QStringList rumores = {
            QStringLiteral("La Milicia Local detectó a %1 en el %2 y lo expulsó.").arg(agente(0), hex(turno)),
            QStringLiteral("Corren rumores de un intento de asesinato por parte de %1 hacia %2.").arg(agente(1), agente(2)),
            QStringLiteral("Corren rumores de un duelo personal de %1 y %2 en %3.").arg(agente(3), agente(4), hex(turno + 1)),
            QStringLiteral("La lealtad ha sido influida por los esfuerzos o presencia de %1 en %2.").arg(agente(5), hex(turno + 2)),
            QStringLiteral("Corren rumores de un encuentro de %1 en %2.").arg(agente(6), hex(turno + 3))};
        for (int i = 0; i < 30; ++i) {
            QVector<QVariant> v(r.campos().size());
            v[0] = QString::asprintf("%05d", ++codigo);
            v[1] = QString::asprintf("%03d", turno);
            // The first five rows of each turn are the rumours and the other 25 are plain
            // messages. Only code, turn and text are set; the other columns keep default, null
            // QVariants.
            v[2] = i < 5 ? rumores[i] : QStringLiteral("Las caravanas del sur llegan con retraso (turno %1, línea %2).").arg(turno).arg(i);
            if (!r.insertaFila(v)) return false;
        }
    }
    return t.confirma();
}

// A report of turn 100 with no more than its header, its relations and one message: reading it
// is opening the game and interpreting every stored rumour again.
QStringList informeCorto() {
    return {QStringLiteral("07 KZIII Partida 002 Jugador 0457 Turno 100  1"), QStringLiteral("INFORME DE TURNO"),
            QStringLiteral("Juan Martínez Soler"), QStringLiteral("Calle del Pez 14"),
            QStringLiteral("Tercera Edad - Juego por correo"), QStringLiteral("Señores del Norte"),
            QStringLiteral("Un Pueblo Libre"), QStringLiteral("Estación : Invierno"),
            QStringLiteral("Internet: jmartinez@correo.es"), QStringLiteral("RELACIONES CON OTROS PAÍSES"),
            QStringLiteral("nº 7 Señores del Norte : Amistoso     nº08 Nación Número 8 : Neutral"),
            QStringLiteral("MENSAJES INTERNOS"), QStringLiteral("Las caravanas del norte llegan a tiempo."),
            QStringLiteral("INFORMES DE ENCUENTROS"), QStringLiteral("No hay encuentros este turno."),
            QStringLiteral("INFORMES DE COMBATE"), QStringLiteral("Fin de los informes de combate."),
            QStringLiteral("MENSAJES ESPECIALES"), QStringLiteral("Ninguno."), QStringLiteral("Tienes los siguientes Agentes dobles:"),
            QStringLiteral("Tienes los siguientes rehenes:"), QStringLiteral("Ninguno"),
            QStringLiteral("HOJAS DE TURNO"), QStringLiteral("Jugador 0457"), QStringLiteral("Juan"),
            QStringLiteral("Martínez Soler"), QStringLiteral("Calle del Pez 14"), QStringLiteral("28004 Madrid"),
            QStringLiteral("COD.SEG : 7311"), QStringLiteral("Retornar las hojas antes del 22 Febrero 2005")};
}

// A smaller 100-turn game, T002, with 50 centres, 200 characters and 20 armies, plus the added
// rumours, and read with the short report.
Partida& partidaConRumores() {
    OpcionesGenerador o;
    o.codigo = QStringLiteral("T002");
    o.turnos = 100;
    o.centros = 50;
    o.personajes = 200;
    o.ejercitos = 20;
    static Partida p(o, informeCorto(), anadeRumores);
    return p;
}

void lee(benchmark::State& estado, Partida& p, bool escribe, bool mensajes = true) {
    // When the game is not ready, skips with the first reading's log, or with "sin partida" when
    // no reader was made.
    if (!p.lista) {
        estado.SkipWithError(p.lector ? p.lector->log().join(QLatin1Char('\n')).toStdString().c_str() : "sin partida");
        return;
    }
    // Both switches are set on the shared reader before the loop and stay set for whichever
    // benchmark runs next.
    p.lector->fijaEscritura(escribe);
    p.lector->secciones.mensajes = mensajes;
    for (auto _ : estado) {
        // The log is cleared each iteration, so a failure's message holds only that reading's
        // lines.
        p.lector->limpiaLog();
        if (!p.lector->LeeTurnoLista(p.texto)) {
            estado.SkipWithError(p.lector->log().join(QLatin1Char('\n')).toStdString().c_str());
            break;
        }
    }
    // lineas is the report's line count, so the time per line can be worked out from the output.
    estado.counters["lineas"] = double(p.texto.size());
}

void BM_LeeInforme(benchmark::State& estado) { lee(estado, partida(), true); }
void BM_LeeInformeSinEscribir(benchmark::State& estado) { lee(estado, partida(), false); }

// Rumour interpretation over 5,000 stored rumours: the short report read with its messages
// section, and without it; the difference is the interpretation.
void BM_InterpretaRumores(benchmark::State& estado) { lee(estado, partidaConRumores(), true); }
void BM_InformeCortoSinMensajes(benchmark::State& estado) { lee(estado, partidaConRumores(), true, false); }

// The report of a turn the game does not have yet, as a player reads each new report: every
// row is appended and every table is committed. Each iteration reads the report as the next
// turn after the generated ones, so the game grows as a real one does.
void BM_LeeInformeDeTurnoNuevo(benchmark::State& estado) {
    Partida& p = partida();
    if (!p.lista) {
        estado.SkipWithError("sin partida");
        return;
    }
    p.lector->fijaEscritura(true);
    p.lector->secciones.mensajes = true;
    // Static, so turns keep rising across repetitions: with 40 iterations the first run reads
    // turns 101 to 140.
    static int turno = 100;
    for (auto _ : estado) {
        estado.PauseTiming();
        QStringList texto = p.texto;
        const QString nuevo = QStringLiteral(" Turno %1 ").arg(++turno);
        // Rewrites the turn in the header and the page headers, which all write it as " Turno 50 "
        // with spaces on both sides. The copy and the rewrite happen while paused.
        for (QString& linea : texto) linea.replace(QStringLiteral(" Turno 50 "), nuevo);
        p.lector->limpiaLog();
        estado.ResumeTiming();
        if (!p.lector->LeeTurnoLista(texto)) {
            estado.SkipWithError(p.lector->log().join(QLatin1Char('\n')).toStdString().c_str());
            break;
        }
    }
    estado.counters["lineas"] = double(p.texto.size());
}

// The floor of that reading: the rows a new turn's reading appends, written into the same
// game's tables with plain prepared SQLite inserts (one transaction per table), each after a
// look-up by its primary key, as finding a row or adding it needs at the least. The rows are
// those of one reading of the report as turn 999, made once; every iteration writes them again
// under a turn (and, for the tables keyed by code alone, codes) of its own.
struct TablaSuelo {
    // Path of the table's .DB file in the game folder T001.
    QString ruta;
    // An INSERT naming every column in table order, and a SELECT on the primary key columns.
    QString insercion, busqueda;
    // Indexes into the column list, ordered by each column's position in the key.
    QVector<int> clave;      // primary key columns
    // Positions of the TURNO and CODIGO columns, or -1 when the table has no such column.
    int turno = -1, codigo = -1;
    // The turn-999 rows, one value per column in table order.
    QVector<QVector<QVariant>> filas;
};

// Binds nulls as NULL, Int and LongLong as 64-bit integers, and every other value as its UTF-8
// text, which SQLite copies.
void enlaza(sqlite3_stmt* st, int i, const QVariant& v) {
    if (v.isNull()) sqlite3_bind_null(st, i);
    else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) sqlite3_bind_int64(st, i, v.toLongLong());
    else {
        const QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
}

QVector<TablaSuelo>& tablasSuelo() {
    // Built once, on the first call. The report is read into the real game as turn 999; then, for
    // each of five tables, the column list, the key and that turn's rows are taken from the file.
    // Any failure returns an empty list, which the floor benchmark reports as "sin partida".
    static QVector<TablaSuelo> tablas = [] {
        QVector<TablaSuelo> r;
        Partida& p = partida();
        if (!p.lista) return r;
        QStringList texto = p.texto;
        for (QString& linea : texto) linea.replace(QStringLiteral(" Turno 50 "), QStringLiteral(" Turno 999 "));
        // This reading uses the shared reader as it is currently set and appends turn 999 to the
        // game. The rows taken below are therefore exactly those that one new turn's reading
        // writes.
        if (!p.lector->LeeTurnoLista(texto)) return r;
        const QString carpeta = p.dir.path() + QStringLiteral("/T001/");
        for (const char* nombre : {"CenPob", "Pjs", "Ejer", "UbiArtef", "Rumores"}) {
            TablaSuelo t;
            t.ruta = carpeta + QString::fromLatin1(nombre) + QStringLiteral(".DB");
            sqlite3* db = nullptr;
            sqlite3_open_v2(t.ruta.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
            sqlite3_stmt* st = nullptr;
            QStringList columnas, marcas, condicion;
            QMap<int, int> clave;
            // table_info returns one row per column. Field 1 is the column's name, and field 5 is
            // its position in the primary key, or 0 when it is not part of the key.
            sqlite3_prepare_v2(db, QStringLiteral("PRAGMA table_info(\"%1\")").arg(QString::fromLatin1(nombre)).toUtf8().constData(), -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW) {
                const QString c = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
                if (c == QLatin1String("TURNO")) t.turno = columnas.size();
                if (c == QLatin1String("CODIGO")) t.codigo = columnas.size();
                // The QMap orders key columns by their key position, so `clave` lists them in key
                // order, whatever their order in the table.
                if (sqlite3_column_int(st, 5) > 0) clave.insert(sqlite3_column_int(st, 5), columnas.size());
                columnas << QLatin1Char('"') + c + QLatin1Char('"');
                marcas << QStringLiteral("?");
            }
            sqlite3_finalize(st);
            t.clave = clave.values().toVector();
            for (int c : t.clave) condicion << columnas[c] + QStringLiteral("=?");
            t.insercion = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(QString::fromLatin1(nombre), columnas.join(','), marcas.join(','));
            t.busqueda = QStringLiteral("SELECT * FROM \"%1\" WHERE %2").arg(QString::fromLatin1(nombre), condicion.join(QStringLiteral(" AND ")));
            // Values are read by type: nulls as null, integers as qlonglong, and anything else as
            // text. enlaza then binds each one back with the same kind.
            sqlite3_prepare_v2(db, QStringLiteral("SELECT * FROM \"%1\" WHERE TURNO='999'").arg(QString::fromLatin1(nombre)).toUtf8().constData(), -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW) {
                QVector<QVariant> fila;
                for (int c = 0; c < columnas.size(); ++c) {
                    switch (sqlite3_column_type(st, c)) {
                    case SQLITE_NULL: fila << QVariant(); break;
                    case SQLITE_INTEGER: fila << QVariant(qlonglong(sqlite3_column_int64(st, c))); break;
                    default: fila << QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
                    }
                }
                t.filas << fila;
            }
            sqlite3_finalize(st);
            sqlite3_close(db);
            r << t;
        }
        return r;
    }();
    return tablas;
}

void BM_SueloLeeInformeDeTurnoNuevo(benchmark::State& estado) {
    QVector<TablaSuelo>& tablas = tablasSuelo();
    if (tablas.isEmpty()) {
        estado.SkipWithError("sin partida");
        return;
    }
    // Static, so the rewritten turns stay distinct across repetitions.
    static int vuelta = 0;
    int filas = 0;
    for (auto _ : estado) {
        ++vuelta;
        // Turns and codes no reading uses: three characters, as the fields hold.
        const QString turno = QStringLiteral("s%1").arg(vuelta, 2, 36, QLatin1Char('0'));
        // Reset every iteration, so the counter shows the rows written for one turn.
        filas = 0;
        for (const TablaSuelo& t : tablas) {
            sqlite3* db = nullptr;
            // Opening each file, preparing both statements and closing again all happen inside the
            // timed loop, once per table per iteration.
            sqlite3_open_v2(t.ruta.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_stmt *ins = nullptr, *bus = nullptr;
            sqlite3_prepare_v2(db, t.insercion.toUtf8().constData(), -1, &ins, nullptr);
            sqlite3_prepare_v2(db, t.busqueda.toUtf8().constData(), -1, &bus, nullptr);
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            int n = 0;
            for (QVector<QVariant> f : t.filas) {
                // Every row gets the turn s plus two base-36 digits: vuelta 1 gives s01 and vuelta
                // 40 gives s14. Turns made of digits never equal these.
                if (t.turno >= 0) f[t.turno] = turno;
                // The code is rewritten only where the primary key is CODIGO alone. It becomes the
                // turn followed by the table's row counter, so in vuelta 1 the rows get s011,
                // s012, and so on.
                if (t.codigo >= 0 && t.clave == QVector<int>{t.codigo}) f[t.codigo] = turno + QString::number(++n);
                // The key look-up is stepped once and reset. Its result is never read, so it adds
                // only the cost of the search.
                for (int i = 0; i < t.clave.size(); ++i) enlaza(bus, i + 1, f[t.clave[i]]);
                sqlite3_step(bus);
                sqlite3_reset(bus);
                for (int i = 0; i < f.size(); ++i) enlaza(ins, i + 1, f[i]);
                // A failed insert marks the benchmark skipped with SQLite's message, but the
                // remaining rows are still attempted.
                if (sqlite3_step(ins) != SQLITE_DONE) estado.SkipWithError(sqlite3_errmsg(db));
                sqlite3_reset(ins);
                ++filas;
            }
            // One COMMIT per table, so each table's rows share a single transaction.
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_finalize(ins);
            sqlite3_finalize(bus);
            sqlite3_close(db);
        }
    }
    estado.counters["filas"] = double(filas);
}

// Prints, after the console's table, each measured time against its floor.
class ConProporciones : public benchmark::ConsoleReporter {
public:
    // For each function, keeps the real time per iteration of every plain run, in seconds.
    // Aggregate rows such as mean and median are left out, so each repetition adds one value.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                tiempos_[r.run_name.function_name].push_back(r.real_accumulated_time / double(r.iterations));
    }
    // Runs after the console table is complete, so the ratio line comes last.
    void Finalize() override {
        ConsoleReporter::Finalize();
        proporcion("BM_LeeInformeDeTurnoNuevo", "BM_SueloLeeInformeDeTurnoNuevo");
    }

private:
    void proporcion(const std::string& medida, const std::string& suelo) {
        const auto m = tiempos_.find(medida), s = tiempos_.find(suelo);
        if (m == tiempos_.end() || s == tiempos_.end()) return;
        // Entries exist only after a push_back, so neither list is empty here.
        auto minimo = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
        // The median is the middle element after sorting; with an even count it is the upper of
        // the two middle values, so four runs use the third smallest.
        auto mediana = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        // Times are multiplied by 1e3 to print milliseconds. The ratios divide the raw seconds, so
        // they have no unit.
        std::printf("%s / %s: mínimo %.2f ms / %.2f ms = %.2f; mediana %.2f ms / %.2f ms = %.2f\n", medida.c_str(),
                    suelo.c_str(), minimo(m->second) * 1e3, minimo(s->second) * 1e3, minimo(m->second) / minimo(s->second),
                    mediana(m->second) * 1e3, mediana(s->second) * 1e3, mediana(m->second) / mediana(s->second));
    }
    // Keyed by the benchmark's function name, so every repetition of the same benchmark gathers in
    // one list.
    std::map<std::string, std::vector<double>> tiempos_;
};

} // namespace

// UseRealTime makes wall time drive both the iteration count and the reported time, so the disk
// syncs of the writes are counted.
BENCHMARK(BM_LeeInforme)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LeeInformeSinEscribir)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InterpretaRumores)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InformeCortoSinMensajes)->Unit(benchmark::kMillisecond)->UseRealTime();
// A bounded number of new turns: the game's turns are three digits.
BENCHMARK(BM_LeeInformeDeTurnoNuevo)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);
// Same fixed count as the reading it is compared with, so both sides write 40 turns.
BENCHMARK(BM_SueloLeeInformeDeTurnoNuevo)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

int main(int argc, char** argv) {
    // The application object exists before any benchmark builds a static game.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    ConProporciones informe;
    // The custom reporter takes the place of the plain console reporter, so the ratio is printed
    // after the table.
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();
    return 0;
}
