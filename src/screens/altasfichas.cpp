#include "altasfichas.h"

#include "textosfichas.h"

#include "database/textos.h"
#include "database/ttabla.h"
#include "framework/tmotor.h"
#include "startup/sesion.h"

namespace kz {

void ProponeClaveAlta(TMotor& motor, const Sesion& sesion) {
    motor.ClaveAlta = ClaveAltaPropuesta(sesion.claveNueva, sesion.turno);
}

void CompletaPersonajeNuevo(TTabla& pjs, QStringList& codigos, const Sesion& sesion) {
    if (!sesion.hexNuevo.isEmpty()) pjs.fija(QStringLiteral("HEX"), sesion.hexNuevo);
    pjs.fija(QStringLiteral("ORIGEN"), QStringLiteral("1"));
    pjs.fija(QStringLiteral("VIDA"), QStringLiteral("0"));
    if (codigos.size() > 1) codigos[1] = QuitaAcentos(codigos[1]);
}

void CompletaCentroNuevo(TTabla& cenpob) {
    for (const char* campo : {"HEREDADO", "CAPITAL", "OCULTO", "ASEDIADO"})
        cenpob.fija(QString::fromLatin1(campo), false);
}

} // namespace kz
