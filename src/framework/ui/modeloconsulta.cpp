#include "modeloconsulta.h"

#include "database/tconsulta.h"

#include <QItemSelectionModel>
#include <QTableView>

namespace kz {

ModeloConsulta::ModeloConsulta(TConsulta* consulta, QList<Columna> columnas, QObject* padre)
    : QAbstractTableModel(padre), consulta_(consulta), columnas_(std::move(columnas)) {}

void ModeloConsulta::refresca() {
    beginResetModel();
    endResetModel();
}

void ModeloConsulta::sigueCursor(QTableView& rejilla) const {
    const int fila = consulta_ && consulta_->activa() ? consulta_->filaActual() : -1;
    if (fila < 0 || fila >= rowCount()) {
        rejilla.setCurrentIndex({});
        return;
    }
    const QModelIndex i = index(fila, 0);
    rejilla.setCurrentIndex(i);
    rejilla.selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    rejilla.scrollTo(i);
}

int ModeloConsulta::rowCount(const QModelIndex& padre) const {
    if (padre.isValid() || !consulta_ || !consulta_->activa()) return 0;
    return consulta_->numeroRegistros();
}

int ModeloConsulta::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : columnas_.size(); }

QVariant ModeloConsulta::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || rol != Qt::DisplayRole || !consulta_) return {};
    return consulta_->valorEn(i.row(), columnas_.value(i.column()).campo).toString();
}

QVariant ModeloConsulta::headerData(int seccion, Qt::Orientation o, int rol) const {
    if (rol != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) return columnas_.value(seccion).titulo;
    return {};
}

} // namespace kz
