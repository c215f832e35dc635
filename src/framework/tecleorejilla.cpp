#include "tecleorejilla.h"

#include "fechatecleada.h"
#include "modelorejilla.h"

#include "database/ttabla.h"

namespace kz {
namespace {

bool igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool esNumerico(const DefCampo& d) { return d.tipo == TipoCampo::SmallInt || d.tipo == TipoCampo::Integer; }

} // namespace

int TecleoRejilla::ordenDeCampo(const QStringList& camposIndice, const QString& campo) {
    for (int i = 0; i < camposIndice.size(); ++i)
        for (const QString& c : camposIndice[i].split(QLatin1Char('|')))
            if (igual(c.trimmed(), campo)) return i;
    return -1;
}

QString TecleoRejilla::tituloVisible(int columna, const QString& titulo) const {
    return columna == columna_ && !texto_.isEmpty() ? texto_ : titulo;
}

void TecleoRejilla::limpia() {
    texto_.clear();
    filtro_ = false;
    columna_ = -1;
}

bool TecleoRejilla::tecla(int columna, const QString& caracter, bool retroceso) {
    TTabla* t = modelo_.tabla();
    if (DesactivarConsultaPlus || columna < 0 || !t || !t->activa()) return false;
    const ColumnaRejilla col = modelo_.columnas().value(columna);
    const int i = t->indiceCampo(col.campo);
    if (i < 0 || modelo_.esLookup(columna)) return false;
    const DefCampo& d = t->campos()[i];
    if (columna != columna_) limpia();
    QString nuevo = texto_;
    if (retroceso) {
        nuevo.chop(1);
    } else {
        if (caracter.isEmpty() || !caracter.at(0).isPrint()) return false;
        if (nuevo.isEmpty() && caracter == QLatin1String(" ")) return true;   // no leading blank
        const int maximo = esNumerico(d) ? 30 : (d.limiteEscritura() > 0 ? d.limiteEscritura() : 30);
        // The "*" of a filter is not part of the field's text.
        const int largo = nuevo.startsWith(QLatin1Char('*')) || (nuevo.isEmpty() && caracter == QLatin1String("*"))
                              ? maximo + 1 : maximo;
        if (nuevo.size() + caracter.size() > largo) return true;
        nuevo += caracter;
    }
    if (nuevo.isEmpty()) {
        limpia();
        return true;
    }
    columna_ = columna;
    filtro_ = nuevo.startsWith(QLatin1Char('*'));
    if (!filtro_ && esNumerico(d)) {
        while (nuevo.startsWith(QLatin1Char('0'))) nuevo.remove(0, 1);
        if (nuevo.isEmpty()) nuevo = QStringLiteral("0");
    }
    texto_ = nuevo;
    if (!filtro_) busca();
    return true;
}

void TecleoRejilla::busca() {
    TTabla* t = modelo_.tabla();
    const ColumnaRejilla col = modelo_.columnas().value(columna_);
    const int i = t->indiceCampo(col.campo);
    QVariant valor = texto_;
    if (col.fecha) {
        const QDate f = fechaTecleada(texto_);
        if (!f.isValid()) return;   // nothing moves until the date is whole
        valor = textoFechaTecleada(f);
    } else if (esNumerico(t->campos()[i])) {
        bool ok = false;
        valor = texto_.toLongLong(&ok);
        if (!ok) return;
    }
    if (t->estado() != EstadoTabla::Navegar) return;
    const QString previo = t->nombreIndice();
    const QList<DefIndice>& indices = t->indices();
    for (int k = 0; k < indices.size(); ++k) {
        if (indices[k].campos.isEmpty() || !igual(indices[k].campos.first(), col.campo)) continue;
        t->fijaIndice(k == 0 ? QString() : indices[k].nombre);
        t->buscaCercano({valor});
        t->fijaIndice(previo);
        return;
    }
    OpcionesLocalizar o;
    o.sinMayusculas = true;
    o.parcial = true;
    t->localiza({col.campo}, {valor}, o);
}

void TecleoRejilla::navegacion() {
    if (!filtro_) limpia();
}

bool TecleoRejilla::intro() {
    TTabla* t = modelo_.tabla();
    if (!filtro_ || !t || !t->activa() || t->estado() != EstadoTabla::Navegar) return false;
    campoFiltro_ = modelo_.columnas().value(columna_).campo;
    const QString buscado = textoFiltro().toUpper();
    const QString campo = campoFiltro_;
    OpcionesFiltro o;
    o.sinMayusculas = true;
    t->fijaOpcionesFiltro(o);
    t->fijaFiltroFuncion([campo, buscado](const TTabla& tt) { return tt.texto(campo).toUpper().contains(buscado); });
    t->fijaFiltrado(true);
    t->primero();
    filtroAplicado_ = true;
    return true;
}

void TecleoRejilla::quitaFiltro(TTabla& t) {
    t.fijaFiltroFuncion({});
    if (t.filtro().trimmed().isEmpty()) t.fijaFiltrado(false);
}

void TecleoRejilla::sale() {
    if (filtroAplicado_) {
        if (TTabla* t = modelo_.tabla(); t && t->activa()) quitaFiltro(*t);
        filtroAplicado_ = false;
        campoFiltro_.clear();
    }
    limpia();
}

} // namespace kz
