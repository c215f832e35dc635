#pragma once
// The read-only lists of the game's rule tables ("Tablas" menu): one grid over one table of the
// program folder, whole rows selected, and "Aceptar" to close. Some cells are drawn over their
// text: the symbol named by a BITMAP cell, the colour of a terrain's COLOR and the top-left
// corner of its TEXTURA, the pictures taken from the program folder's "Bitmap" folder. A
// missing picture leaves a symbol cell with its text and a texture cell white; a COLOR that is
// not a colour keeps its text. Nothing here writes to the table.
//
// Each list is a small class of its own (TFTipoCPNew, TFFortificaNew, TFMuellesNew,
// TFTerrenoNew, TFClimasNew) giving its caption, data source and columns.

#include <QDialog>
#include <memory>

class QTableView;
class QLabel;

namespace Ui {
class TFListaReferencia;
}

namespace kz {

class Interaccion;
class ModeloRejilla;
class TDM;

class TFListaReferencia : public QDialog {
    Q_OBJECT
public:
    enum class Celda { Texto, Dibujo, Color, Textura };
    struct Columna {
        const char* campo;
        const char* titulo = nullptr;   // null: the data module's label of the field
        Celda celda = Celda::Texto;
        int ancho = 0;                  // 0: the grid's own
    };

    ~TFListaReferencia() override;

    QTableView* rejilla() const;
    ModeloRejilla* modelo() const { return modelo_; }
    QLabel* cabecera() const;
    const QString& fuente() const { return fuente_; }
    const QString& carpetaPrograma() const { return carpeta_; }
    Celda celda(int columna) const { return columnas_.value(columna).celda; }

protected:
    // The data source must be open.
    TFListaReferencia(TDM& dm, Interaccion& ui, const QString& fuente, const QString& nombre, const QString& titulo,
                      const QList<Columna>& columnas, QWidget* padre);

private:
    std::unique_ptr<Ui::TFListaReferencia> ui_;
    QString fuente_;
    QString carpeta_;
    QList<Columna> columnas_;
    ModeloRejilla* modelo_ = nullptr;
};

} // namespace kz
