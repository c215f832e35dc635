#pragma once
// A game code as the catalogue writes it: the kind letter "T" (Tercera) or "C" (Cuarta) and the
// game number in three digits, for example T012. A code that comes from outside the catalogue
// (the command line, "LPartidas.dat") becomes part of a folder path, so nothing else is taken.

#include <QString>

namespace kz {

bool EsCodigoPartida(const QString& codigo);

// The message for a code that is not one.
QString TextoCodigoPartidaNoValido(const QString& codigo);

} // namespace kz
