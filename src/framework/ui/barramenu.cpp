#include "barramenu.h"

#include "framework/tmenustandar.h"

#include <QToolButton>

namespace kz {

BarraMenu::BarraMenu(QWidget* padre) : QFrame(padre) {
    setFrameShape(QFrame::NoFrame);
    setFixedHeight(kAlto);
    // Kept at the top edge of the form by the screen's view; its buttons are not controls of
    // the form on their own.
    setProperty("alinea", QStringLiteral("arriba"));
    setProperty("controlCompuesto", true);
}

void BarraMenu::conecta(TMenuStandar& logica) {
    logica_ = &logica;
    logica.alCrearBotones = [this](const QStringList& nombres) { creaBotones(nombres); };
    logica.CrearBotones();
}

QToolButton* BarraMenu::boton(const QString& nombre) const {
    for (QToolButton* b : botones_)
        if (b->objectName().compare(nombre, Qt::CaseInsensitive) == 0) return b;
    return nullptr;
}

void BarraMenu::creaBotones(const QStringList& nombres) {
    // The old buttons may be in the middle of their own click: they lose their names at once
    // (the view finds buttons by name) and go when the event loop turns.
    for (QToolButton* b : botones_) {
        b->setObjectName(QString());
        b->hide();
        b->deleteLater();
    }
    botones_.clear();
    for (const QString& n : nombres) {
        auto* b = new QToolButton(this);
        b->setObjectName(n);
        b->setAutoRaise(false);
        b->setCheckable(true);
        // Not focusable: the keys stay with the fields; the captions' "&" give the accelerators.
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(b, &QToolButton::clicked, this, [this, b, n] {
            // The button shows what the bar's logic says, not the click's own toggling.
            b->setChecked(logica_ && logica_->pulsado(n));
            if (logica_) logica_->Pulsar(n);
        });
        b->show();
        botones_ << b;
    }
    colocaBotones();
}

void BarraMenu::colocaBotones() {
    if (botones_.isEmpty()) return;
    const int ancho = width() / botones_.size();
    for (int i = 0; i < botones_.size(); ++i) botones_[i]->setGeometry(i * ancho, 0, ancho, kAlto);
}

void BarraMenu::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    colocaBotones();
}

} // namespace kz
