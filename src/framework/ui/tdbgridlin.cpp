#include "tdbgridlin.h"

#include "contextocontrol.h"
#include "formularioficha.h"

#include "database/ttabla.h"
#include "framework/tmotor.h"

#include <QAbstractTableModel>
#include <QFocusEvent>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>

namespace kz {
namespace {

bool enEdicion(const TTabla* t) {
    return t && (t->estado() == EstadoTabla::Editar || t->estado() == EstadoTabla::Insertar);
}

} // namespace

// The rows the grid shows: the lines as stored, with the line in edit or the new line over them.
class TDBGridLin::Modelo : public QAbstractTableModel {
public:
    struct Columna {
        QString campo, titulo;
        int ancho = 0;
        int lookup = -1;   // index into lookups_, -1 for a plain field
    };
    struct Lookup {
        QString titulo, campo, tabla, indice, mostrado;
        QHash<QString, QString> textos;
    };
    struct Fila {
        qint64 rowid = 0;   // 0: the new line
        QVector<QVariant> v;
        int estado = 0;     // 0 stored, 1 in edit, 2 new
    };

    explicit Modelo(TDBGridLin& grid) : grid_(grid) {}

    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : filas_.size(); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : columnas_.size(); }

    QVariant headerData(int s, Qt::Orientation o, int rol) const override {
        if (o == Qt::Horizontal && rol == Qt::DisplayRole && s >= 0 && s < columnas_.size()) return columnas_[s].titulo;
        if (o == Qt::Vertical && rol == Qt::DisplayRole && s >= 0 && s < filas_.size()) {
            // The indicator: the current line, the line in edit, the new line.
            if (filas_[s].estado == 2) return QStringLiteral("*");
            if (filas_[s].estado == 1) return QStringLiteral("I");
            return s == actual_ ? QStringLiteral("\u25B6") : QString();
        }
        return {};
    }

    QString texto(int fila, int col) const {
        const Columna& c = columnas_[col];
        const int i = indiceCampo(c.campo);
        const QString valor = i < 0 ? QString() : filas_[fila].v.value(i).toString();
        if (c.lookup >= 0) return lookups_[c.lookup].textos.value(valor);
        return valor;
    }

    QVariant data(const QModelIndex& ix, int rol) const override {
        if (!ix.isValid() || ix.row() >= filas_.size() || ix.column() >= columnas_.size()) return {};
        if (rol != Qt::DisplayRole && rol != Qt::TextAlignmentRole && rol != Qt::FontRole) return {};
        QString t = texto(ix.row(), ix.column());
        Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter;
        const int i = indiceCampo(columnas_[ix.column()].campo);
        if (i >= 0 && i < tiposNumericos_.size() && tiposNumericos_[i] && columnas_[ix.column()].lookup < 0)
            a = Qt::AlignRight | Qt::AlignVCenter;
        QFont f = grid_.font();
        if (grid_.AlPintarCelda) {
            bool cambiar = false;
            QString t2 = t;
            Qt::Alignment a2 = a;
            QFont f2 = f;
            grid_.AlPintarCelda(ix.column(), filas_[ix.row()].estado, t2, a2, f2, cambiar);
            if (cambiar) {
                t = t2;
                a = a2;
                f = f2;
            }
        }
        if (rol == Qt::DisplayRole) return t;
        if (rol == Qt::TextAlignmentRole) return QVariant(a);
        return f;
    }

    int indiceCampo(const QString& campo) const { return nombres_.value(campo.toUpper(), -1); }

    // Reads the lines of the header again and lays the engine's edit over them.
    void relee(TMotor* m, const QStringList& columnas, const QStringList& lookups) {
        beginResetModel();
        filas_.clear();
        actual_ = -1;
        columnas_.clear();
        lookups_.clear();
        TTabla* l = m ? m->tablaLineas() : nullptr;
        TTabla* c = m ? m->tabla() : nullptr;
        if (l && l->activa()) {
            leeEstructura(*l, columnas, lookups);
            if (c && c->activa() && (enEdicion(c) || !c->vacia())) leeFilas(*m, *l, *c);
            superponeEdicion(*m, *l);
        }
        endResetModel();
    }

    int actual() const { return actual_; }
    qint64 rowid(int fila) const { return fila >= 0 && fila < filas_.size() ? filas_[fila].rowid : 0; }
    const QList<Columna>& columnas() const { return columnas_; }

private:
    void leeEstructura(const TTabla& l, const QStringList& columnas, const QStringList& lookups) {
        nombres_.clear();
        tiposNumericos_.clear();
        for (int i = 0; i < l.campos().size(); ++i) {
            nombres_.insert(l.campos()[i].nombre.toUpper(), i);
            tiposNumericos_ << (l.campos()[i].tipo == TipoCampo::Integer || l.campos()[i].tipo == TipoCampo::SmallInt);
        }
        for (const QString& e : lookups) {
            const QStringList p = e.split(QLatin1Char(','));
            if (p.size() < 5) continue;
            Lookup k{p[0].trimmed(), p[1].trimmed(), p[2].trimmed(), p[3].trimmed(), p[4].trimmed(), {}};
            // Only while the lookup table is open, by the index it names (or its primary key).
            if (TTabla* t = ContextoControl::tablaDM(&grid_, k.tabla); t && t->activa()) {
                QString clave;
                for (const DefIndice& d : t->indices())
                    if (d.nombre.compare(k.indice, Qt::CaseInsensitive) == 0 && !d.campos.isEmpty()) clave = d.campos.first();
                if (clave.isEmpty() && !t->indices().isEmpty() && !t->indices().first().campos.isEmpty())
                    clave = t->indices().first().campos.first();
                for (const auto& par : ContextoControl::filasEnlace(*t, k.indice, clave, k.mostrado))
                    k.textos.insert(par.first, par.second);
            }
            lookups_ << k;
        }
        auto lookupDe = [&](const QString& titulo) {
            for (int i = 0; i < lookups_.size(); ++i)
                if (lookups_[i].titulo.compare(titulo, Qt::CaseInsensitive) == 0) return i;
            return -1;
        };
        if (columnas.isEmpty()) {
            for (const DefCampo& f : l.campos()) columnas_ << Columna{f.nombre, f.nombre, 0, -1};
        } else {
            for (const QString& e : columnas) {
                const QStringList p = e.split(QLatin1Char(','));
                Columna c{p.value(0).trimmed(), p.value(1, p.value(0)).trimmed(), p.value(2).trimmed().toInt(), -1};
                c.lookup = lookupDe(c.titulo);
                if (c.lookup >= 0 && c.campo.isEmpty()) c.campo = lookups_[c.lookup].campo;
                columnas_ << c;
            }
        }
    }

    void leeFilas(TMotor& m, const TTabla& l, TTabla& c) {
        TTabla t;
        t.fijaCarpeta(l.carpeta());
        t.fijaFichero(l.fichero());
        if (!t.abre()) return;
        if (!t.fijaIndice(t.tieneIndice(m.LinIndice) ? m.LinIndice : QString())) t.fijaIndice(QString());
        const QVariant codigo = c.valor(m.Codigo);
        t.fijaRango({codigo}, {codigo});
        for (t.primero(); !t.eof(); t.siguiente()) {
            Fila f;
            f.rowid = t.marcador().rowid;
            f.v = t.fila();
            filas_ << f;
        }
    }

    void superponeEdicion(TMotor& m, TTabla& l) {
        const qint64 propia = l.marcador().rowid;
        if (l.estado() == EstadoTabla::Insertar) {
            Fila nueva;
            nueva.v = l.fila();
            nueva.estado = 2;
            // At the place its number gives it: last for an alta, at the insert point otherwise.
            const int i = indiceCampo(m.LinOrden);
            const int numero = i < 0 ? 0 : nueva.v.value(i).toString().trimmed().toInt();
            int pos = filas_.size();
            if (i >= 0)
                for (int k = 0; k < filas_.size(); ++k)
                    if (filas_[k].v.value(i).toString().trimmed().toInt() >= numero) {
                        pos = k;
                        break;
                    }
            filas_.insert(pos, nueva);
            actual_ = pos;
            return;
        }
        for (int k = 0; k < filas_.size(); ++k)
            if (filas_[k].rowid == propia) {
                actual_ = k;
                if (l.estado() == EstadoTabla::Editar) {
                    filas_[k].v = l.fila();
                    filas_[k].estado = 1;
                }
            }
    }

    TDBGridLin& grid_;
    QList<Columna> columnas_;
    QList<Lookup> lookups_;
    QList<Fila> filas_;
    QHash<QString, int> nombres_;
    QVector<bool> tiposNumericos_;
    int actual_ = -1;
};

TDBGridLin::TDBGridLin(QWidget* padre) : QTableView(padre), modelo_(std::make_unique<Modelo>(*this)) {
    setModel(modelo_.get());
    // Titles, indicator, column and row lines, tabs and whole-row selection.
    horizontalHeader()->setVisible(true);
    verticalHeader()->setVisible(true);
    verticalHeader()->setFixedWidth(12);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setShowGrid(true);
    setTabKeyNavigation(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setProperty("tipoControl", QStringLiteral("Rejilla"));
}

TDBGridLin::~TDBGridLin() {
    if (lineas_ && suscripcion_ >= 0) lineas_->desuscribe(suscripcion_);
}

void TDBGridLin::fijaColumnas(const QStringList& c) {
    columnas_ = c;
    refresca();
}

void TDBGridLin::fijaLookups(const QStringList& l) {
    lookups_ = l;
    refresca();
}

TMotor* TDBGridLin::motor() const {
    if (Motor) return Motor;
    FormularioFicha* f = ContextoControl::ficha(this);
    return f ? &f->motor() : nullptr;
}

void TDBGridLin::enlaza() {
    TMotor* m = motor();
    TTabla* l = m ? m->tablaLineas() : nullptr;
    if (l == lineas_) return;
    if (lineas_ && suscripcion_ >= 0) lineas_->desuscribe(suscripcion_);
    lineas_ = l;
    suscripcion_ = -1;
    if (lineas_) suscripcion_ = lineas_->suscribe([this](EventoTabla) { programaRefresco(); });
}

void TDBGridLin::programaRefresco() {
    if (refrescoPendiente_) return;
    refrescoPendiente_ = true;
    QTimer::singleShot(0, this, [this] {
        if (refrescoPendiente_) refresca();
    });
}

void TDBGridLin::refresca() {
    refrescoPendiente_ = false;
    enlaza();
    modelo_->relee(motor(), columnas_, lookups_);
    const auto& cols = modelo_->columnas();
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].ancho > 0) setColumnWidth(i, cols[i].ancho);
    siguePosicion();
}

void TDBGridLin::siguePosicion() {
    moviendo_ = true;
    const int fila = modelo_->actual();
    if (fila >= 0) {
        const QModelIndex ix = model()->index(fila, std::max(0, currentIndex().column()));
        setCurrentIndex(ix);
        scrollTo(ix);
    } else {
        setCurrentIndex(QModelIndex());
    }
    moviendo_ = false;
}

int TDBGridLin::filas() const { return modelo_->rowCount(); }

QString TDBGridLin::textoCelda(int fila, int columna) const {
    return modelo_->data(modelo_->index(fila, columna), Qt::DisplayRole).toString();
}

void TDBGridLin::currentChanged(const QModelIndex& actual, const QModelIndex& previo) {
    QTableView::currentChanged(actual, previo);
    if (moviendo_ || !actual.isValid() || actual.row() == modelo_->actual()) return;
    // A row chosen by the user: the engine's cursor goes there, unless a line is being edited.
    TTabla* l = motor() ? motor()->tablaLineas() : nullptr;
    const qint64 rowid = modelo_->rowid(actual.row());
    if (!l || enEdicion(l) || rowid == 0) {
        siguePosicion();
        return;
    }
    l->irAMarcador(Marcador{rowid});
}

void TDBGridLin::colocaControles(QWidget* panel) {
    if (!panel) return;
    refresca();
    QList<QWidget*> controles;
    for (QObject* o : panel->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !w->isHidden()) controles << w;
    std::sort(controles.begin(), controles.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Base);
    int izquierda = 0;
    for (int i = 0; i < controles.size() && i < model()->columnCount(); ++i) {
        const int ancho = columnWidth(i);
        controles[i]->setGeometry(izquierda, controles[i]->y(), ancho + 2, controles[i]->height());
        izquierda += ancho + 1;
    }
    // The panel covers the columns it edits and no more.
    if (!controles.isEmpty()) panel->resize(izquierda + 2, panel->height());
}

void TDBGridLin::colocaPanel(QWidget* panel) {
    if (!panel) return;
    refresca();
    const int fila = std::max(0, modelo_->actual());
    if (fila < model()->rowCount()) scrollTo(model()->index(fila, 0));
    const int arribaFila = horizontalHeader()->height() + std::max(0, rowViewportPosition(fila));
    const QPoint origen = panel->parentWidget() ? mapTo(panel->parentWidget(), QPoint(0, 0)) : pos();
    panel->move(origen.x() + 13, origen.y() + arribaFila + 1);
    panel->raise();
}

void TDBGridLin::focusInEvent(QFocusEvent* e) {
    QTableView::focusInEvent(e);
    if (TMotor* m = motor()) m->EntrarDetalle();
}

void TDBGridLin::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier)) {
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

void TDBGridLin::showEvent(QShowEvent* e) {
    QTableView::showEvent(e);
    refresca();
}

} // namespace kz
