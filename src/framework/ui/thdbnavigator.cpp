#include "thdbnavigator.h"

#include "database/interaccion.h"
#include "database/tdm.h"
#include "database/ttabla.h"
#include "framework/tmotor.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFocusRect>
#include <QToolButton>

namespace kz {
namespace {

// A navigator button: draws the keyboard's focus rectangle inset by 3 pixels, one pixel lower
// and to the right while it is held down.
class BotonNavegador : public QToolButton {
public:
    using QToolButton::QToolButton;
    bool conFoco = false;

protected:
    void paintEvent(QPaintEvent* e) override {
        QToolButton::paintEvent(e);
        if (!conFoco) return;
        QPainter p(this);
        QRect r = rect().adjusted(3, 3, -3, -3);
        if (isDown()) r.translate(1, 1);
        QPen pluma(palette().color(QPalette::WindowText), 1, Qt::DotLine);
        p.setPen(pluma);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
};

const char* const kRecursos[] = {"DBHN_FIRST", "DBHN_PRIOR", "DBHN_NEXT", "DBHN_LAST", "DBHN_INSERT",
                                 "DBHN_DELETE", "DBHN_EDIT", "DBHN_POST", "DBHN_CANCEL", "DBHN_REFRESH"};
const char* const kHints[] = {"Primero", "Anterior", "Siguiente", "Ultimo", "Añadir",
                              "Borrar", "Editar", "Salvar", "Cancelar", "Refrescar"};
const char* const kNombres[] = {"nbFirst", "nbPrior", "nbNext", "nbLast", "nbInsert",
                                "nbDelete", "nbEdit", "nbPost", "nbCancel", "nbRefresh"};

bool enEdicion(const TTabla* t) {
    return t && (t->estado() == EstadoTabla::Editar || t->estado() == EstadoTabla::Insertar);
}

// One glyph in a 16 x 16 square, in the given colour.
void dibujaFigura(QPainter& p, THNavigateBtn b, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    auto triangulo = [&](qreal x0, qreal x1) {   // x0: the point's side
        p.drawPolygon(QPolygonF{QPointF(x0, 8), QPointF(x1, 3), QPointF(x1, 13)});
    };
    switch (b) {
    case nbFirst:
        p.drawRect(QRectF(3, 3, 2, 10));
        triangulo(5.5, 12);
        break;
    case nbPrior: triangulo(4.5, 11); break;
    case nbNext: triangulo(11.5, 5); break;
    case nbLast:
        triangulo(10.5, 4);
        p.drawRect(QRectF(11, 3, 2, 10));
        break;
    case nbInsert:
        p.drawRect(QRectF(7, 3, 2, 10));
        p.drawRect(QRectF(3, 7, 10, 2));
        break;
    case nbDelete: p.drawRect(QRectF(3, 7, 10, 2)); break;
    case nbEdit: p.drawPolygon(QPolygonF{QPointF(8, 4), QPointF(13, 11), QPointF(3, 11)}); break;
    case nbPost: {
        QPen pluma(color, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pluma);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF{QPointF(3.5, 8.5), QPointF(6.5, 11.5), QPointF(12.5, 4.5)});
        break;
    }
    case nbCancel: {
        QPen pluma(color, 2.2, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pluma);
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    }
    case nbRefresh: {
        QPen pluma(color, 1.8, Qt::SolidLine, Qt::FlatCap);
        p.setPen(pluma);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(3, 3, 10, 10), 100 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPolygon(QPolygonF{QPointF(7, 0.5), QPointF(11, 3), QPointF(7, 5.5)});
        break;
    }
    }
}

QColor colorDe(THNavigateBtn b) {
    switch (b) {
    case nbPost: return QColor(0, 128, 0);
    case nbCancel: return QColor(176, 0, 0);
    default: return QColor(0, 0, 128);
    }
}

} // namespace

QString THDBNavigator::recurso(THNavigateBtn b) { return QString::fromLatin1(kRecursos[b]); }
QString THDBNavigator::hintDefecto(THNavigateBtn b) { return QString::fromUtf8(kHints[b]); }

QPixmap THDBNavigator::dibujo(THNavigateBtn b, bool habilitado) {
    QPixmap px(16, 16);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    if (habilitado) {
        dibujaFigura(p, b, colorDe(b));
    } else {
        // Disabled: the figure engraved, white one pixel down and right under grey.
        p.translate(1, 1);
        dibujaFigura(p, b, Qt::white);
        p.translate(-1, -1);
        dibujaFigura(p, b, QColor(128, 128, 128));
    }
    return px;
}

THDBNavigator::THDBNavigator(QWidget* padre) : QWidget(padre) {
    setProperty("controlCompuesto", true);
    setFocusPolicy(Qt::StrongFocus);
    for (int i = 0; i < kBotones; ++i) {
        const auto b = static_cast<THNavigateBtn>(i);
        auto* boton = new BotonNavegador(this);
        boton->setObjectName(QString::fromLatin1(kNombres[i]));
        boton->setFocusPolicy(Qt::NoFocus);
        QIcon icono;
        icono.addPixmap(dibujo(b, true), QIcon::Normal);
        icono.addPixmap(dibujo(b, false), QIcon::Disabled);
        boton->setIcon(icono);
        boton->setIconSize(QSize(16, 16));
        if (b == nbPrior || b == nbNext) {
            // Held down they repeat: first after 400 ms, then every 100 ms.
            boton->setAutoRepeat(true);
            boton->setAutoRepeatDelay(400);
            boton->setAutoRepeatInterval(100);
        }
        connect(boton, &QToolButton::clicked, this, [this, b] { BtnClick(b); });
        botones_ << boton;
    }
    aplicaHints();
    setMinimumSize(kAnchoMinimo * visibles_.size(), kAltoMinimo);
    resize(25 * visibles_.size(), 25);
    colocaBotones();
    actualizaEstados();
}

THDBNavigator::~THDBNavigator() {
    if (tabla_ && suscripcion_ >= 0) tabla_->desuscribe(suscripcion_);
}

void THDBNavigator::fijaDataSource(TDM* dm, const QString& fuente) {
    if (tabla_ && suscripcion_ >= 0) tabla_->desuscribe(suscripcion_);
    suscripcion_ = -1;
    dm_ = dm;
    fuente_ = fuente;
    tabla_ = dm && !fuente.isEmpty() ? dm->tabla(fuente) : nullptr;
    if (tabla_) suscripcion_ = tabla_->suscribe([this](EventoTabla) { actualizaEstados(); });
    actualizaEstados();
}

TTabla* THDBNavigator::tabla() const { return tabla_; }

void THDBNavigator::fijaVisibleButtons(const QSet<THNavigateBtn>& visibles) {
    visibles_ = visibles;
    setMinimumSize(kAnchoMinimo * std::max<qsizetype>(1, visibles_.size()), kAltoMinimo);
    if (!visibles_.contains(enfocado_) && !visibles_.isEmpty()) enfocado_ = *std::min_element(visibles_.begin(), visibles_.end());
    colocaBotones();
}

void THDBNavigator::fijaFlat(bool si) {
    flat_ = si;
    for (QToolButton* b : botones_) b->setAutoRaise(si);
}

void THDBNavigator::fijaHints(const QStringList& hints) {
    hints_ = hints;
    aplicaHints();
}

void THDBNavigator::aplicaHints() {
    for (int i = 0; i < kBotones; ++i) {
        const QString propio = hints_.value(i);
        botones_[i]->setToolTip(propio.isEmpty() ? hintDefecto(static_cast<THNavigateBtn>(i)) : propio);
    }
}

void THDBNavigator::colocaBotones() {
    QList<QToolButton*> visibles;
    for (int i = 0; i < kBotones; ++i)
        if (visibles_.contains(static_cast<THNavigateBtn>(i))) visibles << botones_[i];
    if (visibles.isEmpty()) return;
    const int n = visibles.size();
    const int ancho = std::max(kAnchoMinimo, width() / n);
    // The pixels left over go one each to the first buttons.
    int sobra = std::max(0, width() - ancho * n);
    int x = 0;
    for (int i = 0; i < kBotones; ++i) {
        QToolButton* b = botones_[i];
        if (!visibles.contains(b)) {
            b->setGeometry(width() + 10, 0, ancho, height());   // beyond the right edge
            b->hide();
            continue;
        }
        const int w = ancho + (sobra > 0 ? 1 : 0);
        if (sobra > 0) --sobra;
        b->setGeometry(x, 0, w, std::max(kAltoMinimo, height()));
        b->show();
        x += w;
    }
}

void THDBNavigator::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Not laid out by its parent: the width is cut to a multiple of the visible buttons.
    const int n = std::max<qsizetype>(1, visibles_.size());
    if (!parentWidget() || !parentWidget()->layout()) {
        const int justo = std::max(kAnchoMinimo, width() / n) * n;
        if (justo != width()) {
            resize(justo, height());
            return;
        }
    }
    colocaBotones();
}

bool THDBNavigator::esTablaDelMotor() const {
    return Motor && tabla_ && Motor->tabla() == tabla_;
}

void THDBNavigator::actualizaEstados() {
    TTabla* t = tabla_;
    const bool activo = isEnabled() && t && t->activa();
    const bool modificable = activo;   // every table of the data module can be written
    const bool editando = activo && enEdicion(t);
    const bool vacia = activo && t->vacia();
    const bool inicio = !activo || t->bof();
    const bool fin = !activo || t->eof();
    const bool estados[kBotones] = {activo && !inicio, activo && !inicio, activo && !fin, activo && !fin,
                                    modificable, modificable && !vacia, modificable && !editando,
                                    modificable && editando, modificable && editando, modificable};
    for (int i = 0; i < kBotones; ++i) botones_[i]->setEnabled(estados[i]);
}

void THDBNavigator::BtnClick(THNavigateBtn b) {
    if (esTablaDelMotor() && b <= nbLast) {
        static const TMovimiento movimientos[] = {mvPrimero, mvAnterior, mvSiguiente, mvUltimo};
        Motor->Mover(movimientos[b]);
    } else {
        accionEstandar(b);
    }
    actualizaEstados();
}

void THDBNavigator::accionEstandar(THNavigateBtn b) {
    TTabla* t = tabla_;
    if (!t || !t->activa()) return;
    if (BeforeAction) BeforeAction(b);
    bool ok = true;
    switch (b) {
    case nbFirst: t->primero(); break;
    case nbPrior: t->anterior(); break;
    case nbNext: t->siguiente(); break;
    case nbLast: t->ultimo(); break;
    case nbInsert: ok = t->inserta(); break;
    case nbDelete:
        if (ConfirmDelete && dm_
            && dm_->interaccion().pregunta(QStringLiteral("Desea Eliminar esta ficha"), mtConfirmacion,
                                           kz::boton(mbSi) | kz::boton(mbNo), mbNo) == mrNo)
            break;
        ok = t->borra();
        break;
    case nbEdit: ok = t->edita(); break;
    case nbPost: ok = t->graba(); break;
    case nbCancel: t->cancela(); break;
    case nbRefresh: t->refresca(); break;
    }
    // A refused action is said, never passed over.
    if (!ok && dm_) dm_->interaccion().aviso(t->mensajeError(), mtError);
    if (OnClick) OnClick(b);
}

void THDBNavigator::mueveFoco(int paso) {
    // To the nearest visible button that way; at either end the focus stays.
    int i = enfocado_ + paso;
    while (i >= 0 && i < kBotones && !visibles_.contains(static_cast<THNavigateBtn>(i))) i += paso;
    if (i < 0 || i >= kBotones) return;
    static_cast<BotonNavegador*>(botones_[enfocado_])->conFoco = false;
    botones_[enfocado_]->update();
    enfocado_ = static_cast<THNavigateBtn>(i);
    static_cast<BotonNavegador*>(botones_[enfocado_])->conFoco = hasFocus();
    botones_[enfocado_]->update();
}

void THDBNavigator::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Left: mueveFoco(-1); break;
    case Qt::Key_Right: mueveFoco(1); break;
    case Qt::Key_Space:
        if (botones_[enfocado_]->isEnabled()) BtnClick(enfocado_);
        break;
    default: QWidget::keyPressEvent(e); return;
    }
    e->accept();
}

void THDBNavigator::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) actualizaEstados();
}

void THDBNavigator::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    static_cast<BotonNavegador*>(botones_[enfocado_])->conFoco = true;
    botones_[enfocado_]->update();
}

void THDBNavigator::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    static_cast<BotonNavegador*>(botones_[enfocado_])->conFoco = false;
    botones_[enfocado_]->update();
}

} // namespace kz
