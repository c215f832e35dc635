#pragma once
// A grid's model over a table cursor of the data module, for the small windows that show one
// table in a plain grid (the nations, the rule lists, the riddles). Rows are read on demand
// through a second cursor of the same file, so painting the grid never moves the table the
// window works on; the row being edited or inserted shows what is being typed (an inserted row
// is shown last). When editable, typing into a cell puts the table's row in edit, and the row
// is stored when the grid leaves it, as a data grid does.
//
// State: the table's subscription, held for the model's whole life; the reading cursor, open
// while the table is; the rows read, dropped whenever the table's data or state change; the
// grid bound with enlaza() and whether its current row is being set from the table (so that
// setting it does not move the table again).

#include <QAbstractTableModel>
#include <QPointer>
#include <QHash>
#include <QVector>
#include <memory>

class QTableView;

namespace kz {

class Interaccion;
class TTabla;

struct ColumnaCursor {
    QString campo;    // empty: a column drawn by the window, with no field
    QString titulo;
};

class ModeloCursor : public QAbstractTableModel {
    Q_OBJECT
public:
    ModeloCursor(TTabla& tabla, QList<ColumnaCursor> columnas, Interaccion& ui, QObject* padre = nullptr);
    ~ModeloCursor() override;

    void fijaEditable(bool si) { editable_ = si; }
    TTabla& tabla() const { return tabla_; }
    const ColumnaCursor& columna(int i) const { return columnas_[i]; }

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    bool setData(const QModelIndex& i, const QVariant& valor, int rol = Qt::EditRole) override;

    // A field of row `fila` as the grid shows it.
    QVariant valor(int fila, const QString& campo) const;
    QString texto(int fila, const QString& campo) const;
    // The table's row in the grid (-1 when it has none).
    int filaActual() const;
    // Stores the row in edit, if any; a refusal is shown and leaves it in edit.
    bool grabaPendiente();
    // Stores the row in edit and moves the table to row `fila`; false when the row cannot be
    // stored (the table stays where it was).
    bool mueveA(int fila);
    // Makes the grid show this model and keeps the grid's current row and the table's together.
    void enlaza(QTableView* vista);

signals:
    void filaActualCambiada(int fila);

private:
    void alCambiarTabla(int evento);
    void abreLector();
    const QVector<QVariant>* filaLeida(int fila) const;
    int filasLeidas() const;
    void sincronizaVista();

    TTabla& tabla_;
    QList<ColumnaCursor> columnas_;
    Interaccion& ui_;
    bool editable_ = false;
    int suscripcion_ = -1;
    std::unique_ptr<TTabla> lector_;
    mutable QHash<int, QVector<QVariant>> filas_;
    mutable int cuenta_ = -1;
    mutable int filasVista_ = 0;   // the rows the grid was last told of
    QPointer<QTableView> vista_;
    bool sincronizando_ = false;
};

// A cell being typed into in the grid writes its text to its row now (before the window closes).
void ConfirmaCeldaAbierta(QTableView* rejilla);

} // namespace kz
