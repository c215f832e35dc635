#include "filtromayusculas.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace kz {

void FiltroMayusculas::instala(QLineEdit* edit) { edit->installEventFilter(new FiltroMayusculas(edit)); }

bool FiltroMayusculas::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) return false;
    auto* e = static_cast<QKeyEvent*>(evento);
    const QString texto = e->text();
    const QString mayusculas = texto.toUpper();
    if (texto.isEmpty() || texto == mayusculas) return false;
    QKeyEvent otra(e->type(), e->key(), e->modifiers(), mayusculas, e->isAutoRepeat(), e->count());
    QCoreApplication::sendEvent(objeto, &otra);
    return true;
}

} // namespace kz
