#include "tindicador.h"

#include <QMouseEvent>
#include <QPainter>

namespace kz {

TIndicador::TIndicador(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("Indicador"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
}

void TIndicador::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QPen pluma(Qt::red, 2);
    pluma.setJoinStyle(Qt::MiterJoin);
    p.setPen(pluma);
    p.setBrush(Qt::NoBrush);
    // The pen is centred on the outline: one pixel in keeps both pixels of its width inside.
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void TIndicador::mousePressEvent(QMouseEvent* e) { emit MouseDown(e->button(), e->position().toPoint()); }

void TIndicador::mouseMoveEvent(QMouseEvent* e) { emit MouseMove(e->buttons(), e->position().toPoint()); }

} // namespace kz
