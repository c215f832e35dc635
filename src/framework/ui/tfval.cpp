#include "tfval.h"

#include "tfpedirtexto.h"
#include "ui_tfval.h"

#include "framework/tmotor.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QTableWidget>

namespace kz {

TFVal::TFVal(ValidacionesFicha& reglas, QWidget* padre)
    : QDialog(padre, Qt::Tool | Qt::WindowStaysOnTopHint), ui_(std::make_unique<Ui::TFVal>()), reglas_(reglas) {
    ui_->setupUi(this);
    setModal(false);
    pedirClave = [](const QString& titulo, const QString& indicacion, QString& clave) {
        return PedirTexto(titulo, indicacion, clave, true);
    };
    QTableWidget* l = lista();
    l->setColumnWidth(0, 24);
    l->setColumnWidth(1, 170);
    l->setColumnWidth(2, 140);
    l->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    l->installEventFilter(this);
    connect(l, &QTableWidget::cellDoubleClicked, this, [this](int, int) { firmaActual(); });
}

TFVal::~TFVal() = default;

QTableWidget* TFVal::lista() const { return ui_->ListView1; }

QPixmap TFVal::marca() {
    QPixmap px(16, 16);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 128, 0), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF{QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)});
    return px;
}

void TFVal::rellena() {
    QTableWidget* l = lista();
    const int actual = l->currentRow();
    const auto& lineas = reglas_.lineas();
    l->setRowCount(lineas.size());
    for (int i = 0; i < lineas.size(); ++i) {
        auto* tick = new QTableWidgetItem;
        if (lineas[i].validado) tick->setIcon(QIcon(marca()));
        tick->setData(Qt::UserRole, lineas[i].validado);
        l->setItem(i, 0, tick);
        l->setItem(i, 1, new QTableWidgetItem(lineas[i].concepto));
        l->setItem(i, 2, new QTableWidgetItem(lineas[i].cargo));
        l->setItem(i, 3, new QTableWidgetItem(lineas[i].fecha));
    }
    if (!lineas.isEmpty()) l->setCurrentCell(std::clamp(actual, 0, int(lineas.size()) - 1), 1);
}

void TFVal::firmaActual() {
    const int i = lista()->currentRow();
    if (i < 0) return;
    reglas_.firma(i, pedirClave);
    rellena();
}

bool TFVal::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == lista() && evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(evento)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            firmaActual();
            return true;
        }
        if (k == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFVal::reject() { close(); }

void TFVal::closeEvent(QCloseEvent* e) {
    // Not QDialog's own closing, which would reject (and so close) once more.
    e->accept();
    if (alCerrar) alCerrar();
}

DialogoValidaciones::DialogoValidaciones(TDM& dm, Interaccion& ui, TMotor& motor, QWidget* padre)
    : reglas_(dm, ui, motor), motor_(motor), padre_(padre) {}

DialogoValidaciones::~DialogoValidaciones() { delete dialogo_.data(); }

bool DialogoValidaciones::AbrirValidaciones() {
    if (!reglas_.hayDefiniciones()) return false;
    if (!dialogo_) {
        dialogo_ = new TFVal(reglas_, padre_);
        if (pedirClave) dialogo_->pedirClave = pedirClave;
        dialogo_->alCerrar = [this] {
            // Closed by the user: the engine leaves validation mode and ends its operation,
            // which comes back here to free the dialog.
            if (!cerrando_ && motor_.modoValidacion()) motor_.Terminar();
        };
    }
    reglas_.rellena();
    dialogo_->rellena();
    dialogo_->show();
    dialogo_->raise();
    return true;
}

void DialogoValidaciones::RefrescarValidaciones() {
    if (!dialogo_) return;
    reglas_.rellena();
    dialogo_->rellena();
}

void DialogoValidaciones::CerrarValidaciones() {
    if (!dialogo_ || cerrando_) return;
    cerrando_ = true;
    TFVal* d = dialogo_;
    dialogo_ = nullptr;
    d->alCerrar = nullptr;
    d->hide();
    d->deleteLater();
    cerrando_ = false;
}

} // namespace kz
