#include "reglasvalor.h"

#include "fechas.h"

namespace kz {
namespace {

bool esDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

const QString kFechaNoValida = QStringLiteral("Formato de Fecha no Valido");
const QString kRellenar = QStringLiteral("Debe rellenar este Campo");
const QString kNoNumero = QStringLiteral("El Valor no es un Número Valido");
const QString kRango = QStringLiteral("Valor fuera de Rango. El Valor tiene que estar entre ");

} // namespace

void ReglasValor::fijaTipoDato(TTipoDato tipo) {
    TipoDato = tipo;
    if (tipo == tpPorcentaje) {
        LongitudMaxima = 5;
        ValMin = 0;
        ValMax = 100;
        LimitesNum = true;
    }
}

QString ReglasValor::mascaraFecha() { return QStringLiteral("00/00/0000;_"); }

QChar ReglasValor::tecla(QChar c, const QString& texto, int inicio, int fin) const {
    if (!c.isPrint()) return c;
    inicio = std::clamp(inicio, 0, int(texto.size()));
    fin = std::clamp(fin, inicio, int(texto.size()));
    switch (TipoDato) {
    case tpAlfaNumerico: return c;
    case tpNumerico: return esDigito(c) || c == QLatin1Char('-') ? c : QChar();
    case tpFecha: return esDigito(c) || c == QLatin1Char('/') || c == QLatin1Char('-') ? c : QChar();
    case tpMoneda:
        if (c == QLatin1Char('.') && SeparadorDecimal == QLatin1Char(',')) return SeparadorDecimal;
        return esDigito(c) || c == QLatin1Char('-') || c == QLatin1Char(',') ? c : QChar();
    case tpValores:
        return Values.contains(QString(c)) ? c : QChar();
    case tpPorcentaje: {
        const QString resto = texto.left(inicio) + texto.mid(fin);
        if (c == QLatin1Char(',') || c == QLatin1Char('.'))
            return resto.contains(SeparadorDecimal) ? QChar() : SeparadorDecimal;
        if (!esDigito(c)) return QChar();
        const QString resultado = texto.left(inicio) + c + texto.mid(fin);
        const int coma = resultado.indexOf(SeparadorDecimal);
        const QString entera = coma < 0 ? resultado : resultado.left(coma);
        const QString decimales = coma < 0 ? QString() : resultado.mid(coma + 1);
        if (entera.toInt() > 100 || decimales.size() > 2) return QChar();
        return c;
    }
    }
    return QChar();
}

bool ReglasValor::textoAdmitido(const QString& texto) const {
    QString escrito;
    for (QChar c : texto) {
        const QChar admitido = tecla(c, escrito, escrito.size(), escrito.size());
        if (admitido.isNull() || admitido != c) return false;
        escrito += admitido;
    }
    return true;
}

QString ReglasValor::entrar(const QString& texto) const {
    QString t = texto;
    if (TipoDato == tpMoneda && SeparadorDecimal == QLatin1Char(',')) t.remove(QLatin1Char('.'));
    if (TipoDato == tpFecha && !kz::FechaEnBlanco(t)) {
        QString sinBlancos = t;
        sinBlancos.remove(QLatin1Char(' ')).remove(QLatin1Char('_'));
        if (sinBlancos.size() == 7 && ValidaFecha(sinBlancos)) t = QLatin1Char('0') + sinBlancos;
    }
    return t;
}

bool ReglasValor::numero(const QString& texto, double& valor) const {
    QString t = texto.trimmed();
    if (t.isEmpty()) return false;
    if (SeparadorDecimal != QLatin1Char('.')) {
        if (t.contains(QLatin1Char('.'))) return false;
        t.replace(SeparadorDecimal, QLatin1Char('.'));
    }
    bool ok = false;
    valor = t.toDouble(&ok);
    return ok;
}

QString ReglasValor::rellena(const QString& texto, int longitud, QChar relleno) {
    if (texto.isEmpty() || relleno.isNull() || longitud <= 0) return texto;
    return texto.rightJustified(longitud, relleno);
}

QString ReglasValor::mensajeRango() const {
    if (TipoDato == tpPorcentaje) return kRango + QStringLiteral("0 y 99,99");
    return kRango + QString::number(ValMin, 'f', 0) + QStringLiteral(" y ") + QString::number(ValMax, 'f', 0);
}

ReglasValor::Salida ReglasValor::salir(const QString& texto, bool enlazado, const QDate& hoy) const {
    Salida s;
    QString t = texto;
    if (TipoDato == tpFecha) {
        t = CompletaAnio(t, hoy.year());
        if (!ValidaFecha(t)) {
            s.acepta = false;
            s.mensaje = kFechaNoValida;
            return s;
        }
        if (kz::FechaEnBlanco(t) && !FechaEnBlanco) t = FechaTexto(hoy);
        if (kz::FechaEnBlanco(t)) {
            // Stored blank; a blank date is never "empty" for the required check.
            s.enBlanco = true;
            return s;
        }
        // Day and month with two digits, as every date of the program is written.
        s.texto = FechaTexto(LeeFecha(t));
        return s;
    }
    const bool numerico = TipoDato == tpNumerico || TipoDato == tpMoneda || TipoDato == tpPorcentaje;
    if (numerico) t = t.trimmed();
    if (Rellenar) t = rellena(t, LongitudMaxima, Relleno);
    if (t.isEmpty()) t = Defecto;
    s.texto = t;
    if (enlazado && Requerido && t.isEmpty() && !ListaValores) {
        s.acepta = false;
        s.mensaje = kRellenar;
        return s;
    }
    double v = 0;
    if (numerico && !t.isEmpty() && !numero(t, v)) {
        // Only a lone or misplaced "-" or separator gets here: the keys let nothing else in.
        s.acepta = false;
        s.mensaje = kNoNumero;
        s.texto.clear();
        return s;
    }
    if (numerico && !t.isEmpty() && LimitesNum && (v < ValMin || v > ValMax)) {
        s.acepta = false;
        s.mensaje = mensajeRango();
        s.texto.clear();
        return s;
    }
    if (enlazado && ListaValores && Requerido && t.isEmpty()) s.abrirLista = true;
    return s;
}

QString ReglasValor::codigo(int i) const {
    if (i < 0 || i >= ListaDes.size()) return {};
    if (ListaDes.size() == ListaVal.size()) return ListaVal[i];
    return ListaDes[i].left(1);
}

int ReglasValor::posicion(const QString& codigo) const {
    if (codigo.isEmpty()) return -1;
    for (int i = 0; i < ListaDes.size(); ++i)
        if (this->codigo(i) == codigo) return i;
    return -1;
}

QString ReglasValor::descripcion(const QString& codigo) const {
    const int i = posicion(codigo);
    return i < 0 ? QString() : ListaDes[i];
}

} // namespace kz
