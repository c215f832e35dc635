#pragma once
// The rows of a browse grid: a table model over the view of a table (its index, range and
// filter) that reads row i through a cursor of its own on the same file, so the grid never
// moves the screen's cursor to paint and never holds the table in memory.
//
// Invariants: at most kMaxFilas rows are held, consecutive rows of the view from inicio_; they
// belong to the view whose shape (generacionVista) and file mark (selloDatos) were those of the
// main cursor when they were read; when either changes, the rows are dropped and the model is
// reset. The main cursor's current row is followed through its notifications (filaActualCambiada).
//
// Columns: "FIELD" or "FIELD,Title" or "FIELD,Title,F" (a text field that holds dates). Lookup
// columns (Lookups): "Title,FIELD,TableComponent,Index,ShownField"; a column whose title is a
// lookup title shows the shown field of the row of that table whose key is the grid field's
// text. The entries are parsed once, when first needed.

#include "database/ttabla.h"

#include <QAbstractTableModel>
#include <QStringList>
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
    QList<ColumnaRejilla> columnas() const;
    void fijaLookups(const QStringList& lookups);
    QStringList lookups() const { return lookupsTexto_; }

    // QAbstractTableModel
    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;

    // The text of a cell (a lookup column's looked-up text); the field's own text.
    QString textoCelda(int fila, int columna) const;
    QString textoCampo(int fila, int columna) const;
    bool esLookup(int columna) const;

    // The main cursor's row in the view (-1 when none) and moving it to row i.
    int filaActual() const;
    bool irAFila(int fila);
    // Reads everything again (the view's shape changed in a way notifications do not tell).
    void recarga();

    // Writes the titles of the given columns (none given: all) and then their values in every
    // row of the view, each value as a double quote, the text, a double quote and ";", one line
    // per row ended by CR LF. False with the reason.
    bool exporta(const QString& ruta, QString& error, QList<int> columnas = {}) const;

    // While the user types in a column its title shows the typed text (column -1: none).
    void fijaTituloTecleado(int columna, const QString& texto);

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
    QString tecleado_;
};

} // namespace kz
