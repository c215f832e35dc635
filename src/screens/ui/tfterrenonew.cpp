#include "tfterrenonew.h"

#include "abrirreferencia.h"

#include <QLabel>

namespace kz {

TFTerrenoNew::TFTerrenoNew(TDM& dm, Interaccion& ui, QWidget* padre)
    : TFListaReferencia(
        dm, ui, QStringLiteral("DSTerreno"), QStringLiteral("FTerrenoNew"), QStringLiteral("Tipos de Terreno"),
        {{"CODIGO"}, {"NOMBRE"}, {"COLOR", nullptr, Celda::Color, 80}, {"TEXTURA", nullptr, Celda::Textura, 80},
         {"CMPIE", "De a pie\nSin camino"}, {"CMPIECAM", "De a pie\nCon camino"},
         {"CMMONT", "De a caballo\nSin camino"}, {"CMMONTCAM", "De a caballo\nCon camino"}},
        padre) {
    resize(760, 320);
    // The four movement costs under one heading, on foot and mounted.
    cabecera()->setText(QStringLiteral("Costes Movimientos"));
    cabecera()->setVisible(true);
}

bool TFTerrenoNew::Abrir(TDM& dm, Interaccion& ui, QWidget* padre) {
    return AbreVentanaDeTabla<TFTerrenoNew>(dm, QStringLiteral("DSTerreno"), dm, ui, padre);
}

} // namespace kz
