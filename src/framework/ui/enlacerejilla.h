#pragma once
// Binds a plain grid (a QTableView of a window's form) to a ModeloRejilla over the table the
// window works on, as a data grid is bound to its data source: the grid's current row follows
// the table's, and a row chosen in the grid moves the table there, storing first the row in
// edit; a row that cannot be stored keeps the grid on the table's row.
//
// State: the model and the grid, both alive while the binding is (it is the grid's child); and
// whether the grid's current row is being set from the table (or the model is being reset), so
// that the change it causes does not move the table again.

#include <QObject>
#include <QPointer>

class QTableView;

namespace kz {

class ModeloRejilla;

class EnlaceRejilla : public QObject {
    Q_OBJECT
public:
    // Makes `vista` show `modelo` and keeps the grid's current row and the table's together.
    EnlaceRejilla(ModeloRejilla& modelo, QTableView* vista);

    // Puts the grid's current row on the table's and brings it into sight.
    void sincroniza();

private:
    void alCambiarFilaVista(int fila);

    ModeloRejilla& modelo_;
    QPointer<QTableView> vista_;
    bool sincronizando_ = false;
};

// A cell being typed into in the grid writes its text to its row now (before the window closes).
void ConfirmaCeldaAbierta(QTableView* rejilla);

} // namespace kz
