#include "reglascodigo.h"

#include "abrirficha.h"
#include "database/interaccion.h"
#include "database/tdm.h"
#include "database/ttabla.h"
#include "tmotor.h"

namespace kz {

const QString ReglasCodigo::kSinDerechos =
    QStringLiteral("No se puede acceder a esta Ficha. Compruebe los derechos de acceso para su usuario.");
const QString ReglasCodigo::kNoDisponible =
    QStringLiteral("Esta operación no esta disponible. Compruebe los derechos de acceso para su usuario.");

namespace {

// A field component of the data module ("THexTERRENO"): its table and field; null when unknown.
TTabla* campoComponente(TDM& dm, const QString& componente, QString& campo) {
    TTabla* elegida = nullptr;
    int largo = 0;
    for (const QString& fuente : dm.fuentes()) {
        const DefTabla* d = dm.definicion(fuente);
        if (!d || d->componente.size() <= largo || !componente.startsWith(d->componente, Qt::CaseInsensitive)) continue;
        TTabla* t = dm.tabla(d->componente);
        const QString resto = componente.mid(d->componente.size());
        if (!t || !t->activa() || t->indiceCampo(resto) < 0) continue;
        elegida = t;
        largo = d->componente.size();
        campo = resto;
    }
    return elegida;
}

} // namespace

bool ReglasCodigo::aceptaTecla(QChar c) const {
    if (!c.isPrint() || !Numerico) return true;
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

void ReglasCodigo::entrar(const QString& texto) {
    escape_ = false;
    textoEntrada_ = texto;
    entrada_ = true;
}

QString ReglasCodigo::rellena(const QString& texto, int longitud) const {
    const QString t = texto.trimmed();
    if (t.isEmpty() || Relleno.isNull() || longitud <= 0) return t;
    return t.rightJustified(longitud, Relleno);
}

bool ReglasCodigo::enEdicion() const {
    return tablaCampo && (tablaCampo->estado() == EstadoTabla::Editar || tablaCampo->estado() == EstadoTabla::Insertar);
}

bool ReglasCodigo::busca(TTabla& tabla, const QString& texto) {
    if (!tabla.activa()) return false;
    const QString previo = tabla.nombreIndice();
    if (!tabla.fijaIndice(tabla.tieneIndice(IndiceAlta) ? IndiceAlta : QString())) tabla.fijaIndice(QString());
    const bool hallado = tabla.buscaClave({texto});
    tabla.fijaIndice(previo);
    return hallado;
}

bool ReglasCodigo::ComprobarCodigo(TTabla& tabla, QString& texto, OpcionMenu opcion) {
    if (busca(tabla, texto)) return true;
    if (opcion == OpcionMenu::Ninguna) return false;
    bool continuar = true;
    if (AntesMsgAlta) {
        AntesMsgAlta(continuar);
        if (!continuar) return true;
    }
    if (!ui) return false;
    if (ui->pregunta(MensageAviso, mtConfirmacion, boton(mbSi) | boton(mbNo), mbSi) != mrSi) {
        texto.clear();
        return false;
    }
    if (opcion == OpcionMenu::Deshabilitada) {
        ui->aviso(kSinDerechos, mtAviso);
        return false;
    }
    if (!fichas || FichaALlamar.isEmpty()) return false;

    PeticionFicha p;
    p.clase = FichaALlamar;
    p.modoAcceso = maSalir;
    p.motorLlamante = Motor;
    p.claveAlta = texto;
    p.alCrear = [this](TMotor& otro) {
        if (otro.SoloLectura) {
            ui->aviso(kNoDisponible, mtAviso);
            return false;
        }
        if (otro.Menu) otro.Menu->QuitarAceleradores();
        return true;
    };
    if (AlAbrirFicha) AlAbrirFicha(true);
    AbrirFicha(*fichas, p);
    if (AlAbrirFicha) AlAbrirFicha(false);
    textoEntrada_.clear();
    entrada_ = false;
    // The code is valid only when the screen really created it: a screen that could not be
    // opened, a read-only one or an alta abandoned there leave it unknown.
    if (!busca(tabla, texto)) return false;
    texto = tabla.texto(CampoCodigo.isEmpty() ? QStringLiteral("CODIGO") : CampoCodigo);
    return true;
}

void ReglasCodigo::CopiarRelaciones(const QString& texto) {
    if (Relaciones.isEmpty() || !enEdicion() || !dm) return;
    TTabla* referida = dm->tabla(EnlaceDataSource);
    if (!referida || !busca(*referida, texto)) return;
    for (const QString& entrada : Relaciones) {
        const int flecha = entrada.indexOf(QStringLiteral(" -> "));
        if (flecha < 0) continue;
        QString campoOrigen, campoDestino;
        TTabla* origen = campoComponente(*dm, entrada.left(flecha).trimmed(), campoOrigen);
        TTabla* destino = campoComponente(*dm, entrada.mid(flecha + 4).trimmed(), campoDestino);
        if (origen && destino) destino->fija(campoDestino, origen->valor(campoOrigen));
    }
    if (DespuesRelaciones) DespuesRelaciones();
}

QString ReglasCodigo::AbrirFichaEnlazada(const QString& texto, OpcionMenu opcion, TTabla* referida) {
    if (opcion == OpcionMenu::Ninguna) return texto;
    if (opcion == OpcionMenu::Deshabilitada) {
        if (ui) ui->aviso(kSinDerechos, mtAviso);
        return texto;
    }
    if (!fichas || FichaALlamar.isEmpty()) return texto;
    PeticionFicha p;
    p.clase = FichaALlamar;
    p.motorLlamante = Motor;
    if (!texto.isEmpty()) {
        p.claves = {texto};
        p.indice = IndiceAlta;
    }
    bool abierta = false;
    p.alCrear = [&abierta](TMotor&) { return abierta = true; };
    if (AlAbrirFicha) AlAbrirFicha(true);
    AbrirFicha(*fichas, p);
    if (AlAbrirFicha) AlAbrirFicha(false);
    if (!abierta || !referida || !referida->activa() || referida->vacia()) return texto;
    textoEntrada_.clear();
    entrada_ = false;
    return referida->texto(CampoCodigo.isEmpty() ? QStringLiteral("CODIGO") : CampoCodigo);
}

ReglasCodigo::Salida ReglasCodigo::salir(QString& texto, int longitud, TTabla* lista, OpcionMenu opcion) {
    if (Motor) Motor->Armar();
    texto = rellena(texto, longitud);
    if (!texto.isEmpty() && enEdicion() && !campo.isEmpty()) tablaCampo->fija(campo, texto);
    bool valido = true;
    // A field left with Escape is being abandoned: nothing is asked about its code.
    if (!texto.isEmpty() && lista && !escape_) {
        valido = ComprobarCodigo(*lista, texto, opcion);
        if (enEdicion() && !campo.isEmpty()) tablaCampo->fija(campo, texto.isEmpty() ? QVariant() : QVariant(texto));
    }
    valido_ = valido;
    // An unchanged code needs nothing more; an empty one still drops into the lookup, so that
    // leaving a code field empty always offers the codes there are.
    if (entrada_ && !texto.isEmpty() && texto == textoEntrada_) return Salida::Nada;
    if (escape_) return Salida::Nada;
    if (!EnlaceDataSource.isEmpty()) CopiarRelaciones(texto);
    if (escape_ || !EnabledEnlace || !tablaCampo || !tablaCampo->activa() || tablaCampo->vacia()) return Salida::Nada;
    if (!texto.isEmpty() && (valido || !Requerido)) return Salida::Nada;
    return lista ? Salida::AbrirEnlace : Salida::Nada;
}

} // namespace kz
