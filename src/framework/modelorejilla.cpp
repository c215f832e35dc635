#include "modelorejilla.h"

#include "database/interaccion.h"
#include "database/tdm.h"

#include <QFile>
#include <QHash>

namespace kz {
namespace {

qint64 gFilasLeidas = 0;
int gPicoRetenidas = 0;

// Rows read beyond the one asked for, so that a screenful is one read.
constexpr int kLectura = 64;
// Rows kept before the one asked for when a block is read afresh.
constexpr int kAtras = 16;

bool igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool enEdicion(const TTabla* t) {
    return t && (t->estado() == EstadoTabla::Editar || t->estado() == EstadoTabla::Insertar);
}

struct CacheLookup {
    quint64 sello = 0;
    QHash<QString, QString> textos;
};
// Looked-up texts by lookup entry, valid while the looked-up table's file is unchanged.
QHash<QString, CacheLookup>& cachesLookup() {
    static QHash<QString, CacheLookup> c;
    return c;
}

} // namespace

ModeloRejilla::ModeloRejilla(QObject* padre) : QAbstractTableModel(padre) {}

ModeloRejilla::~ModeloRejilla() {
    if (tabla_ && suscripcion_ >= 0) tabla_->desuscribe(suscripcion_);
}

qint64 ModeloRejilla::filasLeidas() { return gFilasLeidas; }
int ModeloRejilla::picoFilasRetenidas() { return gPicoRetenidas; }
void ModeloRejilla::reiniciaContadores() {
    gFilasLeidas = 0;
    gPicoRetenidas = 0;
}

void ModeloRejilla::fijaTabla(TDM* dm, const QString& dataSource) {
    beginResetModel();
    if (tabla_ && suscripcion_ >= 0) tabla_->desuscribe(suscripcion_);
    suscripcion_ = -1;
    cierraCursor();
    dm_ = dm;
    fuente_ = dataSource;
    tabla_ = dm && !dataSource.isEmpty() ? dm->tabla(dataSource) : nullptr;
    columnas_.clear();
    indicesColumna_.clear();
    if (tabla_) {
        suscripcion_ = tabla_->suscribe([this](EventoTabla e) { alEvento(e); });
        if (tabla_->activa()) abreCursor();
    }
    endResetModel();
    filaActual_ = -2;
}

void ModeloRejilla::fijaColumnas(const QStringList& columnas) {
    beginResetModel();
    columnasTexto_ = columnas;
    columnasDadas_.clear();
    columnas_.clear();
    indicesColumna_.clear();
    endResetModel();
}

void ModeloRejilla::fijaColumnas(const QList<ColumnaRejilla>& columnas) {
    beginResetModel();
    columnasTexto_.clear();
    columnasDadas_ = columnas;
    columnas_.clear();
    indicesColumna_.clear();
    endResetModel();
}

void ModeloRejilla::fijaSigueEdicion(bool si) {
    beginResetModel();
    sigueEdicion_ = si || editable_;
    endResetModel();
    filaActual_ = -2;
}

void ModeloRejilla::fijaEditable(bool si) {
    editable_ = si;
    fijaSigueEdicion(si || sigueEdicion_);
}

void ModeloRejilla::fijaLookups(const QStringList& lookups) {
    beginResetModel();
    lookupsTexto_ = lookups;
    lookupsLeidos_ = false;
    lookups_.clear();
    endResetModel();
}

QList<ColumnaRejilla> ModeloRejilla::columnas() const {
    if (!columnas_.isEmpty() || !tabla_ || !tabla_->activa()) return columnas_;
    auto titulo = [&](const QString& campo) {
        const int i = tabla_->indiceCampo(campo);
        if (i < 0) return campo;
        const DefCampo& d = tabla_->campos()[i];
        return d.etiqueta.isEmpty() ? d.nombre : d.etiqueta;
    };
    if (!columnasDadas_.isEmpty()) {
        columnas_ = columnasDadas_;
    } else if (columnasTexto_.isEmpty()) {
        for (const DefCampo& d : tabla_->campos()) columnas_ << ColumnaRejilla{d.nombre, titulo(d.nombre), false};
    } else {
        for (const QString& e : columnasTexto_) {
            const QStringList p = e.split(QLatin1Char(','));
            ColumnaRejilla c;
            c.campo = p.value(0).trimmed();
            c.titulo = p.size() > 1 && !p[1].trimmed().isEmpty() ? p[1].trimmed() : titulo(c.campo);
            c.fecha = p.value(2).trimmed().compare(QLatin1String("F"), Qt::CaseInsensitive) == 0;
            columnas_ << c;
        }
    }
    for (const ColumnaRejilla& c : columnas_) indicesColumna_ << tabla_->indiceCampo(c.campo);
    return columnas_;
}

bool ModeloRejilla::abreCursor() {
    cursor_ = std::make_unique<TTabla>();
    cursor_->fijaCarpeta(tabla_->carpeta());
    cursor_->fijaFichero(tabla_->fichero());
    if (!cursor_->abre()) {
        cursor_.reset();
        return false;
    }
    cursor_->copiaVista(*tabla_);
    generacion_ = tabla_->generacionVista();
    sello_ = tabla_->selloDatos();
    cache_.clear();
    filas_ = -1;
    conocidas_ = -1;
    finVisto_ = false;
    marcas_.clear();
    ultimaConocida_ = 0;
    return true;
}

void ModeloRejilla::cierraCursor() {
    cursor_.reset();
    cache_.clear();
    filas_ = -1;
    conocidas_ = -1;
    finVisto_ = false;
    marcas_.clear();
    ultimaConocida_ = 0;
    filaActual_ = -1;
}

bool ModeloRejilla::vigente() const {
    return tabla_ && cursor_ && generacion_ == tabla_->generacionVista() && sello_ == tabla_->selloDatos();
}

void ModeloRejilla::sincronizaVista() {
    beginResetModel();
    if (!cursor_) {
        abreCursor();
    } else {
        if (generacion_ != tabla_->generacionVista()) cursor_->copiaVista(*tabla_);
        else cursor_->refresca();
        generacion_ = tabla_->generacionVista();
        sello_ = tabla_->selloDatos();
        cache_.clear();
        filas_ = -1;
        conocidas_ = -1;
        finVisto_ = false;
        marcas_.clear();
        ultimaConocida_ = 0;
    }
    endResetModel();
}

void ModeloRejilla::recarga() {
    if (tabla_ && tabla_->activa()) {
        if (cursor_) generacion_ = ~tabla_->generacionVista();
        sincronizaVista();
    }
    filaActual_ = -2;
}

void ModeloRejilla::sinCambiarVista(const std::function<void()>& f) {
    const bool estaba = vigente();
    const QString indice = tabla_ ? tabla_->nombreIndice() : QString();
    const quint64 sello = tabla_ ? tabla_->selloDatos() : 0;
    congelado_ = true;
    f();
    congelado_ = false;
    if (!tabla_ || !tabla_->activa()) return;
    if (estaba && tabla_->nombreIndice() == indice && tabla_->selloDatos() == sello)
        generacion_ = tabla_->generacionVista();
    alEvento(EventoTabla::Movida);
}

void ModeloRejilla::alEvento(EventoTabla e) {
    if (congelado_ && e != EventoTabla::Cerrada) return;
    if (e == EventoTabla::Cerrada) {
        beginResetModel();
        cierraCursor();
        endResetModel();
        emit filaActualCambiada(-1);
        return;
    }
    if (!tabla_->activa()) return;
    if (sigueEdicion_ && e != EventoTabla::Movida) releeConservando();
    else if (!vigente()) sincronizaVista();
    if (sigueEdicion_) {
        filaActual_ = -2;
        emit headerDataChanged(Qt::Vertical, 0, std::max(rowCount() - 1, 0));
    }
    if (moviendo_) return;
    const int antes = filaActual_;
    filaActual_ = -2;
    const int ahora = filaActual();
    // The indicator leaves the row it was on and goes to the new one.
    if (!sigueEdicion_) {
        if (antes >= 0 && antes < rowCount()) emit headerDataChanged(Qt::Vertical, antes, antes);
        if (ahora >= 0) emit headerDataChanged(Qt::Vertical, ahora, ahora);
    }
    emit filaActualCambiada(ahora);
}

// After a change of data or state while following the edits: the same view with as many rows
// keeps its rows in the grid (read again where the file changed) and only repaints them.
void ModeloRejilla::releeConservando() {
    const bool mismaForma = cursor_ && generacion_ == tabla_->generacionVista();
    const bool datosCambiados = sello_ != tabla_->selloDatos();
    // Under a filter the rows are counted as they are found: a change of data finds them again.
    if (!mismaForma || (datosCambiados && filtrada())) {
        sincronizaVista();
        return;
    }
    const int antes = filasDichas_;
    if (datosCambiados) {
        cursor_->refresca();
        sello_ = tabla_->selloDatos();
        cache_.clear();
        filas_ = -1;
    }
    filaActual_ = -2;
    if (rowCount() == antes) {
        if (antes > 0) emit dataChanged(index(0, 0), index(antes - 1, std::max(columnCount() - 1, 0)));
        return;
    }
    beginResetModel();
    endResetModel();
}

int ModeloRejilla::rowCount(const QModelIndex& padre) const {
    if (padre.isValid()) return 0;
    filasDichas_ = filasVista() + (filaNuevaVisible() ? 1 : 0);
    return filasDichas_;
}

bool ModeloRejilla::filaNuevaVisible() const {
    return sigueEdicion_ && tabla_ && tabla_->estado() == EstadoTabla::Insertar;
}

int ModeloRejilla::filasVista() const {
    if (!cursor_) return 0;
    if (filtrada()) {
        if (conocidas_ < 0) {
            conocidas_ = 0;
            conocidas_ = descubre(kLectura * 2, &finVisto_);
        }
        return conocidas_;
    }
    if (filas_ < 0) filas_ = cursor_->numeroRegistros();
    return filas_;
}

bool ModeloRejilla::canFetchMore(const QModelIndex& padre) const {
    return !padre.isValid() && filtrada() && conocidas_ >= 0 && !finVisto_;
}

void ModeloRejilla::fetchMore(const QModelIndex& padre) {
    if (canFetchMore(padre)) creceHasta(conocidas_ + kMaxFilas);
}

int ModeloRejilla::descubre(int hasta, bool* fin) const {
    TTabla& c = *cursor_;
    int n = conocidas_ < 0 ? 0 : conocidas_;
    if (n == 0) {
        c.primero();
    } else {
        if (!c.irAMarcador(Marcador{ultimaConocida_})) return n;
        c.siguiente();
        if (c.eof()) {
            *fin = true;
            return n;
        }
    }
    while (n < hasta && c.marcador().valido()) {
        const qint64 rowid = c.marcador().rowid;
        if (n % kLectura == 0) marcas_.append(rowid);
        ultimaConocida_ = rowid;
        ++n;
        c.siguiente();
        if (c.eof()) {
            *fin = true;
            return n;
        }
    }
    if (!c.marcador().valido()) *fin = true;
    return n;
}

void ModeloRejilla::creceHasta(int filas) {
    if (!filtrada() || finVisto_ || filas <= filasVista()) return;
    const int antes = conocidas_;
    // Found first, then told: the view must see the count change between the two calls.
    const QVector<qint64> marcas = marcas_;
    const qint64 ultima = ultimaConocida_;
    bool fin = false;
    const int despues = descubre(filas, &fin);
    if (despues <= antes) {
        finVisto_ = finVisto_ || fin;
        return;
    }
    const QVector<qint64> nuevasMarcas = marcas_;
    const qint64 nuevaUltima = ultimaConocida_;
    marcas_ = marcas;
    ultimaConocida_ = ultima;
    beginInsertRows(QModelIndex(), antes, despues - 1);
    conocidas_ = despues;
    marcas_ = nuevasMarcas;
    ultimaConocida_ = nuevaUltima;
    finVisto_ = fin;
    endInsertRows();
}

// The position of a row of the filtered view: counted back to the nearest mark of a row found,
// finding the rows up to it first when it lies beyond them.
int ModeloRejilla::ubicaEnFiltro(qint64 rowid) {
    TTabla& c = *cursor_;
    filasVista();
    for (int k = 0; k < cache_.size(); ++k)
        if (cache_[k].rowid == rowid) return inicio_ + k;
    QHash<qint64, int> porMarca;
    for (int k = 0; k < marcas_.size(); ++k) porMarca.insert(marcas_[k], k * kLectura);
    if (!c.irAMarcador(Marcador{rowid})) return -1;
    int atras = 0;
    int pos = -1;
    for (;;) {
        const qint64 r = c.marcador().rowid;
        if (auto it = porMarca.constFind(r); it != porMarca.constEnd()) {
            pos = *it + atras;
            break;
        }
        if (r == ultimaConocida_) {
            pos = conocidas_ - 1 + atras;
            break;
        }
        c.anterior();
        if (c.bof()) {
            pos = atras;   // before every mark: only the first rows, which are always found first
            break;
        }
        ++atras;
    }
    if (pos >= conocidas_) creceHasta(pos + 1);
    return pos;
}

int ModeloRejilla::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : int(columnas().size()); }

QVariant ModeloRejilla::headerData(int seccion, Qt::Orientation o, int rol) const {
    if (o == Qt::Horizontal && rol == Qt::DisplayRole)
        return seccion == columnaTecleada_ ? tecleado_ : columnas().value(seccion).titulo;
    if (o == Qt::Horizontal && rol == Qt::BackgroundRole && seccion == columnaTecleada_) return fondoTecleado_;
    if (o == Qt::Vertical && rol == Qt::DisplayRole) {
        // The row indicator: a mark on the table's row, as a data grid has (never the row's
        // number, which the narrow indicator column would cut).
        if (seccion != filaActual()) return QString();
        const EstadoTabla e = tabla_->estado();
        return e == EstadoTabla::Insertar ? QStringLiteral("*")
               : e == EstadoTabla::Editar ? QStringLiteral("I")
                                          : QStringLiteral("►");
    }
    return QAbstractTableModel::headerData(seccion, o, rol);
}

QVariant ModeloRejilla::data(const QModelIndex& i, int rol) const {
    if (!i.isValid()) return {};
    if (rol == Qt::DisplayRole) return textoCelda(i.row(), i.column());
    if (rol == Qt::EditRole && editable_) return textoCampo(i.row(), i.column());
    if (rol == Qt::TextAlignmentRole) {
        const int c = indicesColumna_.value(i.column(), -1);
        if (c >= 0 && !esLookup(i.column())) {
            const TipoCampo t = tabla_->campos()[c].tipo;
            if (t == TipoCampo::SmallInt || t == TipoCampo::Integer) return int(Qt::AlignRight | Qt::AlignVCenter);
        }
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

QString ModeloRejilla::textoValor(const QVariant& v) const {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

QString ModeloRejilla::textoCampo(int fila, int columna) const {
    columnas();
    const int c = indicesColumna_.value(columna, -1);
    if (c < 0) return {};
    if (esFilaEnEdicion(fila)) return textoValor(tabla_->valor(c));
    const Fila* f = this->fila(fila);
    if (!f) return {};
    return textoValor(f->v.value(c));
}

bool ModeloRejilla::esFilaEnEdicion(int fila) const {
    return sigueEdicion_ && enEdicion(tabla_) && fila == filaActual();
}

QVariant ModeloRejilla::valor(int fila, const QString& campo) const {
    const int c = tabla_ ? tabla_->indiceCampo(campo) : -1;
    if (c < 0) return {};
    if (esFilaEnEdicion(fila)) return tabla_->valor(c);
    const Fila* f = this->fila(fila);
    return f ? f->v.value(c) : QVariant();
}

QString ModeloRejilla::texto(int fila, const QString& campo) const { return textoValor(valor(fila, campo)); }

QString ModeloRejilla::textoCelda(int fila, int columna) const {
    const QString texto = textoCampo(fila, columna);
    if (const Lookup* l = lookupDe(columna)) return buscaLookup(*l, texto);
    return texto;
}

// ---------------------------------------------------------------------------------------------
// Rows

const ModeloRejilla::Fila* ModeloRejilla::fila(int i) const {
    if (!cursor_ || i < 0 || i >= filasVista()) return nullptr;
    if (i < inicio_ || i >= inicio_ + cache_.size()) leeHacia(i);
    if (i < inicio_ || i >= inicio_ + cache_.size()) return nullptr;
    return &cache_[i - inicio_];
}

void ModeloRejilla::leeHacia(int i) const {
    const int fin = inicio_ + int(cache_.size());
    TTabla& c = *cursor_;
    auto toma = [&]() {
        ++gFilasLeidas;
        return Fila{c.marcador().rowid, c.fila()};
    };
    if (!cache_.isEmpty() && i >= fin && i < fin + kLectura && c.irAMarcador(Marcador{cache_.last().rowid})) {
        // Onwards from the last row held.
        for (int n = 0; n < kLectura; ++n) {
            c.siguiente();
            if (c.eof()) break;
            cache_.append(toma());
        }
        const int sobran = int(cache_.size()) - kMaxFilas;
        if (sobran > 0) {
            cache_.remove(0, sobran);
            inicio_ += sobran;
        }
    } else if (!cache_.isEmpty() && i < inicio_ && i >= inicio_ - kLectura && c.irAMarcador(Marcador{cache_.first().rowid})) {
        // Backwards from the first row held.
        QVector<Fila> antes;
        for (int n = 0; n < kLectura; ++n) {
            c.anterior();
            if (c.bof()) break;
            antes.prepend(toma());
        }
        inicio_ -= int(antes.size());
        cache_ = antes + cache_;
        if (cache_.size() > kMaxFilas) cache_.resize(kMaxFilas);
    } else {
        cargaBloque(std::max(0, i - kAtras));
    }
    gPicoRetenidas = std::max(gPicoRetenidas, int(cache_.size()));
}

void ModeloRejilla::cargaBloque(int desde) const {
    TTabla& c = *cursor_;
    cache_.clear();
    inicio_ = desde;
    const int n = filasVista();
    bool ok;
    if (desde == 0) {
        c.primero();
        ok = c.marcador().valido();
    } else if (!filtrada() && n - desde <= kLectura * 2) {
        // Near the end: from the last row backwards, which reads only those rows.
        c.ultimo();
        ok = c.marcador().valido() && c.mueve(desde - (n - 1)) == desde - (n - 1);
    } else if (filtrada()) {
        const int marca = desde / kLectura;
        ok = marca < marcas_.size() && c.irAMarcador(Marcador{marcas_[marca]})
             && c.mueve(desde - marca * kLectura) == desde - marca * kLectura;
    } else {
        ok = c.saltaAFila(desde);
    }
    if (ok) leeDesdeActual();
}

void ModeloRejilla::leeDesdeActual() const {
    TTabla& c = *cursor_;
    for (int k = 0; k < kLectura && c.marcador().valido(); ++k) {
        ++gFilasLeidas;
        cache_.append(Fila{c.marcador().rowid, c.fila()});
        c.siguiente();
        if (c.eof()) break;
    }
}

int ModeloRejilla::filaActual() const {
    if (filaNuevaVisible()) return filasVista();   // the row being inserted, shown last
    if (filaActual_ != -2) return filaActual_;
    filaActual_ = -1;
    if (!cursor_ || !tabla_ || !tabla_->activa() || tabla_->vacia()) return -1;
    const Marcador m = tabla_->marcador();
    if (!m.valido()) return -1;
    for (int k = 0; k < cache_.size(); ++k)
        if (cache_[k].rowid == m.rowid) return filaActual_ = inicio_ + k;
    // Not held: the row is found in the grid's own cursor, and the rows around it are read
    // from there, so what the grid paints next is already held.
    TTabla& c = *cursor_;
    if (filtrada()) return filaActual_ = const_cast<ModeloRejilla*>(this)->ubicaEnFiltro(m.rowid);
    if (!c.irAMarcador(m)) return -1;
    // The first and the last row are told by a step; any other is counted by the index.
    int pos = -1;
    c.anterior();
    if (c.bof()) {
        pos = 0;
    } else if (c.irAMarcador(m)) {
        c.siguiente();
        if (c.eof()) pos = filasVista() - 1;
    }
    if (!c.irAMarcador(m)) return -1;
    if (pos < 0) pos = c.filasAntes();
    if (pos < 0) return -1;
    const int atras = -c.mueve(-std::min(pos, kAtras));
    cache_.clear();
    inicio_ = pos - atras;
    leeDesdeActual();
    gPicoRetenidas = std::max(gPicoRetenidas, int(cache_.size()));
    return filaActual_ = pos;
}

bool ModeloRejilla::irAFila(int i) {
    if (!tabla_ || enEdicion(tabla_)) return false;
    const Fila* f = fila(i);
    if (!f) return false;
    const int antes = filaActual_;
    moviendo_ = true;
    const bool ok = tabla_->irAMarcador(Marcador{f->rowid});
    moviendo_ = false;
    if (!ok) return false;
    filaActual_ = i;
    if (sigueEdicion_) {
        emit headerDataChanged(Qt::Vertical, 0, std::max(rowCount() - 1, 0));
    } else {
        if (antes >= 0 && antes < rowCount()) emit headerDataChanged(Qt::Vertical, antes, antes);
        emit headerDataChanged(Qt::Vertical, i, i);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Editing

Qt::ItemFlags ModeloRejilla::flags(const QModelIndex& i) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(i);
    if (editable_ && i.isValid() && indicesColumna_.value(i.column(), -1) >= 0) f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloRejilla::setData(const QModelIndex& i, const QVariant& valor, int rol) {
    if (!editable_ || !i.isValid() || rol != Qt::EditRole || !tabla_ || !tabla_->activa()) return false;
    columnas();
    const int c = indicesColumna_.value(i.column(), -1);
    if (c < 0) return false;
    if (i.row() != filaActual() && !mueveA(i.row())) return false;
    const QString nuevo = valor.toString();
    if (tabla_->estado() == EstadoTabla::Navegar) {
        if (nuevo == textoCampo(i.row(), i.column())) return true;   // nothing typed: the row stays as it was
        if (!tabla_->edita()) {
            avisa();
            return false;
        }
    }
    if (!tabla_->fija(c, nuevo.isEmpty() ? QVariant() : QVariant(nuevo))) {
        avisa();
        return false;
    }
    const int fila = filaActual();
    emit dataChanged(index(fila, 0), index(fila, std::max(columnCount() - 1, 0)));
    emit headerDataChanged(Qt::Vertical, fila, fila);
    return true;
}

void ModeloRejilla::avisa() const {
    if (dm_) dm_->interaccion().aviso(tabla_->mensajeError(), mtError);
}

bool ModeloRejilla::grabaPendiente() {
    if (!enEdicion(tabla_)) return true;
    if (tabla_->graba()) return true;
    avisa();
    return false;
}

bool ModeloRejilla::mueveA(int fila) {
    if (!tabla_ || !tabla_->activa()) return false;
    if (fila == filaActual()) return true;
    const bool insertando = tabla_->estado() == EstadoTabla::Insertar;
    if (!grabaPendiente()) return false;
    // A row just inserted has taken its place among the others: the grid's row numbers are
    // those of the view as it is now.
    if (insertando && fila >= filasVista()) fila = filasVista() - 1;
    if (!irAFila(fila)) return false;
    emit filaActualCambiada(filaActual());
    return true;
}

// ---------------------------------------------------------------------------------------------
// Lookups

void ModeloRejilla::parseaLookups() const {
    if (lookupsLeidos_) return;
    lookupsLeidos_ = true;
    for (const QString& e : lookupsTexto_) {
        const QStringList p = e.split(QLatin1Char(','));
        if (p.size() < 5) continue;
        lookups_ << Lookup{p[0].trimmed(), p[1].trimmed(), p[2].trimmed(), p[3].trimmed(), p[4].trimmed()};
    }
}

bool ModeloRejilla::esLookup(int columna) const { return lookupDe(columna) != nullptr; }

const ModeloRejilla::Lookup* ModeloRejilla::lookupDe(int columna) const {
    if (lookupsTexto_.isEmpty()) return nullptr;
    parseaLookups();
    const QString titulo = columnas().value(columna).titulo;
    for (const Lookup& l : lookups_)
        if (igual(l.titulo, titulo)) return &l;
    return nullptr;
}

QString ModeloRejilla::buscaLookup(const Lookup& l, const QString& codigo) const {
    TTabla* t = dm_ ? dm_->tabla(l.tabla) : nullptr;
    if (!t || !t->activa() || codigo.isEmpty()) return {};
    CacheLookup& cache = cachesLookup()[l.tabla + QLatin1Char(',') + l.indice + QLatin1Char(',') + l.mostrado];
    if (cache.sello != t->selloDatos()) {
        cache.textos.clear();
        cache.sello = t->selloDatos();
    }
    if (auto it = cache.textos.constFind(codigo); it != cache.textos.constEnd()) return *it;
    if (enEdicion(t)) return {};
    const QString previo = t->nombreIndice();
    if (!t->fijaIndice(l.indice)) t->fijaIndice(QString());
    const QString texto = t->buscaClave({codigo}) ? t->texto(l.mostrado) : QString();
    t->fijaIndice(previo);
    if (cache.textos.size() > 4096) cache.textos.clear();
    cache.textos.insert(codigo, texto);
    return texto;
}

// ---------------------------------------------------------------------------------------------
// Export

void ModeloRejilla::fijaTituloTecleado(int columna, const QString& texto) {
    const int antes = columnaTecleada_;
    columnaTecleada_ = texto.isEmpty() ? -1 : columna;
    tecleado_ = texto;
    if (antes >= 0) emit headerDataChanged(Qt::Horizontal, antes, antes);
    if (columnaTecleada_ >= 0) emit headerDataChanged(Qt::Horizontal, columnaTecleada_, columnaTecleada_);
}

bool ModeloRejilla::exporta(const QString& ruta, QString& error, QList<int> columnas) const {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = f.errorString();
        return false;
    }
    auto valor = [](QByteArray& linea, const QString& texto) {
        linea += '"';
        linea += texto.toUtf8();
        linea += "\";";
    };
    const QList<ColumnaRejilla> todas = this->columnas();
    if (columnas.isEmpty())
        for (int k = 0; k < todas.size(); ++k) columnas << k;
    QList<ColumnaRejilla> cols;
    for (int k : columnas) cols << todas.value(k);
    QByteArray linea;
    for (const ColumnaRejilla& c : cols) valor(linea, c.titulo);
    linea += "\r\n";
    f.write(linea);
    if (cursor_) {
        TTabla& c = *cursor_;
        QVector<const Lookup*> porColumna;
        for (int k : columnas) porColumna << lookupDe(k);
        for (c.primero(); !c.eof(); c.siguiente()) {
            linea.clear();
            const QVector<QVariant> v = c.fila();
            for (int k = 0; k < cols.size(); ++k) {
                const int i = indicesColumna_.value(columnas[k], -1);
                const QString texto = i >= 0 ? textoValor(v.value(i)) : QString();
                valor(linea, porColumna[k] ? buscaLookup(*porColumna[k], texto) : texto);
            }
            linea += "\r\n";
            f.write(linea);
        }
    }
    if (!f.flush() || f.error() != QFileDevice::NoError) {
        error = f.errorString();
        return false;
    }
    return true;
}

} // namespace kz
