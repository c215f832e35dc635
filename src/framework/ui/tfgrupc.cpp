#include "tfgrupc.h"

#include "framework/tgrupomodconsulta.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace kz {

TFGrupC::TFGrupC(const QString& titulo, const QStringList& lineas, QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("TFGrupC"));
    setWindowTitle(titulo);
    setModal(true);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    lista_ = new QListWidget(this);
    lista_->setObjectName(QStringLiteral("ListBox1"));
    lista_->addItems(lineas);
    lista_->setCurrentRow(lineas.isEmpty() ? -1 : 0);
    capa->addWidget(lista_);
    connect(lista_, &QListWidget::itemActivated, this, [this] { accept(); });
    resize(260, 160);
    if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

int TFGrupC::linea() const {
    if (result() != QDialog::Accepted) return -1;
    return lista_->currentRow() < 0 ? 0 : lista_->currentRow();
}

void TFGrupC::instala(TGrupoModConsulta& grupo, QWidget* padre) {
    QPointer<QWidget> dueno(padre);
    grupo.eligeLinea = [dueno](const QString& titulo, const QStringList& lineas) {
        TFGrupC d(titulo, lineas, dueno);
        d.exec();
        return d.linea();
    };
}

} // namespace kz
