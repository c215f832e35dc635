#include "arbolhex.h"

#include "consultamapa.h"

namespace kz {

namespace {

QString texto(const Sentencia& st, int i) { return ConsultaMapa::texto(st, i); }

NodoArbol linea(const QString& texto, const QString& clave = {}) {
    NodoArbol n;
    n.texto = texto;
    n.clave = clave;
    return n;
}

// A grade shown after the name only when the character has it.
QString grado(const QString& etiqueta, const QString& valor) {
    const QString v = valor.trimmed();
    return v.isEmpty() || v == QLatin1String("0") ? QString() : etiqueta + v;
}

QString bando(const QString& b) {
    if (b == QLatin1String("1")) return QStringLiteral(" Libre");
    if (b == QLatin1String("2")) return QStringLiteral(" Oscuro");
    if (b == QLatin1String("3")) return QStringLiteral(" Neutral");
    return {};
}

const char* const kTropas[] = {"CP", "CL", "IP", "IL", "AR", "MI"};

} // namespace

ArbolHex::ArbolHex(TDM& dm) : dm_(dm) {
    for (const char* r : {"Centro Poblacion", "Personajes", "Personajes (No fiable)", "Ejercitos", "Artefactos"}) {
        NodoArbol n;
        n.texto = QString::fromLatin1(r);
        n.imagen = raices_.size();
        raices_.append(n);
    }
}

void ArbolHex::vacia() {
    for (NodoArbol& r : raices_) r.hijos.clear();
    memo_.clear();
    hexConFila_ = false;
}

QString ArbolHex::capitalizada(const QString& s) {
    if (s.isEmpty()) return s;
    return s.left(1).toUpper() + s.mid(1);
}

QString ArbolHex::textoEstado(const QString& vida) {
    const QString v = vida.trimmed();
    if (v == QLatin1String("0")) return QStringLiteral("Vivo");
    if (v == QLatin1String("1")) return QStringLiteral("Rehen");
    if (v == QLatin1String("2")) return QStringLiteral("Muerto");
    return QStringLiteral("Desconocido");
}

QString ArbolHex::textoFiable(const QString& origen) {
    return origen == QLatin1String("1") ? QStringLiteral("Si") : QStringLiteral("No");
}

bool ArbolHex::ActualizaArbol(const QString& hex, const QString& turno, QString& error) {
    vacia();
    hex_ = hex;
    turno_ = turno;
    return leeMemo(error) && leeCentro(error) && leePersonajes(error) && leeEjercitos(error) &&
           leeAvistamientos(error);
}

bool ArbolHex::leeMemo(QString& error) {
    ConsultaMapa c(dm_, QStringLiteral("THex"));
    if (!c.abierta(error)) return false;
    Sentencia* st = c.prepara(QStringLiteral("SELECT DATOS FROM %1 WHERE HEX = ?1"), error);
    if (!st) return false;
    st->enlaza(1, hex_);
    return ConsultaMapa::recorre(*st, error, [&] {
        hexConFila_ = true;
        memo_ = texto(*st, 0);
    });
}

// The NOMBRE of a code in a reference table, empty when the code is not there.
QString ArbolHex::nombreDe(const QString& componente, const QString& codigo, QString& error) const {
    if (codigo.isEmpty()) return {};
    ConsultaMapa c(dm_, componente);
    if (!c.abierta(error)) return {};
    Sentencia* st = c.prepara(QStringLiteral("SELECT NOMBRE FROM %1 WHERE CODIGO = ?1"), error);
    if (!st) return {};
    st->enlaza(1, codigo);
    QString nombre;
    bool hallado = false;
    ConsultaMapa::recorre(*st, error, [&] {
        if (hallado) return;
        hallado = true;
        nombre = texto(*st, 0);
    });
    return nombre;
}

QString ArbolHex::dePais(const QString& pais, QString& error) const {
    if (!pais.isEmpty()) {
        ConsultaMapa c(dm_, QStringLiteral("TPais"));
        if (c.abierta(error)) {
            Sentencia* st = c.prepara(QStringLiteral("SELECT NOMBRE FROM %1 WHERE CODIGO = ?1"), error);
            if (st) {
                st->enlaza(1, pais);
                bool hallado = false;
                QString nombre;
                ConsultaMapa::recorre(*st, error, [&] {
                    if (hallado) return;
                    hallado = true;
                    nombre = texto(*st, 0);
                });
                if (hallado) return QStringLiteral(" de ") + pais + QLatin1Char(' ') + nombre;
            }
        }
    }
    return QStringLiteral(" de país desconocido");
}

// For an inherited centre: the latest earlier turn whose row for the hex was observed, the way
// inheriting finds it (going back over the hex's rows while they are inherited).
QString ArbolHex::turnoObservado(QString& error) const {
    ConsultaMapa c(dm_, QStringLiteral("TCenPob"));
    if (!c.abierta(error)) return {};
    Sentencia* st = c.prepara(QStringLiteral("SELECT TURNO FROM %1 WHERE HEX = ?1 AND TURNO < ?2 "
                                             "AND NOT COALESCE(HEREDADO, 0) ORDER BY TURNO DESC LIMIT 1"),
                              error);
    if (!st) return {};
    st->enlaza(1, hex_);
    st->enlaza(2, turno_);
    QString turno;
    ConsultaMapa::recorre(*st, error, [&] { turno = texto(*st, 0); });
    return turno;
}

bool ArbolHex::leeCentro(QString& error) {
    ConsultaMapa c(dm_, QStringLiteral("TCenPob"));
    if (!c.abierta(error)) return false;
    Sentencia* st = c.prepara(QStringLiteral("SELECT NOMBRE, HEREDADO, CAPITAL, PAIS, TIPOCP, FORTIFICA, LEALTAD, "
                                             "OCULTO, ASEDIADO, MUELLES FROM %1 WHERE TURNO = ?1 AND HEX = ?2"),
                              error);
    if (!st) return false;
    st->enlaza(1, turno_);
    st->enlaza(2, hex_);
    struct Centro {
        QString nombre, pais, tipo, fortifica, lealtad, muelles;
        bool heredado = false, capital = false, oculto = false, asediado = false;
    };
    QList<Centro> centros;
    if (!ConsultaMapa::recorre(*st, error, [&] {
            Centro m;
            m.nombre = texto(*st, 0);
            m.heredado = st->entero(1) != 0;
            m.capital = st->entero(2) != 0;
            m.pais = texto(*st, 3);
            m.tipo = texto(*st, 4);
            m.fortifica = texto(*st, 5);
            m.lealtad = texto(*st, 6);
            m.oculto = st->entero(7) != 0;
            m.asediado = st->entero(8) != 0;
            m.muelles = texto(*st, 9);
            centros.append(m);
        }))
        return false;
    if (centros.isEmpty()) return true;
    const Centro& m = centros.first();   // the key is the turn and the hex: one row at most

    QString t = m.nombre.isEmpty() ? QStringLiteral("Nombre Desconocido, ") : m.nombre + QStringLiteral(", ");
    if (m.heredado) {
        const QString desde = turnoObservado(error);
        if (!desde.isEmpty()) t += QStringLiteral("(desde ") + desde + QStringLiteral("), ");
    }
    if (m.capital) t += QStringLiteral("Capital");
    t += dePais(m.pais, error);
    NodoArbol centro = linea(t);

    const QString tipo = nombreDe(QStringLiteral("TTipoCP"), m.tipo, error);
    const QString fortifica = nombreDe(QStringLiteral("TFortifica"), m.fortifica, error);
    QString detalle;
    if (!tipo.isEmpty()) detalle = tipo + QLatin1Char(' ');
    detalle += fortifica;
    centro.hijos.append(linea(detalle));
    if (!m.lealtad.isEmpty()) centro.hijos.append(linea(QStringLiteral("Lealtad ") + m.lealtad));
    if (m.oculto) centro.hijos.append(linea(QStringLiteral("Oculta")));
    if (m.asediado) centro.hijos.append(linea(QStringLiteral("Bajo Asedio")));
    const QString muelles = nombreDe(QStringLiteral("TMuelles"), m.muelles, error);
    if (!muelles.isEmpty()) centro.hijos.append(linea(muelles));
    raices_[CentroPoblacion].hijos.append(centro);
    return true;
}

bool ArbolHex::leePersonajes(QString& error) {
    ConsultaMapa c(dm_, QStringLiteral("TPjs"));
    if (!c.abierta(error)) return false;
    // The order of the index TURNOHEX within one turn and hex.
    Sentencia* st = c.prepara(QStringLiteral("SELECT CODIGO, NOMBRE, GNMANDO, GNAGENTE, GNEMISARIO, GNMAGO, PAIS, "
                                             "VIDA, ORIGEN FROM %1 WHERE TURNO = ?1 AND HEX = ?2 ORDER BY CODIGO"),
                              error);
    if (!st) return false;
    st->enlaza(1, turno_);
    st->enlaza(2, hex_);
    struct Pj {
        QString codigo, nombre, mando, agente, emisario, mago, pais, vida, origen;
    };
    QList<Pj> pjs;
    if (!ConsultaMapa::recorre(*st, error, [&] {
            pjs.append(Pj{texto(*st, 0), texto(*st, 1), texto(*st, 2), texto(*st, 3), texto(*st, 4), texto(*st, 5),
                          texto(*st, 6), texto(*st, 7).trimmed(), texto(*st, 8)});
        }))
        return false;

    bool rehenFiable = false, rehenNoFiable = false, muertos = false;
    for (const Pj& p : pjs) {
        const QString t = p.nombre + grado(QStringLiteral(" Md: "), p.mando) + grado(QStringLiteral(" Ag: "), p.agente) +
                          grado(QStringLiteral(" Em: "), p.emisario) + grado(QStringLiteral(" Mg: "), p.mago) +
                          dePais(p.pais, error);
        const bool noFiable = p.origen == QLatin1String("2");
        if (p.vida == QLatin1String("1")) {
            (noFiable ? rehenNoFiable : rehenFiable) = true;
        } else if (p.vida == QLatin1String("2")) {
            muertos = true;
        } else {
            raices_[noFiable ? PersonajesNoFiable : Personajes].hijos.append(linea(t, p.codigo));
        }
    }
    if (!rehenFiable && !rehenNoFiable && !muertos) return true;

    auto grupo = [&](Raiz raiz, const QString& nombre, int imagen) {
        NodoArbol g = linea(nombre);
        g.imagen = imagen;
        raices_[raiz].hijos.append(g);
        return raices_[raiz].hijos.size() - 1;
    };
    const int rehenes = rehenFiable ? grupo(Personajes, QStringLiteral("Rehenes:"), kImagenRehenes) : -1;
    const int rehenesNoFiables =
        rehenNoFiable ? grupo(PersonajesNoFiable, QStringLiteral("Rehenes:"), kImagenRehenes) : -1;
    const int cadaveres = muertos ? grupo(Personajes, QStringLiteral("Cadaveres:"), kImagenCadaveres) : -1;
    for (const Pj& p : pjs) {
        const QString t = p.nombre + dePais(p.pais, error);
        const bool noFiable = p.origen == QLatin1String("2");
        if (p.vida == QLatin1String("1")) {
            if (noFiable) raices_[PersonajesNoFiable].hijos[rehenesNoFiables].hijos.append(linea(t, p.codigo));
            else raices_[Personajes].hijos[rehenes].hijos.append(linea(t, p.codigo));
        } else if (p.vida == QLatin1String("2")) {
            raices_[Personajes].hijos[cadaveres].hijos.append(linea(t, p.codigo));
        }
    }
    return true;
}

bool ArbolHex::leeEjercitos(QString& error) {
    ConsultaMapa c(dm_, QStringLiteral("TEjer"));
    if (!c.abierta(error)) return false;
    QString campos = QStringLiteral("DESCRIPCION, FLOTA, BANDO, NOMBRE, PAIS");
    for (const char* k : kTropas) campos += QStringLiteral(", %1, %1EN, %1AR, %1AD").arg(QLatin1String(k));
    // The primary order within one turn and hex.
    Sentencia* st = c.prepara(
        QStringLiteral("SELECT ") + campos + QStringLiteral(" FROM %1 WHERE TURNO = ?1 AND HEX = ?2 ORDER BY CODIGO, BANDO"),
        error);
    if (!st) return false;
    st->enlaza(1, turno_);
    st->enlaza(2, hex_);
    int posicion = 0;
    return ConsultaMapa::recorre(*st, error, [&] {
        const QString descripcion = texto(*st, 0);
        QString t = !descripcion.isEmpty() ? capitalizada(descripcion)
                    : st->entero(1) != 0   ? QStringLiteral("Flota")
                                           : QStringLiteral("Ejercito");
        t += bando(texto(*st, 2)) + QStringLiteral(": ") + texto(*st, 3) + dePais(texto(*st, 4), error);
        NodoArbol e = linea(t, QString::number(++posicion));
        int col = 5;
        for (const char* k : kTropas) {
            if (st->entero(col) > 0)
                e.hijos.append(linea(QStringLiteral("%1 %2 En %3 Ar %4 Ad %5")
                                         .arg(QLatin1String(k), texto(*st, col), texto(*st, col + 1),
                                              texto(*st, col + 2), texto(*st, col + 3))));
            col += 4;
        }
        raices_[Ejercitos].hijos.append(e);
    });
}

bool ArbolHex::leeAvistamientos(QString& error) {
    ConsultaMapa c(dm_, QStringLiteral("TUbiArtef"));
    if (!c.abierta(error)) return false;
    // The order of the index HEX (hex, turn), where an empty turn comes first.
    Sentencia* st = c.prepara(
        QStringLiteral("SELECT CODIGO, TURNO, ORIGEN, NOMBRE, ARTEF FROM %1 WHERE HEX = ?1 ORDER BY TURNO"), error);
    if (!st) return false;
    st->enlaza(1, hex_);
    return ConsultaMapa::recorre(*st, error, [&] {
        const QString turno = texto(*st, 1);
        if (!turno.isEmpty() && turno > turno_) return;
        const QString origen = texto(*st, 2);
        const QString nombre = texto(*st, 3);
        QString t;
        if (origen == QLatin1String("1"))
            t = QStringLiteral("Rumor de Encuentro de ") + nombre + QStringLiteral(" el turno ") + turno;
        else if (origen == QLatin1String("2"))
            t = (texto(*st, 4) + QLatin1Char(' ') + nombre).trimmed() + QStringLiteral(" localizado el turno ") + turno;
        else
            t = QStringLiteral("Cueva/Senda a investigar en el turno ") + turno;
        raices_[Artefactos].hijos.append(linea(t, texto(*st, 0)));
    });
}

const NodoArbol* ArbolHex::nodo(const QList<int>& camino) const {
    if (camino.isEmpty() || camino.first() < 0 || camino.first() >= raices_.size()) return nullptr;
    const NodoArbol* n = &raices_[camino.first()];
    for (int i = 1; i < camino.size(); ++i) {
        if (camino[i] < 0 || camino[i] >= n->hijos.size()) return nullptr;
        n = &n->hijos[camino[i]];
    }
    return n;
}

// The key (TURNO, HEX, CODIGO, BANDO) of the army at `posicion` (1, 2, ...) among the hex's
// armies in key order, read again now, as the line only carries the position.
bool ArbolHex::claveEjercito(int posicion, QVariantList& clave, QString& error) const {
    ConsultaMapa c(dm_, QStringLiteral("TEjer"));
    if (!c.abierta(error)) return false;
    Sentencia* st = c.prepara(QStringLiteral("SELECT TURNO, HEX, CODIGO, BANDO FROM %1 WHERE TURNO = ?1 AND HEX = ?2 "
                                             "ORDER BY CODIGO, BANDO LIMIT 1 OFFSET ?3"),
                              error);
    if (!st) return false;
    st->enlaza(1, turno_);
    st->enlaza(2, hex_);
    st->enlaza(3, posicion - 1);
    clave.clear();
    if (!ConsultaMapa::recorre(*st, error, [&] {
            clave = {texto(*st, 0), texto(*st, 1), texto(*st, 2), texto(*st, 3)};
        }))
        return false;
    if (clave.isEmpty()) error = QStringLiteral("El ejército ya no está en el hex ") + hex_ + QLatin1Char('.');
    return !clave.isEmpty();
}

AperturaArbol ArbolHex::TreeView1DblClick(const QList<int>& camino, QString& error) const {
    AperturaArbol a;
    const NodoArbol* n = nodo(camino);
    if (!n || hex_.isEmpty()) return a;
    const int raiz = camino.first();
    const bool esRaiz = camino.size() == 1;

    if (esRaiz && !(raiz == CentroPoblacion && !n->hijos.isEmpty())) {
        a.nuevo = true;
        switch (raiz) {
        case CentroPoblacion:
            a.pantalla = AperturaArbol::Pantalla::CentrosPoblacion;
            a.indice = QStringLiteral("TURNO");
            a.claveNueva = turno_ + QLatin1Char('|') + hex_;
            break;
        case Personajes:
        case PersonajesNoFiable:
            a.pantalla = AperturaArbol::Pantalla::Personajes;
            a.indice = QStringLiteral("TURNO");
            a.claveNueva = turno_;
            a.hexNuevo = hex_;
            break;
        case Ejercitos:
            a.pantalla = AperturaArbol::Pantalla::Ejercitos;
            a.indice = QStringLiteral("TURNOHEX");
            a.claveNueva = turno_ + QLatin1Char('|') + hex_;
            break;
        default:
            a.pantalla = AperturaArbol::Pantalla::Avistamientos;
            a.indice = QStringLiteral("CODIGO");
            a.claveNueva = turno_;
            a.hexNuevo = hex_;
            break;
        }
        return a;
    }

    switch (raiz) {
    case CentroPoblacion:
        a.pantalla = AperturaArbol::Pantalla::CentrosPoblacion;
        a.indice = QStringLiteral("TURNO");
        a.clave = {turno_, hex_};
        break;
    case Personajes:
    case PersonajesNoFiable:
        // A group line ("Rehenes:", "Cadaveres:") carries no character: it opens nothing.
        if (n->clave.isEmpty()) return a;
        a.pantalla = AperturaArbol::Pantalla::Personajes;
        a.indice = QStringLiteral("TURNO");
        a.clave = {turno_, n->clave};
        break;
    case Ejercitos: {
        // Troop lines stand for the army line above them.
        const NodoArbol* ejercito = nodo(camino.mid(0, 2));
        QVariantList clave;
        if (!ejercito || !claveEjercito(ejercito->clave.toInt(), clave, error)) return a;
        a.pantalla = AperturaArbol::Pantalla::Ejercitos;
        a.indice = QStringLiteral("CODIGO");
        a.clave = clave;
        break;
    }
    default:
        a.pantalla = AperturaArbol::Pantalla::Avistamientos;
        a.indice = QStringLiteral("CODIGO");
        a.clave = {n->clave};
        break;
    }
    return a;
}

bool ArbolHex::MemoChange(const QString& texto, QString& error) {
    if (!hexConFila_ || hex_.isEmpty()) return true;
    TTabla* t = dm_.tabla(QStringLiteral("THex"));
    if (!t || !t->activa()) {
        error = QStringLiteral("La tabla de hexes no está abierta.");
        return false;
    }
    if (!t->buscaClave({hex_})) return true;   // the row went away since the tree was built
    if (t->texto(QStringLiteral("DATOS")) == texto) return true;
    if (!t->edita() || !t->fija(QStringLiteral("DATOS"), texto) || !t->graba()) {
        error = t->mensajeError();
        t->cancela();
        return false;
    }
    memo_ = texto;
    return true;
}

} // namespace kz
