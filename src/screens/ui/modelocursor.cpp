#include "modelocursor.h"

#include "database/interaccion.h"
#include "database/ttabla.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QItemSelectionModel>
#include <QTableView>

namespace kz {

ModeloCursor::ModeloCursor(TTabla& tabla, QList<ColumnaCursor> columnas, Interaccion& ui, QObject* padre)
    : QAbstractTableModel(padre), tabla_(tabla), columnas_(std::move(columnas)), ui_(ui) {
    suscripcion_ = tabla_.suscribe([this](EventoTabla e) { alCambiarTabla(int(e)); });
    abreLector();
}

ModeloCursor::~ModeloCursor() {
    if (suscripcion_ >= 0) tabla_.desuscribe(suscripcion_);
}

void ModeloCursor::abreLector() {
    lector_.reset();
    filas_.clear();
    cuenta_ = -1;
    if (!tabla_.activa()) return;
    auto l = std::make_unique<TTabla>();
    l->fijaCarpeta(tabla_.carpeta());
    l->fijaFichero(tabla_.fichero());
    if (!l->abre()) return;   // the grid then shows no rows; the table itself is still usable
    if (!tabla_.nombreIndice().isEmpty()) l->fijaIndice(tabla_.nombreIndice());
    lector_ = std::move(l);
}

void ModeloCursor::alCambiarTabla(int evento) {
    const auto e = static_cast<EventoTabla>(evento);
    if (e == EventoTabla::Movida) {
        sincronizaVista();
        emit filaActualCambiada(filaActual());
        return;
    }
    const int antes = filasVista_;
    if (e == EventoTabla::Abierta || e == EventoTabla::Cerrada) abreLector();
    filas_.clear();
    cuenta_ = -1;
    if (rowCount() == antes && e != EventoTabla::Abierta && e != EventoTabla::Cerrada) {
        // The same rows: their values are read again, and an editor open in the grid stays.
        if (antes > 0) emit dataChanged(index(0, 0), index(antes - 1, columnas_.size() - 1));
    } else {
        sincronizando_ = true;   // the grid's current row follows the table's, not the other way
        beginResetModel();
        endResetModel();
        sincronizando_ = false;
    }
    sincronizaVista();
    emit filaActualCambiada(filaActual());
}

int ModeloCursor::filasLeidas() const {
    if (!lector_) return 0;
    if (cuenta_ < 0) cuenta_ = lector_->numeroRegistros();
    return cuenta_;
}

const QVector<QVariant>* ModeloCursor::filaLeida(int fila) const {
    auto i = filas_.constFind(fila);
    if (i != filas_.constEnd()) return &*i;
    if (!lector_ || !lector_->irAFila(fila)) return nullptr;
    return &*filas_.insert(fila, lector_->fila());
}

int ModeloCursor::rowCount(const QModelIndex& padre) const {
    if (padre.isValid()) return 0;
    filasVista_ = filasLeidas() + (tabla_.estado() == EstadoTabla::Insertar ? 1 : 0);
    return filasVista_;
}

int ModeloCursor::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : columnas_.size(); }

int ModeloCursor::filaActual() const {
    if (!tabla_.activa()) return -1;
    if (tabla_.estado() == EstadoTabla::Insertar) return filasLeidas();
    return tabla_.filaActual();
}

QVariant ModeloCursor::valor(int fila, const QString& campo) const {
    const int c = tabla_.indiceCampo(campo);
    if (c < 0) return {};
    const EstadoTabla e = tabla_.estado();
    if ((e == EstadoTabla::Editar || e == EstadoTabla::Insertar) && fila == filaActual()) return tabla_.valor(c);
    const QVector<QVariant>* f = filaLeida(fila);
    return f && c < f->size() ? f->at(c) : QVariant();
}

QString ModeloCursor::texto(int fila, const QString& campo) const { return valor(fila, campo).toString(); }

QVariant ModeloCursor::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || (rol != Qt::DisplayRole && rol != Qt::EditRole)) return {};
    const QString& campo = columnas_[i.column()].campo;
    return campo.isEmpty() ? QVariant() : QVariant(texto(i.row(), campo));
}

QVariant ModeloCursor::headerData(int seccion, Qt::Orientation o, int rol) const {
    if (rol != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) return seccion < columnas_.size() ? QVariant(columnas_[seccion].titulo) : QVariant();
    // The row indicator: a mark on the current row, as a data grid has.
    if (seccion != filaActual()) return QString();
    const EstadoTabla e = tabla_.estado();
    return e == EstadoTabla::Insertar ? QStringLiteral("*") : e == EstadoTabla::Editar ? QStringLiteral("I")
                                                                                     : QStringLiteral("►");
}

Qt::ItemFlags ModeloCursor::flags(const QModelIndex& i) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(i);
    if (editable_ && i.isValid() && !columnas_[i.column()].campo.isEmpty()) f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloCursor::setData(const QModelIndex& i, const QVariant& valor, int rol) {
    if (!editable_ || !i.isValid() || rol != Qt::EditRole) return false;
    const QString& campo = columnas_[i.column()].campo;
    if (campo.isEmpty()) return false;
    if (i.row() != filaActual() && !mueveA(i.row())) return false;
    const QString nuevo = valor.toString();
    if (tabla_.estado() == EstadoTabla::Navegar) {
        if (nuevo == texto(i.row(), campo)) return true;   // nothing typed: the row stays as it was
        if (!tabla_.edita()) {
            ui_.aviso(tabla_.mensajeError(), mtError);
            return false;
        }
    }
    if (!tabla_.fija(campo, nuevo.isEmpty() ? QVariant() : QVariant(nuevo))) {
        ui_.aviso(tabla_.mensajeError(), mtError);
        return false;
    }
    emit dataChanged(index(i.row(), 0), index(i.row(), columnas_.size() - 1));
    emit headerDataChanged(Qt::Vertical, i.row(), i.row());
    return true;
}

bool ModeloCursor::grabaPendiente() {
    const EstadoTabla e = tabla_.estado();
    if (e != EstadoTabla::Editar && e != EstadoTabla::Insertar) return true;
    if (tabla_.graba()) return true;
    ui_.aviso(tabla_.mensajeError(), mtError);
    return false;
}

bool ModeloCursor::mueveA(int fila) {
    if (fila == filaActual()) return true;
    const bool insertando = tabla_.estado() == EstadoTabla::Insertar;
    if (!grabaPendiente()) return false;
    // A row just inserted has taken its place among the others: the grid's row numbers are
    // those of the view as it is now.
    if (insertando && fila >= filasLeidas()) fila = filasLeidas() - 1;
    tabla_.irAFila(fila);
    return true;
}

void ModeloCursor::enlaza(QTableView* vista) {
    vista_ = vista;
    vista->setModel(this);
    connect(vista->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& actual, const QModelIndex&) {
                if (sincronizando_ || !actual.isValid()) return;
                if (!mueveA(actual.row())) sincronizaVista();   // the grid goes back to the table's row
            });
    sincronizaVista();
}

void ModeloCursor::sincronizaVista() {
    if (!vista_ || !vista_->selectionModel()) return;
    const int fila = filaActual();
    if (fila < 0 || fila >= rowCount()) return;
    sincronizando_ = true;
    const int columna = std::max(vista_->currentIndex().column(), 0);
    const auto modo = vista_->selectionBehavior() == QAbstractItemView::SelectRows
                          ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                          : QItemSelectionModel::ClearAndSelect;
    vista_->selectionModel()->setCurrentIndex(index(fila, columna), modo);
    vista_->scrollTo(index(fila, columna));
    sincronizando_ = false;
    emit headerDataChanged(Qt::Vertical, 0, std::max(rowCount() - 1, 0));
}

void ConfirmaCeldaAbierta(QTableView* rejilla) {
    QWidget* foco = QApplication::focusWidget();
    if (foco && foco != rejilla && rejilla->viewport()->isAncestorOf(foco)) emit rejilla->itemDelegate()->commitData(foco);
}

} // namespace kz
