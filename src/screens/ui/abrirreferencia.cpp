#include "abrirreferencia.h"

#include "database/tdm.h"

namespace kz {

bool AbreVentanaDeTabla(TDM& dm, const QString& fuente, const std::function<void()>& muestra) {
    if (!dm.Abrir(fuente, false, false)) return false;
    muestra();
    dm.Cerrar(fuente);
    return true;
}

} // namespace kz
