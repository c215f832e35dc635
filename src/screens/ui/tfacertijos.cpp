#include "tfacertijos.h"

#include "ui_tfacertijos.h"

#include "abrirreferencia.h"
#include "database/tdm.h"
#include "enlacecampos.h"
#include "framework/modelorejilla.h"
#include "framework/ui/enlacerejilla.h"
#include "screens/acertijos.h"

#include <QHeaderView>

namespace kz {

TFAcertijos::TFAcertijos(TDM& dm, Interaccion& ui, QWidget* padre)
    : QDialog(padre), ui_(std::make_unique<Ui::TFAcertijos>()), interaccion_(ui),
      tabla_(*dm.tabla(QStringLiteral("DSAcertijos"))) {
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    modelo_ = new ModeloRejilla(this);
    modelo_->fijaTabla(&dm, QStringLiteral("DSAcertijos"));
    modelo_->fijaColumnas(QList<ColumnaRejilla>{{QStringLiteral("CODIGO"), QStringLiteral("Codigo")},
                                               {QStringLiteral("RESPUESTA"), QStringLiteral("Respuesta")}});
    // The answer typed into its edit is seen in the list at once.
    modelo_->fijaSigueEdicion(true);
    QTableView* g = ui_->DBGrid1;
    new EnlaceRejilla(*modelo_, g);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->verticalHeader()->setFixedWidth(14);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    g->horizontalHeader()->setStretchLastSection(true);
    g->setColumnWidth(0, 55);

    enlace_ = new EnlaceCampos(tabla_, ui, this);
    enlace_->enlaza(ui_->DBMemo1, QStringLiteral("TEXTO"));
    enlace_->enlaza(ui_->DBEdit1, QStringLiteral("RESPUESTA"));
    enlace_->enlaza(ui_->DBMemo2, QStringLiteral("OBSERVACIONES"));

    connect(ui_->Button1, &QPushButton::clicked, this, [this] { Button1Click(false); });
    connect(ui_->Button2, &QPushButton::clicked, this, [this] { Button1Click(true); });
    connect(ui_->Button3, &QPushButton::clicked, this, &TFAcertijos::Button3Click);
    connect(ui_->Button5, &QPushButton::clicked, this, &TFAcertijos::Button5Click);
    connect(ui_->Button4, &QPushButton::clicked, this, &QDialog::accept);
}

TFAcertijos::~TFAcertijos() = default;

QTableView* TFAcertijos::rejilla() const { return ui_->DBGrid1; }

void TFAcertijos::habilitaControles(bool si) {
    ui_->DBGrid1->setUpdatesEnabled(si);
    ui_->DBMemo1->setUpdatesEnabled(si);
    ui_->DBEdit1->setUpdatesEnabled(si);
    ui_->DBMemo2->setUpdatesEnabled(si);
}

void TFAcertijos::Button1Click(bool siguiente) {
    // The riddle being typed is stored before the table moves away from it.
    if (!modelo_->grabaPendiente()) return;
    habilitaControles(false);
    const bool hallado = BuscaAcertijo(tabla_, ui_->Memo1->toPlainText(), !siguiente);
    habilitaControles(true);
    if (!hallado)
        interaccion_.aviso(siguiente ? QStringLiteral("No se han encontrado mas") : QStringLiteral("No se ha encontrado"),
                           mtInformacion);
}

void TFAcertijos::Button3Click() {
    habilitaControles(false);
    QString error;
    const bool ok = NuevoAcertijo(tabla_, error);
    habilitaControles(true);
    if (!ok) {
        interaccion_.aviso(error, mtError);
        return;
    }
    ui_->DBMemo1->setFocus();
}

void TFAcertijos::Button5Click() {
    // An empty list has nothing to delete; a riddle being inserted is simply dropped.
    if (tabla_.estado() != EstadoTabla::Insertar && tabla_.vacia()) return;
    if (interaccion_.pregunta(QStringLiteral("¿Seguro que quiere eliminar el Acertijo?"), mtConfirmacion,
                              boton(mbSi) | boton(mbNo), mbNo) != mrSi)
        return;
    if (!tabla_.borra()) interaccion_.aviso(tabla_.mensajeError(), mtError);
}

void TFAcertijos::done(int r) {
    if (!modelo_->grabaPendiente()) return;
    QDialog::done(r);
}

bool TFAcertijos::Abrir(TDM& dm, Interaccion& ui, QWidget* padre) {
    return AbreVentanaDeTabla<TFAcertijos>(dm, QStringLiteral("DSAcertijos"), dm, ui, padre);
}

} // namespace kz
