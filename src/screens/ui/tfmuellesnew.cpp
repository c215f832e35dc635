#include "tfmuellesnew.h"

#include "abrirreferencia.h"

#include <QLabel>

namespace kz {

TFMuellesNew::TFMuellesNew(TDM& dm, Interaccion& ui, QWidget* padre)
    : TFListaReferencia(
        dm, ui, QStringLiteral("DSMuelles"), QStringLiteral("FMuellesNew"), QStringLiteral("Tipos de Muelles"),
        {{"BITMAP", nullptr, Celda::Dibujo, 60}, {"CODIGO"}, {"NOMBRE"}, {"COSTEORO"}, {"COSTEMAD"}, {"MANTEN"}},
        padre) {
    resize(480, 200);
}

bool TFMuellesNew::Abrir(TDM& dm, Interaccion& ui, QWidget* padre) {
    return AbreVentanaDeTabla<TFMuellesNew>(dm, QStringLiteral("DSMuelles"), dm, ui, padre);
}

} // namespace kz
