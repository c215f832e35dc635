/*
 * Stores the lines of the report's internal-message section as rumour rows, then reads every
 * stored row that matches a known rumour pattern into character rows. LeeRumores finds the
 * section, guardaMensajes appends each line not yet stored for this turn under the next code, and
 * interpretaRumores gathers all matching rumours up to the current turn before handing each to
 * InterpretaRumor. A single-character pattern places that character, located and alive, in the
 * turn before the rumour, and lists it unplaced in the rumour's own turn. Pattern rumours go
 * through RegistraPareja for both of those turns instead. A failing line or rumour is logged, its
 * pending writes are dropped, and the rest go on.
 */
#include "lectorrumores.h"

#include "bloqueinforme.h"
#include "cabeceraturno.h"
#include "herramientastexto.h"
#include "indicetemporal.h"
#include "registropj.h"
#include "registroubicacion.h"
#include "sesionlectura.h"

#include "database/conexion.h"
#include "database/ttabla.h"

#include <QVector>

namespace kz {

namespace {

// Field names of the rumour table; its key is the pair {TEXTO, TURNO}.
const QString kCodigo = QStringLiteral("CODIGO");
const QString kTurno = QStringLiteral("TURNO");
const QString kTexto = QStringLiteral("TEXTO");

// Each pattern fixes where the first name starts in InterpretaRumor. "La Milicia Local detectó a"
// is five words, so the name begins at word 5.
const QString kMilicia = QStringLiteral("La Milicia Local detectó a");
const QString kRobo = QStringLiteral("Corren rumores de un intento de robo");
const QString kAsesinato = QStringLiteral("Corren rumores de un intento de asesinato ");
const QString kSecuestro = QStringLiteral("Corren rumores de un intento de secuestro ");
const QString kDuelo = QStringLiteral("Corren rumores de un duelo personal de ");
const QString kLealtad = QStringLiteral("La lealtad ha sido influida por los esfuerzos o presencia ");
const QString kEncuentro = QStringLiteral("Corren rumores de un encuentro de");

// The words [desde, hasta) joined with single spaces.
QString une(const QStringList& p, int desde, int hasta) {
    QStringList r;
    for (int i = std::max(0, desde); i < std::min<int>(hasta, p.size()); ++i) r << p[i];
    return r.join(QLatin1Char(' '));
}

// Drops the last character, the full stop that ends a rumour sentence, from the place taken at the
// end of the text.
QString sinUltimo(QString t) {
    t.chop(1);
    return t;
}

// The position of each pattern is also its bind number in the query, offset by 2. Adding one here
// adds a condition to the SQL as well.
const QStringList kPatrones = {kMilicia, kRobo, kAsesinato, kSecuestro, kDuelo, kLealtad, kEncuentro};

bool hablaDeAlguien(const QString& t) {
    return std::any_of(kPatrones.begin(), kPatrones.end(), [&t](const QString& p) { return t.contains(p); });
}

// Empty when the turn is not a number. RegistraPareja then writes nothing for the turn before.
QString turnoAnteriorDe(const QString& turno) {
    bool ok = false;
    const int n = turno.trimmed().toInt(&ok);
    return ok ? TurnoAnterior(n) : QString();
}

} // namespace

// Without the section header, nothing is stored. Rumours from earlier turns are not re-read
// either.
void LectorRumores::LeeRumores(const QStringList& lineas) {
    const int cabecera = LineaQueContiene(lineas, {QStringLiteral("MENSAJES INTERNOS")});
    if (cabecera < 0) return;
    guardaMensajes(LineasHastaQueContenga(lineas, cabecera, {QStringLiteral("INFORMES DE ENCUENTROS")},
                                          s_.contexto().marcaPagina));
    interpretaRumores();
}

void LectorRumores::guardaMensajes(const QStringList& mensajes) {
    TTabla& r = s_.rumores();
    // New rows continue from the highest stored code, padded to five digits. If the last one is
    // 00041, the next is 00042.
    int numero = RegistroUbicacion::UltimoNumero(r, kCodigo);
    const QString& turno = s_.turno();
    for (const QString& linea : mensajes) {
        try {
            // Looked up as the table keeps it: a line longer than the field is stored cut, and
            // the cut text is what a second reading must find.
            const QString texto = RegistroUbicacion::ComoSeGuarda(r, kTexto, linea.trimmed());
            if (texto.isEmpty()) continue;
            {
                // The lookup uses a temporary index on TEXTO, held only by this block. A line
                // already stored in this turn is skipped, so reading a report twice adds no
                // duplicates. The same line in another turn is stored again.
                IndiceTemporal indice(r, kTexto);
                if (r.buscaClave({texto, turno})) continue;
            }
            ++numero;
            if (!r.anade()) Falla(r.mensajeError());
            s_.fija(r, kCodigo, RellenaCeros(QString::number(numero), 5));
            s_.fija(r, kTurno, turno);
            s_.fija(r, kTexto, texto);
            s_.graba(r);
        } catch (const FalloLectura&) {
            s_.cancelaPendientes();
            s_.ErrorAlLeer(QStringLiteral("RU"), linea);
        }
    }
}

void LectorRumores::interpretaRumores() {
    struct Rumor {
        QString turno, texto;
    };
    // The rumours are taken first and read afterwards: reading one writes characters, never
    // rumours. Most stored lines are plain messages, so the query itself keeps only the lines
    // that hold one of the patterns (instr is exact and case-sensitive, as contains() is), in
    // the order of the index TURNO (TURNO+CODIGO).
    QVector<Rumor> rumores;
    try {
        // Built once, on first use. ?1 is the current turn and ?2 to ?8 are the patterns in
        // kPatrones order, so the first condition is instr("TEXTO", ?2) > 0.
        static const QString sql = [] {
            QStringList condiciones;
            for (int i = 0; i < kPatrones.size(); ++i) condiciones << QStringLiteral("instr(\"TEXTO\", ?%1) > 0").arg(i + 2);
            return QStringLiteral("SELECT \"TURNO\", \"TEXTO\" FROM \"%1\" WHERE \"TURNO\" <= ?1 AND (") +
                   condiciones.join(QStringLiteral(" OR ")) + QStringLiteral(") ORDER BY \"TURNO\", \"CODIGO\"");
        }();
        Sentencia& st = s_.consulta(s_.rumores(), sql);
        st.enlaza(1, s_.turno());
        for (int i = 0; i < kPatrones.size(); ++i) st.enlaza(i + 2, kPatrones[i]);
        while (st.paso()) {
            const QString texto = st.columna(1).toString();
            if (hablaDeAlguien(texto)) rumores.append({st.columna(0).toString(), texto});
        }
        st.reinicia();
    } catch (const FalloLectura& f) {
        s_.ErrorAlLeer(QStringLiteral("RU"), f.motivo);
        return;
    }
    // Each rumour is read on its own. A failure cancels only that rumour's pending writes.
    for (const Rumor& rumor : rumores) {
        try {
            InterpretaRumor(rumor.turno, rumor.texto);
        } catch (const FalloLectura&) {
            s_.cancelaPendientes();
            s_.ErrorAlLeer(QStringLiteral("RU"), rumor.texto);
        }
    }
}

// The patterns are checked one by one, not as alternatives, so a text holding two of them is read
// once for each. In every branch, pos is the first word of a name, and UneHastaOFalla takes the
// words up to the stop word. The place is then taken from the words after it.
void LectorRumores::InterpretaRumor(const QString& turno, const QString& texto) {
    const QString anterior = turnoAnteriorDe(turno);
    // A character seen at a place: there in the turn before the rumour, alive; and known in the
    // rumour's turn without being placed.
    auto visto = [&](const QString& nombre, const QString& ubicacion, int pista) {
        r_.RegistraPj(anterior, nombre, ubicacion, QString(), true, pista, EstadoVivo, QString());
        r_.RegistraPj(turno, nombre, ubicacion, QString(), false, pista, EstadoSiNoSeSabe, QString());
    };

    if (texto.contains(kMilicia)) {
        const QStringList p = Palabras(texto);
        int pos = 5;
        const QString nombre = UneHastaOFalla(p, pos, QStringLiteral("en"));
        visto(nombre, PalabraEn(p, pos + 2), PistaAgente);
    }
    // The seven-word robo phrase is followed by three more words, so the name starts at word 10.
    if (texto.contains(kRobo)) {
        const QStringList p = Palabras(texto);
        int pos = 10;
        const QString nombre = UneHastaOFalla(p, pos, QStringLiteral("en"));
        visto(nombre, sinUltimo(une(p, pos + 1, p.size())), PistaAgente);
    }
    // The author is everything up to "hacia", and the victim is the rest. Only the author gets the
    // agent hint; RegistraPareja gives the second name none.
    if (texto.contains(kAsesinato) || texto.contains(kSecuestro)) {
        const QStringList p = Palabras(texto);
        int pos = 10;
        const QString autor = UneHastaOFalla(p, pos, QStringLiteral("hacia"));
        const QString victima = sinUltimo(une(p, pos + 1, p.size()));
        RegistraPareja(anterior, autor, victima, true, PistaAgente, QString());
        RegistraPareja(turno, autor, victima, false, PistaAgente, QString());
    }
    if (texto.contains(kDuelo)) {
        const QStringList p = Palabras(texto);
        // "Corren rumores de un duelo personal de" is seven words, so the challenger starts at
        // word 7. For "... de A y B C en H.", the challenged one is "B C" and the place is "H".
        int pos = 7;
        const QString retador = UneHastaOFalla(p, pos, QStringLiteral("y"));
        // "... y <name> en <place>.": the second name runs up to the third-to-last word.
        const QString retado = une(p, pos + 1, p.size() - 2);
        const QString lugar = sinUltimo(p.last());
        RegistraPareja(anterior, retador, retado, true, SinPista, lugar);
        RegistraPareja(turno, retador, retado, false, SinPista, lugar);
    }
    if (texto.contains(kLealtad)) {
        const QStringList p = Palabras(texto);
        // "La lealtad ... presencia" is ten words, and the name starts one word later, at 11.
        int pos = 11;
        const QString nombre = UneHastaOFalla(p, pos, QStringLiteral("en"));
        visto(nombre, sinUltimo(une(p, pos + 1, p.size())), SinPista);
    }
    // "Corren rumores de un encuentro de" is six words. Besides placing the character, the place
    // is recorded as a location known from a rumour, tagged with that name.
    if (texto.contains(kEncuentro)) {
        const QStringList p = Palabras(texto);
        int pos = 6;
        const QString nombre = UneHastaOFalla(p, pos, QStringLiteral("en"));
        const QString lugar = sinUltimo(p.last());
        visto(nombre, lugar, SinPista);
        RegistroUbicacion(s_).RegistraUbicacion(turno, lugar, QString(), OrigenUbicacion::Rumor, nombre);
    }
}

// The HEX of the character's row in that turn, found by its coded key. Empty when there is no such
// row.
QString LectorRumores::hexDelTurno(const QString& turno, const QString& nombre) {
    TTabla& p = s_.pjs();
    if (!p.buscaClave({turno, RegistroPj::CodigoPj(nombre)})) return {};
    return p.texto(QStringLiteral("HEX"));
}

// With no place given, each character keeps the hex already recorded for it in that turn, or
// borrows the other's when it has none. If the first is at hex H and the second has no row, both
// go to H. If neither has one, both are written with an empty place.
void LectorRumores::RegistraPareja(const QString& turno, const QString& primero, const QString& segundo, bool ubicado,
                                   int pista, const QString& ubicacion) {
    if (turno.isEmpty()) return;
    QString lugar1 = ubicacion, lugar2 = ubicacion;
    if (ubicacion.trimmed().isEmpty()) {
        lugar1 = hexDelTurno(turno, primero);
        lugar2 = hexDelTurno(turno, segundo);
        if (lugar1.isEmpty()) lugar1 = lugar2;
        if (lugar2.isEmpty()) lugar2 = lugar1;
    }
    r_.RegistraPj(turno, primero, lugar1, QString(), ubicado, pista, EstadoSiNoSeSabe, QString());
    r_.RegistraPj(turno, segundo, lugar2, QString(), ubicado, SinPista, EstadoSiNoSeSabe, QString());
}

} // namespace kz
