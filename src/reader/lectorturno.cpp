/*
 * Reads the text of one turn report into the tables of its game. LeeTurnoLista resets the context,
 * prepares the lines and recognises the header. It rejects damaged text before anything is opened
 * or written. It then finds the game in the games list, binds the game's tables to its folder, and
 * opens a SesionLectura. Inside the session it writes the nation's row, recomputes the turn number
 * from the nation's official/real offset, runs the enabled section parsers in kPasos order, and
 * finishes the session. Every log line is kept in log_ and also passed to alAnadirLog when that is
 * set. A failing parser is logged and the others still run, but the read then returns false.
 */
#include "lectorturno.h"

#include "cabeceraturno.h"
#include "herramientastexto.h"
#include "lectorcentros.h"
#include "lectorcombates.h"
#include "lectorejercitos.h"
#include "lectoragentesrehenes.h"
#include "lectorordenes.h"
#include "lectorpaises.h"
#include "lectorpersonajes.h"
#include "lectorrumores.h"
#include "registropj.h"
#include "sesionlectura.h"
#include "textoinforme.h"

#include "database/carpetaprograma.h"
#include "database/tdm.h"

#include <QScopeGuard>
#include <exception>

namespace kz {

namespace {

// The games list, opened alone first to find the game before the game's own tables.
const QString kPartidas = QStringLiteral("DSPartidas");
const QString kAlgunError = QStringLiteral("Se ha producido algun error al leer los datos. Por favor, revisa este log y si la informacion no es confidencial te agradeceria que me lo enviases por mail para solucionar el problema.");

// The parsers of one report, all on the same session.
struct Lectores {
    RegistroPj registro;
    LectorCentros centros;
    LectorOrdenes ordenes;
    LectorPaises paises;
    LectorPersonajes personajes;
    LectorEjercitos ejercitos;
    LectorCombates combates;
    LectorRumores rumores;
    LectorEspeciales especiales;
    explicit Lectores(SesionLectura& s)
        : registro(s), centros(s, registro), ordenes(s, registro), paises(s), personajes(s, registro, centros, ordenes),
          ejercitos(s, centros), combates(s, registro), rumores(s, registro), especiales(s, registro) {}
};

// Captureless lambdas convert to this plain function pointer, which lets kPasos be a constant
// table.
struct PasoLectura {
    Seccion seccion;
    void (*lee)(Lectores&, const QStringList&);
};

// The section parsers in the order they run; each runs when its section switch is on. Within a
// switch the order is fixed too: the challenges follow the company commanders, and the
// messages, rumours, double agents and hostages come before the battles, last of all.
const PasoLectura kPasos[] = {
    {Seccion::Paises, [](Lectores& l, const QStringList& t) { l.paises.LeePaises(t); }},
    {Seccion::CenPob, [](Lectores& l, const QStringList& t) { l.centros.LeeCentros(t); }},
    {Seccion::Pjs, [](Lectores& l, const QStringList& t) { l.personajes.LeePersonajes(t); }},
    {Seccion::Pjs, [](Lectores& l, const QStringList& t) { l.personajes.LeeMandosCompania(t); }},
    {Seccion::Pjs, [](Lectores& l, const QStringList& t) { l.combates.LeeRetos(t); }},
    {Seccion::Ejercitos, [](Lectores& l, const QStringList& t) { l.ejercitos.LeeEjercitos(t); }},
    {Seccion::Mensajes, [](Lectores& l, const QStringList& t) { l.rumores.LeeRumores(t); }},
    {Seccion::Mensajes, [](Lectores& l, const QStringList& t) { l.especiales.LeeAgentesDobles(t); }},
    {Seccion::Mensajes, [](Lectores& l, const QStringList& t) { l.especiales.LeeRehenes(t); }},
    {Seccion::Mensajes, [](Lectores& l, const QStringList& t) { l.combates.LeeBatallas(t); }},
};

// False for a value outside the switch, so such a step never runs.
bool activa(const SeccionesLectura& s, Seccion seccion) {
    switch (seccion) {
    case Seccion::Paises: return s.paises;
    case Seccion::CenPob: return s.cenPob;
    case Seccion::Pjs: return s.pjs;
    case Seccion::Ejercitos: return s.ejercitos;
    case Seccion::Mensajes: return s.mensajes;
    }
    return false;
}

// QString::toInt leaves 0 in valor when the text is not an integer, and false is returned.
bool numero(const QString& texto, int& valor) {
    bool ok = false;
    valor = texto.trimmed().toInt(&ok);
    return ok;
}

} // namespace

// Written at the end of every read that gets past the header checks, including one rejected for
// damaged text.
const QString LectorTurno::kFinalizado = QStringLiteral("Proceso de finalizado");

// Every table a read opens in the game's folder. The same list is closed on every exit once the
// game is opened.
const QStringList& LectorTurno::fuentesLectura() {
    static const QStringList l = {QStringLiteral("DSCenPob"),  QStringLiteral("DSClimas"),   QStringLiteral("DSTerreno"),
                                  QStringLiteral("DSFortifica"), QStringLiteral("DSTipoCP"), QStringLiteral("DSMuelles"),
                                  QStringLiteral("DSPjs"),     QStringLiteral("DSEjer"),     QStringLiteral("DSUbiArtef"),
                                  QStringLiteral("DSPais"),    QStringLiteral("DSGrados"),   QStringLiteral("DSRumores"),
                                  QStringLiteral("DSPJsEjer"), QStringLiteral("DSHex")};
    return l;
}

// Trailing separators are stripped, but a lone "/" is kept. "C:/KZ//" becomes "C:/KZ".
LectorTurno::LectorTurno(TDM& dm, const QString& carpetaPrograma) : dm_(dm), base_(carpetaPrograma) {
    while (base_.size() > 1 && (base_.endsWith(QLatin1Char('/')) || base_.endsWith(QLatin1Char('\\')))) base_.chop(1);
}

void LectorTurno::AnadeLog(const QString& texto) {
    log_ << texto;
    if (alAnadirLog) alAnadirLog(texto);
}

// Reset so nothing of a previous report carries over.
bool LectorTurno::LeeTurnoLista(const QStringList& entrada) {
    ctx_ = ContextoLectura{};
    if (entrada.isEmpty()) {
        AnadeLog(QStringLiteral("ERROR - Fichero vacio."));
        return false;
    }
    const QStringList lineas = PreparaLineas(entrada);
    DetectaGuion(lineas, ctx_);
    if (!ReconoceCabecera(lineas, ctx_)) {
        AnadeLog(QStringLiteral("ERROR - Fichero no reconocido. Verifique que es un Turno."));
        return false;
    }
    // The damage check looks at the raw input, so the line numbers it logs are those of the file
    // as given.
    if (!textoSano(entrada)) return false;
    AnadeLog(QStringLiteral("--Leyendo Partida: ") + ctx_.numeroPartida + QStringLiteral(" Pais: ") + ctx_.codigoPais +
             QLatin1Char(' ') + ctx_.nombrePais + QStringLiteral(" Turno: ") + ctx_.turnoImpreso + QStringLiteral("--"));

    // The guard is declared before the session, so on every return inside the block the session is
    // destroyed before the tables are closed. The normal path does the same by closing explicitly
    // after the block.
    auto cierra = qScopeGuard([this] {
        dm_.CerrarLista(fuentesLectura());
        dm_.Cerrar(kPartidas);
    });
    if (!abrePartida()) return false;

    bool leido = true;
    {
        SesionLectura sesion(dm_, ctx_, [this](const QString& t) { AnadeLog(t); });
        sesion.fijaEscritura(escritura_);
        QString error;
        bool enUso = false;
        // enUso separates tables held by another reader, where the report can be read later, from
        // tables that fail to open at all.
        if (!sesion.inicia(error, &enUso)) {
            if (enUso) {
                AnadeLog(QStringLiteral("ERROR - ") + error + QStringLiteral(" No se ha leído nada del turno; vuelva a leerlo cuando termine."));
            } else {
                AnadeLog(QStringLiteral("ERROR - No se pudieron abrir las tablas. Recuerda que ademas de existir la partida debes haberla seleccionado una vez por lo menos."));
                AnadeLog(error);
            }
            return false;
        }
        escribePais(sesion, lineas);
        // Its failure is already logged. The read stops without the closing lines.
        if (!corrigeTurno(sesion)) return false;
        // The nation's row was built from the full lines. The sections get the lines with the page
        // headers removed.
        leeSecciones(sesion, QuitaCabecerasPagina(lineas));
        // A failed save marks the read as failed, so it returns false.
        if (!sesion.termina(error)) {
            AnadeLog(QStringLiteral("ERROR - No se han podido grabar los datos leídos: ") + error);
            ctx_.error = true;
        }
    }
    cierra.dismiss();
    dm_.CerrarLista(fuentesLectura());
    dm_.Cerrar(kPartidas);

    if (ctx_.error) {
        AnadeLog(kAlgunError);
        leido = false;
    }
    AnadeLog(kFinalizado);
    AnadeLog(QString(48, QLatin1Char('-')));
    return leido;
}

bool LectorTurno::textoSano(const QStringList& lineas) {
    const QList<int> danadas = LineasDanadas(lineas);
    if (danadas.isEmpty()) return true;
    // Which rows a damaged line would have changed, and how, cannot be known: nothing of the
    // report is written, and every damaged line is shown by its number in the text.
    for (int i : danadas)
        AnadeLog(QStringLiteral("Error al Leer (Texto): línea %1: %2").arg(QString::number(i + 1), LineaVisible(lineas[i])));
    AnadeLog(QStringLiteral("ERROR - El texto del informe está dañado o el conversor no supo sacarlo del PDF: %1 línea(s) "
                            "con caracteres que no son texto. No se ha grabado nada de este informe.")
                 .arg(danadas.size()));
    AnadeLog(kAlgunError);
    AnadeLog(kFinalizado);
    AnadeLog(QString(48, QLatin1Char('-')));
    return false;
}

// With a prefix, the prefixed code is used when the games list holds it; otherwise the bare number
// is used. With prefix "P" and number "12", that is "P12" if listed, else "12".
bool LectorTurno::abrePartida() {
    dm_.Cerrar(kPartidas);
    dm_.fijaCarpetaPrograma(base_);
    if (!dm_.AbrirTablaSE(kPartidas, false)) return false;
    TTabla& partidas = *dm_.tabla(kPartidas);
    ctx_.codigoPartida = ctx_.numeroPartida;
    const QString conPrefijo = ctx_.prefijoPartida + ctx_.numeroPartida;
    if (!ctx_.prefijoPartida.isEmpty() && partidas.buscaClave({conPrefijo})) ctx_.codigoPartida = conPrefijo;
    if (!partidas.buscaClave({ctx_.codigoPartida})) {
        AnadeLog(QStringLiteral("ERROR - No se ha encontrado la partida ") + ctx_.codigoPartida +
                 QStringLiteral(" en el GestorKZ. Debe crearla y seleccionarla al menos una vez para poder leer turnos."));
        return false;
    }

    // Every other table is closed and bound to the folder of this report's game.
    dm_.CerrarLista(fuentesLectura());
    // Every other table and query is closed, whatever the case of its name. This way none stays
    // bound to the folder of a game read before.
    for (const QString& fuente : dm_.fuentes()) {
        if (fuente.compare(kPartidas, Qt::CaseInsensitive) == 0) continue;
        if (TTabla* t = dm_.tabla(fuente)) t->cierra();
        if (TConsulta* q = dm_.consulta(fuente)) q->cierra();
    }
    dm_.fijaCarpetaPrograma(base_);
    dm_.fijaCarpetaPartida(carpetaPartida(base_, ctx_.codigoPartida));
    if (!dm_.AbrirTablasSE(fuentesLectura())) {
        AnadeLog(QStringLiteral("ERROR - No se pudieron abrir las tablas. Recuerda que ademas de existir la partida debes haberla seleccionado una vez por lo menos."));
        return false;
    }
    return true;
}

// A failure here is logged as PA, and only this row's pending writes are dropped. The sections are
// still read.
void LectorTurno::escribePais(SesionLectura& s, const QStringList& lineas) {
    TTabla& p = s.paises();
    try {
        s.editaOAnade(p, {ctx_.codigoPais});
        s.fija(p, QStringLiteral("CODIGO"), ctx_.codigoPais);
        s.fija(p, QStringLiteral("NOMBRE"), ctx_.nombrePais);
        // A side of 0 in the report never replaces a stored one. A stored 2 stays 2, and an empty
        // field still gets the 0.
        if (p.texto(QStringLiteral("BANDO")).isEmpty() || ctx_.bando != 0)
            s.fija(p, QStringLiteral("BANDO"), QString::number(ctx_.bando));

        DatosJugador d;
        if (!LeeDatosJugador(lineas, d)) {
            AnadeLog(QStringLiteral("Error al leer los datos del jugador. Se continua con el proceso."));
        } else {
            // The player's data of an older report never replace those of a newer one.
            int turnoDatos = 0, turno = 0;
            numero(ctx_.turno, turno);
            const QString anterior = p.texto(QStringLiteral("TurnoCodSeg"));
            // This turn is the one in the context before corrigeTurno recomputes it. Data read in
            // turn 15 do not replace data stored from turn 17. When no turn is stored, or the
            // stored one is not a number, the report's data are written.
            if (anterior.isEmpty() || !numero(anterior, turnoDatos) || turno >= turnoDatos) {
                s.fija(p, QStringLiteral("NombreJugador"), d.nombre);
                s.fija(p, QStringLiteral("Apellidos"), d.apellidos);
                s.fija(p, QStringLiteral("Direccion1"), d.direccion1);
                s.fija(p, QStringLiteral("Direccion2"), d.direccion2);
                s.fija(p, QStringLiteral("Email"), d.email);
                s.fija(p, QStringLiteral("CodSeg"), d.codigoSeguridad);
                s.fija(p, QStringLiteral("TurnoCodSeg"), ctx_.turno);
                s.fija(p, QStringLiteral("FechaTurno"), d.fechaTurno);
            }
        }
        s.graba(p);
    } catch (const FalloLectura&) {
        s.cancelaPendientes();
        s.ErrorAlLeer(QStringLiteral("PA"), ctx_.codigoPais + QLatin1Char(' ') + ctx_.nombrePais);
    }
}

// turn = real + (printed - official). With official 10, real 3 and printed 12, the turn is 5: it
// is stored as "005" with its previous turn. Without the field, the nation's row or an official
// value, the turn read from the header stands.
bool LectorTurno::corrigeTurno(SesionLectura& s) {
    TTabla& p = s.paises();
    if (p.indiceCampo(QStringLiteral("TURNOOFICIAL")) < 0 || !p.buscaClave({ctx_.codigoPais})) return true;
    const QString oficial = p.texto(QStringLiteral("TURNOOFICIAL"));
    if (oficial.isEmpty()) return true;
    const QString real = p.texto(QStringLiteral("TURNOREAL"));
    int nOficial = 0, nReal = 0, impreso = 0;
    numero(ctx_.turnoImpreso, impreso);
    const bool ok = numero(oficial, nOficial) && numero(real, nReal);
    const int turno = nReal + (impreso - nOficial);
    // An empty or non-numeric real turn fails here too, as does any result outside 0 to 999.
    if (!ok || turno < 0 || turno > 999) {
        // Without a turn to write to nothing of the report can be stored.
        AnadeLog(QStringLiteral("ERROR - No se puede calcular el turno de la partida: el país ") + ctx_.codigoPais +
                 QStringLiteral(" tiene TURNOOFICIAL \"") + oficial + QStringLiteral("\" y TURNOREAL \"") + real +
                 QStringLiteral("\". Corríjalos en el GestorKZ y vuelva a leer el turno."));
        ctx_.error = true;
        return false;
    }
    ctx_.turno = RellenaCeros(QString::number(turno), 3);
    ctx_.turnoAnterior = TurnoAnterior(turno);
    return true;
}

// Each step gets its own catch, for read failures and for standard exceptions alike. A failed step
// drops its pending writes and marks the read as failed, and the next step still runs.
void LectorTurno::leeSecciones(SesionLectura& s, const QStringList& lineas) {
    Lectores lectores(s);
    for (const PasoLectura& paso : kPasos) {
        if (!activa(secciones, paso.seccion)) continue;
        try {
            paso.lee(lectores, lineas);
        } catch (const FalloLectura& f) {
            s.cancelaPendientes();
            s.AnadeLog(QStringLiteral("ERROR - ") + f.motivo);
            ctx_.error = true;
        } catch (const std::exception& e) {
            s.cancelaPendientes();
            s.AnadeLog(QStringLiteral("ERROR - ") + QString::fromLocal8Bit(e.what()));
            ctx_.error = true;
        }
    }
}

} // namespace kz
