#include "tdblistadesplegable.h"

#include "contextocontrol.h"
#include "database/ttabla.h"
#include "formularioficha.h"
#include "tdbeditcodigo.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace kz {

TDBListaDesplegable::TDBListaDesplegable(QWidget* padre) : QListWidget(padre) {
    setProperty("tipoControl", QStringLiteral("Busqueda"));
}

void TDBListaDesplegable::setInvisible(bool si) {
    invisible_ = si;
    if (si && !hasFocus()) hide();
}

TTabla* TDBListaDesplegable::tablaLista() const { return ContextoControl::tablaDM(this, listaDataSource_); }

TDBEditCodigo* TDBListaDesplegable::codigo() const {
    return qobject_cast<TDBEditCodigo*>(ContextoControl::hermano(this, campoCodigo_));
}

void TDBListaDesplegable::carga() {
    if (suspendida_) return;
    TTabla* t = tablaLista();
    if (!t) return;
    const QVariant actual = value();
    clear();
    for (const auto& [clave, texto] : ContextoControl::filasEnlace(*t, indice_, campoClave_, campoLista_)) {
        auto* item = new QListWidgetItem(texto, this);
        item->setData(Qt::UserRole, clave);
    }
    setValue(actual);
}

QVariant TDBListaDesplegable::value() const {
    const QListWidgetItem* i = currentItem();
    const QString clave = i && i->isSelected() ? i->data(Qt::UserRole).toString() : QString();
    return clave.isEmpty() ? QVariant() : QVariant(clave);
}

void TDBListaDesplegable::setValue(const QVariant& v) {
    const QString clave = v.isNull() ? QString() : v.toString().trimmed();
    for (int i = 0; i < count(); ++i)
        if (!clave.isEmpty() && item(i)->data(Qt::UserRole).toString() == clave) {
            setCurrentRow(i);
            return;
        }
    setCurrentRow(-1);
}

void TDBListaDesplegable::despliega() {
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    if (count() > 0 && currentRow() < 0) setCurrentRow(0);
}

void TDBListaDesplegable::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
        e->accept();
        // Escape chooses nothing.
        if (e->key() == Qt::Key_Escape) setCurrentRow(-1);
        vuelveAlCodigo();
        return;
    }
    QListWidget::keyPressEvent(e);
}

void TDBListaDesplegable::vuelveAlCodigo() {
    TDBEditCodigo* c = codigo();
    if (c && value().isNull()) c->pasaDeLargo();
    else if (c && c->isEnabled() && c->isVisible()) c->setFocus(Qt::OtherFocusReason);
    else focusNextChild();
}

void TDBListaDesplegable::focusInEvent(QFocusEvent* e) {
    QListWidget::focusInEvent(e);
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    if (FormularioFicha* f = ContextoControl::ficha(this)) f->vista().fijaVistaPreviaTeclas(false);
    carga();
}

void TDBListaDesplegable::focusOutEvent(QFocusEvent* e) {
    QListWidget::focusOutEvent(e);
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    if (FormularioFicha* f = ContextoControl::ficha(this)) f->vista().fijaVistaPreviaTeclas(true);
    TDBEditCodigo* c = codigo();
    const QVariant elegido = value();
    if (elegido.isNull() && (!c || !c->requerido())) {
        if (invisible_) hide();
        return;
    }
    if (c && !elegido.isNull()) {
        if (FormularioFicha* f = ContextoControl::ficha(this)) f->motor().Armar();
        c->setValue(elegido);
        if (c->isEnabled() && c->isVisible() && !c->hasFocus()) c->setFocus(Qt::OtherFocusReason);
        c->CopiarRelaciones();
    }
    emit valueChanged(elegido);
    if (invisible_) hide();
}

} // namespace kz
