#include "tmovimientomapa.h"

#include "map/geometriahex.h"
#include "map/thexmap.h"
#include "thexmapcontrol.h"
#include "tpanelflotante.h"
#include "tpanelmovejercito.h"
#include "tpanelmovpersonaje.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace kz {

TMovimientoMapa::TMovimientoMapa(THexMapControl& mapa, TDM* dm, QObject* padre)
    : QObject(padre), mapa_(mapa), dm_(dm) {
    ejercito_ = new TPanelMovEjercito;
    personaje_ = new TPanelMovPersonaje;
    panelMov_ = new TPanelFlotante(QStringLiteral("PanelMov"), &mapa);
    LabelMov = panelMov_->Fila(QStringLiteral("Resto Movimiento:"), QStringLiteral("LabelMov"));
    LabelTipo = panelMov_->Fila(QStringLiteral("Movimiento:"), QStringLiteral("LabelTipo"));
    LabelCoste = panelMov_->Fila(QStringLiteral("Coste del Hex:"), QStringLiteral("LabelCoste"));
    panelMovPer_ = new TPanelFlotante(QStringLiteral("PanelMovPer"), &mapa);
    LabelDistancia = panelMovPer_->Fila(QStringLiteral("Distancia:"), QStringLiteral("LabelDistancia"));
    LabelMax = panelMovPer_->Fila(QStringLiteral("Maximo:"), QStringLiteral("LabelMax"));

    connect(ejercito_->SBActivar, &QToolButton::clicked, this, [this] { SBActivarClick(); });
    connect(personaje_->SBFlecha, &QToolButton::clicked, this, [this] { SBFlechaClick(); });
    for (QToolButton* b : {personaje_->SBAndar, personaje_->SBSprint, personaje_->SBVelocidad, personaje_->SBSendas})
        connect(b, &QToolButton::clicked, this, [this] { SBAndarClick(); });
    connect(&mapa, &THexMapControl::MouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint p, QPoint h) { HexMap1MouseDown(b, p, h); });
    connect(&mapa, &THexMapControl::MouseMove, this,
            [this](Qt::KeyboardModifiers, QPoint p, QPoint h) { HexMap1MouseMove(p, h); });
    connect(&mapa, &THexMapControl::MouseUp, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint p, QPoint h) { HexMap1MouseUp(b, p, h); });
}

TMovimientoMapa::~TMovimientoMapa() {
    // Bands the window never took are still ours.
    if (ejercito_ && !ejercito_->parent()) delete ejercito_;
    if (personaje_ && !personaje_->parent()) delete personaje_;
}

bool TMovimientoMapa::SeleccionLibre() const {
    return personaje_->SBFlecha->isChecked() && !ejercito_->SBActivar->isChecked();
}

void TMovimientoMapa::muestraTexto(const QString& texto) { ejercito_->EditMov->setText(texto); }

// ---------------------------------------------------------------------------------------------
// Mouse

void TMovimientoMapa::HexMap1MouseDown(Qt::MouseButton boton, QPoint pixel, QPoint hex) {
    if (!DentroDelMapa(hex, mapa_.Mapa().HexColumns(), mapa_.Mapa().HexRows())) return;
    THexMap& m = mapa_.Mapa();
    if (ejercito_->SBActivar->isChecked()) {
        if (boton == Qt::LeftButton) {
            const bool primero = !ruta_.EnCurso();
            if (!ruta_.Pulsa(hex)) return;
            m.HighlightHex(hex.x(), hex.y());
            LabelMov->setText(QString::number(ruta_.Resto()));
            muestraTexto(ruta_.TextoOrden());
            if (primero) {
                panelMov_->Sigue(pixel);
                CompruHexMovEjer(hex);
            } else {
                CompruHexMovEjer(hex);
            }
        } else if (boton == Qt::RightButton) {
            if (!ruta_.EnCurso()) return;
            for (const QString& c : ruta_.QuitaDesde(hex)) {
                const QPoint h = THexMap::StrToHex(c);
                m.UnhighlightHex(h.x(), h.y());
            }
            muestraTexto(ruta_.TextoOrden());
            if (!ruta_.EnCurso()) {
                panelMov_->hide();
                return;
            }
            LabelMov->setText(QString::number(ruta_.Resto()));
            CompruHexMovEjer(hex);
        }
        return;
    }
    if (personaje_->Modo() == 0 || !personaje_->Ruta()) return;
    if (boton == Qt::LeftButton) {
        if (!rutaPj_.EnCurso()) {
            rutaPj_.CambiaModo(ModoPersonaje(personaje_->Modo()));
            rutaPj_.Pulsa(hex);
            LabelDistancia->setText(QStringLiteral("0"));
            LabelMax->setText(QString::number(rutaPj_.Maximo()));
            m.ClearHighlights();
            m.HighlightHex(hex.x(), hex.y());
            panelMovPer_->Rojo(false);
            panelMovPer_->Sigue(pixel);
        } else if (rutaPj_.Pulsa(hex)) {
            muestraTexto(rutaPj_.TextoOrden());
        }
    } else if (boton == Qt::RightButton && rutaPj_.EnCurso()) {
        terminaPersonaje();
    }
}

void TMovimientoMapa::HexMap1MouseMove(QPoint pixel, QPoint hex) {
    if (ruta_.EnCurso()) {
        panelMov_->Sigue(pixel);
        CompruHexMovEjer(hex);
    } else if (rutaPj_.EnCurso()) {
        panelMovPer_->Sigue(pixel);
        CompruHexMovPer(hex);
    }
}

void TMovimientoMapa::HexMap1MouseUp(Qt::MouseButton boton, QPoint, QPoint hex) {
    if (boton != Qt::LeftButton || personaje_->Modo() == 0 || personaje_->Ruta() || ruta_.EnCurso()) return;
    if (!DentroDelMapa(hex, mapa_.Mapa().HexColumns(), mapa_.Mapa().HexRows())) return;
    mapa_.Mapa().ClearHighlights();
    if (alSeleccionar) alSeleccionar(hex);
    else mapa_.Mapa().HighlightHex(hex.x(), hex.y());
    MovimientoPjs(hex, personaje_->Modo());
}

// ---------------------------------------------------------------------------------------------
// Panels

void TMovimientoMapa::CompruHexMovEjer(QPoint hex) {
    const PasoRuta p = ruta_.Evalua(hex);
    if (p.lado >= 0) estado(QStringLiteral("%1 %2").arg(p.lado).arg(p.opuesto));
    LabelCoste->setText(p.textoCoste);
    LabelTipo->setText(p.tipo);
    panelMov_->Rojo(!p.asequible);
}

void TMovimientoMapa::CompruHexMovPer(QPoint hex) {
    const int d = rutaPj_.Distancia(hex);
    LabelDistancia->setText(QString::number(d));
    panelMovPer_->Rojo(d > rutaPj_.Maximo());
}

void TMovimientoMapa::MovimientoPjs(QPoint hex, int modo) {
    THexMap& m = mapa_.Mapa();
    for (const QPoint& h : AreaAlcance(hex, TRutaPersonaje::Alcance(ModoPersonaje(modo)), m.HexColumns(), m.HexRows()))
        m.HighlightHex(h.x(), h.y());
}

// ---------------------------------------------------------------------------------------------
// Mode buttons

void TMovimientoMapa::terminaEjercito() {
    ruta_.Termina();
    panelMov_->hide();
}

void TMovimientoMapa::terminaPersonaje() {
    if (rutaPj_.EnCurso()) {
        const QPoint h = rutaPj_.Inicio();
        mapa_.Mapa().UnhighlightHex(h.x(), h.y());
    }
    rutaPj_.Termina();
    panelMovPer_->hide();
}

void TMovimientoMapa::SBActivarClick() {
    const bool activo = ejercito_->SBActivar->isChecked();
    mapa_.Mapa().ClearHighlights();
    terminaEjercito();
    if (activo) {
        // The route mode starts from the plain arrow, with no character route left behind.
        terminaPersonaje();
        personaje_->SBFlecha->setChecked(true);
        if (dm_) {
            QString error;
            TCostesTerreno c;
            if (c.Carga(*dm_, error)) costes_ = c;
        }
        ruta_.FijaMapa(mapa_.Mapa().HexData(), &costes_);
        ruta_.FijaOpciones(ejercito_->Opciones());
    }
    ejercito_->GrupoOpciones->setEnabled(!activo);
    personaje_->setEnabled(!activo);
}

void TMovimientoMapa::SBFlechaClick() {
    terminaPersonaje();
    mapa_.Mapa().ClearHighlights();
    ejercito_->Habilita(personaje_->SBFlecha->isChecked());
}

void TMovimientoMapa::SBAndarClick() {
    const int modo = personaje_->Modo();
    if (modo == 0) return;
    rutaPj_.CambiaModo(ModoPersonaje(modo));
    if (rutaPj_.EnCurso()) LabelMax->setText(QString::number(rutaPj_.Maximo()));
    ejercito_->Habilita(false);
}

} // namespace kz
