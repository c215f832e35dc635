/*
 * Test helpers that make PDFs from report lines in three ways: PostScript built here and converted
 * by ps2pdf, groff's PDF output, and Qt printing a plain-text document to QPdfWriter.
 * PostScriptDeInforme sets one line per fixed step in a re-encoded Courier. It starts a new page
 * when a line begins with the first line's second and third words, or when the baseline passes the
 * bottom margin. LineasDeInforme and HazPdfDeFichero read UTF-8 text, drop CR and the final empty
 * line, and HazPdfDeFichero passes the result to HazPdf. Each writer reports failure through its
 * error argument.
 */
#include "pdfprueba.h"


#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextOption>

namespace kz::prueba {

namespace {

constexpr int kAlto = 842;        // A4 in points
// Left, top and bottom margin in points: the first baseline is at 842-36=806, and a new page
// starts once y falls below 36.
constexpr int kMargen = 36;
constexpr int kCuerpo = 7;        // 7 pt Courier: 135 letters fit in the width
// Stepping from 806 down by 9 while y stays at least 36 gives 86 lines a page; the last baseline
// is at 41.
constexpr int kInterlinea = 9;
// The header puts /minus at slot 128 (this byte), so U+2212 is drawn as a minus sign.
constexpr uchar kByteMenos = 0x80;

// Builds a PostScript string literal. U+2212 becomes byte 0x80. Controls, DEL, 0x80–0x9F and
// anything beyond Latin-1 become "?". Parentheses and backslash are escaped. Bytes outside
// printable ASCII are written as three octal digits, e.g. "ñ" (0xF1) becomes \361.
QByteArray cadenaPostScript(const QString& linea) {
    QByteArray r = "(";
    for (QChar c : linea) {
        uchar b;
        if (c.unicode() == 0x2212) b = kByteMenos;
        else if (c.unicode() < 0x20 || c.unicode() > 0xFF || (c.unicode() >= 0x7F && c.unicode() < 0xA0)) b = '?';
        else b = uchar(c.unicode());
        if (b == '(' || b == ')' || b == '\\') r += '\\';
        if (b >= 0x20 && b < 0x7F) r += char(b);
        else r += '\\' + QByteArray::number(b, 8).rightJustified(3, '0');
    }
    return r + ")";
}

// A line that opens a page of the report: it begins like the first line after its nation code.
bool abrePagina(const QString& linea, const QString& marca) { return !marca.isEmpty() && linea.startsWith(marca); }

} // namespace

QByteArray PostScriptDeInforme(const QStringList& lineas) {
    // The header copies ISOLatin1Encoding, puts quotesingle, hyphen and grave at 39, 45 and 96,
    // and minus at 128, and defines KZCourier as Courier with that encoding. The page size 595×842
    // is A4.
    QByteArray ps = "%!PS-Adobe-3.0\n"
                    "/KZCodigos ISOLatin1Encoding dup length array copy def\n"
                    "KZCodigos 39 /quotesingle put KZCodigos 45 /hyphen put KZCodigos 96 /grave put\n"
                    "KZCodigos 128 /minus put\n"
                    "/Courier findfont dup length dict begin\n"
                    "  { 1 index /FID ne { def } { pop pop } ifelse } forall\n"
                    "  /Encoding KZCodigos def currentdict\n"
                    "end /KZCourier exch definefont pop\n"
                    "<< /PageSize [595 842] >> setpagedevice\n";
    const QString primera = lineas.value(0);
    // For "07 KZIII Partida 123 …" the marker is "KZIII Partida "; the added blank means it is
    // never empty.
    const QString marca = primera.section(QLatin1Char(' '), 1, 2) + QLatin1Char(' ');
    int y = 0;
    int pagina = 0;
    // Ends the previous page, writes its page comment, sets the font again and puts y back at the
    // top.
    auto nuevaPagina = [&] {
        if (pagina > 0) ps += "showpage\n";
        ++pagina;
        ps += "%%Page: " + QByteArray::number(pagina) + ' ' + QByteArray::number(pagina) + '\n';
        ps += "/KZCourier findfont " + QByteArray::number(kCuerpo) + " scalefont setfont\n";
        y = kAlto - kMargen;
    };
    nuevaPagina();
    for (int i = 0; i < lineas.size(); ++i) {
        // The first line is already on page one, so it never opens a second page.
        if ((i > 0 && abrePagina(lineas[i], marca)) || y < kMargen) nuevaPagina();
        // Empty lines draw nothing but still take their 9-point step.
        if (!lineas[i].isEmpty())
            ps += QByteArray::number(kMargen) + ' ' + QByteArray::number(y) + " moveto " + cadenaPostScript(lineas[i]) + " show\n";
        y -= kInterlinea;
    }
    ps += "showpage\n%%EOF\n";
    return ps;
}

// The PostScript goes into a temporary folder that is removed when dir is destroyed. ps2pdf gets
// one minute, and its merged output becomes the error text.
bool HazPdf(const QStringList& lineas, const QString& rutaPdf, QString& error) {
    QTemporaryDir dir;
    const QString ps = dir.filePath(QStringLiteral("informe.ps"));
    QFile f(ps);
    if (!f.open(QIODevice::WriteOnly) || f.write(PostScriptDeInforme(lineas)) < 0) {
        error = f.errorString();
        return false;
    }
    // Closed first so the whole file is on disk before ps2pdf reads it.
    f.close();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("ps2pdf"), {ps, rutaPdf});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        error = QStringLiteral("ps2pdf: ") + p.errorString() + QLatin1Char(' ') + QString::fromLocal8Bit(p.readAll());
        return false;
    }
    return true;
}

bool HazPdfGroff(const QStringList& lineas, const QString& rutaPdf, QString& error) {
    // A4 in no-fill mode: each line as it is (\& keeps a leading "." or "'" a letter), a new page
    // 1.5 cm before the bottom.
    QByteArray fuente = ".pl 29.7c\n.po 1.5c\n.ll 18c\n.ps 7\n.vs 9p\n.ft R\n.nf\n"
                        ".de KZPAGINA\n'bp\n'sp 1c\n..\n.wh -1.5c KZPAGINA\n'sp 1c\n";
    // Each backslash becomes \e, which groff prints as a backslash instead of reading an escape.
    // Empty lines stay empty and keep their vertical step.
    for (const QString& l : lineas)
        fuente += l.isEmpty() ? QByteArray("\n") : "\\&" + QString(l).replace(QLatin1Char('\\'), QStringLiteral("\\e")).toUtf8() + '\n';
    QProcess p;
    p.setStandardOutputFile(rutaPdf);
    // The roff source goes to groff's stdin, and its stdout is written straight to rutaPdf.
    p.start(QStringLiteral("groff"), {QStringLiteral("-Kutf8"), QStringLiteral("-Tpdf")});
    p.write(fuente);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // Only stderr is left to read, since stdout went to the PDF file.
        error = QStringLiteral("groff: ") + p.errorString() + QLatin1Char(' ') + QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    return true;
}

bool HazPdfQt(const QStringList& lineas, const QString& rutaPdf, QString& error) {
    // The font database needs the application of a window system; the offscreen one will do.
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char nombre[] = "test_reader";
        static char* argv[] = {nombre, nullptr};
        new QGuiApplication(argc, argv);
    }
    // An existing non-GUI application can't be replaced, so that case fails.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        error = QStringLiteral("Hace falta una QGuiApplication para escribir el PDF con Qt.");
        return false;
    }
    QPdfWriter pdf(rutaPdf);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    QTextDocument documento;
    QFont letra(QStringLiteral("DejaVu Sans"));
    letra.setPointSize(6);
    documento.setDefaultFont(letra);
    QTextOption opcion;
    // With no wrapping, each report line stays one line in the PDF.
    opcion.setWrapMode(QTextOption::NoWrap);
    documento.setDefaultTextOption(opcion);
    documento.setPlainText(lineas.join(QLatin1Char('\n')));
    documento.print(&pdf);
    // QFileInfo::size() is 0 both for an empty file and for one never written, so either case
    // fails.
    if (!QFileInfo(rutaPdf).size()) {
        error = QStringLiteral("Qt no escribió el PDF %1.").arg(rutaPdf);
        return false;
    }
    return true;
}

QStringList LineasDeInforme(const QString& nombreInforme) {
    QFile f(CarpetaPrueba::datosPrueba(QStringLiteral("lector/") + nombreInforme + QStringLiteral(".txt")));
    // An unreadable file gives an empty list, not an error.
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString texto = QString::fromUtf8(f.readAll());
    texto.remove(QLatin1Char('\r'));
    QStringList lineas = texto.split(QLatin1Char('\n'));
    // Drops the empty piece a final newline leaves, so "a\nb\n" gives two lines.
    if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
    return lineas;
}

bool HazPdfDeFichero(const QString& rutaTexto, const QString& rutaPdf, QString& error) {
    // The text as written, minus signs and soft hyphens included: the PDF must hold them.
    QFile f(rutaTexto);
    if (!f.open(QIODevice::ReadOnly)) {
        error = f.errorString();
        return false;
    }
    QString texto = QString::fromUtf8(f.readAll());
    texto.remove(QLatin1Char('\r'));
    QStringList lineas = texto.split(QLatin1Char('\n'));
    if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
    return HazPdf(lineas, rutaPdf, error);
}

} // namespace kz::prueba
