#include "tffortificanew.h"

#include "abrirreferencia.h"

#include <QLabel>

namespace kz {

TFFortificaNew::TFFortificaNew(TDM& dm, Interaccion& ui, QWidget* padre)
    : TFListaReferencia(
        dm, ui, QStringLiteral("DSFortifica"), QStringLiteral("FFortificaNew"), QStringLiteral("Tipos de Fortificaciones"),
        {{"BITMAP", nullptr, Celda::Dibujo, 60}, {"CODIGO"}, {"NOMBRE"}, {"DEFENSA"}, {"COSTEORO"}, {"COSTEMAD"}, {"MANTEN"}},
        padre) {
    resize(560, 240);
}

bool TFFortificaNew::Abrir(TDM& dm, Interaccion& ui, QWidget* padre) {
    return AbreVentanaDeTabla<TFFortificaNew>(dm, QStringLiteral("DSFortifica"), dm, ui, padre);
}

} // namespace kz
