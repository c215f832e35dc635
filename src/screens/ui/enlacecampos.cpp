#include "enlacecampos.h"

#include "database/interaccion.h"
#include "database/ttabla.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace kz {

namespace {

// A memo's lines as the tables keep them, each ended by CR LF; a memo of its own shows and
// gives back line feeds alone.
QString textoDeMemo(const QPlainTextEdit* m) {
    QString t = m->toPlainText();
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

} // namespace

EnlaceCampos::EnlaceCampos(TTabla& tabla, Interaccion& ui, QObject* padre) : QObject(padre), tabla_(tabla), ui_(ui) {
    suscripcion_ = tabla_.suscribe([this](EventoTabla) {
        if (!escribiendo_) refresca();
    });
}

EnlaceCampos::~EnlaceCampos() {
    if (suscripcion_ >= 0) tabla_.desuscribe(suscripcion_);
}

void EnlaceCampos::enlaza(QLineEdit* edicion, const QString& campo) {
    campos_.insert(edicion, campo);
    edicion->setProperty("campo", campo);
    const int i = tabla_.indiceCampo(campo);
    if (i >= 0 && tabla_.campos()[i].limiteEscritura() > 0) edicion->setMaxLength(tabla_.campos()[i].limiteEscritura());
    connect(edicion, &QLineEdit::textEdited, this, [this, edicion] { escribe(edicion); });
    connect(edicion, &QObject::destroyed, this, [this, edicion] { campos_.remove(edicion); });
    muestra(edicion);
}

void EnlaceCampos::enlaza(QPlainTextEdit* memo, const QString& campo) {
    campos_.insert(memo, campo);
    memo->setProperty("campo", campo);
    connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] { escribe(memo); });
    connect(memo, &QObject::destroyed, this, [this, memo] { campos_.remove(memo); });
    muestra(memo);
}

void EnlaceCampos::refresca() {
    for (auto i = campos_.constBegin(); i != campos_.constEnd(); ++i) muestra(i.key());
}

void EnlaceCampos::muestra(QWidget* control) {
    const QString texto = tabla_.activa() ? tabla_.texto(campos_.value(control)) : QString();
    escribiendo_ = true;
    if (auto* e = qobject_cast<QLineEdit*>(control)) {
        if (e->text() != texto) e->setText(texto);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(control)) {
        // Set only when it differs, so the caret of a memo being typed in stays where it is.
        if (textoDeMemo(m) != texto) m->setPlainText(texto);
    }
    escribiendo_ = false;
}

void EnlaceCampos::escribe(QWidget* control) {
    if (escribiendo_ || !tabla_.activa()) return;
    QString texto;
    if (auto* e = qobject_cast<QLineEdit*>(control)) texto = e->text();
    else if (auto* m = qobject_cast<QPlainTextEdit*>(control)) texto = textoDeMemo(m);
    escribiendo_ = true;
    bool ok = true;
    const EstadoTabla e = tabla_.estado();
    if (e != EstadoTabla::Editar && e != EstadoTabla::Insertar) ok = tabla_.edita();
    if (ok) ok = tabla_.fija(campos_.value(control), texto.isEmpty() ? QVariant() : QVariant(texto));
    escribiendo_ = false;
    if (!ok) {
        // A row held by another user or a value the field refuses: said, and the control shows
        // the field again.
        ui_.aviso(tabla_.mensajeError(), mtError);
        refresca();
    }
}

} // namespace kz
