#include "validacionesficha.h"

#include "tmotor.h"

#include "database/interaccion.h"
#include "database/tdm.h"
#include "database/ttabla.h"

#include <QDate>

namespace kz {
namespace {

const QString kValidar = QStringLiteral("VALIDAR");

bool enEdicion(const TTabla* t) {
    return t && (t->estado() == EstadoTabla::Editar || t->estado() == EstadoTabla::Insertar);
}

// Overwrites a text's characters before it is let go.
void borra(QString& s) {
    s.fill(QChar(u'\0'));
    s.clear();
}

// The primary index of a table while the object lives, the previous one afterwards.
class IndicePrimario {
public:
    IndicePrimario(TDM& dm, TTabla& t) : dm_(dm), t_(t), previo_(t.nombreIndice()) { dm_.SeleccionaIndice(t_, QString()); }
    ~IndicePrimario() { dm_.SeleccionaIndice(t_, previo_); }
    IndicePrimario(const IndicePrimario&) = delete;
    IndicePrimario& operator=(const IndicePrimario&) = delete;

private:
    TDM& dm_;
    TTabla& t_;
    QString previo_;
};

} // namespace

ValidacionesFicha::ValidacionesFicha(TDM& dm, Interaccion& ui, TMotor& motor) : dm_(dm), ui_(ui), motor_(motor) {}

TTabla* ValidacionesFicha::definiciones() const {
    TTabla* t = motor_.ValidarDefDS.isEmpty() ? nullptr : dm_.tabla(motor_.ValidarDefDS);
    return t && t->activa() ? t : nullptr;
}

TTabla* ValidacionesFicha::registros() const {
    TTabla* t = motor_.ValidarDS.isEmpty() ? nullptr : dm_.tabla(motor_.ValidarDS);
    return t && t->activa() ? t : nullptr;
}

QString ValidacionesFicha::operacion(bool validado) {
    return validado ? QStringLiteral("Desvalidación del Documento") : QStringLiteral("Validación del Documento");
}

bool ValidacionesFicha::hayDefiniciones() {
    TTabla* d = definiciones();
    int n = 0;
    if (d) {
        const QString ficha = motor_.vista().nombre();
        IndicePrimario primario(dm_, *d);
        d->fijaRango({ficha}, {ficha, QStringLiteral("9999")});
        n = d->numeroRegistros();
        d->quitaRango();
    }
    if (n == 0) ui_.aviso(QStringLiteral("Esta Ficha no tiene definidas Validaciones."));
    return n > 0;
}

void ValidacionesFicha::rellena() {
    ficha_ = motor_.vista().nombre();
    lineas_.clear();
    numero_ = 0;
    TTabla* t = motor_.tabla();
    TTabla* d = definiciones();
    TTabla* v = registros();
    if (!t || !d || !v || t->indiceCampo(kValidar) < 0) return;
    const bool hayFicha = enEdicion(t) || !t->vacia();
    if (hayFicha && !t->esNulo(kValidar)) numero_ = t->entero(kValidar);
    if (hayFicha && numero_ == 0) {
        // A record without a set gets one, but only when it can be written now.
        const bool yaEnEdicion = enEdicion(t);
        if (yaEnEdicion || t->edita()) {
            motor_.CreaConjuntoValidaciones();
            numero_ = t->esNulo(kValidar) ? 0 : t->entero(kValidar);
            if (!yaEnEdicion && !t->graba()) {
                ui_.aviso(t->mensajeError(), mtError);
                t->cancela();
                numero_ = 0;
            }
        }
    }
    IndicePrimario primarioD(dm_, *d);
    IndicePrimario primarioV(dm_, *v);
    d->fijaRango({ficha_}, {ficha_, QStringLiteral("9999")});
    for (d->primero(); !d->eof(); d->siguiente()) {
        if (!d->logico(QStringLiteral("ACTIVO"))) continue;
        Linea l;
        l.nlinea = d->texto(QStringLiteral("NLINEA"));
        l.concepto = d->texto(QStringLiteral("CONCEPTO"));
        l.cargo = d->texto(QStringLiteral("CARGO"));
        if (numero_ > 0 && v->buscaClave({ficha_, numero_, l.nlinea})) {
            l.validado = v->logico(QStringLiteral("VALIDADO"));
            l.fecha = v->texto(QStringLiteral("FECHA"));
        }
        lineas_ << l;
    }
    d->quitaRango();
}

bool ValidacionesFicha::claveCorrecta(const QString& nlinea, QString& tecleada) {
    TTabla* d = definiciones();
    QString correcta;
    if (d) {
        IndicePrimario primario(dm_, *d);
        if (d->buscaClave({ficha_, nlinea})) correcta = d->texto(QStringLiteral("CLAVE"));
    }
    const bool igual = d && correcta == tecleada;
    borra(correcta);
    borra(tecleada);
    return igual;
}

bool ValidacionesFicha::firma(int i, const PedirClave& pedir) {
    TTabla* v = registros();
    if (!v || i < 0 || i >= lineas_.size()) return false;
    Linea& l = lineas_[i];
    const QString op = operacion(l.validado);
    {
        IndicePrimario primario(dm_, *v);
        if (!v->buscaClave({ficha_, numero_, l.nlinea})) {
            if (numero_ == 0) {
                ui_.aviso(QStringLiteral("Error en Tabla. Registro no encontrado. Posiblemente este documento es "
                                         "anterior a la activación del sistema de Validación."));
                return false;
            }
            v->anade();
            v->fija(QStringLiteral("FICHA"), ficha_);
            v->fija(QStringLiteral("CODIGO"), numero_);
            v->fija(QStringLiteral("NLINEA"), l.nlinea);
            v->fija(QStringLiteral("VALIDADO"), false);
            if (!v->graba()) {
                ui_.aviso(v->mensajeError(), mtError);
                v->cancela();
                return false;
            }
        }
    }
    if (numero_ == 0) return false;
    QString clave;
    if (!pedir(op, QStringLiteral("Clave del Gargo"), clave)) {
        borra(clave);
        return false;
    }
    if (!claveCorrecta(l.nlinea, clave)) {
        ui_.aviso(QStringLiteral("Clave Incorrecta."));
        return false;
    }
    IndicePrimario primario(dm_, *v);
    if (!v->buscaClave({ficha_, numero_, l.nlinea}) || !v->edita()) {
        ui_.aviso(v->mensajeError(), mtError);
        return false;
    }
    const QString hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    v->fija(QStringLiteral("VALIDADO"), !l.validado);
    v->fija(QStringLiteral("FECHA"), hoy);
    if (!v->graba()) {
        ui_.aviso(v->mensajeError(), mtError);
        v->cancela();
        return false;
    }
    l.validado = !l.validado;
    l.fecha = hoy;
    return true;
}

} // namespace kz
