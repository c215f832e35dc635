#pragma once
// How the menu opens the windows over one table (the nations, the rule lists and the riddles):
// the one data source the window shows is opened through the data module's counted open; if
// that fails nothing else happens (the open has said why); otherwise the window is made, shown
// modally and freed, and the data source closed again, which leaves the table open while
// another holder (the map, the rule group) still counts on it.

#include <QString>
#include <functional>

namespace kz {

class TDM;

// `muestra` makes the window, shows it modally and frees it. False when the data source could
// not be opened.
bool AbreVentanaDeTabla(TDM& dm, const QString& fuente, const std::function<void()>& muestra);

template <typename Ventana, typename... Argumentos>
bool AbreVentanaDeTabla(TDM& dm, const QString& fuente, Argumentos&&... argumentos) {
    return AbreVentanaDeTabla(dm, fuente, [&] {
        Ventana v(argumentos...);
        v.exec();
    });
}

} // namespace kz
