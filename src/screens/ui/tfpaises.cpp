#include "tfpaises.h"

#include "ui_tfpaises.h"

#include "abrirreferencia.h"
#include "database/tdm.h"
#include "enlacecampos.h"
#include "framework/modelorejilla.h"
#include "framework/ui/enlacerejilla.h"
#include "screens/textospaises.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace kz {

namespace {

// The allegiance column drawn from the row's BANDO, and BANDO edited with its pick list.
class DelegadoPaises : public QStyledItemDelegate {
public:
    DelegadoPaises(const TFPaises& ventana, QObject* padre) : QStyledItemDelegate(padre), ventana_(ventana) {}

    void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& i) const override {
        QStyledItemDelegate::paint(p, opcion, i);
        if (i.column() != TFPaises::colTextoBando) return;
        // Clipped to the cell, whose right edge is taken one pixel in; 4 from the left, 2 from the top.
        const QRect r = opcion.rect.adjusted(0, 0, -1, 0);
        p->save();
        p->setClipRect(r);
        p->setPen(opcion.state & QStyle::State_Selected ? opcion.palette.color(QPalette::HighlightedText)
                                                       : opcion.palette.color(QPalette::Text));
        p->drawText(r.adjusted(4, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, ventana_.textoBando(i.row()));
        p->restore();
    }

    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opcion, const QModelIndex& i) const override {
        if (i.column() != TFPaises::colBando) return QStyledItemDelegate::createEditor(padre, opcion, i);
        auto* lista = new QComboBox(padre);
        lista->setEditable(true);
        lista->addItems({QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        return lista;
    }
    void setEditorData(QWidget* editor, const QModelIndex& i) const override {
        if (auto* lista = qobject_cast<QComboBox*>(editor)) lista->setCurrentText(i.data(Qt::EditRole).toString());
        else QStyledItemDelegate::setEditorData(editor, i);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const override {
        if (auto* lista = qobject_cast<QComboBox*>(editor)) m->setData(i, lista->currentText(), Qt::EditRole);
        else QStyledItemDelegate::setModelData(editor, m, i);
    }

private:
    const TFPaises& ventana_;
};

} // namespace

TFPaises::TFPaises(TDM& dm, Interaccion& ui, QWidget* padre)
    : QDialog(padre), ui_(std::make_unique<Ui::TFPaises>()), dm_(dm), interaccion_(ui),
      tabla_(*dm.tabla(QStringLiteral("DSPais"))) {
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    const DefTabla* def = dm.definicion(QStringLiteral("DSPais"));
    auto columna = [&](const char* campo) {
        const QString c = QString::fromLatin1(campo);
        for (const DefCampo& f : def->campos)
            if (f.nombre == c) return ColumnaRejilla{c, f.etiqueta};
        return ColumnaRejilla{c, c};
    };
    modelo_ = new ModeloRejilla(this);
    modelo_->fijaTabla(&dm, QStringLiteral("DSPais"));
    modelo_->fijaColumnas(QList<ColumnaRejilla>{columna("CODIGO"), columna("NOMBRE"), columna("BANDO"),
                                               ColumnaRejilla{}, columna("ALIAS"), columna("HEXVER"),
                                               columna("TURNOOFICIAL"), columna("TURNOREAL")});
    modelo_->fijaEditable(true);
    QTableView* g = ui_->DBGrid1;
    new EnlaceRejilla(*modelo_, g);
    g->setItemDelegate(new DelegadoPaises(*this, g));
    // The editor is always shown: typing or arriving at a cell edits it.
    g->setEditTriggers(QAbstractItemView::AllEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->verticalHeader()->setFixedWidth(14);
    g->setColumnWidth(colCodigo, 40);
    g->setColumnWidth(colNombre, 180);
    g->setColumnWidth(colBando, 50);
    g->setColumnWidth(colTextoBando, 75);
    g->setColumnWidth(colAlias, 45);
    g->setColumnWidth(colHexVer, 70);
    g->setColumnWidth(colTurnoOficial, 50);
    g->setColumnWidth(colTurnoReal, 50);

    ui_->DBNavigator1->fijaVisibleButtons({nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost,
                                           nbCancel, nbRefresh});
    ui_->DBNavigator1->fijaDataSource(&dm, QStringLiteral("DSPais"));
    // Moving to another row stores the one in edit first, as leaving it in the grid does.
    ui_->DBNavigator1->BeforeAction = [this](THNavigateBtn b) {
        if (b == nbFirst || b == nbPrior || b == nbNext || b == nbLast || b == nbRefresh) modelo_->grabaPendiente();
    };

    enlace_ = new EnlaceCampos(tabla_, ui, this);
    enlace_->enlaza(ui_->DBEditTurnoCodSeg, QStringLiteral("TurnoCodSeg"));
    enlace_->enlaza(ui_->DBEditNombreJugador, QStringLiteral("NombreJugador"));
    enlace_->enlaza(ui_->DBEditApellidos, QStringLiteral("Apellidos"));
    enlace_->enlaza(ui_->DBEditDireccion1, QStringLiteral("Direccion1"));
    enlace_->enlaza(ui_->DBEditDireccion2, QStringLiteral("Direccion2"));
    enlace_->enlaza(ui_->DBEditEmail, QStringLiteral("Email"));
    enlace_->enlaza(ui_->DBEditTelefono, QStringLiteral("Telefono"));
    enlace_->enlaza(ui_->DBEditAliasJugador, QStringLiteral("AliasJugador"));
    enlace_->enlaza(ui_->DBEditCodSeg, QStringLiteral("CodSeg"));
    enlace_->enlaza(ui_->DBEditFechaTurno, QStringLiteral("FechaTurno"));
    ui_->DBEditFechaTurno->setMaxLength(10);

    connect(ui_->Button1, &QPushButton::clicked, this, &TFPaises::Button1Click);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

TFPaises::~TFPaises() = default;

QTableView* TFPaises::rejilla() const { return ui_->DBGrid1; }
THDBNavigator* TFPaises::navegador() const { return ui_->DBNavigator1; }

QString TFPaises::textoBando(int fila) const { return TextoBandoPais(modelo_->texto(fila, QStringLiteral("BANDO"))); }

void TFPaises::Button1Click() { interaccion_.aviso(TextoRenumeracionTurnos(), mtInformacion); }

void TFPaises::done(int r) {
    // What was typed into the current row is kept; a row that cannot be stored keeps the
    // window open, in edit, so that it can be corrected or cancelled.
    ConfirmaCeldaAbierta(ui_->DBGrid1);
    if (!modelo_->grabaPendiente()) return;
    QDialog::done(r);
}

bool TFPaises::Abrir(TDM& dm, Interaccion& ui, QWidget* padre) {
    return AbreVentanaDeTabla<TFPaises>(dm, QStringLiteral("DSPais"), dm, ui, padre);
}

} // namespace kz
