#include "tfcalculadora.h"

#include "ui_tfcalculadora.h"

#include "map/tcalcu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScopeGuard>

namespace kz {

namespace {

// The "OFF     ON" slide switch, in the ON position.
QPixmap dibujoInterruptor(QSize tamano) {
    QPixmap p(tamano);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(QColor(40, 40, 40));
    g.setBrush(QColor(70, 70, 70));
    g.drawRect(0, 1, tamano.width() - 1, tamano.height() - 3);
    g.setBrush(QColor(200, 200, 200));
    g.drawRect(tamano.width() - 16, 0, 14, tamano.height() - 1);
    return p;
}

} // namespace

TFCalculadora::TFCalculadora(TCalcu& calcu, QWidget* padre)
    : QDialog(padre), ui_(std::make_unique<Ui::TFCalculadora>()), calcu_(calcu) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFixedSize(144, 290);
    ui_->ImagenInterruptor->setPixmap(dibujoInterruptor(ui_->ImagenInterruptor->size()));

    // The window sees every key first (its key preview), except those of the rate box.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

    for (QPushButton* b : findChildren<QPushButton*>()) {
        const QVariant tag = b->property("tag");
        if (!tag.isValid()) continue;
        connect(b, &QPushButton::clicked, this, [this, b] {
            ui_->TeclaIgual->setFocus();
            pulsa(QChar(b->property("tag").toInt()));
        });
    }
    ui_->EditCambio->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), ui_->EditCambio));
    connect(ui_->EditCambio, &QLineEdit::textEdited, this, &TFCalculadora::cambioEditado);
    // Leaving the rate box goes back to "=".
    connect(ui_->EditCambio, &QLineEdit::editingFinished, this, [this] {
        if (isVisible()) ui_->TeclaIgual->setFocus();
    });
    connect(ui_->BotonEuros, &QPushButton::clicked, this, [this] {
        calcu_.AEuros();
        muestra();
        ui_->TeclaIgual->setFocus();
    });
    connect(ui_->BotonPesetas, &QPushButton::clicked, this, [this] {
        calcu_.APesetas();
        muestra();
        ui_->TeclaIgual->setFocus();
    });
    ui_->EditCambio->setText(TCalcu::FormatoCambio(calcu_.CambioVentana()));
    ui_->BotonEuros->setEnabled(calcu_.ConversionPosible());
    ui_->BotonPesetas->setEnabled(calcu_.ConversionPosible());
    ui_->TeclaIgual->setFocus();
    muestra();
}

TFCalculadora::~TFCalculadora() = default;

QLabel* TFCalculadora::resultado() const { return ui_->LabelResultado; }
QLineEdit* TFCalculadora::editCambio() const { return ui_->EditCambio; }
QPushButton* TFCalculadora::botonEuros() const { return ui_->BotonEuros; }
QPushButton* TFCalculadora::botonPesetas() const { return ui_->BotonPesetas; }
QWidget* TFCalculadora::interruptor() const { return ui_->ImagenInterruptor; }

QPushButton* TFCalculadora::tecla(QChar t) const {
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->property("tag").isValid() && b->property("tag").toInt() == t.unicode()) return b;
    return nullptr;
}

void TFCalculadora::muestra() { ui_->LabelResultado->setText(calcu_.Pantalla()); }

void TFCalculadora::pulsa(QChar t) {
    calcu_.Tecla(t);
    muestra();
}

void TFCalculadora::cambioEditado() {
    const bool posible = calcu_.FijaCambioTexto(ui_->EditCambio->text());
    ui_->BotonEuros->setEnabled(posible);
    ui_->BotonPesetas->setEnabled(posible);
}

bool TFCalculadora::tecleado(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape: return true;   // closes on its release
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ui_->TeclaIgual->setFocus();
        pulsa(QLatin1Char('='));
        return true;
    case Qt::Key_Backspace: pulsa(QLatin1Char('\b')); return true;
    default: break;
    }
    const QString t = e->text();
    if (t.size() != 1 || !t[0].isPrint() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    pulsa(t[0]);
    return true;
}

bool TFCalculadora::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease && (objeto == ui_->LabelOnOff || objeto == ui_->ImagenInterruptor)) {
        accept();
        return true;
    }
    if (objeto == ui_->EditCambio && e->type() == QEvent::KeyPress) {
        // The rate box keeps its keys; Enter there goes back to "=" and computes nothing.
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            ui_->TeclaIgual->setFocus();
            return true;
        }
        return k->key() == Qt::Key_Escape;
    }
    if (e->type() == QEvent::KeyPress) return tecleado(static_cast<QKeyEvent*>(e));
    if (e->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape && !k->isAutoRepeat()) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

void TFCalculadora::keyPressEvent(QKeyEvent* e) {
    if (!tecleado(e)) QDialog::keyPressEvent(e);
}

void TFCalculadora::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && !e->isAutoRepeat()) accept();
    else QDialog::keyReleaseEvent(e);
}

bool TFCalculadora::Mostrar(TCalcu& calcu, QWidget* padre) {
    if (!calcu.Enabled || calcu.Arriba()) return false;
    calcu.fijaArriba(true);
    auto abajo = qScopeGuard([&] { calcu.fijaArriba(false); });
    const QPointer<QWidget> foco = QApplication::focusWidget();

    if (calcu.OnAfterShow) calcu.OnAfterShow();
    calcu.FijaCambioVentana(calcu.Cambio);
    calcu.Limpia();
    // A number in the focused edit is where the calculator starts, and where its result goes.
    QPointer<QLineEdit> edicion = qobject_cast<QLineEdit*>(foco.data());
    const bool devolver = edicion && !edicion->isReadOnly() && edicion->isEnabled() && calcu.EmpiezaCon(edicion->text());

    {
        TFCalculadora ventana(calcu, padre);
        ventana.exec();
    }
    // An emptied rate box converts nothing, and is not a rate to keep.
    if (calcu.CambioVentana() > 0 && calcu.CambioVentana() != calcu.Cambio) calcu.Cambio = calcu.CambioVentana();
    if (calcu.OnClose) calcu.OnClose();
    if (devolver && edicion) {
        // As if typed: whatever listens to the edit (its field, its checks) takes the result.
        edicion->setFocus();
        edicion->selectAll();
        edicion->insert(calcu.TextoDevuelto());
    }
    return true;
}

} // namespace kz
