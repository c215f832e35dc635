#include "enlacerejilla.h"

#include "framework/modelorejilla.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QItemSelectionModel>
#include <QTableView>

namespace kz {

EnlaceRejilla::EnlaceRejilla(ModeloRejilla& modelo, QTableView* vista)
    : QObject(vista), modelo_(modelo), vista_(vista) {
    vista->setModel(&modelo);
    connect(vista->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& actual, const QModelIndex&) {
                if (!sincronizando_ && actual.isValid()) alCambiarFilaVista(actual.row());
            });
    // While the model is reset the grid's current row is the model's business, not the player's.
    connect(&modelo, &QAbstractItemModel::modelAboutToBeReset, this, [this] { sincronizando_ = true; });
    connect(&modelo, &QAbstractItemModel::modelReset, this, [this] { sincronizando_ = false; });
    connect(&modelo, &ModeloRejilla::filaActualCambiada, this, [this](int) { sincroniza(); });
    sincroniza();
}

void EnlaceRejilla::alCambiarFilaVista(int fila) {
    if (!modelo_.mueveA(fila)) sincroniza();   // the grid goes back to the table's row
}

void EnlaceRejilla::sincroniza() {
    if (!vista_ || !vista_->selectionModel()) return;
    const int fila = modelo_.filaActual();
    if (fila < 0 || fila >= modelo_.rowCount()) return;
    const bool antes = sincronizando_;
    sincronizando_ = true;
    const int columna = std::max(vista_->currentIndex().column(), 0);
    const auto modo = vista_->selectionBehavior() == QAbstractItemView::SelectRows
                          ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                          : QItemSelectionModel::ClearAndSelect;
    vista_->selectionModel()->setCurrentIndex(modelo_.index(fila, columna), modo);
    vista_->scrollTo(modelo_.index(fila, columna));
    sincronizando_ = antes;
}

void ConfirmaCeldaAbierta(QTableView* rejilla) {
    QWidget* foco = QApplication::focusWidget();
    if (foco && foco != rejilla && rejilla->viewport()->isAncestorOf(foco)) emit rejilla->itemDelegate()->commitData(foco);
}

} // namespace kz
