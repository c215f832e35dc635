#include "cajasconsulta.h"

#include "framework/tmoduloconsultas.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace kz {
namespace {

const char* const kColor = "colorConsulta";

QColor colorQt(ColorEtiqueta c) {
    switch (c) {
    case ColorEtiqueta::Verde: return QColor(0, 128, 0);
    case ColorEtiqueta::Lima: return QColor(0, 255, 0);
    case ColorEtiqueta::Negro: return QColor(0, 0, 0);
    }
    return {};
}

} // namespace

CajasConsulta::CajasConsulta(QWidget& formulario) : QObject(&formulario), form_(formulario) {}

QWidget* CajasConsulta::padreDe(const QString& nombre) const {
    QWidget* p = nombre.isEmpty() ? nullptr : form_.findChild<QWidget*>(nombre);
    return p ? p : &form_;
}

void CajasConsulta::creaCaja(const QString& nombre, const QString& padre, const QRect& r, int maximo, bool soloDigitos) {
    auto* e = new QLineEdit(padreDe(padre));
    e->setObjectName(nombre);
    e->setGeometry(r);
    if (maximo > 0) e->setMaxLength(maximo);
    // Digits only: other characters are dropped as they are typed.
    if (soloDigitos) e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
    e->installEventFilter(this);
    e->setEnabled(false);
    e->show();
}

void CajasConsulta::creaEtiqueta(const QString& nombre, const QString& padre, const QString& texto, const QPoint& posicion) {
    auto* l = new QLabel(texto, padreDe(padre));
    l->setObjectName(nombre);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setFrameShape(QFrame::NoFrame);
    l->setAutoFillBackground(true);
    l->setGeometry(posicion.x(), posicion.y(), l->fontMetrics().horizontalAdvance(texto) + 2, 13);
    l->show();
}

void CajasConsulta::fijaColor(const QString& etiqueta, ColorEtiqueta c) {
    auto* l = form_.findChild<QLabel*>(etiqueta);
    if (!l) return;
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colorQt(c));
    l->setPalette(p);
    l->setProperty(kColor, int(c));
}

ColorEtiqueta CajasConsulta::colorDe(const QWidget* etiqueta) {
    return etiqueta ? ColorEtiqueta(etiqueta->property(kColor).toInt()) : ColorEtiqueta::Verde;
}

QStringList CajasConsulta::ordenTabulacion() const {
    QStringList l;
    QWidget* w = &form_;
    do {
        w = w->nextInFocusChain();
        if (w != &form_ && form_.isAncestorOf(w) && !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))
            && (w->focusPolicy() & Qt::TabFocus))
            l << w->objectName();
    } while (w && w != &form_);
    return l;
}

void CajasConsulta::fijaOrdenTabulacion(const QStringList& controles) {
    for (int i = 0; i + 1 < controles.size(); ++i) {
        QWidget* a = form_.findChild<QWidget*>(controles[i]);
        QWidget* b = form_.findChild<QWidget*>(controles[i + 1]);
        if (a && b) QWidget::setTabOrder(a, b);
    }
}

bool CajasConsulta::eventFilter(QObject* objeto, QEvent* evento) {
    if (!modulo) return false;
    const int i = modulo->cajaDe(objeto->objectName());
    if (i < 0) return false;
    switch (evento->type()) {
    case QEvent::FocusIn:
        modulo->alEntrarCaja(i);
        break;
    case QEvent::FocusOut:
        modulo->alSalirCaja(i);
        break;
    case QEvent::KeyPress: {
        const int k = static_cast<QKeyEvent*>(evento)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            modulo->alIntroCaja(i);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace kz
