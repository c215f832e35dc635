#include "herencia.h"

#include "database/sentencia.h"
#include "database/textos.h"
#include "database/transaccionconjunta.h"

#include <QSet>

namespace kz {
namespace {

const QStringList kListaTablas = {QStringLiteral("DSCenPob"), QStringLiteral("DSPjs")};
const QString kTodosCodigos = QStringLiteral("zzzzz");

// The fields an inherited row takes from the row it comes from.
const QStringList& camposHeredados() {
    static const QStringList l = {
        QStringLiteral("NOMBRE"),   QStringLiteral("PAIS"),     QStringLiteral("TIPOCP"),  QStringLiteral("TERRENO"),
        QStringLiteral("CLIMA"),    QStringLiteral("FORTIFICA"), QStringLiteral("LEALTAD"), QStringLiteral("MUELLES"),
        QStringLiteral("CAPITAL"),  QStringLiteral("OCULTO"),   QStringLiteral("ASEDIADO"), QStringLiteral("PROCU"),
        QStringLiteral("PROBR"),    QStringLiteral("PROAC"),    QStringLiteral("PROMI"),   QStringLiteral("PROCO"),
        QStringLiteral("PROMA"),    QStringLiteral("PROMO"),    QStringLiteral("PROOR"),   QStringLiteral("ALMCU"),
        QStringLiteral("ALMBR"),    QStringLiteral("ALMAC"),    QStringLiteral("ALMMI"),   QStringLiteral("ALMCO"),
        QStringLiteral("ALMMA"),    QStringLiteral("ALMMO"),    QStringLiteral("ALMOR")};
    return l;
}

QString turnoNormalizado(const QString& turno) {
    const QString t = turno.trimmed();
    return t.isEmpty() ? t : RellenaIzq(t, 3, QStringLiteral("0"));
}

} // namespace

Herencia::Herencia(TDM& dm, Interaccion* ui) : dm_(dm), ui_(ui ? *ui : dm.interaccion()) {}

Herencia::~Herencia() { cierra(); }

QString Herencia::turnoSiguiente(const QString& turno) {
    return RellenaIzq(QString::number(turno.trimmed().toInt() + 1), 3, QStringLiteral("0")).left(3);
}

bool Herencia::abre() {
    if (abiertas_) return true;
    if (!dm_.AbrirLista(kListaTablas)) return false;
    abiertas_ = true;
    TTabla& cenPob = *dm_.tabla(QStringLiteral("TCenPob"));
    cenPob.ultimo();
    hastaPropuesto_ = cenPob.vacia() ? QString() : cenPob.texto(QStringLiteral("TURNO"));
    return true;
}

void Herencia::cierra() {
    if (!abiertas_) return;
    dm_.CerrarLista(kListaTablas);
    abiertas_ = false;
}

namespace {

// A key of CenPob as the walk compares it: turn and hex, an empty value as empty text.
using ClaveCentro = std::pair<QString, QString>;

QString textoDe(const Sentencia& st, int i) {
    const QVariant v = st.columna(i);
    return v.isNull() ? QString() : v.toString();
}

} // namespace

bool Herencia::leeClaves(const QString& desde, const QString& hasta, QSet<QString>& claves,
                         std::map<ClaveCentro, QVector<QVariant>>& recorrido, QSet<QString>& propios,
                         QString& error) {
    TTabla& cenPob = *dm_.tabla(QStringLiteral("TCenPob"));
    TTabla& pjs = *dm_.tabla(QStringLiteral("TPjs"));
    const auto clave = [](const QString& turno, const QString& hex) { return turno + QLatin1Char('|') + hex; };
    // The keys from the from turn to the to turn, both included (all the empty turns too when
    // the from turn is empty), in key order.
    Sentencia& st = cenPob.conexion()->sentencia(
        QStringLiteral("SELECT TURNO, HEX FROM \"%1\" WHERE (?1 IS NULL AND TURNO IS NULL) OR "
                       "(TURNO >= COALESCE(?1, '') AND TURNO <= ?2) ORDER BY TURNO, HEX")
            .arg(cenPob.nombreTabla()));
    st.enlaza(1, desde.isEmpty() ? QVariant() : QVariant(desde));
    st.enlaza(2, hasta);
    while (st.paso()) {
        const QString turno = textoDe(st, 0), hex = textoDe(st, 1);
        claves.insert(clave(turno, hex));
        if (turno < hasta) recorrido.emplace(ClaveCentro(turno, hex), QVector<QVariant>());
    }
    const bool bien = st.error().isEmpty();
    if (!bien) error = st.error();
    st.reinicia();
    if (!bien) return false;
    // Where one of the player's own characters stands, turn by turn, as a range on the index
    // TURNOHEX (turn, hex, code from empty to "zzzzz") finds them.
    Sentencia& sp = pjs.conexion()->sentencia(
        QStringLiteral("SELECT TURNO, HEX FROM \"%1\" WHERE ORIGEN = '0' AND (CODIGO IS NULL OR CODIGO <= '%2')")
            .arg(pjs.nombreTabla(), kTodosCodigos));
    while (sp.paso()) propios.insert(clave(textoDe(sp, 0), textoDe(sp, 1)));
    const bool bienPjs = sp.error().isEmpty();
    if (!bienPjs) error = sp.error();
    sp.reinicia();
    return bienPjs;
}

bool Herencia::hereda(const QVector<QVariant>& origen, const QString& turno, QVector<QVariant>& fila, QString& error) {
    TTabla& cenPob = *dm_.tabla(QStringLiteral("TCenPob"));
    fila = QVector<QVariant>(cenPob.campos().size());
    auto fija = [&](const QString& campo, const QVariant& v) {
        const int i = cenPob.indiceCampo(campo);
        if (i >= 0) fila[i] = v;
    };
    fija(QStringLiteral("TURNO"), turno);
    fija(QStringLiteral("HEX"), origen.value(cenPob.indiceCampo(QStringLiteral("HEX"))));
    for (const QString& c : camposHeredados()) fija(c, origen.value(cenPob.indiceCampo(c)));
    fija(QStringLiteral("HEREDADO"), true);
    if (!cenPob.insertaFila(fila)) {
        error = cenPob.mensajeError();
        return false;
    }
    ++anadidas_;
    return true;
}

bool Herencia::recorre(TTabla& lector, const QString& desde, const QString& hasta, QString& error) {
    // The walk goes over CenPob in key order from the from turn and meets the rows it appends
    // further on, so a centre travels forward one turn at a time; it is done on the keys, read
    // once, and a row's fields are read only when it is carried. Whether a turn already has a
    // row for a hex, or one of the player's own characters in it, is looked up in the keys read.
    QSet<QString> claves, propios;
    std::map<ClaveCentro, QVector<QVariant>> recorrido;   // the fields of the rows appended
    if (!leeClaves(desde, hasta, claves, recorrido, propios, error)) return false;
    const auto clave = [](const QString& turno, const QString& hex) { return turno + QLatin1Char('|') + hex; };
    int filas = 0;
    for (auto i = recorrido.begin(); i != recorrido.end(); ++i) {
        const auto& [turno, hex] = i->first;
        // Rows of the to turn are not carried further, and no row after it is ever looked at,
        // even when the to turn itself has no row.
        if (turno >= hasta) break;
        if (turno >= desde) {
            const QString siguiente = turnoSiguiente(turno);
            const QString nueva = clave(siguiente, hex);
            if (!claves.contains(nueva) && !propios.contains(nueva)) {
                QVector<QVariant> origen = i->second;
                if (origen.isEmpty()) {
                    // A row of the table: its fields as stored.
                    if (!lector.buscaClave({turno.isEmpty() ? QVariant() : QVariant(turno),
                                            hex.isEmpty() ? QVariant() : QVariant(hex)})) {
                        error = lector.mensajeError();
                        return false;
                    }
                    origen = lector.fila();
                }
                QVector<QVariant> fila;
                if (!hereda(origen, siguiente, fila, error)) return false;
                claves.insert(nueva);
                // Behind the walk (a turn that sorts before this one) it is not met again, as
                // a cursor would not.
                recorrido.emplace(ClaveCentro(siguiente, hex), std::move(fila));
            }
        }
        if (++filas % 256 == 0) ui_.procesaEventos();
    }
    return true;
}

bool Herencia::valida(const QString& desdeTexto, const QString& hastaTexto) {
    const QString desde = turnoNormalizado(desdeTexto), hasta = turnoNormalizado(hastaTexto);
    if (!hasta.isEmpty() && hasta > desde) return true;
    ui_.aviso(QStringLiteral("El turno de \"Hasta Turno\" debe ser posterior al de \"Desde Turno\"."), mtAviso);
    return false;
}

bool Herencia::ejecuta(const QString& desdeTexto, const QString& hastaTexto) {
    anadidas_ = 0;
    if (!valida(desdeTexto, hastaTexto)) return false;
    const QString desde = turnoNormalizado(desdeTexto), hasta = turnoNormalizado(hastaTexto);
    const bool yaAbiertas = abiertas_;
    if (!abre()) return false;
    TTabla& cenPob = *dm_.tabla(QStringLiteral("TCenPob"));
    QString error;
    bool cancelada = false;   // the retry question for a table in use was cancelled
    bool ok = true;
    {
        CursorEspera espera(ui_);
        // A cursor of its own on the same file reads the rows carried; the data module's
        // cursor appends the inherited ones. The shared cursors keep their index and position.
        TTabla lector;
        lector.fijaCarpeta(cenPob.carpeta());
        lector.fijaFichero(cenPob.fichero());
        lector.fijaTamanoLote(1);
        if (!lector.abre()) {
            ok = false;
            error = lector.mensajeError();
        }
        if (ok) {
            // The write lock is taken before the first row: another program writing the table
            // gets the retry question instead of a silent wait at every row.
            TransaccionConjunta tx({&cenPob});
            if (!tx.iniciaPreguntando(ui_)) {
                ok = false;
                cancelada = !tx.ocupada().isEmpty();
                error = tx.error();
            } else {
                ok = recorre(lector, desde, hasta, error);
                if (!tx.confirma() && ok) {
                    ok = false;
                    error = tx.error();
                }
            }
        }
        lector.cierra();
    }
    if (!yaAbiertas) cierra();
    if (cancelada) return false;
    if (!ok) {
        ui_.aviso(QStringLiteral("Se ha producio un error durante el proceso!!!"), mtError);
        if (!error.isEmpty()) ui_.aviso(error, mtError);
        return false;
    }
    ui_.aviso(QStringLiteral("Proceso finalizado correctamente."), mtInformacion);
    return true;
}

QString Herencia::turnoObservado(TTabla& cenPob) {
    if (!cenPob.activa() || !cenPob.logico(QStringLiteral("HEREDADO"))) return {};
    const Marcador fila = cenPob.marcador();
    // A cursor of its own walks back, so the caller's cursor keeps its index, range and row.
    TTabla c;
    c.fijaCarpeta(cenPob.carpeta());
    c.fijaFichero(cenPob.fichero());
    c.fijaIndice(QStringLiteral("HEX"));
    if (!c.abre() || c.nombreIndice().compare(QLatin1String("HEX"), Qt::CaseInsensitive) != 0 || !c.irAMarcador(fila))
        return {};
    const QString hex = c.texto(QStringLiteral("HEX"));
    while (c.texto(QStringLiteral("HEX")) == hex && c.logico(QStringLiteral("HEREDADO"))) {
        c.anterior();
        if (c.bof()) break;
    }
    if (c.texto(QStringLiteral("HEX")) == hex && !c.logico(QStringLiteral("HEREDADO"))) return c.texto(QStringLiteral("TURNO"));
    return {};
}

} // namespace kz
