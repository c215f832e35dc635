#pragma once
// A read-only grid model over a query of the data module: chosen result fields as columns, each
// with its title, one row per result row. The query keeps its own cursor; the model reads rows
// without moving it, and a grid shows the query's current row as its current one.
//
// State: the query (may be closed: no rows) and the columns. A query reopened with other rows is
// announced with refresca(), which resets the model.

#include <QAbstractTableModel>
#include <QStringList>

class QTableView;

namespace kz {

class TConsulta;

class ModeloConsulta : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Columna {
        QString campo, titulo;
    };
    ModeloConsulta(TConsulta* consulta, QList<Columna> columnas, QObject* padre = nullptr);

    // The query's rows changed (it was reopened or closed): the grid shows them again.
    void refresca();
    // Puts the grid's current row on the query's current row.
    void sigueCursor(QTableView& rejilla) const;

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;

private:
    TConsulta* consulta_;
    QList<Columna> columnas_;
};

} // namespace kz
