#pragma once
// The view indicator over the minimap: a red frame, pen width 2, transparent inside, that shows
// which part of the map the scroll box shows. It draws nothing else; a press or a move of the
// mouse on it is passed on (in its own coordinates) so the map window can centre the map there.

#include <QWidget>

namespace kz {

class TIndicador : public QWidget {
    Q_OBJECT
public:
    explicit TIndicador(QWidget* padre = nullptr);

signals:
    void MouseDown(Qt::MouseButton boton, QPoint pixel);
    void MouseMove(Qt::MouseButtons botones, QPoint pixel);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
};

} // namespace kz
