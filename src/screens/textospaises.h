#pragma once
// Texts of the nations screen: the allegiance shown beside a nation's BANDO and the explanation
// of the turn renumbering behind its "Mas..." button.

#include <QString>

namespace kz {

// The nations screen reads BANDO as a number: "Libre", "Oscuro" or "Neutral" for 1, 2 or 3;
// "Desconocido" for anything else, an empty value or one that is not a number among them.
QString TextoBandoPais(const QString& bando);

// What happens to the turn numbers of a nation whose turn was not processed.
QString TextoRenumeracionTurnos();

} // namespace kz
