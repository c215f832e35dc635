#include "tdbeditvalores.h"

#include "contextocontrol.h"
#include "database/ttabla.h"
#include "formularioficha.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

namespace kz {

TDBEditValores::TDBEditValores(QWidget* padre) : EditorValor(padre) {
    connect(this, &QLineEdit::textChanged, this, [this] { muestraDescripcion(); });
}

bool TDBEditValores::compruebaAlSalir() const {
    const TTabla* t = ContextoControl::tabla(this);
    if (!t) return true;   // outside a record screen: always checked
    const EstadoTabla e = t->estado();
    return e == EstadoTabla::Editar || e == EstadoTabla::Insertar || e == EstadoTabla::FijarClave;
}

void TDBEditValores::despuesDeSalir(const ReglasValor::Salida& s) {
    if (s.abrirLista) QTimer::singleShot(0, this, [this] { abreLista(); });
}

void TDBEditValores::focusOutEvent(QFocusEvent* e) {
    // Going into its own list is not leaving the field.
    if (lista_ && QApplication::focusWidget() == lista_) {
        QLineEdit::focusOutEvent(e);
        return;
    }
    EditorValor::focusOutEvent(e);
}

void TDBEditValores::muestraDescripcion() {
    if (controlCaption_.isEmpty()) return;
    if (auto* l = qobject_cast<QLabel*>(ContextoControl::hermano(this, controlCaption_)))
        l->setText(reglas().descripcion(text().trimmed()));
}

void TDBEditValores::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F3 && reglas().ListaValores && e->modifiers() == Qt::NoModifier) {
        abreLista();
        e->accept();
        return;
    }
    EditorValor::keyReleaseEvent(e);
}

void TDBEditValores::abreLista() {
    if (!reglas().ListaValores || reglas().ListaDes.isEmpty()) return;
    QWidget* dueno = listaSinPadre_ || !parentWidget() ? window() : parentWidget();
    if (!lista_ || lista_->parentWidget() != dueno) {
        delete lista_;
        lista_ = new QListWidget(dueno);
        lista_->setObjectName(objectName() + QStringLiteral("Lista"));
        lista_->installEventFilter(this);
        connect(lista_, &QListWidget::itemDoubleClicked, this, [this] { setFocus(Qt::OtherFocusReason); });
    }
    const QPoint origen = dueno == parentWidget() ? pos() : mapTo(dueno, QPoint(0, 0));
    emit AlMostrarLista(lista_);
    lista_->clear();
    lista_->addItems(reglas().ListaDes);
    const int n = reglas().ListaDes.size();
    const int alto = n < 8 ? 15 * n : 104;
    QWidget* titulo = ContextoControl::hermano(this, controlCaption_);
    const int ancho = titulo ? titulo->width() : 90;
    int arriba = origen.y();
    if (arriba + alto > dueno->height()) arriba = origen.y() + height() - alto;
    lista_->setGeometry(origen.x() + width() - 1, arriba, ancho, alto);
    lista_->show();
    lista_->raise();
    lista_->setCurrentRow(0);
    // The list's keys are its own while it is open.
    if (FormularioFicha* f = ContextoControl::ficha(this)) f->vista().fijaVistaPreviaTeclas(false);
    lista_->setFocus(Qt::OtherFocusReason);
}

void TDBEditValores::eligeDeLista() {
    if (!lista_ || lista_->isHidden()) return;
    const int i = lista_->currentRow();
    if (i >= 0) {
        setValue(reglas().codigo(i));
        setFocus(Qt::OtherFocusReason);
    }
    lista_->hide();
    if (FormularioFicha* f = ContextoControl::ficha(this)) f->vista().fijaVistaPreviaTeclas(true);
    emit AlOcultarLista(lista_);
}

bool TDBEditValores::eventFilter(QObject* o, QEvent* e) {
    if (o == lista_) {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                eligeDeLista();
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            const auto razon = static_cast<QFocusEvent*>(e)->reason();
            if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
                QTimer::singleShot(0, this, [this] { eligeDeLista(); });
        }
    }
    return EditorValor::eventFilter(o, e);
}

} // namespace kz
