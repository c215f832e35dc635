#include "tfclimasnew.h"

#include "abrirreferencia.h"

#include <QLabel>

namespace kz {

TFClimasNew::TFClimasNew(TDM& dm, Interaccion& ui, QWidget* padre)
    : TFListaReferencia(
        dm, ui, QStringLiteral("DSClimas"), QStringLiteral("FClimasNew"), QStringLiteral("Tipos de Climas"),
        {{"CODIGO"}, {"NOMBRE"}, {"CU"}, {"BR"}, {"AC"}, {"MI"}, {"CO"}, {"MA"}, {"MO"}, {"OR"}},
        padre) {
    resize(720, 260);
}

bool TFClimasNew::Abrir(TDM& dm, Interaccion& ui, QWidget* padre) {
    return AbreVentanaDeTabla<TFClimasNew>(dm, QStringLiteral("DSClimas"), dm, ui, padre);
}

} // namespace kz
