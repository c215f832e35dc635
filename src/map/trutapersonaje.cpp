#include "trutapersonaje.h"

#include "geometriahex.h"
#include "thexmap.h"

namespace kz {

int TRutaPersonaje::Alcance(ModoPersonaje modo) {
    switch (modo) {
    case mpAndar: return 12;
    case mpSprint: return 14;
    case mpVelocidad: return 16;
    case mpSendas: return 19;
    }
    return 12;
}

QString TRutaPersonaje::Prefijo(ModoPersonaje modo) {
    switch (modo) {
    case mpAndar: return QStringLiteral("810 MovPers ");
    case mpSprint: return QStringLiteral("825 LanHeMo 302 ");
    case mpVelocidad: return QStringLiteral("825 LanHeMo 304 ");
    case mpSendas: return QStringLiteral("825 LanHeMo 306 ");
    }
    return {};
}

QString TRutaPersonaje::Nombre(ModoPersonaje modo) {
    switch (modo) {
    case mpAndar: return QStringLiteral("Andar");
    case mpSprint: return QStringLiteral("Sprint");
    case mpVelocidad: return QStringLiteral("Velocidad");
    case mpSendas: return QStringLiteral("Dominio de las Sendas");
    }
    return {};
}

QVector<QPoint> TRutaPersonaje::Area(QPoint centro, ModoPersonaje modo) {
    return AreaAlcance(centro, Alcance(modo));
}

int TRutaPersonaje::Distancia(QPoint hex) const { return enCurso_ ? DistanciaHex(inicio_, hex) : 0; }

bool TRutaPersonaje::Pulsa(QPoint hex) {
    if (!DentroDelMapa(hex)) return false;
    if (!enCurso_) {
        enCurso_ = true;
        inicio_ = hex;
        return true;
    }
    if (!Alcanzable(hex)) return false;
    texto_ = Prefijo(modo_) + THexMap::HexToStr(hex.x(), hex.y());
    return true;
}

void TRutaPersonaje::Termina() {
    enCurso_ = false;
    inicio_ = QPoint();
}

} // namespace kz
