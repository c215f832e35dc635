#include "tftipocpnew.h"

#include "abrirreferencia.h"

#include <QLabel>

namespace kz {

TFTipoCPNew::TFTipoCPNew(TDM& dm, Interaccion& ui, QWidget* padre)
    : TFListaReferencia(
        dm, ui, QStringLiteral("DSTipoCP"), QStringLiteral("FTipoCPNew"), QStringLiteral("Tipos de Centro de Población"),
        {{"BITMAP", nullptr, Celda::Dibujo, 60}, {"CODIGO"}, {"NOMBRE"}, {"DEFENSA"}, {"COSTEORO"}, {"COMIDA", "Comida"},
         {"COMASEDIO", "Comi.Asedio"}, {"PRODUCCION", "%Produc."}, {"INGRESOS", "Ingresos"}, {"RECLUTAS"},
         {"CONMINA", "Conminar"}},
        padre) {
    resize(760, 240);
}

bool TFTipoCPNew::Abrir(TDM& dm, Interaccion& ui, QWidget* padre) {
    return AbreVentanaDeTabla<TFTipoCPNew>(dm, QStringLiteral("DSTipoCP"), dm, ui, padre);
}

} // namespace kz
