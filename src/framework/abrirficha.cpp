#include "abrirficha.h"

#include "tmotor.h"

namespace kz {

void AbrirFicha(GestorFichas& fichas, const PeticionFicha& p) {
    const QString foco = fichas.foco();
    if (!p.ventanaLlamante.isEmpty()) fichas.habilitaVentana(p.ventanaLlamante, false);

    TMotor* motor = fichas.creaFicha(p.clase);
    if (motor && p.motorLlamante)
        motor->vista().fijaTitulo(motor->vista().titulo() + QStringLiteral(" (Enlace desde ")
                                  + p.motorLlamante->Titulo + QLatin1Char(')'));
    fichas.procesaEventos();
    if (motor && p.alCrear && !p.alCrear(*motor)) motor = nullptr;
    if (motor && !fichas.fichaDestruyendose(*motor)) {
        motor->motorLlamante = p.motorLlamante;
        motor->llamante = foco;
        fichas.muestra(*motor);
        if (!p.claves.isEmpty()) motor->IrAClaves(p.claves, p.indice);
        if (ConsultasMotor* c = motor->GrupoModCon ? motor->GrupoModCon : motor->ModuloConsultas) c->MostrarValores();
        motor->ModoAcceso = p.modoAcceso;
        if (!p.claveAlta.isEmpty())
            motor->AltaConClave(p.claveAlta);
        else if (!p.boton.isEmpty() && !p.barra.isEmpty() && motor->Menu
            && motor->Menu->nombre().compare(p.barra, Qt::CaseInsensitive) == 0)
            motor->Menu->Pulsar(p.boton);
        if (p.motorLlamante) fichas.habilitaFicha(*p.motorLlamante, false);
        fichas.esperaCierre(*motor);
        if (p.motorLlamante) {
            fichas.habilitaFicha(*p.motorLlamante, true);
            fichas.alFrente(*p.motorLlamante);
        }
    }
    if (!p.ventanaLlamante.isEmpty()) fichas.habilitaVentana(p.ventanaLlamante, true);
    if (!foco.isEmpty() && !fichas.destruyendose(foco)) fichas.enfoca(foco);
}

} // namespace kz
