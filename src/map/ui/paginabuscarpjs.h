#pragma once
// The page "Buscar Pjs" of the map window's right panel: a character found by name (the query
// QPjs, every character with his nation's name), every turn of him (TPjs2) and who stood in his
// hex in the turn chosen (TPjs3). The data module keeps the three in step; this page only shows
// them and moves them. "Mas Info..." asks the window, through abrePersonaje, to open the
// characters screen on the chosen row.

#include "database/interaccion.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;

namespace kz {

class ModeloConsulta;
class ModeloRejilla;
class TDM;

class PaginaBuscarPjs : public QWidget {
    Q_OBJECT
public:
    PaginaBuscarPjs(TDM& dm, QWidget* padre = nullptr);

    // Shows the query's rows again (after it was read again) and follows its current row.
    void refresca();
    // Edit1 + Enter: the first character whose name starts with the text, in any case. False
    // when none does (the list stays where it was).
    bool buscaNombre(const QString& texto);

    QLineEdit* Edit1 = nullptr;
    QTableView* DBGridPjs = nullptr;
    QLabel* LabelPjs = nullptr;
    QToolButton* SBMas1 = nullptr;
    QTableView* DBGridPjsTurnos = nullptr;
    QToolButton* SBMas2 = nullptr;
    QTableView* DBGridPjsEnHex = nullptr;

signals:
    void abrePersonaje(const QString& turno, const QString& codigo);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void eligePersonaje(int fila);
    void eligeTurno(int fila);
    void SBMas1Click(bool segundo);
    void siguePjs2();

    TDM& dm_;
    ModeloConsulta* modeloPjs_ = nullptr;
    ModeloRejilla* modeloTurnos_ = nullptr;
    ModeloRejilla* modeloEnHex_ = nullptr;
};

} // namespace kz
