#include "filtroteclas.h"

#include "framework/tiposmotor.h"
#include "framework/tmotor.h"
#include "vistaformulario.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QWidget>

namespace kz {

FiltroTeclas::FiltroTeclas(QWidget& formulario, VistaFormulario& vista, TMotor& motor)
    : QObject(&formulario), form_(formulario), vista_(vista), motor_(motor) {}

void FiltroTeclas::instala() {
    vigila(&form_);
    for (QWidget* w : form_.findChildren<QWidget*>()) vigila(w);
}

void FiltroTeclas::vigila(QObject* objeto) {
    // Installing again moves the filter to the front; removing first keeps one copy.
    objeto->removeEventFilter(this);
    objeto->installEventFilter(this);
}

int FiltroTeclas::codigoTecla(int t) {
    if (t >= Qt::Key_A && t <= Qt::Key_Z) return 'A' + (t - Qt::Key_A);
    if (t >= Qt::Key_0 && t <= Qt::Key_9) return '0' + (t - Qt::Key_0);
    if (t >= Qt::Key_F1 && t <= Qt::Key_F24) return 112 + (t - Qt::Key_F1);
    switch (t) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return tecla::Intro;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_Escape: return tecla::Escape;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return tecla::RePag;
    case Qt::Key_PageDown: return tecla::AvPag;
    case Qt::Key_End: return tecla::Fin;
    case Qt::Key_Home: return tecla::Inicio;
    case Qt::Key_Left: return tecla::Izquierda;
    case Qt::Key_Up: return tecla::Arriba;
    case Qt::Key_Right: return tecla::Derecha;
    case Qt::Key_Down: return tecla::Abajo;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

unsigned FiltroTeclas::mayusculas(Qt::KeyboardModifiers m) {
    unsigned s = 0;
    if (m & Qt::ShiftModifier) s |= ssMayus;
    if (m & Qt::AltModifier) s |= ssAlt;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    return s;
}

bool FiltroTeclas::primerReceptor(QObject* objeto, QKeyEvent* e) {
    // The same event seen again on a parent of the widget that had it is travelling upwards.
    if (e == ultimo_ && e->type() == ultimoTipo_ && ultimoReceptor_ && objeto->isWidgetType()
        && ultimoReceptor_->isWidgetType()
        && static_cast<QWidget*>(objeto)->isAncestorOf(static_cast<QWidget*>(ultimoReceptor_.data())))
        return false;
    ultimo_ = e;
    ultimoTipo_ = e->type();
    ultimoReceptor_ = objeto;
    return true;
}

bool FiltroTeclas::eventFilter(QObject* objeto, QEvent* evento) {
    switch (evento->type()) {
    case QEvent::ChildAdded:
        if (QObject* hijo = static_cast<QChildEvent*>(evento)->child(); hijo && hijo->isWidgetType()) vigila(hijo);
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        break;
    default:
        return false;
    }
    auto* w = qobject_cast<QWidget*>(objeto);
    if (!w || w->window() != &form_ || !vista_.vistaPreviaTeclas() || !motor_.MotorActivo()) return false;
    auto* e = static_cast<QKeyEvent*>(evento);
    if (!primerReceptor(objeto, e)) return false;
    int codigo = codigoTecla(e->key());
    if (codigo == 0) return false;
    const unsigned shift = mayusculas(e->modifiers());
    if (evento->type() == QEvent::KeyPress) {
        pulsadas_.insert(e->key());
        motor_.AlPulsarTecla(codigo, shift);
        // Escape is the engine's at key-up; the dialog must not close on it at key-down.
        return codigo == 0 || e->key() == Qt::Key_Escape;
    }
    if (e->isAutoRepeat()) return false;
    if (!pulsadas_.remove(e->key())) return false;
    motor_.AlSoltarTecla(codigo, shift);
    return codigo == 0;
}

} // namespace kz
