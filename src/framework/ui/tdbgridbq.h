#pragma once
// The browse grid of the record screens: a table view over ModeloRejilla, which reads row i of
// the table's view through a cursor of its own (never the whole table). The grid follows the
// table's current record and moves it when the user picks a row.
//
// Keys: typing in a column searches as the user types (TecleoRejilla); a text that begins with
// "*" is a contained-in filter applied with Enter and switched off when the grid is left; Enter
// otherwise, and a double click, open the search dialog on the column's field; Space chooses the
// order whose CamposIndice entry names the column's field; Ctrl+Delete is ignored; Down moves to
// the next record itself, so the grid never appends one. The pop-up menu offers
// "Exportar a Excel".
//
// A screen may paint cells itself through AlPintarCelda (for example to write "Rehen" over a
// code); a handler that sets `cambiar` has the cell written with its text, font and justification.

#include "framework/modelorejilla.h"
#include "framework/tecleorejilla.h"

#include <QFont>
#include <QStyle>
#include <QTableView>
#include <functional>

namespace kz {

class TBusquedas;
class TDM;
class TListaOrden;

enum class Justificacion { Izquierda, Derecha, Centro };

class TDBGridBq : public QTableView {
    Q_OBJECT
    // Designer properties (the form's compiler calls setX for each).
    Q_PROPERTY(QString dataSource READ dataSource WRITE setDataSource)
    Q_PROPERTY(QStringList columnas READ columnas WRITE setColumnas)
    Q_PROPERTY(QStringList camposIndice READ camposIndice WRITE setCamposIndice)
    Q_PROPERTY(QStringList lookups READ lookups WRITE setLookups)
    Q_PROPERTY(bool desactivarConsultaPlus READ desactivarConsultaPlus WRITE setDesactivarConsultaPlus)
public:
    explicit TDBGridBq(QWidget* padre = nullptr);
    ~TDBGridBq() override;

    // ---- Settings.
    TBusquedas* Busquedas = nullptr;
    TListaOrden* ListaOrden = nullptr;
    QStringList CamposIndice;
    // Column, draw state, text, justification, font (changed in place), cambiar.
    using PintarCelda = std::function<void(int columna, QStyle::State estado, QString& texto, Justificacion& justificacion,
                                           QFont& fuente, bool& cambiar)>;
    PintarCelda AlPintarCelda;
    // Opens the exported file; by default with the system's program for it (none: nothing).
    std::function<void(const QString& ruta)> abreHoja;

    // Binds the grid to a table of the data module (its data source or component name). The
    // name alone (the designer's property) binds once the data module is given.
    void fijaTabla(TDM* dm, const QString& dataSource);
    void fijaDM(TDM* dm);
    QString dataSource() const { return fuente_; }
    void setDataSource(const QString& n);
    QStringList columnas() const { return columnas_; }
    void setColumnas(const QStringList& c);
    QStringList camposIndice() const { return CamposIndice; }
    void setCamposIndice(const QStringList& c) { CamposIndice = c; }
    QStringList lookups() const { return modelo_->lookups(); }
    void setLookups(const QStringList& l) { modelo_->fijaLookups(l); }
    bool desactivarConsultaPlus() const { return tecleo_.DesactivarConsultaPlus; }
    void setDesactivarConsultaPlus(bool si) { tecleo_.DesactivarConsultaPlus = si; }

    ModeloRejilla* modelo() const { return modelo_; }
    const TecleoRejilla& tecleo() const { return tecleo_; }
    // The field of the selected column (empty when none).
    QString campoSeleccionado() const;

    // "Exportar a Excel": writes the "gKZ" file of the visible columns and opens it; returns its
    // path (empty when it could not be written).
    QString ExportarExcel();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void currentChanged(const QModelIndex& actual, const QModelIndex& previo) override;

private:
    void sigueTabla(int fila);
    void abreBusquedas();
    void eligeOrden();
    void muestraTecleado();

    ModeloRejilla* modelo_ = nullptr;
    TecleoRejilla tecleo_;
    TDM* dm_ = nullptr;
    QString fuente_;
    QStringList columnas_;
    bool siguiendo_ = false;
};

} // namespace kz
