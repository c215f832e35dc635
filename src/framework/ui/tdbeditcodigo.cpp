#include "tdbeditcodigo.h"

#include "contextocontrol.h"
#include "formularioficha.h"
#include "tdbcombodesplegable.h"
#include "tdblistadesplegable.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace kz {

TDBEditCodigo::TDBEditCodigo(QWidget* padre) : QLineEdit(padre) {
    setProperty("tipoControl", QStringLiteral("CampoCodigo"));
    connect(this, &QLineEdit::textEdited, this, [this] { emiteSiCambia(); });
    reglas_.DespuesRelaciones = [this] { emit DespuesRelaciones(); };
    reglas_.AlAbrirFicha = [this](bool abierta) {
        // The lookups stop following their table while the referred screen moves it.
        if (TDBComboDesplegable* c = combo()) c->suspende(abierta);
        if (TDBListaDesplegable* l = listaDesplegable()) l->suspende(abierta);
        if (!abierta) {
            // Back in this screen, once the focus the opening restored has settled.
            window()->raise();
            setFocus(Qt::OtherFocusReason);
            QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
        }
    };
}

void TDBEditCodigo::prepara() {
    FormularioFicha* f = ContextoControl::ficha(this);
    reglas_.ui = &ContextoControl::interaccion(this);
    reglas_.fichas = gestor_ ? gestor_ : ContextoControl::gestorFichas();
    reglas_.dm = f ? &f->dm() : nullptr;
    reglas_.Motor = f ? &f->motor() : nullptr;
    reglas_.tablaCampo = f ? f->motor().tabla() : nullptr;
    reglas_.campo = property("campo").toString();
}

TDBComboDesplegable* TDBEditCodigo::combo() const {
    return qobject_cast<TDBComboDesplegable*>(ContextoControl::hermano(this, comboEnlace_));
}

TDBListaDesplegable* TDBEditCodigo::listaDesplegable() const {
    return qobject_cast<TDBListaDesplegable*>(ContextoControl::hermano(this, listaEnlace_));
}

TTabla* TDBEditCodigo::tablaEnlace() const {
    if (TDBComboDesplegable* c = combo()) return c->tablaLista();
    if (TDBListaDesplegable* l = listaDesplegable()) return l->tablaLista();
    return nullptr;
}

QAction* TDBEditCodigo::opcionMenu() const {
    if (opcionMenu_ || opcionMenuNombre_.isEmpty()) return opcionMenu_;
    for (QWidget* v : QApplication::topLevelWidgets())
        if (auto* a = v->findChild<QAction*>(opcionMenuNombre_)) return a;
    return nullptr;
}

ReglasCodigo::OpcionMenu TDBEditCodigo::opcion() const {
    const QAction* a = opcionMenu();
    if (!a) return ReglasCodigo::OpcionMenu::Ninguna;
    return a->isEnabled() ? ReglasCodigo::OpcionMenu::Habilitada : ReglasCodigo::OpcionMenu::Deshabilitada;
}

QVariant TDBEditCodigo::value() const {
    const QString t = text().trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

void TDBEditCodigo::setValue(const QVariant& v) {
    const QString t = v.isNull() || !v.isValid() ? QString() : v.toString();
    if (t != text()) setText(t);
    // The lookups show the record of the code the field holds.
    if (TDBComboDesplegable* c = combo(); c && !c->hasFocus()) c->setValue(value());
    if (TDBListaDesplegable* l = listaDesplegable(); l && !l->hasFocus()) l->setValue(value());
    emiteSiCambia();
}

void TDBEditCodigo::emiteSiCambia() {
    const QVariant v = value();
    if (v == ultimo_ && v.isNull() == ultimo_.isNull()) return;
    ultimo_ = v;
    emit valueChanged(v);
}

void TDBEditCodigo::keyPressEvent(QKeyEvent* e) {
    const QString t = e->text();
    if (t.size() == 1 && !reglas_.aceptaTecla(t[0]) && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Escape) reglas_.escape();
    QLineEdit::keyPressEvent(e);
    // A pasted text keeps only what could have been typed.
    if (reglas_.Numerico && e->matches(QKeySequence::Paste)) {
        QString limpio;
        for (QChar c : text())
            if (reglas_.aceptaTecla(c)) limpio += c;
        if (limpio != text()) {
            setText(limpio);
            emiteSiCambia();
        }
    }
}

void TDBEditCodigo::keyReleaseEvent(QKeyEvent* e) {
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F3) {
        TDBComboDesplegable* c = combo();
        TDBListaDesplegable* l = listaDesplegable();
        if ((c && c->isEnabled()) || (!c && l && l->isEnabled())) {
            porF3_ = true;
            abreEnlace();
            porF3_ = false;
        }
        return;
    }
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F2) {
        AbrirFichaEnlazada();
        return;
    }
    QLineEdit::keyReleaseEvent(e);
}

void TDBEditCodigo::mouseDoubleClickEvent(QMouseEvent* e) {
    QLineEdit::mouseDoubleClickEvent(e);
    AbrirFichaEnlazada();
}

void TDBEditCodigo::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    reglas_.entrar(text());
}

void TDBEditCodigo::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason || saliendo_) return;
    prepara();
    saliendo_ = true;
    QString t = text();
    const ReglasCodigo::Salida s = reglas_.salir(t, maxLength() < 32767 ? maxLength() : 0, tablaEnlace(), opcion());
    if (t != text()) setText(t);
    if (TDBComboDesplegable* c = combo()) c->setValue(value());
    if (TDBListaDesplegable* l = listaDesplegable()) l->setValue(value());
    emiteSiCambia();
    saliendo_ = false;
    // Going into its own lookup with F3 the field is not dropped there a second time; otherwise
    // the lookup takes the focus once this change of focus has ended.
    if (s == ReglasCodigo::Salida::AbrirEnlace && !porF3_) QTimer::singleShot(0, this, [this] { abreEnlace(); });
}

void TDBEditCodigo::abreEnlace() {
    if (TDBComboDesplegable* c = combo()) {
        c->despliega();
    } else if (TDBListaDesplegable* l = listaDesplegable()) {
        l->despliega();
    }
}

void TDBEditCodigo::pasaDeLargo() {
    const QWidget* forma = window();
    QWidget* w = this;
    while ((w = w->nextInFocusChain()) && w != this) {
        if (w == combo() || w == listaDesplegable() || !forma->isAncestorOf(w)) continue;
        if (w->focusProxy() || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisible()) continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

void TDBEditCodigo::CopiarRelaciones() {
    prepara();
    reglas_.CopiarRelaciones(text().trimmed());
}

void TDBEditCodigo::AbrirFichaEnlazada() {
    prepara();
    const QString t = reglas_.AbrirFichaEnlazada(text().trimmed(), opcion(), tablaEnlace());
    if (t != text()) {
        setText(t);
        emiteSiCambia();
    }
}

} // namespace kz
