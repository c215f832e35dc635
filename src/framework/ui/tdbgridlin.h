#pragma once
// The lines grid of a document of header and lines: the lines of the engine's current header,
// one row each, read by the browse grid's model (ModeloRejilla) through a cursor of its own, so
// the engine's cursor of the lines stays where the engine put it; with lookup columns, a
// painting event, and the line panel the engine lays over the current row while a line is
// edited.
//
// What it shows follows the engine's cursor of the lines: its current line is the grid's
// current row; a line in edit shows the values being typed; a new line not yet stored shows as
// a row of its own at the place its number gives it (last for an alta, at the insert point for
// an insert). The rows are read again, once per turn of the event loop, whenever that cursor
// moves or its data or state change. Choosing a row with the mouse moves the engine's cursor.
// Taking the focus enters the lines; Ctrl+Delete does nothing.
//
// Settings are properties, so a Qt Designer form sets them on the promoted widget: Columnas
// ("FIELD,Title,width" per column; empty: every field), Lookups ("Title,FIELD,Table,Index,SHOWN"
// per lookup column).

#include <QFont>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <memory>

namespace kz {

class TMotor;
class TTabla;

class TDBGridLin : public QTableView {
    Q_OBJECT
    Q_PROPERTY(QStringList Columnas READ columnas WRITE fijaColumnas)
    Q_PROPERTY(QStringList Lookups READ lookups WRITE fijaLookups)
public:
    explicit TDBGridLin(QWidget* padre = nullptr);
    ~TDBGridLin() override;

    // The engine of the screen; found through the screen when not set.
    TMotor* Motor = nullptr;
    QStringList columnas() const { return columnas_; }
    void fijaColumnas(const QStringList& c);
    QStringList lookups() const { return lookups_; }
    void fijaLookups(const QStringList& l);
    // Called for each cell after its standard text: column, row state (0 browsing, 1 the line in
    // edit, 2 a new line), the text, its alignment and font; with `cambiar` set the returned
    // text, alignment and font are shown.
    std::function<void(int columna, int estado, QString& texto, Qt::Alignment& justificacion, QFont& fuente,
                       bool& cambiar)>
        AlPintarCelda;

    // The visible controls of the line panel, left to right over the columns: left = sum of the
    // previous columns' widths + 1 each, width = column width + 2.
    void colocaControles(QWidget* panel);
    // The line panel over the current row: top = grid top + row top + 1, left = grid left + 13.
    void colocaPanel(QWidget* panel);

    // Reads the rows again now.
    void refresca();
    int filas() const;
    QString textoCelda(int fila, int columna) const;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void currentChanged(const QModelIndex& actual, const QModelIndex& previo) override;

private:
    class Modelo;
    TMotor* motor() const;
    void enlaza();
    void programaRefresco();
    void siguePosicion();

    std::unique_ptr<Modelo> modelo_;
    QStringList columnas_, lookups_;
    TTabla* lineas_ = nullptr;   // the engine's cursor of the lines
    int suscripcion_ = -1;
    bool refrescoPendiente_ = false;
    bool moviendo_ = false;
    bool eligiendo_ = false;   // inside a mouse press on the grid
};

} // namespace kz
