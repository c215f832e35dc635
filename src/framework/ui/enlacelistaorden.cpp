#include "enlacelistaorden.h"

#include "framework/tlistaorden.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QTimer>

namespace kz {

EnlaceListaOrden::EnlaceListaOrden(QListWidget& lista, TListaOrden& orden) : QObject(&lista), lista_(lista), orden_(orden) {
    lista_.hide();
    lista_.installEventFilter(this);
    connect(&lista_, &QListWidget::itemDoubleClicked, this, [this] { orden_.alAceptar(lista_.currentRow()); });
}

bool EnlaceListaOrden::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto != &lista_) return false;
    if (evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(evento)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            orden_.alAceptar(lista_.currentRow());
            return true;
        }
    } else if (evento->type() == QEvent::FocusOut && lista_.isVisible()) {
        const auto razon = static_cast<QFocusEvent*>(evento)->reason();
        if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason) return false;
        orden_.alSalir(lista_.currentRow());
        TListaOrden* o = &orden_;
        QPointer<QListWidget> l(&lista_);
        QTimer::singleShot(0, &lista_, [o, l] {
            if (l) o->terminaSiHaceFalta();
        });
    }
    return false;
}

} // namespace kz
