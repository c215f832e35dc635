/*
 * Turns report bytes or text into lines. The byte overload splits on CR LF, LF or lone CR and
 * decodes each line as UTF-8. It falls back to Latin-1 for every line when there is no byte order
 * mark and no line holds valid non-ASCII UTF-8. The rejoined text then passes through the QString
 * overload, which replaces converter characters and splits again. LineasDanadas and LineaVisible
 * share danado to find and mask damaged characters.
 */
#include "textoinforme.h"

#include <QFile>
#include <QStringDecoder>

namespace kz {

namespace {

// The letters of the ligatures U+FB00 to U+FB06: ff, fi, fl, ffi, ffl, long s t, st.
const char* const kLigaduras[] = {"ff", "fi", "fl", "ffi", "ffl", "st", "st"};

// The form feed is the only control character kept as text. C0 and C1 controls, U+FFFD and U+E000
// to U+F8FF count as damage.
bool danado(QChar c) {
    const char16_t u = c.unicode();
    if (u == u'\f') return false;
    return u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0xFFFD || (u >= 0xE000 && u < 0xF900);
}

// The bytes of each line, with CR LF, LF and lone CR as line ends.
QList<QByteArray> lineasDeBytes(const QByteArray& datos) {
    QList<QByteArray> r;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < datos.size(); ++i) {
        if (datos[i] != '\n' && datos[i] != '\r') continue;
        r << datos.mid(inicio, i - inicio);
        // CR followed by LF is one line end, so "a\r\nb" gives two lines, while "a\r\rb" gives
        // three with an empty middle one.
        if (datos[i] == '\r' && i + 1 < datos.size() && datos[i + 1] == '\n') ++i;
        inicio = i + 1;
    }
    // A last line without an end is kept; a final line end adds no empty line.
    if (inicio < datos.size()) r << datos.mid(inicio);
    return r;
}

bool utf8Valido(const QByteArray& linea, QString& texto) {
    // A fresh decoder per line, so bad bytes in one line cannot affect how the next one decodes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    texto = utf8.decode(linea);
    return !utf8.hasError();
}

bool soloAscii(const QByteArray& b) {
    for (char c : b)
        if (uchar(c) >= 0x80) return false;
    return true;
}

} // namespace

QStringList LineasDeTexto(const QString& entrada) {
    QString texto = entrada;
    // The minus sign and tabs are replaced before the split, so numbers and words read as the
    // report wrote them.
    texto.replace(QChar(0x2212), QLatin1Char('-'));
    texto.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // Each ligature becomes its letters from kLigaduras, indexed by its offset from U+FB00: U+FB01
    // gives "fi".
    for (char16_t l = 0xFB00; l <= 0xFB06; ++l)
        if (texto.contains(QChar(l))) texto.replace(QChar(l), QLatin1String(kLigaduras[l - 0xFB00]));
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Empty text gives no lines rather than one empty line.
    if (texto.isEmpty()) return {};
    QStringList lineas = texto.split(QLatin1Char('\n'));
    // split leaves an empty last item after a final newline; removing it makes "a\nb\n" give two
    // lines.
    if (texto.endsWith(QLatin1Char('\n'))) lineas.removeLast();
    return lineas;
}

QStringList LineasDeTexto(const QByteArray& entrada) {
    QByteArray datos = entrada;
    const bool marca = datos.startsWith("\xEF\xBB\xBF");
    if (marca) datos.remove(0, 3);
    const QList<QByteArray> bytes = lineasDeBytes(datos);

    QStringList decodificadas;
    decodificadas.reserve(bytes.size());
    bool hayUtf8 = marca;
    for (const QByteArray& b : bytes) {
        QString t;
        // A line counts as UTF-8 evidence only if it is valid and has a byte at or above 0x80; an
        // ASCII line decodes the same either way.
        if (utf8Valido(b, t) && !soloAscii(b)) hayUtf8 = true;
        decodificadas << t;
    }
    // Latin-1 replaces every UTF-8 result, including lines where bad bytes had become U+FFFD.
    if (!hayUtf8)
        for (int i = 0; i < bytes.size(); ++i) decodificadas[i] = QString::fromLatin1(bytes[i]);

    QString texto = decodificadas.join(QLatin1Char('\n'));
    // This keeps a final empty line. "a\n\n" splits into "a" and "", which join as "a\n"; without
    // the added end, the QString overload would drop that empty line.
    if (datos.endsWith('\n') || datos.endsWith('\r')) texto += QLatin1Char('\n');
    return LineasDeTexto(texto);
}

bool LeeTextoInforme(const QString& ruta, QStringList& lineas, QString& error) {
    QFile f(ruta);
    // On failure lineas is left untouched and the message names the path and Qt's error text.
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("No se puede leer el fichero %1: %2").arg(ruta, f.errorString());
        return false;
    }
    lineas = LineasDeTexto(f.readAll());
    return true;
}

QList<int> LineasDanadas(const QStringList& lineas) {
    QList<int> r;
    for (int i = 0; i < lineas.size(); ++i)
        if (std::any_of(lineas[i].cbegin(), lineas[i].cend(), danado)) r << i;
    return r;
}

QString LineaVisible(const QString& linea) {
    QString r = linea;
    // Each damaged character becomes one '?', so the line keeps its length in the log.
    for (QChar& c : r)
        if (danado(c)) c = QLatin1Char('?');
    return r;
}

} // namespace kz
