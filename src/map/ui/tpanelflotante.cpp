#include "tpanelflotante.h"

#include <QFormLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolTip>

namespace kz {

const QColor TPanelFlotante::kColorReposo(231, 162, 152);

TPanelFlotante::TPanelFlotante(const QString& nombre, QWidget* padre) : QFrame(padre) {
    setObjectName(nombre);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setMouseTracking(true);
    auto* l = new QFormLayout(this);
    l->setContentsMargins(4, 2, 4, 2);
    l->setHorizontalSpacing(6);
    l->setVerticalSpacing(0);
    Rojo(true);
    hide();
}

QLabel* TPanelFlotante::Fila(const QString& titulo, const QString& nombreValor) {
    auto* t = new QLabel(titulo, this);
    auto* v = new QLabel(this);
    v->setObjectName(nombreValor);
    v->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("######")) + 4);
    for (QLabel* x : {t, v}) {
        x->setMouseTracking(true);
        x->installEventFilter(this);
    }
    static_cast<QFormLayout*>(layout())->addRow(t, v);
    adjustSize();
    return v;
}

QColor TPanelFlotante::Color() const { return palette().color(QPalette::Window); }

void TPanelFlotante::Rojo(bool si) {
    rojo_ = si;
    QPalette p = palette();
    p.setColor(QPalette::Window, si ? kColorReposo : QToolTip::palette().color(QPalette::ToolTipBase));
    p.setColor(QPalette::WindowText, si ? QColor(Qt::black) : QToolTip::palette().color(QPalette::ToolTipText));
    setPalette(p);
}

void TPanelFlotante::Sigue(QPoint raton) {
    adjustSize();
    move(raton - QPoint(5, 5) - QPoint(width(), height()));
    if (isHidden()) show();
    raise();
}

void TPanelFlotante::aparta(QPoint ratonEnPadre) { move(ratonEnPadre + QPoint(20, -15)); }

bool TPanelFlotante::eventFilter(QObject* o, QEvent* e) {
    // The labels share the panel's handler.
    if (e->type() == QEvent::MouseMove) {
        auto* w = static_cast<QWidget*>(o);
        aparta(w->mapTo(parentWidget(), static_cast<QMouseEvent*>(e)->position().toPoint()));
        // Taken here: passed on to the panel it would move it once more from its new place.
        return true;
    }
    return QFrame::eventFilter(o, e);
}

void TPanelFlotante::mouseMoveEvent(QMouseEvent* e) { aparta(mapToParent(e->position().toPoint())); }

} // namespace kz
