#include "teclacalculadora.h"

#include "map/tcalcu.h"
#include "tfcalculadora.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace kz {

TeclaCalculadora::TeclaCalculadora(TCalcu& calcu, QObject* padre) : QObject(padre), calcu_(calcu) {
    qApp->installEventFilter(this);
}

TeclaCalculadora::~TeclaCalculadora() { qApp->removeEventFilter(this); }

bool TeclaCalculadora::eventFilter(QObject* objeto, QEvent* e) {
    // A key event reaches the filter once for each object it is passed to: only its delivery to
    // the focused widget (or to the active window when nothing has the focus) counts.
    QWidget* destino = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (e->type() == QEvent::KeyRelease && destino && objeto == destino) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_F12 && !k->isAutoRepeat() && calcu_.Enabled && !calcu_.Arriba()) {
            // Shown once the key's event is over, not inside it.
            QTimer::singleShot(0, this, [this] { TFCalculadora::Mostrar(calcu_, QApplication::activeWindow()); });
            return true;
        }
    }
    return QObject::eventFilter(objeto, e);
}

} // namespace kz
