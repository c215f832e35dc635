#include "tgrupomodconsulta.h"

#include "tmoduloconsultas.h"
#include "tmotor.h"

namespace kz {

QList<TModuloConsultas*> TGrupoModConsulta::modulos() const {
    QList<TModuloConsultas*> l;
    for (const QString& n : ListaModulos)
        for (TModuloConsultas* m : registrados_)
            if (m->Nombre.compare(n.trimmed(), Qt::CaseInsensitive) == 0) l << m;
    return l;
}

TModuloConsultas* TGrupoModConsulta::moduloActivo() const { return modulos().value(activo_); }

void TGrupoModConsulta::Preparar() {
    for (TModuloConsultas* m : modulos()) m->Preparar();
}

void TGrupoModConsulta::ActualizarCampos() {
    for (TModuloConsultas* m : modulos()) m->ActualizarCampos();
}

void TGrupoModConsulta::MostrarValores() {
    for (TModuloConsultas* m : modulos()) m->MostrarValores();
}

void TGrupoModConsulta::Elegir() {
    const int linea = eligeLinea ? eligeLinea(QStringLiteral("Seleccione Metodo Consutla"), ListaTitulos) : 0;
    if (linea < 0) {
        if (Motor) Motor->Terminar();
        return;
    }
    activo_ = linea;
    const QList<TModuloConsultas*> l = modulos();
    for (int i = 0; i < l.size(); ++i) l[i]->Elegido = i == activo_;
    ActualizarCampos();
    if (TModuloConsultas* m = moduloActivo()) m->IniciarConsulta();
}

void TGrupoModConsulta::CancelarConsulta() {
    if (TModuloConsultas* m = moduloActivo()) m->CancelarConsulta();
}

void TGrupoModConsulta::EjecutarConsulta() {
    if (TModuloConsultas* m = moduloActivo()) m->EjecutarConsulta();
}

bool TGrupoModConsulta::esperandoConsulta() const {
    const TModuloConsultas* m = moduloActivo();
    return m && m->esperandoConsulta();
}

QString TGrupoModConsulta::ultimoCampoEdit() const {
    const TModuloConsultas* m = moduloActivo();
    return m ? m->ultimoCampoEdit() : QString();
}

} // namespace kz
