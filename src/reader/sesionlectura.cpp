/*
 * Holds what one report reading shares. The constructor looks up thirteen tables of the data
 * module by component name. inicia narrows their batch size to one row, turns on the lock on post
 * and begins a joint transaction over six of them; termina confirms or undoes it. In between,
 * parsers call editaOAnade, edita, fija and graba, each of which turns a table failure into Falla.
 * graba also drops its table's name cache and, for characters, the nation cache. The destructor
 * cancels pending rows, drops any unconfirmed transaction and puts back batch size 64 and no lock.
 */
#include "sesionlectura.h"

#include "herramientastexto.h"
#include "indicetemporal.h"

#include "database/tdm.h"


namespace kz {

namespace {

// Looks a table up in the data module by its component name, given as Latin-1 text.
TTabla* componente(TDM& dm, const char* nombre) { return dm.tabla(QString::fromLatin1(nombre)); }

} // namespace

SesionLectura::SesionLectura(TDM& dm, ContextoLectura& contexto, std::function<void(const QString&)> log)
    : dm_(dm), ctx_(contexto), log_(std::move(log)) {
    cenPob_ = componente(dm, "TCenPob");
    pjs_ = componente(dm, "TPjs");
    ejer_ = componente(dm, "TEjer");
    paises_ = componente(dm, "TPais");
    grados_ = componente(dm, "TGrados");
    terreno_ = componente(dm, "TTerreno");
    climas_ = componente(dm, "TClimas");
    tipoCP_ = componente(dm, "TTipoCP");
    fortifica_ = componente(dm, "TFortifica");
    ubiArtef_ = componente(dm, "TUbiArtef");
    rumores_ = componente(dm, "TRumores");
    pjsEjer_ = componente(dm, "TPjsEjer");
    hex_ = componente(dm, "THex");
}

// The settings loops walk this list; pjsEjer_ and hex_ get the batch and lock settings but have no
// accessor and are not in the transaction.
std::array<TTabla*, 13> SesionLectura::todas() const {
    return {cenPob_, pjs_, ejer_, paises_, grados_, terreno_, climas_, tipoCP_, fortifica_, ubiArtef_, rumores_, pjsEjer_, hex_};
}

SesionLectura::~SesionLectura() {
    cancelaPendientes();
    transaccion_.reset();   // not confirmed: undone
    for (TTabla* t : todas()) {
        // The tables get these values back whether or not inicia ran or succeeded.
        t->fijaTamanoLote(64);
        t->fijaBloqueoAlGrabar(false);
    }
}

void SesionLectura::AnadeLog(const QString& texto) const {
    if (log_) log_(texto);
}

void SesionLectura::ErrorAlLeer(const QString& codigo, const QString& texto, bool marcaError) const {
    AnadeLog(QStringLiteral("Error al Leer (") + codigo + QStringLiteral("): ") + texto);
    if (marcaError) ctx_.error = true;
}

bool SesionLectura::inicia(QString& error, bool* enUso) {
    // Every access of the reader is a key look-up or a short walk: one row at a time is enough,
    // and a wide window would decode rows nobody reads.
    for (TTabla* t : todas()) {
        t->fijaTamanoLote(1);
        // Most rows a reading puts in edit it finds as they were and does not write; the lock
        // is only needed for the ones it posts, and the transaction keeps other writers out.
        t->fijaBloqueoAlGrabar(true);
    }
    // The transaction spans these six tables only; the other seven keep the batch and lock
    // settings but stay outside it.
    transaccion_ = std::make_unique<TransaccionConjunta>(QList<TTabla*>{paises_, cenPob_, pjs_, ejer_, ubiArtef_, rumores_});
    // iniciaPreguntando may ask the user, through the data module's interaction, whether to retry
    // while a table is in use; true means the transaction is open.
    if (transaccion_->iniciaPreguntando(dm_.interaccion())) return true;
    error = transaccion_->error();
    // enUso may be null; when given, it is true when the failed transaction names some table as
    // busy.
    if (enUso) *enUso = !transaccion_->ocupada().isEmpty();
    // After a failed start there is no transaction, so a later termina returns false.
    transaccion_.reset();
    return false;
}

bool SesionLectura::termina(QString& error) {
    // Rows still in edit or insert are cancelled first, so none stays open across the commit or
    // the undo.
    cancelaPendientes();
    // Without a successful inicia there is nothing to end, and error is left as it was.
    if (!transaccion_) return false;
    bool ok = true;
    // In a measuring run (escritura_ false) nothing was posted, so the transaction is undone
    // rather than confirmed.
    if (!escritura_) {
        transaccion_->deshace();
    } else if (!transaccion_->confirma()) {
        ok = false;
        error = transaccion_->error();
    }
    transaccion_.reset();
    return ok;
}

// A found key leaves the cursor on that row in edit. Otherwise the table goes into insert, and
// this method does not set the key fields of the new row.
bool SesionLectura::editaOAnade(TTabla& t, const QVariantList& clave) const {
    if (t.buscaClave(clave)) {
        edita(t);
        return true;
    }
    if (!t.anade()) Falla(t.mensajeError());
    return false;
}

void SesionLectura::edita(TTabla& t) const {
    if (!t.edita()) Falla(t.mensajeError());
}

void SesionLectura::fija(TTabla& t, const QString& campo, const QVariant& valor) const {
    if (!t.fija(campo, valor)) Falla(t.mensajeError());
}

void SesionLectura::graba(TTabla& t) const {
    // The table's name cache is dropped even when the row is then cancelled, so the next name
    // look-up reads the table again.
    porNombre_.remove(&t);
    // A row that a reading leaves as it found it (the same report read again) is not written:
    // nothing changes on disk and the commit has nothing to sync.
    if (!escritura_ || t.sinCambios()) {
        t.cancela();
        return;
    }
    // Posting a character row can change that character's nation, so every cached nation is
    // forgotten.
    if (&t == pjs_) paisesConocidos_.clear();
    // The message is read before cancel, so cancel cannot replace it, and the row is cancelled so
    // it does not stay in edit while Falla unwinds.
    if (!t.graba()) {
        const QString m = t.mensajeError();
        t.cancela();
        Falla(m);
    }
}

Sentencia& SesionLectura::consulta(TTabla& t, const QString& sql) const {
    // Each %1 in the text becomes the table's name; for example, "FROM %1" becomes FROM followed
    // by the name of t.
    Sentencia& st = t.conexion()->sentencia(sql.arg(t.nombreTabla()));
    if (!st.valida()) Falla(st.error());
    return st;
}

void SesionLectura::cancelaPendientes() const {
    for (TTabla* t : todas()) {
        // A null table pointer is skipped.
        if (t && (t->estado() == EstadoTabla::Editar || t->estado() == EstadoTabla::Insertar)) t->cancela();
    }
}

QStringList SesionLectura::buscaPorNombre(TTabla& t, const QString& nombre, const QStringList& campos) const {
    // operator[] creates the table's empty cache on first use.
    auto& cache = porNombre_[&t];
    // The key joins the field list and the name with the unit separator 0x1f. So CODIGO alone and
    // CODIGO,BANDO for the same name and table are kept as separate answers.
    const QString clave = campos.join(QLatin1Char(',')) + QLatin1Char('\x1f') + nombre;
    const auto it = cache.constFind(clave);
    if (it != cache.constEnd()) return *it;
    QStringList valores;
    // A blank name is never searched; its empty answer is cached like any other.
    if (!nombre.trimmed().isEmpty()) {
        // While indice lives the table's index is NOMBRE, so buscaClave matches on the name.
        IndiceTemporal indice(t, QStringLiteral("NOMBRE"));
        if (t.buscaClave({nombre}))
            for (const QString& c : campos) valores << t.texto(c);
    }
    // A miss is cached as an empty list, so a name that is not found is not searched again until
    // graba drops this table's cache.
    cache.insert(clave, valores);
    return valores;
}

QString SesionLectura::CodigoPorNombre(TTabla& t, const QString& nombre) const {
    return buscaPorNombre(t, nombre, {QStringLiteral("CODIGO")}).value(0);
}

PaisEncontrado SesionLectura::PaisPorNombre(const QString& nombre) const {
    const QStringList v = buscaPorNombre(*paises_, nombre, {QStringLiteral("CODIGO"), QStringLiteral("BANDO")});
    return {v.value(0), v.value(1)};
}

SesionLectura::GradoEncontrado SesionLectura::GradoPorNombre(const QString& titulo) const {
    const QStringList v = buscaPorNombre(*grados_, titulo, {QStringLiteral("TIPO"), QStringLiteral("GRADOMIN")});
    // An empty list means no grade. A found grade always holds two values, because two fields were
    // asked for; minimo is 0 when GRADOMIN is not a number.
    if (v.isEmpty()) return {};
    return {true, v.value(0), v.value(1).toInt()};
}

PaisEncontrado SesionLectura::BuscaPais(const QString& nombreOCodigo) const {
    TTabla& p = *paises_;
    const QString texto = nombreOCodigo;
    if (texto.trimmed().isEmpty()) return {};
    auto encontrado = [&p] { return PaisEncontrado{p.texto(QStringLiteral("CODIGO")), p.texto(QStringLiteral("BANDO"))}; };
    // A text of digits and spaces is taken as a code and trimmed before the look-up, so " 12 "
    // looks up "12".
    if (SoloDigitosYEspacios(texto)) {
        IndiceTemporal indice(p, QString());
        return p.buscaClave({texto.trimmed()}) ? encontrado() : PaisEncontrado{};
    }
    IndiceTemporal indice(p, QStringLiteral("NOMBRE"));
    if (p.buscaClave({texto})) return encontrado();
    // Without an exact match the cursor goes to the nearest name. It is accepted only when that
    // name begins with the text: "Ara" finds "Aragon" but not "Asturias".
    p.buscaCercano({texto});
    if (!p.eof() && p.texto(QStringLiteral("NOMBRE")).startsWith(texto)) return encontrado();
    return {};
}

} // namespace kz
