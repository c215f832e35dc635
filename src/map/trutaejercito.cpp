#include "trutaejercito.h"

#include "geometriahex.h"
#include "thexmap.h"

namespace kz {

namespace {

const QString kErroneo = QStringLiteral("Erroneo");
const QString kCosteErroneo = QStringLiteral("######");

PasoRuta ilegal(const QString& motivo, int lado = -1) {
    PasoRuta p;
    p.textoCoste = kCosteErroneo;
    p.tipo = kErroneo;
    p.motivo = motivo;
    p.lado = lado;
    p.opuesto = lado < 0 ? -1 : DireccionOpuesta(lado);
    return p;
}

bool ambos(LadosHex a, int i, LadosHex b, int j) { return tieneLado(a, Lado(i)) && tieneLado(b, Lado(j)); }

} // namespace

int TRutaEjercito::Asignacion(const OpcionesRuta& o) {
    if (o.tipo == tuFlota) return 14;
    return o.forzada ? 14 : 12;
}

QString TRutaEjercito::Prefijo(const OpcionesRuta& o) {
    if (o.tipo == tuFlota) return QStringLiteral("830 MovFlot ");
    return o.forzada ? QStringLiteral("860 ForcMar ") : QStringLiteral("850 MovEjer ");
}

bool TRutaEjercito::FijaOpciones(const OpcionesRuta& o) {
    if (enCurso_) return false;
    opciones_ = o;
    return true;
}

const TRHex* TRutaEjercito::registro(QPoint hex) const {
    if (!hexes_ || hex.x() < 1 || hex.y() < 1 || hex.x() > hexes_->size() || hex.y() > (*hexes_)[hex.x() - 1].size())
        return nullptr;
    return &(*hexes_)[hex.x() - 1][hex.y() - 1];
}

PasoRuta TRutaEjercito::Evalua(QPoint hex) const {
    if (!enCurso_) return ilegal(QStringLiteral("No hay ninguna ruta empezada"));
    const QString origen = ruta_.last();
    const QPoint s = THexMap::StrToHex(origen);
    const TRHex* rt = registro(hex);
    const TRHex* rs = registro(s);
    const QString destino = THexMap::HexToStr(hex.x(), hex.y());
    if (!rt || !rs) return ilegal(QStringLiteral("El hex %1 está fuera del mapa").arg(destino));
    PasoRuta p;
    if (hex == s) {
        p.legal = true;
        p.coste = 1;
        p.textoCoste = QStringLiteral("1");
        p.tipo = QStringLiteral("I");
    } else {
        const int i = DireccionHacia(s, hex);
        if (i < 0) return ilegal(QStringLiteral("El hex %1 no es vecino de %2").arg(destino, origen));
        const int j = DireccionOpuesta(i);
        const bool camino = ambos(rs->Camino, i, rt->Camino, j);
        const bool puente = ambos(rs->Puente, i, rt->Puente, j);
        const bool vado = ambos(rs->Vado, i, rt->Vado, j);
        const bool rio = ambos(rs->Rio, i, rt->Rio, j);
        const bool ria = ambos(rs->Ria, i, rt->Ria, j);
        const bool flota = opciones_.tipo == tuFlota;
        if (!flota && rio && !puente && !vado)
            return ilegal(QStringLiteral("No se puede cruzar el río entre %1 y %2 sin puente ni vado").arg(origen, destino), i);
        if (flota) {
            // Water, a dock, or a river reaching the side it comes in by.
            const bool rioEntrada = tieneLado(rt->Rio, Lado(j)) || tieneLado(rt->Rio, Lado((j + 1) % 6)) ||
                                    tieneLado(rt->Rio, Lado((j + 5) % 6));
            const bool agua = rt->Terreno == QLatin1String("01") || rt->Terreno == QLatin1String("02") ||
                              rt->Terreno == QLatin1String("03");
            if (rt->Muelle.isEmpty() && !rioEntrada && !agua)
                return ilegal(QStringLiteral("Una flota no puede entrar en %1: no tiene muelle, ni río por ese lado, "
                                             "ni es alta mar, aguas costeras o ribera")
                                  .arg(destino),
                              i);
        }
        int w = 1;
        if (!flota) {
            const CosteTerreno* c = costes_ ? costes_->Coste(rt->Terreno) : nullptr;
            if (!c)
                return ilegal(QStringLiteral("El terreno \"%1\" del hex %2 no está en la tabla de terrenos")
                                  .arg(rt->Terreno, destino),
                              i);
            const std::optional<int>& v = opciones_.tipo == tuDeaPie ? (camino ? c->pieCamino : c->pie)
                                                                     : (camino ? c->monturaCamino : c->montura);
            if (!v)
                return ilegal(QStringLiteral("El terreno \"%1\" del hex %2 no tiene coste de movimiento")
                                  .arg(rt->Terreno, destino),
                              i);
            w = *v;
        }
        if (!opciones_.conComida) w += w / 3 + (w % 3 != 0 ? 1 : 0);
        if (!flota) {
            if (puente || vado) w += opciones_.conComida ? 1 : 2;
            else if (ria) w += opciones_.conComida ? 2 : 3;
        }
        if (opciones_.evasivo) w *= 2;
        p.legal = true;
        p.coste = w;
        p.textoCoste = QString::number(w);
        p.tipo = TextoDireccion(i);
        p.lado = i;
        p.opuesto = j;
    }
    // Staying in the hex costs movement too, so it is checked like any other step.
    p.asequible = p.coste <= resto_;
    if (!p.asequible)
        p.motivo = QStringLiteral("El paso de %1 a %2 cuesta %3 y solo quedan %4 de movimiento")
                       .arg(origen, destino)
                       .arg(p.coste)
                       .arg(resto_);
    return p;
}

void TRutaEjercito::empieza(const QString& codigo) {
    ruta_.clear();
    restos_.clear();
    pasos_.clear();
    enCurso_ = true;
    resto_ = Asignacion(opciones_);
    texto_ = Prefijo(opciones_) + (opciones_.evasivo ? QStringLiteral("   evasivo") : QStringLiteral("    normal"));
    ruta_ << codigo;
    restos_ << QString::number(resto_);
    pasos_ << codigo;
}

bool TRutaEjercito::Pulsa(QPoint hex) {
    if (!registro(hex)) return false;
    const QString codigo = THexMap::HexToStr(hex.x(), hex.y());
    if (!enCurso_) {
        empieza(codigo);
        return true;
    }
    const PasoRuta p = Evalua(hex);
    if (!p.asequible) return false;
    resto_ -= p.coste;
    ruta_ << codigo;
    restos_ << QString::number(resto_);
    pasos_ << p.tipo;
    rellenarRuta();
    return true;
}

QStringList TRutaEjercito::QuitaDesde(QPoint hex) {
    if (!enCurso_) return {};
    const QString codigo = THexMap::HexToStr(hex.x(), hex.y());
    const int k = ruta_.lastIndexOf(codigo);
    if (k < 0) {
        rellenarRuta();
        return {};
    }
    QStringList quitados;
    while (ruta_.size() > k) {
        quitados << ruta_.takeLast();
        restos_.removeLast();
        pasos_.removeLast();
    }
    if (ruta_.isEmpty()) {
        // No route is left to order: the text of the one removed must not be copied.
        enCurso_ = false;
        resto_ = 0;
        texto_.clear();
    } else {
        resto_ = restos_.last().toInt();
        rellenarRuta();
    }
    return quitados;
}

void TRutaEjercito::Termina() {
    enCurso_ = false;
    ruta_.clear();
    restos_.clear();
    pasos_.clear();
    resto_ = 0;
}

void TRutaEjercito::rellenarRuta() {
    texto_ = Prefijo(opciones_) + pasos_.mid(1).join(QLatin1Char(',')) +
             (opciones_.evasivo ? QStringLiteral("  evasivo") : QStringLiteral("  normal"));
}

} // namespace kz
