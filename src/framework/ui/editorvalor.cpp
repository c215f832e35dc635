#include "editorvalor.h"

#include "contextocontrol.h"
#include "database/interaccion.h"
#include "framework/fechas.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QValidator>

namespace kz {
namespace {

const char* const kNombresTipo[] = {"tpAlfaNumerico", "tpNumerico", "tpFecha", "tpMoneda", "tpValores", "tpPorcentaje"};

// Pasted or dropped text passes only when every character would have been taken as a key.
class ValidadorValor : public QValidator {
public:
    ValidadorValor(const ReglasValor& r, QObject* padre) : QValidator(padre), reglas_(r) {}
    State validate(QString& texto, int&) const override {
        return reglas_.textoAdmitido(texto) ? Acceptable : Invalid;
    }
private:
    const ReglasValor& reglas_;
};

} // namespace

EditorValor::EditorValor(QWidget* padre) : QLineEdit(padre) {
    setProperty("tipoControl", QStringLiteral("EditorValor"));
    setValidator(new ValidadorValor(reglas_, this));
    connect(this, &QLineEdit::textEdited, this, [this] { emiteSiCambia(); });
}

QString EditorValor::tipoDato() const { return QString::fromLatin1(kNombresTipo[reglas_.TipoDato]); }

void EditorValor::fijaTipoDato(const QString& nombre) {
    for (int i = 0; i < 6; ++i)
        if (nombre.compare(QLatin1String(kNombresTipo[i]), Qt::CaseInsensitive) == 0) fijaTipoDato(TTipoDato(i));
}

void EditorValor::fijaTipoDato(TTipoDato tipo) {
    reglas_.fijaTipoDato(tipo);
    if (tipo == tpPorcentaje) setMaxLength(5);
    // Every kind but free text is checked as it is typed; a date by its mask.
    setValidator(tipo == tpAlfaNumerico || tipo == tpFecha ? nullptr : new ValidadorValor(reglas_, this));
    if (tipo == tpFecha && inputMask().isEmpty()) aplicaMascara();
}

void EditorValor::aplicaMascara() { setInputMask(ReglasValor::mascaraFecha()); }

QVariant EditorValor::value() const {
    const QString t = text();
    if (reglas_.TipoDato == tpFecha && FechaEnBlanco(t)) return {};
    return t.isEmpty() ? QVariant() : QVariant(t);
}

void EditorValor::setValue(const QVariant& v) {
    const QString t = v.isNull() || !v.isValid() ? QString() : v.toString();
    if (t != text()) setText(t);
    emiteSiCambia();
}

void EditorValor::emiteSiCambia() {
    const QVariant v = value();
    if (v == ultimo_ && v.isNull() == ultimo_.isNull()) return;
    ultimo_ = v;
    emit valueChanged(v);
}

void EditorValor::keyPressEvent(QKeyEvent* e) {
    const QString t = e->text();
    if (t.size() == 1 && t[0].isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        reglas_.LongitudMaxima = maxLength() < 32767 ? maxLength() : 0;
        const int inicio = hasSelectedText() ? selectionStart() : cursorPosition();
        const int fin = hasSelectedText() ? selectionEnd() : cursorPosition();
        const QChar c = reglas_.tecla(t[0], text(), inicio, fin);
        if (c.isNull()) {
            e->accept();   // refused: the key goes nowhere
            return;
        }
        if (c != t[0]) {
            QKeyEvent otro(e->type(), e->key(), e->modifiers(), QString(c));
            QLineEdit::keyPressEvent(&otro);
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void EditorValor::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    comprobado_ = false;
    if (reglas_.TipoDato == tpFecha && inputMask().isEmpty()) aplicaMascara();
    const QString t = reglas_.entrar(text());
    if (t != text()) setText(t);
    selectAll();
}

bool EditorValor::aceptaSalida() {
    if (comprobado_) return true;
    if (!compruebaAlSalir()) return true;
    reglas_.LongitudMaxima = maxLength() < 32767 ? maxLength() : 0;
    const ReglasValor::Salida s = reglas_.salir(text(), enlazado());
    if (!s.acepta) {
        if (reglas_.TipoDato == tpFecha) {
            setText(QString());
            aplicaMascara();
        } else if (s.texto != text()) {
            setText(s.texto);
        }
        emiteSiCambia();
        ContextoControl::interaccion(this).aviso(s.mensaje, mtError);
        return false;
    }
    if (s.enBlanco) setText(QString());
    else if (s.texto != text()) setText(s.texto);
    emiteSiCambia();
    comprobado_ = true;
    despuesDeSalir(s);
    return true;
}

void EditorValor::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    if (comprobado_) return;
    if (!aceptaSalida()) {
        QPointer<EditorValor> yo(this);
        QTimer::singleShot(0, this, [yo] {
            if (yo) yo->setFocus(Qt::OtherFocusReason);
        });
    }
}

} // namespace kz
