#include "tcalcu.h"

#include "database/interaccion.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <cmath>

namespace kz {

namespace {

QChar separadorDecimal() { return QLocale().decimalPoint().at(0); }
QChar separadorMiles() { return QLocale().groupSeparator().at(0); }

// Adds one to a string of decimal digits ("0999" -> "1000"); a carry out of the first digit
// puts a "1" in front.
QString incrementa(QString digitos) {
    for (int i = digitos.size() - 1; i >= 0; --i) {
        if (digitos[i] == QLatin1Char('9')) {
            digitos[i] = QLatin1Char('0');
        } else {
            digitos[i] = QChar(digitos[i].unicode() + 1);
            return digitos;
        }
    }
    return QLatin1Char('1') + digitos;
}

// The rate as the file holds it. The file is written with three decimals and no thousands
// separators, in the locale of whoever wrote it, so a lone "." or "," is the decimal separator;
// when both appear the last one is.
bool cambioDeTexto(QString t, double& valor) {
    t.remove(QLatin1Char(' '));
    const int punto = t.lastIndexOf(QLatin1Char('.'));
    const int coma = t.lastIndexOf(QLatin1Char(','));
    QChar decimal;
    if (punto >= 0 && coma >= 0) decimal = punto > coma ? QLatin1Char('.') : QLatin1Char(',');
    else if (t.count(QLatin1Char('.')) == 1) decimal = QLatin1Char('.');
    else if (t.count(QLatin1Char(',')) == 1) decimal = QLatin1Char(',');
    QString limpio;
    for (QChar c : t) {
        if (c == decimal) limpio += QLatin1Char('.');
        else if (c != QLatin1Char('.') && c != QLatin1Char(',')) limpio += c;
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(limpio, &ok);
    if (!ok || !std::isfinite(v)) return false;
    valor = v;
    return true;
}

QString textoCambio(double cambio) { return TCalcu::FormatoFijo(cambio, 15, 3); }

} // namespace

// ---------------------------------------------------------------------------------------------
// Numbers and texts

QString TCalcu::FormatoFijo(double valor, int precision, int decimales) {
    if (!std::isfinite(valor)) return std::isnan(valor) ? QStringLiteral("NAN") : QStringLiteral("INF");
    // The value rounded to `precision` significant digits, as digits and a decimal exponent.
    const QString e = QString::number(std::fabs(valor), 'e', precision - 1);
    const int posE = e.indexOf(QLatin1Char('e'));
    const QString digitos = e.left(1) + e.mid(2, posE - 2);
    const int exponente = e.mid(posE + 1).toInt();
    QString entera, fraccion;
    if (exponente >= 0) {
        entera = digitos.left(exponente + 1).leftJustified(exponente + 1, QLatin1Char('0'));
        fraccion = digitos.mid(exponente + 1);
    } else {
        entera = QStringLiteral("0");
        fraccion = QString(-exponente - 1, QLatin1Char('0')) + digitos;
    }
    // Then to `decimales` decimals, halves away from zero, on the decimal digits themselves.
    if (fraccion.size() > decimales) {
        const bool arriba = fraccion[decimales] >= QLatin1Char('5');
        fraccion.truncate(decimales);
        if (arriba) {
            const QString todo = incrementa(entera + fraccion);
            entera = todo.left(todo.size() - decimales);
            fraccion = todo.right(decimales);
        }
    }
    fraccion = fraccion.leftJustified(decimales, QLatin1Char('0'));
    while (entera.size() > 1 && entera[0] == QLatin1Char('0')) entera.remove(0, 1);
    const bool cero = entera == QLatin1String("0") && fraccion.count(QLatin1Char('0')) == fraccion.size();
    QString s = (valor < 0 && !cero) ? QStringLiteral("-") + entera : entera;
    if (decimales > 0) s += separadorDecimal() + fraccion;
    return s;
}

QString TCalcu::FormatoCambio(double cambio) {
    if (cambio == 0 || !std::isfinite(cambio)) return QString();
    QString s = FormatoFijo(std::fabs(cambio), 15, 3);
    const int sep = s.indexOf(separadorDecimal());
    QString entera = s.left(sep), fraccion = s.mid(sep + 1);
    while (fraccion.endsWith(QLatin1Char('0'))) fraccion.chop(1);
    if (entera == QLatin1String("0")) entera.clear();
    for (int i = entera.size() - 3; i > 0; i -= 3) entera.insert(i, separadorMiles());
    s = entera;
    if (!fraccion.isEmpty()) s += separadorDecimal() + fraccion;
    return cambio < 0 ? QStringLiteral("-") + s : s;
}

bool TCalcu::LeeNumero(const QString& texto, double& valor) {
    QLocale l;
    l.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = l.toDouble(texto.trimmed(), &ok);
    if (!ok || !std::isfinite(v)) return false;
    valor = v;
    return true;
}

double TCalcu::ValorPantalla() const {
    double v = 0;
    return LeeNumero(pantalla_, v) ? v : 0;
}

void TCalcu::FijaEstado(Estado e) {
    estado_ = e;
    if ((e == Error || e == Desborde) && alPitar) alPitar();
}

void TCalcu::FijaNumero(double valor) {
    const QString s = FormatoFijo(valor, 15, 2);
    if (!std::isfinite(valor) || s.size() > kAnchoPantalla) {
        FijaEstado(Desborde);
        return;
    }
    pantalla_ = s;
}

// ---------------------------------------------------------------------------------------------
// Keys

void TCalcu::Tecla(QChar tecla) {
    tecla = tecla.toUpper();
    if (tecla == separadorDecimal()) tecla = QLatin1Char('.');
    if ((estado_ == Error || estado_ == Desborde) && tecla != QLatin1Char('C')) return;

    const char c = tecla.toLatin1();
    switch (c) {
    case '\b':
        pantalla_.chop(1);
        if (pantalla_.isEmpty() || pantalla_ == QLatin1String("-")) pantalla_ = QStringLiteral("0");
        estado_ = Tecleando;
        break;
    case '#':
        // The sign of what is shown, as it is shown: a number being typed stays as typed.
        if (ValorPantalla() != 0) {
            if (pantalla_.startsWith(QLatin1Char('-'))) pantalla_.remove(0, 1);
            else if (pantalla_.size() < kAnchoPantalla) pantalla_.prepend(QLatin1Char('-'));
            else FijaEstado(Desborde);
        }
        break;
    case '+': case '-': case '*': case '/': case '=': case '%':
        Operador(tecla);
        break;
    case '.':
        // After a result the separator starts a new number, "0,".
        if (estado_ == Resultado) pantalla_ = QStringLiteral("0");
        if (!pantalla_.contains(separadorDecimal())) pantalla_ += separadorDecimal();
        estado_ = Tecleando;
        break;
    case 'C':
        estado_ = Resultado;
        pantalla_ = QStringLiteral("0");
        operando_ = 0;
        operador_ = QChar();
        break;
    default:
        if (c >= '0' && c <= '9') {
            if (estado_ == Resultado || (estado_ == Tecleando && pantalla_ == QLatin1String("0"))) pantalla_.clear();
            estado_ = Tecleando;
            // Digits beyond the display's width are not taken.
            if (pantalla_.size() < kAnchoPantalla) pantalla_ += tecla;
        }
        break;
    }
    if (estado_ == Error) pantalla_ = QStringLiteral("Error");
    else if (estado_ == Desborde) pantalla_ = QStringLiteral("Overflow");
}

void TCalcu::Operador(QChar tecla) {
    const double pantalla = ValorPantalla();
    if (operador_ == QLatin1Char('%')) {
        const bool calcula = tecla == QLatin1Char('+') || tecla == QLatin1Char('-') || tecla == QLatin1Char('=');
        if (tecla == QLatin1Char('+')) FijaNumero(operando_ + pantalla * operando_ / 100);
        else if (tecla == QLatin1Char('-')) FijaNumero(operando_ - pantalla * operando_ / 100);
        else if (tecla == QLatin1Char('=')) FijaNumero(pantalla * operando_ / 100);
        // What it shows is a result: the next digit starts a new number.
        if (calcula && estado_ == Tecleando) estado_ = Resultado;
        operando_ = ValorPantalla();
        operador_ = QChar();
        return;
    }
    if (operador_ == QLatin1Char('*')) {
        if (tecla == QLatin1Char('%')) {
            operador_ = tecla;
            return;
        }
        FijaNumero(pantalla * operando_);
    } else if (operador_ == QLatin1Char('+')) {
        FijaNumero(pantalla + operando_);
    } else if (operador_ == QLatin1Char('-')) {
        FijaNumero(operando_ - pantalla);
    } else if (operador_ == QLatin1Char('/')) {
        if (pantalla == 0) FijaEstado(Error);
        else FijaNumero(operando_ / pantalla);
    }
    // An overflow stops the chain as an error does: the display no longer holds the result.
    if (estado_ == Error || estado_ == Desborde) return;
    estado_ = Resultado;
    operando_ = ValorPantalla();
    operador_ = tecla;
}

// ---------------------------------------------------------------------------------------------
// Conversion and the edit's number

bool TCalcu::FijaCambioTexto(const QString& texto) {
    QString t = texto;
    t.remove(separadorMiles());
    double v = 0;
    // A rate of 0 or below converts nothing.
    cambioVentana_ = LeeNumero(t, v) && v > 0 ? v : 0;
    return ConversionPosible();
}

void TCalcu::AEuros() {
    if (estado_ == Error || estado_ == Desborde || !ConversionPosible()) return;
    const double v = ValorPantalla();
    if (v == 0) return;
    FijaNumero(v / cambioVentana_);
    if (estado_ == Desborde) pantalla_ = QStringLiteral("Overflow");
    else estado_ = Resultado;
}

void TCalcu::APesetas() {
    if (estado_ == Error || estado_ == Desborde || !ConversionPosible()) return;
    const double v = ValorPantalla();
    if (v == 0) return;
    FijaNumero(v * cambioVentana_);
    if (estado_ == Desborde) pantalla_ = QStringLiteral("Overflow");
    else estado_ = Resultado;
}

bool TCalcu::EmpiezaCon(const QString& textoEdicion) {
    Limpia();
    double v = 0;
    if (!LeeNumero(textoEdicion, v)) return false;
    FijaNumero(v);
    if (estado_ == Desborde) pantalla_ = QStringLiteral("Overflow");
    return true;
}

QString TCalcu::TextoDevuelto() const { return FormatoFijo(ValorPantalla(), 14, 3); }

// ---------------------------------------------------------------------------------------------
// Rate file

QString TCalcu::FicheroCambio(const QString& carpetaPrograma) {
    return QDir(carpetaPrograma).filePath(QStringLiteral("Cambio.dat"));
}

double TCalcu::LeerCambio(const QString& carpetaPrograma, LecturaCambio* lectura, QString* leido) {
    auto resultado = [&](LecturaCambio l, double v) {
        if (lectura) *lectura = l;
        return v;
    };
    QFile f(FicheroCambio(carpetaPrograma));
    if (!f.exists()) return resultado(CambioSinFichero, kCambioDefecto);
    if (!f.open(QIODevice::ReadOnly)) {
        if (leido) *leido = f.errorString();
        return resultado(CambioDanado, kCambioDefecto);
    }
    const QString linea = QString::fromLatin1(f.readLine(256)).trimmed();
    if (leido) *leido = linea;
    double v = 0;
    if (!cambioDeTexto(linea, v) || v <= 0) return resultado(CambioDanado, kCambioDefecto);
    return resultado(CambioLeido, v);
}

bool TCalcu::GuardarCambio(const QString& carpetaPrograma, double cambio, QString* error) {
    QSaveFile f(FicheroCambio(carpetaPrograma));
    const QByteArray linea = (QString::number(cambio, 'f', 3).replace(QLatin1Char('.'), separadorDecimal()) +
                              QStringLiteral("\r\n")).toLatin1();
    if (!f.open(QIODevice::WriteOnly) || f.write(linea) != linea.size() || !f.commit()) {
        if (error) *error = f.errorString();
        return false;
    }
    return true;
}

void TCalcu::LeeCambioDeFichero(const QString& carpetaPrograma, Interaccion& ui) {
    LecturaCambio lectura = CambioLeido;
    QString leido;
    Cambio = LeerCambio(carpetaPrograma, &lectura, &leido);
    ultimoCambio_ = Cambio;
    const QString fichero = QDir::toNativeSeparators(FicheroCambio(carpetaPrograma));
    if (lectura == CambioSinFichero) {
        // The first time: the rate is stored when the calculator closes.
        ultimoCambio_ = -1;
        ui.estado(QStringLiteral("No existe el fichero de cambio Cambio.dat: se usa el cambio de ") +
                  textoCambio(Cambio) + QStringLiteral(" Pts. por euro."));
    } else if (lectura == CambioDanado) {
        ultimoCambio_ = -1;
        ui.aviso(QStringLiteral("El fichero de cambio \"") + fichero + QStringLiteral("\" no contiene un cambio válido (\"") +
                     leido + QStringLiteral("\").\nSe usa el cambio de ") + textoCambio(Cambio) +
                     QStringLiteral(" Pts. por euro, que se guardará en el fichero al cerrar la calculadora."),
                 mtAviso);
    }
}

void TCalcu::GuardaCambioEnFichero(const QString& carpetaPrograma, Interaccion& ui) {
    if (Cambio == ultimoCambio_) return;
    ultimoCambio_ = Cambio;
    QString error;
    if (!GuardarCambio(carpetaPrograma, Cambio, &error))
        ui.aviso(QStringLiteral("No se ha podido guardar el cambio en el fichero \"") +
                     QDir::toNativeSeparators(FicheroCambio(carpetaPrograma)) + QStringLiteral("\" (") + error +
                     QStringLiteral(").\nEl cambio de ") + textoCambio(Cambio) +
                     QStringLiteral(" Pts. por euro se usará solo hasta que se cierre el programa."),
                 mtAviso);
}

void TCalcu::UsaFicheroCambio(const QString& carpetaPrograma, Interaccion& ui) {
    OnAfterShow = [this, carpetaPrograma, &ui] { LeeCambioDeFichero(carpetaPrograma, ui); };
    OnClose = [this, carpetaPrograma, &ui] { GuardaCambioEnFichero(carpetaPrograma, ui); };
}

} // namespace kz
