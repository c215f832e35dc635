#include "tfbusquedas.h"

#include "ui_tfbusquedas.h"

#include "teditvalores.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>

namespace kz {
namespace {

constexpr int kAltoAbrir = 140;
constexpr int kAltoEstandar = 132;
constexpr int kAltoAvanzado = 405;
constexpr int kLargoContenido = 255;

// The component owns its dialog through this: the window goes later, never inside one of its
// own handlers (closing is asked from its buttons).
class DialogoQt : public DialogoBusquedas {
public:
    explicit DialogoQt(TFBusquedas* d) : d_(d) {}
    ~DialogoQt() override {
        if (d_) d_->deleteLater();
    }
    void abre(const QList<CampoBusqueda>& campos, const QString& filtro, TBusquedaActiva panel) override {
        if (d_) d_->abre(campos, filtro, panel);
    }
    void oculta() override {
        if (d_) d_->hide();
    }
    void seleccionaCampo(const QString& nombre) override {
        if (d_) d_->seleccionaCampo(nombre);
    }
    void fijaContenido(const QString& campo, const QString& texto) override {
        if (d_) d_->fijaContenido(campo, texto);
    }
    QString campoContenido() const override { return d_ ? d_->campoContenido() : QString(); }
    QString textoContenido() const override { return d_ ? d_->textoContenido() : QString(); }

private:
    QPointer<TFBusquedas> d_;
};

} // namespace

TFBusquedas::TFBusquedas(TBusquedas& busquedas, QWidget* padre)
    : QDialog(padre, Qt::Tool | Qt::WindowStaysOnTopHint), b_(busquedas), ui_(std::make_unique<Ui::TFBusquedas>()) {
    ui_->setupUi(this);
    setModal(false);
    ui_->EditContenido->setMaxLength(kLargoContenido);
    connect(ui_->BtnBuscar, &QPushButton::clicked, this, &TFBusquedas::buscar);
    connect(ui_->BtnCerrar, &QPushButton::clicked, this, [this] { reject(); });
    connect(ui_->BtnAvanzado, &QPushButton::clicked, this, &TFBusquedas::panelAvanzado);
    connect(ui_->BtnEstandar, &QPushButton::clicked, this, &TFBusquedas::panelEstandar);
    connect(ui_->BtnAplicar, &QPushButton::clicked, this, &TFBusquedas::aplicar);
    connect(ui_->BtnLimpiar, &QPushButton::clicked, this, &TFBusquedas::limpiar);
    connect(ui_->ComboBox1, &QComboBox::currentIndexChanged, this, &TFBusquedas::campoElegido);
    // The memo and the one-line box mirror each other.
    connect(ui_->Memo1, &QPlainTextEdit::textChanged, this, [this] {
        if (espejo_) return;
        espejo_ = true;
        ui_->ComboBox2->setEditText(ui_->Memo1->toPlainText().split(QLatin1Char('\n')).join(QLatin1Char(' ')));
        espejo_ = false;
    });
    connect(ui_->ComboBox2, &QComboBox::activated, this, [this](int i) {
        espejo_ = true;
        ui_->Memo1->setPlainText(ui_->ComboBox2->itemText(i));
        ui_->ComboBox2->setEditText(ui_->ComboBox2->itemText(i));
        espejo_ = false;
    });
    connect(ui_->ListBox1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { anadeAlMemo(item->text(), !ui_->Memo1->toPlainText().isEmpty()); });
    for (QPushButton* b : ui_->GroupOperadores->findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, b] { anadeAlMemo(b->text(), true); });
    }
    for (QPushButton* b : {ui_->BtnCerrar, ui_->BtnAvanzado, ui_->BtnEstandar, ui_->BtnLimpiar}) b->setAutoDefault(false);
}

TFBusquedas::~TFBusquedas() = default;

void TFBusquedas::instala(TBusquedas& busquedas, QWidget* padre) {
    QPointer<QWidget> dueno(padre);
    busquedas.creaDialogo = [dueno](TBusquedas& b) -> std::unique_ptr<DialogoBusquedas> {
        return std::make_unique<DialogoQt>(new TFBusquedas(b, dueno));
    };
}

void TFBusquedas::abre(const QList<CampoBusqueda>& campos, const QString& filtro, TBusquedaActiva panel) {
    campos_ = campos;
    resize(width(), kAltoAbrir);
    if (!filtro.isEmpty()) {
        ui_->Memo1->setPlainText(filtro);
        ui_->ComboBox2->setEditText(filtro);
    }
    {
        const QSignalBlocker bloqueo(ui_->ComboBox1);
        ui_->ComboBox1->clear();
        ui_->ComboBox3->clear();
        ui_->ListBox1->clear();
        for (const CampoBusqueda& c : campos) {
            ui_->ComboBox1->addItem(c.etiqueta);
            ui_->ComboBox3->addItem(c.nombre);
            ui_->ListBox1->addItem(c.nombre);
        }
    }
    ui_->ComboBox1->setCurrentIndex(campos.isEmpty() ? -1 : 0);
    campoElegido(ui_->ComboBox1->currentIndex());
    ui_->ComboBox3->setCurrentIndex(campos.isEmpty() ? -1 : 0);
    ui_->ListBox1->setCurrentRow(campos.isEmpty() ? -1 : 0);
    show();
    raise();
    activateWindow();
    if (panel == baAvanzada) panelAvanzado();
    else panelEstandar();
}

void TFBusquedas::panelEstandar() {
    avanzado_ = false;
    ui_->PanelFiltros->setEnabled(false);
    setFixedHeight(kAltoEstandar);
    ui_->BtnAplicar->setDefault(false);
    ui_->BtnBuscar->setDefault(true);
    ui_->EditValores1->setFocus();
}

void TFBusquedas::panelAvanzado() {
    avanzado_ = true;
    ui_->PanelFiltros->setEnabled(true);
    setFixedHeight(kAltoAvanzado);
    ui_->BtnBuscar->setDefault(false);
    ui_->BtnAplicar->setDefault(true);
    ui_->Memo1->setFocus();
}

void TFBusquedas::seleccionaCampo(const QString& nombre) {
    for (int i = 0; i < campos_.size(); ++i)
        if (campos_[i].nombre.compare(nombre, Qt::CaseInsensitive) == 0) ui_->ComboBox1->setCurrentIndex(i);
}

void TFBusquedas::campoElegido(int i) {
    TEditValores* e = ui_->EditValores1;
    e->clear();
    e->setInputMask(QString());
    e->setMaxLength(32767);
    if (i < 0 || i >= campos_.size()) return;
    const CampoBusqueda& c = campos_[i];
    switch (c.tipo) {
    case TipoBusqueda::Texto:
        e->fijaTipoDato(tpAlfaNumerico);
        if (c.tamano > 0) e->setMaxLength(c.tamano);
        break;
    case TipoBusqueda::Numerico:
        e->fijaTipoDato(tpNumerico);
        e->setMaxLength(30);
        break;
    case TipoBusqueda::Logico:
        e->fijaTipoDato(tpValores);
        e->setMaxLength(1);
        break;
    case TipoBusqueda::Fecha:
        e->fijaTipoDato(tpFecha);
        break;
    }
}

void TFBusquedas::anadeAlMemo(const QString& texto, bool conBlanco) {
    QString t = ui_->Memo1->toPlainText();
    if (conBlanco) t += QLatin1Char(' ');
    t += texto;
    ui_->Memo1->setPlainText(t);
}

void TFBusquedas::fijaContenido(const QString& campo, const QString& texto) {
    ui_->ComboBox3->setCurrentText(campo);
    ui_->EditContenido->setText(texto);
}

QString TFBusquedas::campoContenido() const { return ui_->ComboBox3->currentText(); }
QString TFBusquedas::textoContenido() const { return ui_->EditContenido->text(); }

QStringList TFBusquedas::historia() const {
    QStringList l;
    for (int i = 0; i < ui_->ComboBox2->count(); ++i) l << ui_->ComboBox2->itemText(i);
    return l;
}

void TFBusquedas::buscar() {
    const int i = ui_->ComboBox1->currentIndex();
    if (i < 0 || i >= campos_.size()) return;
    b_.Buscar(campos_[i].nombre, ui_->EditValores1->text());
}

void TFBusquedas::aplicar() {
    FiltroBusquedas f;
    f.sinMayusculas = ui_->CheckBox1->isChecked();
    f.parcial = ui_->CheckBox2->isChecked();
    f.campoContenido = ui_->ComboBox3->currentText();
    f.textoContenido = ui_->EditContenido->text();
    f.expresion = ui_->ComboBox2->currentText();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    b_.Aplicar(f);
    QApplication::restoreOverrideCursor();
}

void TFBusquedas::limpiar() {
    const QString expresion = ui_->ComboBox2->currentText();
    espejo_ = true;
    ui_->Memo1->clear();
    if (!expresion.trimmed().isEmpty() && ui_->ComboBox2->findText(expresion, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
        ui_->ComboBox2->addItem(expresion);
    ui_->ComboBox2->setCurrentIndex(-1);
    ui_->ComboBox2->setEditText(QString());
    espejo_ = false;
    b_.Limpiar();
}

void TFBusquedas::reject() {
    if (cerrando_) return;
    cerrando_ = true;
    b_.cierraPorDialogo();
    cerrando_ = false;
    hide();
    // The keyboard goes back to the screen that opened the dialog (not every window manager
    // hands it back when a tool window closes).
    if (QWidget* p = parentWidget(); p && p->window()->isVisible()) p->window()->activateWindow();
}

void TFBusquedas::closeEvent(QCloseEvent* e) {
    e->accept();
    reject();
}

} // namespace kz
