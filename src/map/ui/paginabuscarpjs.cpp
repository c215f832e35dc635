#include "paginabuscarpjs.h"

#include "database/tconsulta.h"
#include "database/tdm.h"
#include "framework/modelorejilla.h"
#include "framework/ui/modeloconsulta.h"
#include "map/arbolhex.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace kz {

namespace {

// A grid's rows with some columns shown as a text computed from the field ("Estado", "Fiable").
class ModeloCalculado : public ModeloRejilla {
public:
    using ModeloRejilla::ModeloRejilla;
    QHash<int, std::function<QString(const QString&)>> calculadas;
    QHash<int, QString> titulos;   // titles of their own, a blank one among them
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override {
        if (o == Qt::Horizontal && rol == Qt::DisplayRole && titulos.contains(seccion)) return titulos[seccion];
        return ModeloRejilla::headerData(seccion, o, rol);
    }
    QVariant data(const QModelIndex& i, int rol) const override {
        if (rol == Qt::DisplayRole && calculadas.contains(i.column()))
            return calculadas[i.column()](textoCampo(i.row(), i.column()));
        return ModeloRejilla::data(i, rol);
    }
};

QTableView* rejilla(const QString& nombre, QWidget* padre) {
    auto* t = new QTableView(padre);
    t->setObjectName(nombre);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->setVisible(false);
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 4);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

QToolButton* masInfo(const QString& nombre, QWidget* padre) {
    auto* b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setText(QStringLiteral("Mas Info..."));
    return b;
}

} // namespace

PaginaBuscarPjs::PaginaBuscarPjs(TDM& dm, QWidget* padre) : QWidget(padre), dm_(dm) {
    setObjectName(QStringLiteral("TabSheet2"));
    auto* caja = new QVBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(2);

    auto* banda = new QHBoxLayout;
    auto* etiqueta = new QLabel(QStringLiteral("Personaje"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    etiqueta->setBuddy(Edit1);
    banda->addWidget(etiqueta);
    banda->addWidget(Edit1, 1);
    caja->addLayout(banda);

    DBGridPjs = rejilla(QStringLiteral("DBGridPjs"), this);
    modeloPjs_ = new ModeloConsulta(dm_.consulta(QStringLiteral("QPjs")),
                                    {{QStringLiteral("Nombre"), QStringLiteral("Nombre")},
                                     {QStringLiteral("Cod."), QStringLiteral("Cod.")},
                                     {QStringLiteral("Pais"), QStringLiteral("Pais")}},
                                    this);
    DBGridPjs->setModel(modeloPjs_);
    caja->addWidget(DBGridPjs, 3);

    auto* info = new QHBoxLayout;
    info->addWidget(new QLabel(QStringLiteral("Info. sobre:"), this));
    LabelPjs = new QLabel(this);
    LabelPjs->setObjectName(QStringLiteral("LabelPjs"));
    info->addWidget(LabelPjs, 1);
    SBMas1 = masInfo(QStringLiteral("SBMas1"), this);
    info->addWidget(SBMas1);
    caja->addLayout(info);

    DBGridPjsTurnos = rejilla(QStringLiteral("DBGridPjsTurnos"), this);
    auto* turnos = new ModeloCalculado(this);
    turnos->fijaTabla(&dm_, QStringLiteral("TPjs2"));
    turnos->fijaColumnas({QStringLiteral("TURNO,Turno"), QStringLiteral("HEX,Hex"), QStringLiteral("VIDA"),
                          QStringLiteral("VIDA,Estado"), QStringLiteral("PAIS,Cod"), QStringLiteral("PAIS,Pais")});
    turnos->fijaLookups({QStringLiteral("Pais,PAIS,TPais,,NOMBRE")});
    turnos->calculadas.insert(3, &ArbolHex::textoEstado);
    turnos->titulos.insert(2, QString());
    modeloTurnos_ = turnos;
    DBGridPjsTurnos->setModel(modeloTurnos_);
    caja->addWidget(DBGridPjsTurnos, 2);

    auto* enHex = new QHBoxLayout;
    enHex->addWidget(new QLabel(QStringLiteral("Personajes en el Hex/Turno"), this), 1);
    SBMas2 = masInfo(QStringLiteral("SBMas2"), this);
    enHex->addWidget(SBMas2);
    caja->addLayout(enHex);

    DBGridPjsEnHex = rejilla(QStringLiteral("DBGridPjsEnHex"), this);
    auto* hex = new ModeloCalculado(this);
    hex->fijaTabla(&dm_, QStringLiteral("TPjs3"));
    hex->fijaColumnas({QStringLiteral("NOMBRE,Nombre"), QStringLiteral("PAIS,Cod"), QStringLiteral("PAIS,Pais"),
                       QStringLiteral("ORIGEN,Fiable")});
    hex->fijaLookups({QStringLiteral("Pais,PAIS,TPais,,NOMBRE")});
    hex->calculadas.insert(3, &ArbolHex::textoFiable);
    modeloEnHex_ = hex;
    DBGridPjsEnHex->setModel(modeloEnHex_);
    caja->addWidget(DBGridPjsEnHex, 2);

    Edit1->installEventFilter(this);
    connect(DBGridPjs->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { eligePersonaje(i.row()); });
    connect(DBGridPjsTurnos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { eligeTurno(i.row()); });
    connect(SBMas1, &QToolButton::clicked, this, [this] { SBMas1Click(false); });
    connect(SBMas2, &QToolButton::clicked, this, [this] { SBMas1Click(true); });
    dm_.alCambiarPersonaje = [this](const QString& nombre) { LabelPjs->setText(nombre); };
}

void PaginaBuscarPjs::refresca() {
    modeloPjs_->refresca();
    modeloPjs_->sigueCursor(*DBGridPjs);
}

bool PaginaBuscarPjs::eventFilter(QObject* o, QEvent* e) {
    if (o == Edit1 && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            buscaNombre(Edit1->text());
            return true;   // the key is used up here
        }
    }
    return QWidget::eventFilter(o, e);
}

bool PaginaBuscarPjs::buscaNombre(const QString& texto) {
    TConsulta* q = dm_.consulta(QStringLiteral("QPjs"));
    if (!q || !q->activa()) return false;
    for (int i = 0; i < q->numeroRegistros(); ++i) {
        if (q->valorEn(i, QStringLiteral("Nombre")).toString().startsWith(texto, Qt::CaseInsensitive)) {
            DBGridPjs->setCurrentIndex(modeloPjs_->index(i, 0));
            DBGridPjs->scrollTo(modeloPjs_->index(i, 0));
            return true;
        }
    }
    return false;
}

void PaginaBuscarPjs::eligePersonaje(int fila) {
    TConsulta* q = dm_.consulta(QStringLiteral("QPjs"));
    if (!q || !q->activa() || fila < 0) return;
    // Moving the query sets the range of TPjs2 (and the name above it) through the data module.
    q->irAFila(fila);
    siguePjs2();
}

void PaginaBuscarPjs::siguePjs2() {
    modeloTurnos_->recarga();
    modeloEnHex_->recarga();
    const int fila = modeloTurnos_->filaActual();
    if (fila >= 0) DBGridPjsTurnos->setCurrentIndex(modeloTurnos_->index(fila, 0));
}

void PaginaBuscarPjs::eligeTurno(int fila) {
    if (fila < 0 || fila == modeloTurnos_->filaActual()) {
        modeloEnHex_->recarga();
        return;
    }
    // Moving TPjs2 sets the range of TPjs3 through the data module.
    modeloTurnos_->irAFila(fila);
    modeloEnHex_->recarga();
}

void PaginaBuscarPjs::SBMas1Click(bool segundo) {
    TTabla* t = dm_.tabla(segundo ? QStringLiteral("TPjs3") : QStringLiteral("TPjs2"));
    if (!t || !t->activa() || t->vacia()) return;
    emit abrePersonaje(t->texto(QStringLiteral("TURNO")), t->texto(QStringLiteral("CODIGO")));
}

} // namespace kz
