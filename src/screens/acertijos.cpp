#include "acertijos.h"

#include "database/ttabla.h"

namespace kz {

QString NormalizarTexto(const QString& texto) {
    struct Cambio { const char* de; QChar a; };
    static const Cambio cambios[] = {
        {"áàäâ", QLatin1Char('a')}, {"éèëê", QLatin1Char('e')}, {"íìïî", QLatin1Char('i')},
        {"óòöô", QLatin1Char('o')}, {"úùüû", QLatin1Char('u')},
        {"ÁÀÄÂ", QLatin1Char('a')}, {"ÉÈËÊ", QLatin1Char('e')}, {"ÍÌÏÎ", QLatin1Char('i')},
        {"ÓÒÖÔ", QLatin1Char('o')}, {"ÚÙÜÛ", QLatin1Char('u')}};
    QString s = texto;
    for (const Cambio& c : cambios)
        for (QChar de : QString::fromUtf8(c.de)) s.replace(de, c.a);
    s.remove(QLatin1Char('.'));
    s.remove(QLatin1Char(','));
    s.remove(QLatin1Char(':'));
    // Line breaks of every kind: the memo keeps a line feed alone, older rows a CR LF pair.
    s.remove(QStringLiteral("\r\n"));
    s.remove(QLatin1Char('\n'));
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char(' '));
    return s;
}

namespace {

QString minusculasAZ(QString s) {
    for (QChar& c : s)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
    return s;
}

} // namespace

bool ContieneTexto(const QString& textoAcertijo, const QString& busqueda) {
    const QString buscado = NormalizarTexto(minusculasAZ(busqueda)).trimmed();
    if (buscado.isEmpty()) return false;
    return NormalizarTexto(minusculasAZ(textoAcertijo)).trimmed().contains(buscado);
}

bool GrabaAcertijoPendiente(TTabla& acertijos, QString& error) {
    const EstadoTabla e = acertijos.estado();
    if (e != EstadoTabla::Editar && e != EstadoTabla::Insertar) return true;
    if (acertijos.graba()) return true;
    error = acertijos.mensajeError();
    return false;
}

bool BuscaAcertijo(TTabla& acertijos, const QString& busqueda, bool desdePrimero) {
    if (desdePrimero) acertijos.primero();
    else acertijos.siguiente();
    while (!acertijos.eof()) {
        if (ContieneTexto(acertijos.texto(QStringLiteral("TEXTO")), busqueda)) return true;
        acertijos.siguiente();
    }
    return false;
}

bool CodigoSiguienteAcertijo(TTabla& acertijos, QString& codigo, QString& error) {
    acertijos.ultimo();
    if (acertijos.vacia()) {
        codigo = QStringLiteral("00001");
        return true;
    }
    const QString ultimo = acertijos.texto(QStringLiteral("CODIGO")).trimmed();
    bool ok = false;
    const qlonglong n = ultimo.toLongLong(&ok);
    if (!ok || n < 0) {
        error = QStringLiteral("El último acertijo tiene el código \"") + ultimo +
                QStringLiteral("\", que no es un número: no se puede numerar el nuevo.");
        return false;
    }
    if (n >= 99999) {
        error = QStringLiteral("No se pueden numerar más acertijos: el código 99999 es el último posible.");
        return false;
    }
    codigo = QString::number(n + 1).rightJustified(5, QLatin1Char('0'));
    return true;
}

bool NuevoAcertijo(TTabla& acertijos, QString& error) {
    if (!GrabaAcertijoPendiente(acertijos, error)) return false;
    QString codigo;
    if (!CodigoSiguienteAcertijo(acertijos, codigo, error)) return false;
    if (!acertijos.anade() || !acertijos.fija(QStringLiteral("CODIGO"), codigo) || !acertijos.graba()) {
        error = acertijos.mensajeError();
        acertijos.cancela();
        return false;
    }
    return true;
}

} // namespace kz
