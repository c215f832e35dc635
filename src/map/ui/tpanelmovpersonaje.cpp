#include "tpanelmovpersonaje.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kz {

TPanelMovPersonaje::TPanelMovPersonaje(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("PanelMovPersonaje"));
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(2, 0, 2, 0);
    GrupoModos = new QButtonGroup(this);
    GrupoModos->setExclusive(true);
    auto boton = [&](const char* nombre, const QString& texto, const QString& pista, int id) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setText(texto);
        b->setToolTip(pista);
        b->setCheckable(true);
        GrupoModos->addButton(b, id);
        fila->addWidget(b);
        return b;
    };
    // Each mode's button shows its reach; the hint names it.
    SBFlecha = boton("SBFlecha", QStringLiteral("\u2196"), QStringLiteral("Seleccionar"), 0);
    SBAndar = boton("SBAndar", QStringLiteral("12"), TRutaPersonaje::Nombre(mpAndar), mpAndar);
    SBSprint = boton("SBSprint", QStringLiteral("14"), TRutaPersonaje::Nombre(mpSprint), mpSprint);
    SBVelocidad = boton("SBVelocidad", QStringLiteral("16"), TRutaPersonaje::Nombre(mpVelocidad), mpVelocidad);
    SBSendas = boton("SBSendas", QStringLiteral("19"), TRutaPersonaje::Nombre(mpSendas), mpSendas);
    SBFlecha->setChecked(true);

    auto* vista = new QVBoxLayout;
    vista->setSpacing(0);
    RBArea = new QRadioButton(QStringLiteral("Area"), this);
    RBArea->setObjectName(QStringLiteral("RBArea"));
    RBRuta = new QRadioButton(QStringLiteral("Ruta"), this);
    RBRuta->setObjectName(QStringLiteral("RBRuta"));
    GrupoVista = new QButtonGroup(this);
    GrupoVista->addButton(RBArea, 0);
    GrupoVista->addButton(RBRuta, 1);
    RBArea->setChecked(true);
    vista->addWidget(RBArea);
    vista->addWidget(RBRuta);
    fila->addLayout(vista);
}

int TPanelMovPersonaje::Modo() const { return std::max(0, GrupoModos->checkedId()); }

bool TPanelMovPersonaje::Ruta() const { return RBRuta->isChecked(); }

} // namespace kz
