#include "tpanelmovejercito.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kz {

namespace {

template <typename T>
T* crea(QWidget* padre, const char* nombre, const QString& texto = {}) {
    auto* w = new T(padre);
    w->setObjectName(QString::fromLatin1(nombre));
    if (!texto.isEmpty()) w->setText(texto);
    return w;
}

} // namespace

TPanelMovEjercito::TPanelMovEjercito(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("PanelMovEjercito"));
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(2, 0, 2, 0);
    GrupoEjercito = new QWidget(this);
    GrupoEjercito->setObjectName(QStringLiteral("GrupoEjercito"));
    auto* g = new QHBoxLayout(GrupoEjercito);
    g->setContentsMargins(0, 0, 0, 0);

    SBActivar = crea<QToolButton>(GrupoEjercito, "SBActivar", QStringLiteral("Mov. Ejer."));
    SBActivar->setCheckable(true);
    SBActivar->setToolTip(QStringLiteral("Movimiento de ejércitos y flotas"));
    g->addWidget(SBActivar);

    GrupoOpciones = new QWidget(GrupoEjercito);
    auto* o = new QHBoxLayout(GrupoOpciones);
    o->setContentsMargins(0, 0, 0, 0);
    auto columna = [&](std::initializer_list<QWidget*> ws) {
        auto* c = new QVBoxLayout;
        c->setSpacing(0);
        for (QWidget* w : ws) c->addWidget(w);
        o->addLayout(c);
    };
    RBDeaPie = crea<QRadioButton>(GrupoOpciones, "RBDeaPie", QStringLiteral("De a Pie"));
    RBCaballeria = crea<QRadioButton>(GrupoOpciones, "RBCaballeria", QStringLiteral("Caballeria"));
    RBFlota = crea<QRadioButton>(GrupoOpciones, "RBFlota", QStringLiteral("Flota"));
    RBSinComida = crea<QRadioButton>(GrupoOpciones, "RBSinComida", QStringLiteral("Sin Comida"));
    RBConComida = crea<QRadioButton>(GrupoOpciones, "RBConComida", QStringLiteral("Con Comida"));
    CBForzando = crea<QCheckBox>(GrupoOpciones, "CBForzando", QStringLiteral("Forz. March."));
    CBEvasivo = crea<QCheckBox>(GrupoOpciones, "CBEvasivo", QStringLiteral("Evasivo"));
    GrupoUnidad = new QButtonGroup(this);
    GrupoUnidad->addButton(RBDeaPie, tuDeaPie);
    GrupoUnidad->addButton(RBCaballeria, tuCaballeria);
    GrupoUnidad->addButton(RBFlota, tuFlota);
    GrupoComida = new QButtonGroup(this);
    GrupoComida->addButton(RBSinComida, 0);
    GrupoComida->addButton(RBConComida, 1);
    RBDeaPie->setChecked(true);
    RBSinComida->setChecked(true);
    CBForzando->setChecked(true);
    columna({RBDeaPie, RBCaballeria, RBFlota});
    columna({RBSinComida, RBConComida});
    columna({CBForzando, CBEvasivo});
    g->addWidget(GrupoOpciones);
    fila->addWidget(GrupoEjercito);

    EditMov = crea<QLineEdit>(this, "EditMov");
    EditMov->setReadOnly(true);
    EditMov->setMinimumWidth(EditMov->fontMetrics().horizontalAdvance(QStringLiteral("860 ForcMar NE,NE,NE,NE,NE,NE  evasivo")));
    fila->addWidget(EditMov, 1);
}

OpcionesRuta TPanelMovEjercito::Opciones() const {
    OpcionesRuta o;
    o.tipo = RBFlota->isChecked() ? tuFlota : RBCaballeria->isChecked() ? tuCaballeria : tuDeaPie;
    o.conComida = RBConComida->isChecked();
    o.forzada = CBForzando->isChecked();
    o.evasivo = CBEvasivo->isChecked();
    return o;
}

void TPanelMovEjercito::Habilita(bool si) { GrupoEjercito->setEnabled(si); }

} // namespace kz
