#pragma once
// A small panel floating over the map near the mouse (PanelMov, PanelMovPer): rows of a caption
// and a value, coloured by what it shows. It is red (231, 162, 152) when idle or when the hex
// under the mouse cannot be reached, and takes the tooltip background when it can.
//
// It is placed with its bottom-right corner 5 pixels above and left of the mouse (Sigue). When
// the mouse itself passes over it, it jumps out of the way, its top-left corner 15 pixels
// above and 20 to the right of the mouse, so it never hides the hex being pointed at.

#include <QFrame>

class QLabel;

namespace kz {

class TPanelFlotante : public QFrame {
    Q_OBJECT
public:
    static const QColor kColorReposo;   // red 231, green 162, blue 152

    TPanelFlotante(const QString& nombre, QWidget* padre);
    // Adds a row "caption value" and returns the value's label, named `nombreValor`.
    QLabel* Fila(const QString& titulo, const QString& nombreValor);

    // Red, or the tooltip background.
    void Rojo(bool si);
    bool EsRojo() const { return rojo_; }
    QColor Color() const;

    // Shown with its bottom-right corner 5 pixels above and left of `raton` (in the parent's
    // coordinates).
    void Sigue(QPoint raton);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void aparta(QPoint ratonEnPadre);

    bool rojo_ = true;
};

} // namespace kz
