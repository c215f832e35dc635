#include "editorvalor.h"

#include "contextocontrol.h"
#include "database/interaccion.h"
#include "framework/fechas.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionFrame>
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

QString EditorValor::formatea(double v, const QString& formato) {
    const QStringList secciones = formato.split(QLatin1Char(';'));
    if (v == 0 && secciones.size() >= 3) return secciones[2].trimmed();
    QString f = secciones[0];
    bool signo = v < 0;
    if (v < 0 && secciones.size() >= 2 && !secciones[1].isEmpty()) {
        f = secciones[1];
        signo = false;
    }
    const int punto = f.indexOf(QLatin1Char('.'));
    const int decimales = punto < 0 ? 0 : int(f.size() - punto - 1);
    const bool miles = f.left(punto < 0 ? f.size() : punto).contains(QLatin1Char(','));
    const QString t = QString::number(std::abs(v), 'f', decimales);
    QString entera = t.section(QLatin1Char('.'), 0, 0);
    const QString fraccion = decimales > 0 ? t.section(QLatin1Char('.'), 1, 1) : QString();
    if (miles)
        for (int i = entera.size() - 3; i > 0; i -= 3) entera.insert(i, QLatin1Char('.'));
    QString r = (signo ? QStringLiteral("-") : QString()) + entera;
    if (decimales > 0) r += QLatin1Char(',') + fraccion;
    return r;
}

QString EditorValor::textoMostrado() const {
    if (hasFocus() || displayFormat_.isEmpty() || text().isEmpty()) return text();
    double v = 0;
    return reglas_.numero(text(), v) ? formatea(v, displayFormat_) : QString();
}

void EditorValor::paintEvent(QPaintEvent* e) {
    if (hasFocus() || displayFormat_.isEmpty()) {
        QLineEdit::paintEvent(e);
        return;
    }
    // The frame as the edit draws it, and the formatted number inside, aligned as set.
    QPainter p(this);
    QStyleOptionFrame o;
    initStyleOption(&o);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &o, &p, this);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &o, this).adjusted(2, 0, -2, 0);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(r, int(alignment()) | Qt::AlignVCenter, textoMostrado());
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
