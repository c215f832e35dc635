#include "codigopartida.h"

namespace kz {

bool EsCodigoPartida(const QString& codigo) {
    if (codigo.size() != 4 || (codigo[0] != QLatin1Char('T') && codigo[0] != QLatin1Char('C'))) return false;
    for (int i = 1; i < 4; ++i)
        if (codigo[i] < QLatin1Char('0') || codigo[i] > QLatin1Char('9')) return false;
    return true;
}

QString TextoCodigoPartidaNoValido(const QString& codigo) {
    return QStringLiteral("El código de partida \"%1\" no es válido: debe ser T o C seguida de tres cifras, por ejemplo T012.")
        .arg(codigo);
}

} // namespace kz
