#pragma once
// The rows of a grid over a table: a table model over the view of a table (its index, range and
// filter) that reads row i through a cursor of its own on the same file, so the grid never
// moves the screen's cursor to paint and never holds the table in memory. The browse grids of
// the record screens use it as it is; the small windows that work on one table in a plain grid
// (the nations, the riddles, the rule lists) also have it follow the table's edits.
//
// Invariants: at most kMaxFilas rows are held, consecutive rows of the view from inicio_; they
// belong to the view whose shape (generacionVista) and file mark (selloDatos) were those of the
// main cursor when they were read; when either changes, the rows are dropped and the model is
// reset (while following the edits, only when the number of rows changes too, see below). The
// main cursor's current row is followed through its notifications (filaActualCambiada), and the
// row header marks it ("►"), never numbering the rows.
//
// Following the edits (fijaSigueEdicion, fijaEditable): the row the table has in edit or is
// inserting shows the table's own values, which are what is being typed; an inserted row is one
// more row, the last one, for as long as the table is inserting; the row header's mark says
// the table's state ("►" browsing, "I" in edit, "*" inserting). A change of data or state that
// leaves the view's shape and its number of rows as they were reads the rows again and repaints
// them instead of resetting the model, so that an editor open in the grid stays; any other
// change resets it, and so does a change of data under a filter (its rows are found again).
// Editable: typing into a cell with a field puts the table's row in edit, and the row is stored
// when the grid moves to another one (mueveA) or the window says so (grabaPendiente); a row that
// cannot be stored is reported through the data module's interaction and stays in edit.
//
// Columns: "FIELD" or "FIELD,Title" or "FIELD,Title,F" (a text field that holds dates), or given
// as they are (a column without a field is drawn by the window and shows no text). Lookup
// columns (Lookups): "Title,FIELD,TableComponent,Index,ShownField"; a column whose title is a
// lookup title shows the shown field of the row of that table whose key is the grid field's
// text. The entries are parsed once, when first needed.

#include "database/ttabla.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <memory>

namespace kz {

class TDM;

struct ColumnaRejilla {
    QString campo;
    QString titulo;
    bool fecha = false;
};

class ModeloRejilla : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kMaxFilas = 256;

    explicit ModeloRejilla(QObject* padre = nullptr);
    ~ModeloRejilla() override;

    // The table shown (a data source or component name of the data module).
    void fijaTabla(TDM* dm, const QString& dataSource);
    TTabla* tabla() const { return tabla_; }
    TDM* dm() const { return dm_; }
    QString dataSource() const { return fuente_; }
    // Columns; none set: every field of the table, titled with its display label.
    void fijaColumnas(const QStringList& columnas);
    void fijaColumnas(const QList<ColumnaRejilla>& columnas);
    QList<ColumnaRejilla> columnas() const;
    void fijaLookups(const QStringList& lookups);
    QStringList lookups() const { return lookupsTexto_; }

    // Following the table's edits, and cells typed into (which implies following the edits).
    void fijaSigueEdicion(bool si);
    void fijaEditable(bool si);
    bool sigueEdicion() const { return sigueEdicion_; }
    bool editable() const { return editable_; }

    // QAbstractTableModel. Under a filter the rows are found as the grid needs them: rowCount is
    // what has been found so far, and fetchMore finds the next ones.
    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& padre) const override;
    void fetchMore(const QModelIndex& padre) override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    bool setData(const QModelIndex& i, const QVariant& valor, int rol = Qt::EditRole) override;

    // The text of a cell (a lookup column's looked-up text); the field's own text.
    QString textoCelda(int fila, int columna) const;
    QString textoCampo(int fila, int columna) const;
    bool esLookup(int columna) const;
    // A field of row `fila` as the grid shows it (the typed value in the row in edit).
    QVariant valor(int fila, const QString& campo) const;
    QString texto(int fila, const QString& campo) const;

    // The main cursor's row in the view (-1 when none) and moving it to row i.
    int filaActual() const;
    bool irAFila(int fila);
    // Stores the row in edit, if any; a refusal is reported and leaves it in edit.
    bool grabaPendiente();
    // Stores the row in edit and moves the table to row `fila`; false when the row cannot be
    // stored (the table stays where it was).
    bool mueveA(int fila);
    // Reads everything again (the view's shape changed in a way notifications do not tell).
    void recarga();
    // Runs `f`, which moves the table through other indexes and comes back to the one in use
    // (a search by another field): the rows held stay good, and only the move is followed.
    void sinCambiarVista(const std::function<void()>& f);

    // Writes the titles of the given columns (none given: all) and then their values in every
    // row of the view, each value as a double quote, the text, a double quote and ";", one line
    // per row ended by CR LF. False with the reason.
    bool exporta(const QString& ruta, QString& error, QList<int> columnas = {}) const;

    // While the user types in a column its title shows the typed text (column -1: none).
    void fijaTituloTecleado(int columna, const QString& texto);
    // The background of that title (the window side gives its button-shadow colour).
    void fijaFondoTecleado(const QVariant& fondo) { fondoTecleado_ = fondo; }

    // Rows read from the file since the start of the run, and the most held at once.
    static qint64 filasLeidas();
    static int picoFilasRetenidas();
    static void reiniciaContadores();

signals:
    void filaActualCambiada(int fila);

private:
    struct Fila {
        qint64 rowid = 0;
        QVector<QVariant> v;
    };
    struct Lookup {
        QString titulo, campo, tabla, indice, mostrado;
    };
    void alEvento(EventoTabla e);
    bool abreCursor();
    void cierraCursor();
    bool vigente() const;
    void sincronizaVista();
    const Fila* fila(int i) const;
    void cargaBloque(int desde) const;
    void leeDesdeActual() const;
    bool filtrada() const { return cursor_ && cursor_->filtrado(); }
    // Rows of the view read from the file (without the row being inserted).
    int filasVista() const;
    bool filaNuevaVisible() const;
    bool esFilaEnEdicion(int fila) const;
    void releeConservando();
    void avisa() const;
    // Under a filter: finds rows after the last one found, up to `hasta` in all (or the end).
    int descubre(int hasta, bool* fin) const;
    void creceHasta(int filas);
    int ubicaEnFiltro(qint64 rowid);
    void leeHacia(int fila) const;
    QString textoValor(const QVariant& v) const;
    void parseaLookups() const;
    const Lookup* lookupDe(int columna) const;
    QString buscaLookup(const Lookup& l, const QString& codigo) const;

    TDM* dm_ = nullptr;
    QString fuente_;
    TTabla* tabla_ = nullptr;
    int suscripcion_ = -1;
    std::unique_ptr<TTabla> cursor_;
    QStringList columnasTexto_;
    QList<ColumnaRejilla> columnasDadas_;
    mutable QList<ColumnaRejilla> columnas_;
    mutable QVector<int> indicesColumna_;
    QStringList lookupsTexto_;
    mutable bool lookupsLeidos_ = false;
    mutable QList<Lookup> lookups_;

    quint64 generacion_ = 0, sello_ = 0;
    mutable int filas_ = -1;
    mutable int inicio_ = 0;
    mutable QVector<Fila> cache_;
    mutable int filaActual_ = -2;   // -2: not known yet
    bool moviendo_ = false;
    int columnaTecleada_ = -1;
    bool congelado_ = false;
    // Under a filter: rows found so far, whether the end was reached, and the rowid of every
    // 64th row found (so row i is reached from the mark before it).
    mutable int conocidas_ = -1;
    mutable bool finVisto_ = false;
    mutable QVector<qint64> marcas_;
    mutable qint64 ultimaConocida_ = 0;
    QVariant fondoTecleado_;
    QString tecleado_;
    bool sigueEdicion_ = false;
    bool editable_ = false;
    mutable int filasDichas_ = 0;   // the rows the grid was last told of
};

} // namespace kz
