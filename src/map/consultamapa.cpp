#include "consultamapa.h"

namespace kz {

ConsultaMapa::ConsultaMapa(TDM& dm, const QString& componente) {
    TTabla* t = dm.tabla(componente);
    if (!t) {
        error_ = QStringLiteral("No existe la tabla ") + componente;
        return;
    }
    if (!t->activa()) {
        propia_.fijaCarpeta(t->carpeta());
        propia_.fijaFichero(t->fichero());
        if (!propia_.abre()) {
            error_ = propia_.mensajeError();
            return;
        }
        t = &propia_;
    }
    conexion_ = t->conexion();
    nombre_ = QLatin1Char('"') + t->nombreTabla() + QLatin1Char('"');
}

bool ConsultaMapa::abierta(QString& error) const {
    if (conexion_) return true;
    error = error_;
    return false;
}

Sentencia* ConsultaMapa::prepara(const QString& sql, QString& error) {
    Sentencia& st = conexion_->sentencia(sql.arg(nombre_));
    if (st.valida()) return &st;
    error = st.error();
    return nullptr;
}

QString ConsultaMapa::texto(const Sentencia& st, int i) {
    const QVariant v = st.columna(i);
    return v.isNull() ? QString() : v.toString();
}

} // namespace kz
