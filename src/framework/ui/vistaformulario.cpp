/*
 * Connects a Qt form to its data tables and lets the engine work the form's widgets by object
 * name. A widget is bound by its "campo" property; its data comes from the main table or, when it
 * has a "fuente" property, from the table given for that source. fijaTabla and fijaTablaFuente
 * subscribe to a table, connect every bound widget and then fill them. From then on, what the user
 * types is written to the table, and every table event refills the widgets. The flag escribiendo_
 * stops the loop between the two directions. A write in progress blocks the refill, and a refill
 * in progress blocks the writes that its own setText or setProperty calls would start. Resizing
 * the form lays out its top, bottom and client-aligned widgets again.
 */
#include "vistaformulario.h"

#include "database/interaccion.h"
#include "database/ttabla.h"
#include "tdbcombodesplegable.h"
#include "tdbgridlin.h"
#include "tdblistadesplegable.h"
#include "thdbnavigator.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <cstdlib>

namespace kz {
namespace {

// Dynamic properties read from the widgets. The field name is set by enlaza. An empty field name
// means the widget is not bound to any table.
const char* const kCampo = "campo";
const char* const kTipo = "tipoControl";
const char* const kAlinea = "alinea";
// The data source of a control that shows a table other than the main one.
const char* const kFuente = "fuente";
// Set by widgets made of inner buttons (the bar, the navigator): those buttons are not
// controls of the form.
const char* const kCompuesto = "controlCompuesto";

// Writes are allowed only while the table is being edited or inserted into. A null table counts as
// not editing, so the value is dropped.
bool enEdicion(const TTabla* t) {
    return t && (t->estado() == EstadoTabla::Editar || t->estado() == EstadoTabla::Insertar);
}

// The framework's own editors carry their value in a user property "value" that tells its
// changes: the value as stored (a date without its mask blanks, a code without blanks), not the
// text shown.
QMetaProperty propiedadValor(const QWidget* w) {
    // A widget whose user property has another name or no notify signal falls through to the
    // handling by widget class (QLineEdit, QCheckBox, QPlainTextEdit).
    const QMetaProperty p = w->metaObject()->userProperty();
    return p.isValid() && qstrcmp(p.name(), "value") == 0 && p.hasNotifySignal() ? p : QMetaProperty();
}

// Widgets with no object name, and Qt's own "qt_" helpers, cannot be addressed by name, so they
// are not controls.
bool esInterno(const QWidget* w) { return w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")); }

} // namespace

// The form's resize events come through eventFilter, which lays out the aligned widgets again.
VistaFormulario::VistaFormulario(QWidget& formulario, Interaccion* ui) : form_(formulario), ui_(ui) {
    form_.installEventFilter(this);
}

VistaFormulario::~VistaFormulario() {
    // Unsubscribes from every table, so no callback that captured this object runs after it is
    // gone. keys() returns a copy, so erasing from otras_ during the loop is fine.
    for (const QString& f : otras_.keys()) fijaTablaFuente(f, nullptr);
    fijaTabla(nullptr);
}

QWidget* VistaFormulario::control(const QString& nombre) const {
    // An empty name finds nothing. Otherwise the first descendant with that object name is
    // returned, at any depth. For "barra/Nuevo" the button is searched only inside "barra". A name
    // that starts with '/' is searched as a whole name.
    if (nombre.isEmpty()) return nullptr;
    // "bar/button": a button of that bar (two bars may hold buttons of one name).
    if (const int barra = nombre.indexOf(QLatin1Char('/')); barra > 0) {
        QWidget* dentro = form_.findChild<QWidget*>(nombre.left(barra));
        return dentro ? dentro->findChild<QWidget*>(nombre.mid(barra + 1)) : nullptr;
    }
    return form_.findChild<QWidget*>(nombre);
}

TTabla* VistaFormulario::tablaDe(const QWidget* w) const {
    // Source names are compared in upper case, so "clientes" and "CLIENTES" are the same source. A
    // null widget, a widget with no source, or an unknown source all get the main table, which may
    // be null.
    const QString fuente = w ? w->property(kFuente).toString() : QString();
    if (!fuente.isEmpty())
        if (auto it = otras_.constFind(fuente.toUpper()); it != otras_.cend()) return it->tabla;
    return tabla_;
}

void VistaFormulario::fijaTablaFuente(const QString& fuente, TTabla* tabla) {
    // Giving a source a new table drops the old subscription first. Passing a null table only
    // removes the source.
    const QString clave = fuente.toUpper();
    if (auto it = otras_.find(clave); it != otras_.end()) {
        if (it->tabla && it->suscripcion >= 0) it->tabla->desuscribe(it->suscripcion);
        otras_.erase(it);
    }
    if (!tabla) return;
    OtraTabla o;
    o.tabla = tabla;
    o.suscripcion = tabla->suscribe([this](EventoTabla) {
        if (!escribiendo_) refrescaDatos();
    });
    otras_.insert(clave, o);
    conectaEnlazados();
    refrescaDatos();
}

bool VistaFormulario::dentroDeBarra(const QWidget* w) const {
    // Walks up from the widget's parent to just below the form. The widget is inside a bar if any
    // of those ancestors is marked as composite.
    for (const QWidget* p = w->parentWidget(); p && p != &form_; p = p->parentWidget())
        if (p->property(kCompuesto).toBool()) return true;
    return false;
}

void VistaFormulario::enlaza(const QString& control, const QString& campo) {
    // An unknown control name does nothing. The widget shows its value only at the next
    // refrescaDatos, either from a table event or from setting a table.
    if (QWidget* w = this->control(control)) {
        w->setProperty(kCampo, campo);
        conecta(w);
    }
}

void VistaFormulario::fijaTabla(TTabla* tabla) {
    // The old subscription goes before the pointer changes; -1 means there is none. A null table
    // leaves every bound widget untouched.
    if (tabla_ && suscripcion_ >= 0) tabla_->desuscribe(suscripcion_);
    suscripcion_ = -1;
    tabla_ = tabla;
    if (!tabla_) return;
    // Whatever moves or changes the table (engine, navigator, another cursor) shows in the
    // bound controls, except the write of the control being typed in.
    suscripcion_ = tabla_->suscribe([this](EventoTabla) {
        if (!escribiendo_) refrescaDatos();
    });
    conectaEnlazados();
    refrescaDatos();
}

void VistaFormulario::conectaEnlazados() {
    // Scans the whole form, because bound widgets can sit at any depth. Widgets already connected
    // are skipped inside conecta.
    for (QWidget* w : form_.findChildren<QWidget*>())
        if (!w->property(kCampo).toString().isEmpty()) conecta(w);
}

void VistaFormulario::conecta(QWidget* w) {
    // Each widget is connected only once. When it is destroyed it leaves the set, so a new widget
    // created at the same address gets connected again.
    if (conectados_.contains(w)) return;
    conectados_.insert(w);
    connect(w, &QObject::destroyed, this, [this, w] { conectados_.remove(w); });
    TTabla* tabla = tablaDe(w);
    if (const QMetaProperty p = propiedadValor(w); p.isValid()) {
        // The field limit can only shorten the editor's own limit. With an editor limit of 5, a
        // field limit of 30 keeps 5 and a field limit of 3 sets 3. A limit of 0 leaves the editor
        // as it is.
        if (auto* e = qobject_cast<QLineEdit*>(w); e && tabla) {
            // An editor keeps a shorter length of its own (a percentage takes 5 characters).
            const int i = tabla->indiceCampo(w->property(kCampo).toString());
            const int limite = i >= 0 ? tabla->campos()[i].limiteEscritura() : 0;
            if (limite > 0 && limite < e->maxLength()) e->setMaxLength(limite);
        }
        // The notify signal is known only at run time, so the slot valorCambiado is found by its
        // signature and connected as a meta-method.
        const int ranura = metaObject()->indexOfSlot("valorCambiado()");
        connect(w, p.notifySignal(), this, metaObject()->method(ranura));
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (tabla) {
            const int i = tabla->indiceCampo(w->property(kCampo).toString());
            if (i >= 0 && tabla->campos()[i].limiteEscritura() > 0) e->setMaxLength(tabla->campos()[i].limiteEscritura());
        }
        // textEdited and clicked fire only on user action, not on setText or setChecked from
        // refrescaDatos. QPlainTextEdit::textChanged also fires on setPlainText; the escribiendo_
        // flag set during the refill catches it.
        connect(e, &QLineEdit::textEdited, this, [this, w] { escribeCampo(w); });
    } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
        connect(c, &QCheckBox::clicked, this, [this, w] { escribeCampo(w); });
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        connect(m, &QPlainTextEdit::textChanged, this, [this, w] { escribeCampo(w); });
    }
}

void VistaFormulario::escribeCampo(QWidget* w) {
    // The table is looked up on every write, so a source table set after connecting is still used.
    TTabla* tabla = tablaDe(w);
    if (escribiendo_ || !enEdicion(tabla)) return;
    const QString campo = w->property(kCampo).toString();
    QVariant v;
    if (propiedadValor(w).isValid()) {
        v = w->property("value");
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // An empty line edit or memo writes a null QVariant, not an empty string. A check box
        // always writes a bool.
        if (!e->text().isEmpty()) v = e->text();
    } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
        v = c->isChecked();
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        if (!m->toPlainText().isEmpty()) v = m->toPlainText();
    }
    escribiendo_ = true;
    tabla->fija(campo, v);   // a refused value is reported when the control is left
    escribiendo_ = false;
}

void VistaFormulario::valorCambiado() {
    if (auto* w = qobject_cast<QWidget*>(sender())) escribeCampo(w);
}

bool VistaFormulario::aceptaValor(QWidget* w) {
    // Runs when focus is about to leave the widget. Unbound widgets, widgets whose table is not
    // being edited, and widgets that are neither value editors nor line edits (check boxes, memos)
    // always accept. A refused write shows the table's error message through ui_, when there is
    // one.
    TTabla* tabla = tablaDe(w);
    // An editor that refuses its text keeps the focus (it said why).
    if (w->metaObject()->indexOfMethod("aceptaSalida()") >= 0) {
        bool acepta = true;
        QMetaObject::invokeMethod(w, "aceptaSalida", Qt::DirectConnection, Q_RETURN_ARG(bool, acepta));
        if (!acepta) return false;
    }
    if (propiedadValor(w).isValid()) {
        const QString campo = w->property(kCampo).toString();
        if (campo.isEmpty() || !enEdicion(tabla)) return true;
        escribiendo_ = true;
        const bool ok = tabla->fija(campo, w->property("value"));
        escribiendo_ = false;
        if (!ok && ui_) ui_->aviso(tabla->mensajeError(), mtError);
        return ok;
    }
    auto* e = qobject_cast<QLineEdit*>(w);
    if (!e || !enEdicion(tabla)) return true;
    const QString campo = w->property(kCampo).toString();
    if (campo.isEmpty()) return true;
    escribiendo_ = true;
    const bool ok = tabla->fija(campo, e->text().isEmpty() ? QVariant() : QVariant(e->text()));
    escribiendo_ = false;
    if (!ok && ui_) ui_->aviso(tabla->mensajeError(), mtError);
    return ok;
}

// ---------------------------------------------------------------------------------------------
// Controls

QString VistaFormulario::nombre() const { return form_.objectName(); }
QString VistaFormulario::titulo() const { return form_.windowTitle(); }
void VistaFormulario::fijaTitulo(const QString& t) { form_.setWindowTitle(t); }

QStringList VistaFormulario::controles() const {
    QStringList l;
    // Every descendant is listed, not only direct children. Windows, menus, labels and the inner
    // buttons of bars are left out.
    for (QWidget* w : form_.findChildren<QWidget*>()) {
        // Captions are drawn on their parent, not controls the engine enables or focuses.
        if (esInterno(w) || w->isWindow() || qobject_cast<QMenu*>(w) || qobject_cast<QLabel*>(w) || dentroDeBarra(w))
            continue;
        l << w->objectName();
    }
    return l;
}

TipoControl VistaFormulario::tipo(const QString& n) const {
    const QWidget* w = control(n);
    if (!w) return TipoControl::Otro;
    // An explicit "tipoControl" property that matches one of these names wins. Otherwise the type
    // is worked out from the class and from whether the widget is bound. A bound line edit with a
    // mask is Mascara; an unbound one is Otro. A memo is Memo whether bound or not.
    static const QHash<QString, TipoControl> nombres = {
        {QStringLiteral("Edicion"), TipoControl::Edicion},   {QStringLiteral("CampoCodigo"), TipoControl::CampoCodigo},
        {QStringLiteral("Casilla"), TipoControl::Casilla},   {QStringLiteral("Mascara"), TipoControl::Mascara},
        {QStringLiteral("EditorValor"), TipoControl::EditorValor}, {QStringLiteral("Memo"), TipoControl::Memo},
        {QStringLiteral("Busqueda"), TipoControl::Busqueda}, {QStringLiteral("Rejilla"), TipoControl::Rejilla},
        {QStringLiteral("Panel"), TipoControl::Panel},       {QStringLiteral("Otro"), TipoControl::Otro}};
    const QString dicho = w->property(kTipo).toString();
    if (nombres.contains(dicho)) return nombres[dicho];
    const bool enlazado = !w->property(kCampo).toString().isEmpty();
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return !enlazado ? TipoControl::Otro : e->inputMask().isEmpty() ? TipoControl::Edicion : TipoControl::Mascara;
    if (qobject_cast<const QCheckBox*>(w)) return enlazado ? TipoControl::Casilla : TipoControl::Otro;
    if (qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w)) return TipoControl::Memo;
    if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QListWidget*>(w))
        return enlazado ? TipoControl::Busqueda : TipoControl::Otro;
    if (qobject_cast<const QTableView*>(w)) return TipoControl::Rejilla;
    // QLabel and the item views also derive from QFrame, so they are excluded here. Otherwise a
    // label, or an unbound list, would count as a panel.
    if (qobject_cast<const QFrame*>(w) && !qobject_cast<const QLabel*>(w) && !qobject_cast<const QAbstractItemView*>(w))
        return TipoControl::Panel;
    if (qobject_cast<const QGroupBox*>(w)) return TipoControl::Panel;
    return TipoControl::Otro;
}

QString VistaFormulario::campo(const QString& n) const {
    const QWidget* w = control(n);
    return w ? w->property(kCampo).toString() : QString();
}

bool VistaFormulario::habilitado(const QString& n) const {
    const QWidget* w = control(n);
    // WA_ForceDisabled is set only on a widget disabled by itself. A control inside a disabled
    // parent still reports as enabled here.
    return w && !w->testAttribute(Qt::WA_ForceDisabled);
}

void VistaFormulario::habilita(const QString& n, bool si) {
    if (QWidget* w = control(n)) w->setEnabled(si);
}

bool VistaFormulario::visible(const QString& n) const {
    const QWidget* w = control(n);
    if (!w) return false;
    // Visibility is judged against the parent only, so a control on a hidden page still reports as
    // visible.
    return w->parentWidget() ? w->isVisibleTo(w->parentWidget()) : w->isVisible();
}

void VistaFormulario::muestra(const QString& n, bool si) {
    if (QWidget* w = control(n)) w->setVisible(si);
}

void VistaFormulario::alFrente(const QString& n) {
    if (QWidget* w = control(n)) w->raise();
}

QRect VistaFormulario::geometria(const QString& n) const {
    const QWidget* w = control(n);
    if (!w) return {};
    // Both geometry methods work in form coordinates. fijaGeometria maps the point back to the
    // parent's coordinates before placing the widget.
    return QRect(w->mapTo(&form_, QPoint(0, 0)), w->size());
}

void VistaFormulario::fijaGeometria(const QString& n, const QRect& r) {
    QWidget* w = control(n);
    if (!w || clientes_.contains(n)) return;   // an aligned control keeps its alignment
    const QPoint p = w->parentWidget() == &form_ ? r.topLeft() : w->parentWidget()->mapFrom(&form_, r.topLeft());
    w->setGeometry(QRect(p, r.size()));
}

void VistaFormulario::alineaCliente(const QString& n) {
    QWidget* w = control(n);
    if (!w) return;
    // A client-aligned panel covers the others sharing the area (the list over the card): it
    // paints its own background, or what lies below would show through.
    w->setAutoFillBackground(true);
    clientes_.insert(n);
    colocaAlineados();
}

void VistaFormulario::colocaAlineados() {
    // Only visible direct children of the form are laid out, in creation order. An "arriba" widget
    // takes a strip as tall as itself at the top of the free rect, and an "abajo" widget does the
    // same at the bottom. For a 400x300 form, a 30-high top bar gets (0,0,400,30); a 20-high
    // bottom bar gets y = 299+1-20 = 280, and the free rect becomes (0,30,400,250).
    QRect libre = form_.rect();
    for (QObject* o : form_.children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || !w->isVisibleTo(&form_)) continue;
        const QString a = w->property(kAlinea).toString();
        if (a == QLatin1String("arriba")) {
            w->setGeometry(libre.left(), libre.top(), libre.width(), w->height());
            libre.setTop(libre.top() + w->height());
        } else if (a == QLatin1String("abajo")) {
            w->setGeometry(libre.left(), libre.bottom() + 1 - w->height(), libre.width(), w->height());
            libre.setBottom(libre.bottom() - w->height());
        }
    }
    // A client-aligned widget that is a direct child fills what is left of the form. Any other one
    // fills its own parent.
    for (const QString& n : clientes_) {
        QWidget* w = control(n);
        if (!w) continue;
        w->setGeometry(w->parentWidget() == &form_ ? libre : w->parentWidget()->rect());
    }
}

bool VistaFormulario::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == &form_ && evento->type() == QEvent::Resize) colocaAlineados();
    // The event is never consumed, so the form still handles its own resize.
    return false;
}

// ---------------------------------------------------------------------------------------------
// Focus

QString VistaFormulario::foco() const {
    // Qt's focus widget is used only when it belongs to this form's window. Otherwise the form's
    // last focused child is used. Walking up skips unnamed widgets, and the outermost composite
    // ancestor names the control. When nothing is found, the result is an empty name.
    QWidget* f = QApplication::focusWidget();
    if (!f || f->window() != &form_) f = form_.focusWidget();
    for (; f && f != &form_; f = f->parentWidget()) {
        if (esInterno(f)) continue;
        // An inner button of the bar or the navigator stands for the whole widget.
        QWidget* compuesto = nullptr;
        for (QWidget* p = f->parentWidget(); p && p != &form_; p = p->parentWidget())
            if (p->property(kCompuesto).toBool()) compuesto = p;
        return (compuesto ? compuesto : f)->objectName();
    }
    return {};
}

bool VistaFormulario::enfoca(const QString& n) {
    QWidget* w = control(n);
    if (!w) return false;
    // The field being left checks its value first; a refused value keeps the focus.
    if (QWidget* actual = control(foco()); actual && actual != w && !aceptaValor(actual)) return false;
    if (!puedeEnfocar(n)) return false;
    w->setFocus(Qt::OtherFocusReason);
    return true;
}

bool VistaFormulario::puedeEnfocar(const QString& n) const {
    const QWidget* w = control(n);
    return w && w->isEnabled() && w->isVisibleTo(&form_);
}

void VistaFormulario::enfocaSiguiente(bool adelante) {
    QWidget* inicio = control(foco());
    if (!inicio) inicio = &form_;
    // When nothing in the form has focus, the search starts from the form itself. A control that
    // refuses its value keeps the focus and nothing moves.
    if (inicio != &form_ && !aceptaValor(inicio)) return;
    // A code's lookup is left towards its code field, which knows where to go on.
    if (adelante) {
        if (auto* c = qobject_cast<TDBComboDesplegable*>(inicio); c && c->codigo()) {
            c->sale();
            return;
        }
        if (auto* l = qobject_cast<TDBListaDesplegable*>(inicio); l && l->codigo()) {
            l->vuelveAlCodigo();
            return;
        }
    }
    QWidget* w = inicio;
    // Follows Qt's focus chain and takes the first widget inside the form that has no focus proxy,
    // accepts Tab focus, and is enabled and visible. It stops after one full round, so a form with
    // nothing focusable does not loop forever.
    do {
        w = adelante ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w != &form_ && form_.isAncestorOf(w) && !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus)
            && w->isEnabled() && w->isVisibleTo(&form_)) {
            w->setFocus(adelante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    } while (w && w != inicio);
}

// ---------------------------------------------------------------------------------------------
// Texts, lists, pages

QString VistaFormulario::texto(const QString& n) const {
    // A missing control, or a class not listed here, gives an empty text. fijaTexto sets text on a
    // combo box only when the combo is editable.
    const QWidget* w = control(n);
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    if (auto* m = qobject_cast<const QPlainTextEdit*>(w)) return m->toPlainText();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    return {};
}

void VistaFormulario::fijaTexto(const QString& n, const QString& t) {
    QWidget* w = control(n);
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(t);
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(t);
    else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(t);
    else if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable()) c->setEditText(t);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setPlainText(t);
    else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(t);
}

QStringList VistaFormulario::elementos(const QString& n) const {
    QStringList l;
    const QWidget* w = control(n);
    if (auto* lw = qobject_cast<const QListWidget*>(w))
        for (int i = 0; i < lw->count(); ++i) l << lw->item(i)->text();
    else if (auto* c = qobject_cast<const QComboBox*>(w))
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
}

void VistaFormulario::seleccionaElemento(const QString& n, int i) {
    QWidget* w = control(n);
    if (auto* lw = qobject_cast<QListWidget*>(w)) lw->setCurrentRow(i);
    else if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentIndex(i);
}

QStringList VistaFormulario::paginas(const QString& n) const {
    // Pages are reported by object name, in index order.
    QStringList l;
    const QWidget* w = control(n);
    if (auto* t = qobject_cast<const QTabWidget*>(w))
        for (int i = 0; i < t->count(); ++i) l << t->widget(i)->objectName();
    else if (auto* s = qobject_cast<const QStackedWidget*>(w))
        for (int i = 0; i < s->count(); ++i) l << s->widget(i)->objectName();
    return l;
}

int VistaFormulario::paginaActiva(const QString& n) const {
    // A control that is neither tabs nor a stack reports 0, the same as a first page.
    const QWidget* w = control(n);
    if (auto* t = qobject_cast<const QTabWidget*>(w)) return t->currentIndex();
    if (auto* s = qobject_cast<const QStackedWidget*>(w)) return s->currentIndex();
    return 0;
}

void VistaFormulario::fijaPaginaActiva(const QString& n, int p) {
    QWidget* w = control(n);
    if (auto* t = qobject_cast<QTabWidget*>(w)) t->setCurrentIndex(p);
    else if (auto* s = qobject_cast<QStackedWidget*>(w)) s->setCurrentIndex(p);
}

// ---------------------------------------------------------------------------------------------
// The form

QSize VistaFormulario::tamanoCliente() const { return form_.size(); }
QRect VistaFormulario::geometriaFormulario() const { return form_.frameGeometry(); }

void VistaFormulario::fijaPosicion(int izquierda, int arriba) {
    // The position is within the main window's client area, as a child window's would be.
    const QPoint p(izquierda, arriba);
    form_.move(ventanaPrincipal ? ventanaPrincipal->mapToGlobal(p) : p);
}

QSize VistaFormulario::clienteVentanaPrincipal() const { return ventanaPrincipal ? ventanaPrincipal->size() : QSize(); }

void VistaFormulario::cierra() { form_.close(); }

void VistaFormulario::refrescaDatos() {
    // The previous flag is restored rather than cleared, because a refill can happen during a
    // write. A missing or inactive table blanks the line edits and memos, unchecks the check boxes
    // and gives the value editors a null value.
    const bool previo = escribiendo_;
    escribiendo_ = true;
    for (QWidget* w : form_.findChildren<QWidget*>()) {
        const QString campo = w->property(kCampo).toString();
        if (campo.isEmpty()) continue;
        TTabla* tabla = tablaDe(w);
        const bool hay = tabla && tabla->activa();
        const QString valor = hay ? tabla->texto(campo) : QString();
        if (propiedadValor(w).isValid()) {
            w->setProperty("value", hay ? tabla->valor(campo) : QVariant());
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // The text is set only when it differs, so a refill does not reset the text of a line
            // edit or memo that already shows the same value.
            if (e->text() != valor) e->setText(valor);
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            c->setChecked(hay && tabla->logico(campo));
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
            if (m->toPlainText() != valor) m->setPlainText(valor);
        }
    }
    escribiendo_ = previo;
}

void VistaFormulario::escapeEnCampoCodigo(const QString& n) {
    // Only widgets that declare escapePulsado() are called; any other widget ignores the Escape.
    if (QWidget* w = control(n); w && w->metaObject()->indexOfMethod("escapePulsado()") >= 0)
        QMetaObject::invokeMethod(w, "escapePulsado", Qt::DirectConnection);
}

bool VistaFormulario::muestraModal(const QString& n) {
    // The dialog is looked up among the form's descendants and runs modally. A missing dialog
    // counts as not accepted.
    auto* d = form_.findChild<QDialog*>(n);
    return d && d->exec() == QDialog::Accepted;
}

void VistaFormulario::muestraMenu(const QString& n, int x, int y) {
    // QMenu::popup takes a global position, so x and y are screen coordinates.
    if (auto* m = form_.findChild<QMenu*>(n)) m->popup(QPoint(x, y));
}

void VistaFormulario::fijaPulsado(const QString& n, bool si) {
    if (auto* b = qobject_cast<QAbstractButton*>(control(n))) {
        // The button is made checkable first; otherwise setChecked would have no effect.
        b->setCheckable(true);
        b->setChecked(si);
    }
}

void VistaFormulario::fijaFuenteNavegador(const QString& navegador, const QString& fuente) {
    if (auto* n = qobject_cast<THDBNavigator*>(control(navegador)); n && n->dm()) n->fijaDataSource(n->dm(), fuente);
}

void VistaFormulario::colocaControlesLinea(const QString& rejilla, const QString& panel) {
    if (auto* g = qobject_cast<TDBGridLin*>(control(rejilla))) g->colocaControles(control(panel));
}

void VistaFormulario::colocaPanelLinea(const QString& rejilla, const QString& panel) {
    if (auto* g = qobject_cast<TDBGridLin*>(control(rejilla))) g->colocaPanel(control(panel));
}

void VistaFormulario::olvidaTextoCodigo(const QString& n) {
    QWidget* w = control(n);
    if (!w) return;
    // The control itself comes first, then every descendant that declares olvidaTexto().
    QList<QWidget*> dentro = w->findChildren<QWidget*>();
    dentro.prepend(w);
    for (QWidget* c : dentro)
        if (c->metaObject()->indexOfMethod("olvidaTexto()") >= 0) QMetaObject::invokeMethod(c, "olvidaTexto", Qt::DirectConnection);
}

void VistaFormulario::terminaPrograma() {
    // Without an alTerminar hook the process ends at once with a failure status. std::_Exit runs
    // no destructors and no atexit handlers, and does not flush streams.
    if (alTerminar) alTerminar();
    else std::_Exit(EXIT_FAILURE);
}

} // namespace kz
