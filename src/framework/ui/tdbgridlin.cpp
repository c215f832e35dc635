#include "tdbgridlin.h"

#include "contextocontrol.h"
#include "framework/modelorejilla.h"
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

// The rows the grid shows: the stored lines as the browse grid's model reads them (the view of
// the engine's cursor of the lines, through a cursor of its own), with the line in edit and the
// new line laid over them.
class TDBGridLin::Modelo : public QAbstractTableModel {
public:
    explicit Modelo(TDBGridLin& grid) : grid_(grid) {
        base_.setParent(nullptr);
        QObject::connect(&base_, &QAbstractItemModel::modelAboutToBeReset, &base_, [this] {
            if (!reiniciando_) beginResetModel();
        });
        QObject::connect(&base_, &QAbstractItemModel::modelReset, &base_, [this] {
            if (!reiniciando_) endResetModel();
        });
        QObject::connect(&base_, &QAbstractItemModel::dataChanged, &base_, [this] {
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        });
        QObject::connect(&base_, &QAbstractItemModel::headerDataChanged, &base_,
                         [this](Qt::Orientation o, int a, int b) { emit headerDataChanged(o, a, b); });
    }

    int rowCount(const QModelIndex& p = {}) const override {
        return p.isValid() ? 0 : base_.rowCount() + (nueva_ >= 0 ? 1 : 0);
    }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : base_.columnCount(); }

    QVariant headerData(int s, Qt::Orientation o, int rol) const override {
        if (o == Qt::Vertical && rol == Qt::DisplayRole) {
            // The indicator: the current line, the line in edit, the new line.
            if (s == nueva_) return QStringLiteral("*");
            if (s == actual() && editada_ >= 0) return QStringLiteral("I");
            return s == actual() ? QStringLiteral("\u25B6") : QString();
        }
        return base_.headerData(s, o, rol);
    }

    // Row of the stored lines behind a row of the grid (-1: the new line).
    int base(int fila) const {
        if (nueva_ < 0 || fila < nueva_) return fila;
        return fila == nueva_ ? -1 : fila - 1;
    }
    int desdeBase(int fila) const { return nueva_ >= 0 && fila >= nueva_ ? fila + 1 : fila; }

    QString texto(int fila, int col) const {
        const int b = base(fila);
        // The line being typed shows what is typed; a lookup column of it shows the code.
        if ((b < 0 || b == editada_) && lineas_ && col >= 0 && col < base_.columnas().size()) {
            const QString campo = base_.columnas()[col].campo;
            if (lineas_->indiceCampo(campo) >= 0) return lineas_->texto(campo);
        }
        return b < 0 ? QString() : base_.textoCelda(b, col);
    }

    QVariant data(const QModelIndex& ix, int rol) const override {
        if (!ix.isValid() || ix.row() >= rowCount() || ix.column() >= columnCount()) return {};
        if (rol != Qt::DisplayRole && rol != Qt::TextAlignmentRole && rol != Qt::FontRole) return {};
        QString t = texto(ix.row(), ix.column());
        const int b = std::max(0, base(ix.row()));
        Qt::Alignment a = Qt::Alignment(base_.data(base_.index(b, ix.column()), Qt::TextAlignmentRole).toInt());
        if (!a) a = Qt::AlignLeft | Qt::AlignVCenter;
        QFont f = grid_.font();
        if (grid_.AlPintarCelda) {
            bool cambiar = false;
            QString t2 = t;
            Qt::Alignment a2 = a;
            QFont f2 = f;
            const int estado = ix.row() == nueva_ ? 2 : base(ix.row()) == editada_ && editada_ >= 0 ? 1 : 0;
            grid_.AlPintarCelda(ix.column(), estado, t2, a2, f2, cambiar);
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

    // Binds the stored lines and lays the engine's edit over them again.
    void relee(TMotor* m, const QStringList& columnas, const QStringList& lookups) {
        reiniciando_ = true;
        beginResetModel();
        FormularioFicha* f = ContextoControl::ficha(&grid_);
        TDM* dm = f ? &f->dm() : nullptr;
        lineas_ = m ? m->tablaLineas() : nullptr;
        if (dm && m && (base_.tabla() != lineas_ || base_.dm() != dm)) base_.fijaTabla(dm, m->LinDataSource);
        if (columnas != columnas_) {
            columnas_ = columnas;
            QStringList c;
            for (const QString& e : columnas) c << e.section(QLatin1Char(','), 0, 1);
            base_.fijaColumnas(c);
        }
        if (lookups != base_.lookups()) base_.fijaLookups(lookups);
        nueva_ = -1;
        editada_ = -1;
        if (lineas_ && lineas_->activa()) {
            if (lineas_->estado() == EstadoTabla::Insertar) {
                // At the place its number gives it: the lines are numbered without gaps, so
                // number n goes before the line now numbered n, or last.
                const int n = m->LinOrden.isEmpty() ? 0 : lineas_->texto(m->LinOrden).trimmed().toInt();
                const int filas = base_.rowCount();
                nueva_ = n >= 1 && n <= filas ? n - 1 : filas;
            } else {
                base_.recarga();
                if (lineas_->estado() == EstadoTabla::Editar) editada_ = base_.filaActual();
            }
        }
        endResetModel();
        reiniciando_ = false;
    }

    int actual() const {
        if (nueva_ >= 0) return nueva_;
        if (editada_ >= 0) return desdeBase(editada_);
        const int b = base_.filaActual();
        return b < 0 ? -1 : desdeBase(b);
    }
    bool irA(int fila) {
        const int b = base(fila);
        return b >= 0 && base_.irAFila(b);
    }
    int anchoColumna(int col) const { return columnas_.value(col).section(QLatin1Char(','), 2, 2).trimmed().toInt(); }

private:
    TDBGridLin& grid_;
    ModeloRejilla base_;
    TTabla* lineas_ = nullptr;
    QStringList columnas_;
    int nueva_ = -1;     // grid row of the new line
    int editada_ = -1;   // stored row of the line in edit
    bool reiniciando_ = false;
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
    for (int i = 0; i < modelo_->columnCount(); ++i)
        if (modelo_->anchoColumna(i) > 0) setColumnWidth(i, modelo_->anchoColumna(i));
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
    // Only a row the user clicks moves the engine's cursor (the keys reach the engine first, and
    // the model's own resets move the view's current index too).
    if (!eligiendo_ || moviendo_ || !actual.isValid() || actual.row() == modelo_->actual()) return;
    // A row chosen by the user: the engine's cursor goes there, unless a line is being edited.
    TTabla* l = motor() ? motor()->tablaLineas() : nullptr;
    if (!l || enEdicion(l) || !modelo_->irA(actual.row())) siguePosicion();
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

void TDBGridLin::mousePressEvent(QMouseEvent* e) {
    eligiendo_ = true;
    QTableView::mousePressEvent(e);
    eligiendo_ = false;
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
