#include "teditvalores.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFrame>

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

QString TEditValores::formatea(double v, const QString& formato) {
    const int punto = formato.indexOf(QLatin1Char('.'));
    const int decimales = punto < 0 ? 0 : int(formato.size() - punto - 1);
    const bool miles = formato.left(punto < 0 ? formato.size() : punto).contains(QLatin1Char(','));
    QString t = QString::number(std::abs(v), 'f', decimales);
    QString entera = t.section(QLatin1Char('.'), 0, 0);
    const QString fraccion = decimales > 0 ? t.section(QLatin1Char('.'), 1, 1) : QString();
    if (miles)
        for (int i = entera.size() - 3; i > 0; i -= 3) entera.insert(i, QLatin1Char('.'));
    QString r = (v < 0 ? QStringLiteral("-") : QString()) + entera;
    if (decimales > 0) r += QLatin1Char(',') + fraccion;
    return r;
}

QString TEditValores::textoMostrado() const {
    if (hasFocus() || displayFormat_.isEmpty()) return text();
    double v = 0;
    if (numerico_) return formatea(valor(), displayFormat_);
    // A text that is no number cannot be formatted and shows nothing.
    return reglas().numero(text(), v) ? formatea(v, displayFormat_) : QString();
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

void TEditValores::paintEvent(QPaintEvent* e) {
    if (hasFocus() || displayFormat_.isEmpty()) {
        EditorValor::paintEvent(e);
        return;
    }
    // The frame as the edit draws it, and the formatted number inside, aligned as set.
    QPainter p(this);
    QStyleOptionFrame o;
    initStyleOption(&o);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &o, &p, this);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &o, this).adjusted(2, 0, -2, 0);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(r, int(alignment()) | Qt::AlignVCenter, textoMostrado());
}

} // namespace kz
