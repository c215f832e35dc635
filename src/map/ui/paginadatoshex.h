#pragma once
// The page "Datos Hex" of the map window's right panel: the tree of what is known of the
// selected hex (ArbolHex), the hint under it and the hex's notes. A double click asks the
// window, through abreFicha, to open the screen of the line; the notes are stored as typed.

#include "database/interaccion.h"
#include "map/arbolhex.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace kz {

class PaginaDatosHex : public QWidget {
    Q_OBJECT
public:
    // `bitmaps`: the program's picture folder, where the tree's pictures are read from.
    PaginaDatosHex(TDM& dm, Interaccion& ui, const QString& bitmaps, QWidget* padre = nullptr);

    // Rebuilds the tree and the notes for that hex in that turn.
    void ActualizaArbol(const QString& hex, const QString& turno);
    const ArbolHex& arbol() const { return arbol_; }

    QTreeWidget* TreeView1 = nullptr;
    QLabel* Panel15 = nullptr;
    QWidget* Panel1 = nullptr;
    QPlainTextEdit* Memo = nullptr;

signals:
    // A double-clicked line that opens a screen; the window opens it and selects the hex again.
    void abreFicha(const kz::AperturaArbol& apertura);

private:
    void TreeView1DblClick(QTreeWidgetItem* item);
    void MemoChange();
    void anade(QTreeWidgetItem* padre, const NodoArbol& n);

    ArbolHex arbol_;
    Interaccion& ui_;
    QString bitmaps_;
    bool rellenando_ = false;
};

} // namespace kz
