#include "tdatosturno.h"

#include "consultamapa.h"
#include "cursorlectura.h"
#include "database/sentencia.h"

namespace kz {

namespace {

bool abierto(const CursorLectura& c, QString& error) {
    if (c.abierto()) return true;
    error = c.error();
    return false;
}

} // namespace

bool TDatosTurno::CargaPaises(TDM& dm, QString& error) {
    CursorLectura c(dm, QStringLiteral("TPais"));
    if (!abierto(c, error)) return false;
    const int fCodigo = c.campo(QStringLiteral("CODIGO")), fNombre = c.campo(QStringLiteral("NOMBRE")),
              fAlias = c.campo(QStringLiteral("ALIAS")), fBando = c.campo(QStringLiteral("BANDO")),
              fHexVer = c.campo(QStringLiteral("HEXVER"));
    paises_.clear();
    porCodigo_.clear();
    porHexVer_.clear();
    for (TTabla& t = c.tabla(); !t.eof(); t.siguiente()) {
        NacionMapa n{c.texto(fCodigo), c.texto(fNombre), c.texto(fAlias), c.texto(fBando), c.texto(fHexVer)};
        porCodigo_.insert(n.codigo, paises_.size());
        if (!n.hexver.isEmpty() && !porHexVer_.contains(n.hexver)) porHexVer_.insert(n.hexver, paises_.size());
        paises_ << n;
    }
    return true;
}

const NacionMapa* TDatosTurno::Pais(const QString& codigo) const {
    const auto i = porCodigo_.constFind(codigo);
    return i == porCodigo_.constEnd() ? nullptr : &paises_[*i];
}

const NacionMapa* TDatosTurno::PaisDeHexVer(const QString& hex) const {
    const auto i = porHexVer_.constFind(hex);
    return i == porHexVer_.constEnd() ? nullptr : &paises_[*i];
}

const CentroMapa* TDatosTurno::Centro(const QString& hex) const {
    const auto i = centros_.constFind(hex);
    return i == centros_.constEnd() ? nullptr : &*i;
}

std::optional<QString> TDatosTurno::PrimerEncuentro(const QString& hex) const {
    const auto i = encuentros_.constFind(hex);
    if (i == encuentros_.constEnd()) return std::nullopt;
    return *i;
}

QSet<QString> TDatosTurno::HexesDelTurno() const {
    QSet<QString> hexes;
    hexes.reserve(centros_.size() + personajes_.size() + ejercitos_.size() + encuentros_.size());
    for (auto i = centros_.cbegin(); i != centros_.cend(); ++i) hexes.insert(i.key());
    for (auto i = personajes_.cbegin(); i != personajes_.cend(); ++i) hexes.insert(i.key());
    for (auto i = ejercitos_.cbegin(); i != ejercitos_.cend(); ++i) hexes.insert(i.key());
    for (auto i = encuentros_.cbegin(); i != encuentros_.cend(); ++i) hexes.insert(i.key());
    return hexes;
}

void TDatosTurno::FijaNotas(const QString& hex, bool hay) {
    if (hay) notas_.insert(hex);
    else notas_.remove(hex);
}

int TDatosTurno::banderaPersonaje(const QString& pais) const {
    const NacionMapa* n = Pais(pais);
    if (!n) return pjDesconocido;
    if (n->bando == QLatin1String("1")) return pjLibre;
    if (n->bando == QLatin1String("2")) return pjOscuro;
    if (n->bando == QLatin1String("3")) return pjNeutral;
    return 0;
}

int TDatosTurno::banderaEjercito(const QString& bando, const QString& pais) const {
    if (bando.isEmpty()) return 0;
    QString b = bando;
    if (!pais.isEmpty()) {
        const NacionMapa* n = Pais(pais);
        if (!n) return ejOtro;
        b = n->bando;
    }
    if (b == QLatin1String("1")) return ejLibre;
    if (b == QLatin1String("2")) return ejOscuro;
    if (b == QLatin1String("3")) return ejOtro;
    return 0;
}

namespace {

QString texto(const Sentencia& st, int i) { return ConsultaMapa::texto(st, i); }

} // namespace

// Every query below reads the turn's rows (or the hex's, with a second parameter), as the
// ranges on the indexes TURNO and TURNOHEX did.
bool TDatosTurno::leeCentros(TDM& dm, const QString& turno, const QString& hex, QString& error) {
    ConsultaMapa c(dm, QStringLiteral("TCenPob"));
    if (!c.abierta(error)) return false;
    Sentencia* st = c.prepara(QStringLiteral("SELECT HEX, TIPOCP, FORTIFICA, PAIS, MUELLES, CAPITAL, OCULTO, HEREDADO "
                                             "FROM %1 WHERE TURNO = ?1 AND (?2 IS NULL OR HEX = ?2)"),
                              error);
    if (!st) return false;
    st->enlaza(1, turno);
    st->enlaza(2, hex.isEmpty() ? QVariant() : QVariant(hex));
    return ConsultaMapa::recorre(*st, error, [&] {
        CentroMapa m{texto(*st, 1), texto(*st, 2), texto(*st, 3), texto(*st, 4),
                     st->entero(5) != 0, st->entero(6) != 0, st->entero(7) != 0};
        centros_.insert(texto(*st, 0), m);
    });
}

bool TDatosTurno::leePersonajes(TDM& dm, const QString& turno, const QString& hex, QString& error) {
    ConsultaMapa c(dm, QStringLiteral("TPjs"));
    if (!c.abierta(error)) return false;
    Sentencia* st =
        c.prepara(QStringLiteral("SELECT HEX, PAIS FROM %1 WHERE TURNO = ?1 AND (?2 IS NULL OR HEX = ?2)"), error);
    if (!st) return false;
    st->enlaza(1, turno);
    st->enlaza(2, hex.isEmpty() ? QVariant() : QVariant(hex));
    return ConsultaMapa::recorre(*st, error, [&] {
        const int b = banderaPersonaje(texto(*st, 1));
        if (b) personajes_[texto(*st, 0)] |= b;
    });
}

bool TDatosTurno::leeEjercitos(TDM& dm, const QString& turno, const QString& hex, QString& error) {
    ConsultaMapa c(dm, QStringLiteral("TEjer"));
    if (!c.abierta(error)) return false;
    Sentencia* st = c.prepara(
        QStringLiteral("SELECT HEX, PAIS, BANDO FROM %1 WHERE TURNO = ?1 AND (?2 IS NULL OR HEX = ?2)"), error);
    if (!st) return false;
    st->enlaza(1, turno);
    st->enlaza(2, hex.isEmpty() ? QVariant() : QVariant(hex));
    return ConsultaMapa::recorre(*st, error, [&] {
        const int b = banderaEjercito(texto(*st, 2), texto(*st, 1));
        if (b) ejercitos_[texto(*st, 0)] |= b;
    });
}

bool TDatosTurno::leeEncuentros(TDM& dm, const QString& hex, QString& error) {
    ConsultaMapa c(dm, QStringLiteral("TUbiArtef"));
    if (!c.abierta(error)) return false;
    // In the order of the index HEX (hex, turn), where an empty turn comes first.
    Sentencia* st = c.prepara(
        QStringLiteral("SELECT HEX, TURNO FROM %1 WHERE ?1 IS NULL OR HEX = ?1 ORDER BY HEX, TURNO"), error);
    if (!st) return false;
    st->enlaza(1, hex.isEmpty() ? QVariant() : QVariant(hex));
    return ConsultaMapa::recorre(*st, error, [&] {
        const QString h = texto(*st, 0);
        if (!encuentros_.contains(h)) encuentros_.insert(h, texto(*st, 1));
    });
}

bool TDatosTurno::CargaTurno(TDM& dm, const QString& turno, QString& error) {
    centros_.clear();
    personajes_.clear();
    ejercitos_.clear();
    encuentros_.clear();
    return leeCentros(dm, turno, {}, error) && leePersonajes(dm, turno, {}, error) &&
           leeEjercitos(dm, turno, {}, error) && leeEncuentros(dm, QString(), error);
}

bool TDatosTurno::RecargaHex(TDM& dm, const QString& turno, const QString& hex, QString& error) {
    centros_.remove(hex);
    personajes_.remove(hex);
    ejercitos_.remove(hex);
    encuentros_.remove(hex);
    if (hex.isEmpty()) return true;
    if (!leeCentros(dm, turno, hex, error) || !leePersonajes(dm, turno, hex, error) ||
        !leeEjercitos(dm, turno, hex, error) || !leeEncuentros(dm, hex, error))
        return false;
    CursorLectura c(dm, QStringLiteral("THex"));
    if (!abierto(c, error)) return false;
    FijaNotas(hex, c.tabla().buscaClave({hex}) &&
                       !c.texto(c.campo(QStringLiteral("DATOS"))).trimmed().isEmpty());
    return true;
}

} // namespace kz
