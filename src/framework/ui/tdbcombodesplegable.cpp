#include "tdbcombodesplegable.h"

#include "contextocontrol.h"
#include "database/ttabla.h"
#include "formularioficha.h"
#include "tdbeditcodigo.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>

namespace kz {

TDBComboDesplegable::TDBComboDesplegable(QWidget* padre) : QComboBox(padre) {
    setProperty("tipoControl", QStringLiteral("Busqueda"));
    connect(this, qOverload<int>(&QComboBox::activated), this, &TDBComboDesplegable::elegido);
}

void TDBComboDesplegable::setInvisible(bool si) {
    invisible_ = si;
    if (si && !hasFocus()) hide();
}

TTabla* TDBComboDesplegable::tablaLista() const { return ContextoControl::tablaDM(this, listaDataSource_); }

TDBEditCodigo* TDBComboDesplegable::codigo() const {
    return qobject_cast<TDBEditCodigo*>(ContextoControl::hermano(this, campoCodigo_));
}

void TDBComboDesplegable::carga() {
    if (suspendida_) return;
    TTabla* t = tablaLista();
    if (!t) return;
    const QVariant actual = value();
    cargando_ = true;
    clear();
    for (const auto& [clave, texto] : ContextoControl::filasEnlace(*t, indice_, campoClave_, campoLista_))
        addItem(texto, clave);
    setCurrentIndex(actual.isNull() ? -1 : findData(actual.toString()));
    cargando_ = false;
}

QVariant TDBComboDesplegable::value() const {
    const QString clave = currentIndex() < 0 ? QString() : currentData().toString();
    return clave.isEmpty() ? QVariant() : QVariant(clave);
}

void TDBComboDesplegable::setValue(const QVariant& v) {
    const QString clave = v.isNull() ? QString() : v.toString().trimmed();
    int i = clave.isEmpty() ? -1 : findData(clave);
    if (i < 0 && !clave.isEmpty()) {
        carga();
        i = findData(clave);
    }
    if (i != currentIndex()) {
        cargando_ = true;
        setCurrentIndex(i);
        cargando_ = false;
        emit valueChanged(value());
    }
}

void TDBComboDesplegable::despliega() {
    if (invisible_) show();
    raise();
    setFocus(Qt::OtherFocusReason);
    showPopup();
}

void TDBComboDesplegable::showPopup() {
    if (!suspendida_) carga();
    QComboBox::showPopup();
}

void TDBComboDesplegable::focusInEvent(QFocusEvent* e) {
    QComboBox::focusInEvent(e);
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    carga();
}

void TDBComboDesplegable::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    if (invisible_) hide();
}

void TDBComboDesplegable::sale() {
    TDBEditCodigo* c = codigo();
    if (!c) {
        focusNextChild();
        return;
    }
    if (currentIndex() >= 0) elegido(currentIndex());
    else c->pasaDeLargo();
}

// Enter on the closed combo (its list dismissed) leaves it.
void TDBComboDesplegable::keyPressEvent(QKeyEvent* e) {
    const bool intro = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (!intro || e->modifiers() != Qt::NoModifier || (view() && view()->isVisible())) {
        QComboBox::keyPressEvent(e);
        return;
    }
    e->accept();
    sale();
}

void TDBComboDesplegable::elegido(int i) {
    if (cargando_ || i < 0) return;
    emit valueChanged(value());
    TDBEditCodigo* c = codigo();
    if (!c || !hasFocus()) return;
    if (FormularioFicha* f = ContextoControl::ficha(this)) f->motor().Armar();
    c->setValue(value());
    c->setFocus(Qt::OtherFocusReason);
    c->CopiarRelaciones();
    if (invisible_) hide();
}

} // namespace kz
