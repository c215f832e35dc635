#pragma once
// The nations window ("Paises") of the current game: an editable grid of the Paises table with
// the allegiance of each row beside its BANDO, the data navigator, and the player's particulars
// of the grid's current row in edits bound to the table. Everything is written straight to the
// table: typing puts the row in edit, and the row is stored when the grid or the navigator
// leaves it, by the navigator's post, or when the window closes. A row that cannot be stored
// (a nation code already used) is reported and stays in edit, and the window stays open.

#include <QDialog>
#include <memory>

class QTableView;

namespace Ui {
class TFPaises;
}

namespace kz {

class EnlaceCampos;
class Interaccion;
class ModeloRejilla;
class TDM;
class THDBNavigator;
class TTabla;

class TFPaises : public QDialog {
    Q_OBJECT
public:
    // Columns of the grid.
    enum Columna { colCodigo, colNombre, colBando, colTextoBando, colAlias, colHexVer, colTurnoOficial,
                   colTurnoReal };

    // DSPais must be open.
    TFPaises(TDM& dm, Interaccion& ui, QWidget* padre = nullptr);
    ~TFPaises() override;

    // The menu command: opens DSPais, shows the window modally, frees it and closes DSPais again.
    // False, with nothing shown, when DSPais cannot be opened (the opening has said why).
    static bool Abrir(TDM& dm, Interaccion& ui, QWidget* padre = nullptr);

    QTableView* rejilla() const;
    THDBNavigator* navegador() const;
    ModeloRejilla* modelo() const { return modelo_; }
    // The allegiance column's text for a row of the grid.
    QString textoBando(int fila) const;
    // "Mas...": the explanation of turns renumbered.
    void Button1Click();

protected:
    void done(int r) override;

private:
    std::unique_ptr<Ui::TFPaises> ui_;
    TDM& dm_;
    Interaccion& interaccion_;
    TTabla& tabla_;
    ModeloRejilla* modelo_ = nullptr;
    EnlaceCampos* enlace_ = nullptr;
};

} // namespace kz
