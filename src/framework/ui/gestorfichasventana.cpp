#include "gestorfichasventana.h"

#include "formularioficha.h"

#include <QApplication>
#include <QEventLoop>
#include <QWidget>

namespace kz {

GestorFichasVentana::~GestorFichasVentana() {
    for (const QPointer<FormularioFicha>& f : std::as_const(fichas_))
        delete f.data();
}

void GestorFichasVentana::registra(const QString& clase, Fabrica fabrica) {
    fabricas_.insert(clase, std::move(fabrica));
}

FormularioFicha* GestorFichasVentana::ficha(const QString& clase) const {
    return fichas_.value(clase).data();
}

QWidget* GestorFichasVentana::busca(const QString& nombre) {
    if (nombre.isEmpty()) return nullptr;
    const QWidgetList ventanas = QApplication::topLevelWidgets();
    for (QWidget* v : ventanas)
        if (v->objectName() == nombre) return v;
    for (QWidget* v : ventanas)
        if (QWidget* w = v->findChild<QWidget*>(nombre)) return w;
    return nullptr;
}

FormularioFicha* GestorFichasVentana::fichaDe(const TMotor& motor) {
    for (QWidget* v : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<FormularioFicha*>(v); f && &f->motor() == &motor) return f;
    return nullptr;
}

bool GestorFichasVentana::esPropia(const FormularioFicha* f) const {
    for (const QPointer<FormularioFicha>& p : fichas_)
        if (p == f) return true;
    return false;
}

QString GestorFichasVentana::foco() const {
    const QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

void GestorFichasVentana::enfoca(const QString& control) {
    QWidget* w = busca(control);
    if (!w) return;
    // The window comes back to the front first, or the focus would stay on whatever had it.
    w->window()->raise();
    w->window()->activateWindow();
    w->setFocus(Qt::OtherFocusReason);
}

bool GestorFichasVentana::destruyendose(const QString& control) const { return busca(control) == nullptr; }

void GestorFichasVentana::habilitaVentana(const QString& ventana, bool si) {
    if (QWidget* w = busca(ventana)) w->setEnabled(si);
}

TMotor* GestorFichasVentana::creaFicha(const QString& clase) {
    FormularioFicha* f = ficha(clase);
    if (!f) {
        const auto fabrica = fabricas_.constFind(clase);
        if (fabrica == fabricas_.cend() || !*fabrica) return nullptr;
        std::unique_ptr<FormularioFicha> nueva = (*fabrica)();
        if (!nueva) return nullptr;
        f = nueva.release();
        fichas_.insert(clase, f);
    }
    f->raise();
    return &f->motor();
}

bool GestorFichasVentana::fichaDestruyendose(TMotor& motor) const { return fichaDe(motor) == nullptr; }

void GestorFichasVentana::procesaEventos() { QCoreApplication::processEvents(); }

void GestorFichasVentana::muestra(TMotor& motor) {
    if (FormularioFicha* f = fichaDe(motor)) {
        f->show();
        f->raise();
        f->activateWindow();
    }
}

void GestorFichasVentana::habilitaFicha(TMotor& motor, bool si) {
    if (FormularioFicha* f = fichaDe(motor)) f->setEnabled(si);
}

void GestorFichasVentana::alFrente(TMotor& motor) {
    if (FormularioFicha* f = fichaDe(motor)) {
        f->raise();
        f->activateWindow();
    }
}

void GestorFichasVentana::esperaCierre(TMotor& motor) {
    QPointer<FormularioFicha> f = fichaDe(motor);
    if (!f) return;
    // A screen its engine closed already (an operation with maSalir) has nothing to wait for.
    if (f->isVisible()) {
        QEventLoop bucle;
        QObject::connect(f, &QDialog::finished, &bucle, &QEventLoop::quit);
        QObject::connect(f, &QObject::destroyed, &bucle, &QEventLoop::quit);
        bucle.exec();
    }
    // Closed: a screen made here is destroyed, as the caller waits for; one made elsewhere is
    // its owner's to keep.
    if (f && esPropia(f)) delete f.data();
}

} // namespace kz
