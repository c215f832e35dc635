#include "teditvalores.h"

#include <QKeyEvent>

namespace kz {

TEditValores::TEditValores(QWidget* padre) : EditorValor(padre) {}

double TEditValores::valor() const {
    double v = 0;
    return reglas().numero(text(), v) ? v : 0;
}

void TEditValores::fijaValor(double v) {
    QString t = QString::number(v, 'f', reglas().TipoDato == tpNumerico ? 0 : 2);
    if (reglas().TipoDato != tpNumerico) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    t.replace(QLatin1Char('.'), reglas().SeparadorDecimal);
    setValue(t);
    update();
}

QString TEditValores::textoMostrado() const {
    if (hasFocus() || displayFormat().isEmpty()) return text();
    double v = 0;
    if (numerico_) return formatea(valor(), displayFormat());
    // A text that is no number cannot be formatted and shows nothing.
    return reglas().numero(text(), v) ? formatea(v, displayFormat()) : QString();
}

void TEditValores::keyPressEvent(QKeyEvent* e) {
    if (usarReturn_ && e->modifiers() == Qt::NoModifier) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Down) {
            focusNextChild();
            return;
        }
        if (e->key() == Qt::Key_Up) {
            focusPreviousChild();
            return;
        }
    }
    EditorValor::keyPressEvent(e);
}

} // namespace kz
