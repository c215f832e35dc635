#pragma once
// Mouse events sent straight to a widget, as the platform would deliver them.

#include <QApplication>
#include <QMouseEvent>

namespace kz::prueba {

inline void raton(QWidget& w, QEvent::Type tipo, QPoint p, Qt::MouseButton boton = Qt::LeftButton) {
    QMouseEvent e(tipo, QPointF(p), w.mapToGlobal(QPointF(p)), boton,
                  tipo == QEvent::MouseButtonRelease || tipo == QEvent::MouseMove ? Qt::NoButton : boton, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

} // namespace kz::prueba
