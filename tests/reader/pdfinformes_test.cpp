// The test reports made into PDFs and converted by the shipped script through Ghostscript:
// each must read into exactly the rows its text reads into.

#include "comun/impresion.h"
#include "guionconversor.h"
#include "partidalectura.h"
#include "pdfprueba.h"
#include "reader/conversorpdf.h"
#include "reader/textoconvertido.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kz;
using namespace kz::prueba;

namespace {

// Builds each test report into a PDF, converts it to text with ConversorPdf, parses the text with
// PartidaLectura and checks the dumped tables against the report's expected CSV files. InformesPdf
// makes its PDFs with HazPdfDeInforme and also checks the raw Ghostscript text for CR LF endings,
// the blank margin and the minus sign. TresProductores writes one report with three PDF writers
// and requires the same log and rows from each. The other tests check margin stripping of
// converted text, and check that damaged, empty or non-PDF inputs leave no text file. Each
// parameterized test stops early unless its PartidaLectura is prepared, and it keeps its PDFs
// under the base folder's Pdfs/<partida> folder.
struct InformePdf {
    const char* fichero;
    const char* partida;
};

// Two reports of T123 and one of C045. The file name also names the test instance and is the
// prefix of the expected CSVs, e.g. t123_07_turno12.Paises.csv.
const InformePdf kInformesPdf[] = {{"t123_07_turno12", "T123"}, {"c045_14_turno05", "C045"}, {"t123_03_turno01", "T123"}};

// Compares four tables of the report's partida with their CSVs. The dump source is "DS" plus the
// table name, except Paises, whose source is DSPais.
void comparaConEsperado(PartidaLectura& p, const InformePdf& inf) {
    for (const char* tabla : {"Paises", "CenPob", "Pjs", "Ejer"}) {
        const QString nombre = QString::fromLatin1(tabla);
        const QString fuente = QStringLiteral("DS") + (nombre == QLatin1String("Paises") ? QStringLiteral("Pais") : nombre);
        const QStringList real = p.volcado(fuente, QString::fromLatin1(inf.partida));
        const QStringList esperado =
            PartidaLectura::esperado(QString::fromLatin1(inf.fichero) + QLatin1Char('.') + nombre + QStringLiteral(".csv"));
        // An empty expected list would let an empty dump compare equal, so it fails first.
        ASSERT_FALSE(esperado.isEmpty());
        EXPECT_EQ(real, esperado) << inf.fichero << " " << tabla;
    }
}

} // namespace

class InformesPdf : public ::testing::TestWithParam<InformePdf> {};

TEST_P(InformesPdf, ConvertidoSeLeeEnLasMismasFilasQueSuTexto) {
    const InformePdf& inf = GetParam();
    PartidaLectura p;
    // Stops before any file is written if the reading setup failed, and prints why.
    ASSERT_TRUE(p.preparada()) << p.error().toStdString();
    // For the first report this is <base>/Pdfs/T123/t123_07_turno12.pdf. Its folder is created on
    // the next line before the PDF is written.
    const QString pdf = p.base() + QStringLiteral("/Pdfs/") + inf.partida + QLatin1Char('/') + inf.fichero + QStringLiteral(".pdf");
    QDir().mkpath(QFileInfo(pdf).absolutePath());
    QString error;
    ASSERT_TRUE(HazPdfDeInforme(QString::fromLatin1(inf.fichero), pdf, error)) << error.toStdString();

    ConversorPdf conversor(p.base(), p.ui);
    // On failure, motivo() holds the reason the conversion gave.
    ASSERT_TRUE(conversor.ConviertePdfTxt(QString::fromLatin1(inf.partida), pdf, ConversorPdf::kEsperaMs))
        << conversor.motivo().toStdString();
    // The conversion must not have asked the user anything. Any question texts are printed if it
    // did.
    EXPECT_TRUE(p.ui.preguntas.isEmpty()) << p.ui.textos().join('\n').toStdString();

    const QString texto = conversor.carpetaSalida(QString::fromLatin1(inf.partida)) + inf.fichero + QStringLiteral(".txt");
    // Ghostscript's own text: CR LF, the page margin as blanks, the minus sign as U+2212.
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bruto = f.readAll();
    EXPECT_TRUE(bruto.contains("\r\n"));
    EXPECT_TRUE(bruto.startsWith("   "));
    // Only the c045 report is expected to hold the U+2212 minus as UTF-8. For the T123 reports,
    // finding it fails the test.
    EXPECT_EQ(bruto.contains("\xe2\x88\x92"), QByteArray(inf.fichero).startsWith("c045"));

    QStringList lineas;
    ASSERT_TRUE(LeeTextoConvertido(texto, lineas, error));
    // The reader's log is printed when parsing fails.
    EXPECT_TRUE(p.lee(lineas)) << p.log().join('\n').toStdString();
    comparaConEsperado(p, inf);
}

// Each test instance is named after its report file, so the names contain only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Lector, InformesPdf, ::testing::ValuesIn(kInformesPdf),
                         [](const auto& info) { return std::string(info.param.fichero); });

// The margin is the smallest indent among lines with text: here four blanks. Empty and all-blank
// lines don't count and come back as empty strings, and "      dos  mas" keeps two blanks. With
// "uno" at indent zero nothing changes. The last check shows CR LF split into lines, the
// three-blank margin dropped and U+2212 turned into "-".
TEST(TextoConvertido, QuitaSoloElMargenQueTodasLasLineasComparten) {
    EXPECT_EQ(QuitaMargenComun({QStringLiteral("    07 KZIII"), QStringLiteral(""), QStringLiteral("  "),
                                QStringLiteral("      dos  mas"), QStringLiteral("    tres")}),
              (QStringList{QStringLiteral("07 KZIII"), QString(), QString(), QStringLiteral("  dos  mas"), QStringLiteral("tres")}));
    const QStringList sinMargen = {QStringLiteral("uno"), QStringLiteral("  dos")};
    EXPECT_EQ(QuitaMargenComun(sinMargen), sinMargen);
    EXPECT_EQ(LineasDeTextoConvertido("   a \xe2\x88\x92" "3\r\n   b\r\n"), (QStringList{QStringLiteral("a -3"), QStringLiteral("b")}));
}

// A valid one-page PDF is converted first, which shows the shipped script and Ghostscript work.
// Then each of five bad inputs named .pdf must fail and leave no .txt behind.
TEST(ConversionReal, UnPdfDanadoVacioOQueEsTextoNoDaTexto) {
    CarpetaPrueba carpeta;
    ASSERT_TRUE(CopiaGuionReal(carpeta.ruta()));
    InteraccionGuion ui;
    ConversorPdf conversor(carpeta.ruta(), ui);
    const QString bueno = carpeta.fichero(QStringLiteral("bueno.pdf"));
    QString error;
    ASSERT_TRUE(HazPdf({QStringLiteral("07 KZIII Partida 123 Jugador 0457 Turno 12  1"), QStringLiteral("INFORME DE TURNO")}, bueno, error))
        << error.toStdString();
    ASSERT_TRUE(conversor.ConviertePdfTxt(QStringLiteral("T123"), bueno, ConversorPdf::kEsperaMs)) << conversor.motivo().toStdString();

    // The good PDF's bytes are the source of the "cortado" case.
    const QByteArray pdf = LeeFichero(bueno);
    struct Caso {
        const char* nombre;
        QByteArray datos;
    };
    const Caso casos[] = {
        {"cortado", pdf.left(400)},   // cut before its first page: nothing to recover
        {"basura", QByteArray("%PDF-1.4\n") + QByteArray(3000, '\x9c')},
        {"vacio", QByteArray()},
        {"texto", QByteArray("07 KZIII Partida 123 Jugador 0457 Turno 12  1\nINFORME DE TURNO\n")},
        {"postscript", QByteArray("%!PS\n/Courier findfont 12 scalefont setfont 72 72 moveto (hola) show showpage\n")},
    };
    for (const Caso& c : casos) {
        const QString ruta = carpeta.fichero(QString::fromLatin1(c.nombre) + QStringLiteral(".pdf"));
        ASSERT_TRUE(EscribeFichero(ruta, c.datos));
        EXPECT_FALSE(conversor.ConviertePdfTxt(QStringLiteral("T123"), ruta, ConversorPdf::kEsperaMs)) << c.nombre;
        // The output is the input's base name with .txt, so a file left by a failing case fails
        // here.
        EXPECT_FALSE(QFileInfo::exists(conversor.carpetaSalida(QStringLiteral("T123")) + c.nombre + QStringLiteral(".txt"))) << c.nombre;
    }
    // None of the bad inputs may prompt the user.
    EXPECT_TRUE(ui.preguntas.isEmpty()) << ui.textos().join('\n').toStdString();
}

// The same report made into a PDF by three writers: PostScript in Courier through ps2pdf, groff
// in Times with its ligatures, Qt with DejaVu Sans embedded (whose text comes out with a tab for
// every blank). Each reads into exactly the rows of its text.
struct Productor {
    const char* nombre;
    // Writes the lines to the PDF path and returns false with a message in the third argument on
    // failure.
    bool (*haz)(const QStringList&, const QString&, QString&);
    QByteArray enElPdf;   // what shows the writer's kind in the PDF's bytes
};

// Each marker shows which writer made the file: Courier's font name, groff's fi ligature glyph, or
// a PDF FontFile2 (embedded TrueType) stream.
const Productor kProductores[] = {
    {"PostScript", HazPdf, "Courier"},
    {"groff", HazPdfGroff, "/fi"},
    {"Qt", HazPdfQt, "FontFile2"},
};

class TresProductores : public ::testing::TestWithParam<Productor> {};

TEST_P(TresProductores, ElMismoInformeDaLasMismasFilas) {
    const Productor& prod = GetParam();
    PartidaLectura p;
    ASSERT_TRUE(p.preparada()) << p.error().toStdString();
    const QString pdf = p.base() + QStringLiteral("/Pdfs/T123/turno12.pdf");
    QDir().mkpath(QFileInfo(pdf).absolutePath());
    QString error;
    // All three writers get the same lines, read from the test data's t123_07_turno12.txt.
    ASSERT_TRUE(prod.haz(LineasDeInforme(QStringLiteral("t123_07_turno12")), pdf, error)) << error.toStdString();
    EXPECT_TRUE(LeeFichero(pdf).contains(prod.enElPdf)) << prod.nombre;

    ConversorPdf conversor(p.base(), p.ui);
    ASSERT_TRUE(conversor.ConviertePdfTxt(QStringLiteral("T123"), pdf, ConversorPdf::kEsperaMs)) << conversor.motivo().toStdString();
    QStringList lineas;
    ASSERT_TRUE(LeeTextoConvertido(conversor.carpetaSalida(QStringLiteral("T123")) + QStringLiteral("turno12.txt"), lineas, error));
    EXPECT_TRUE(p.lee(lineas)) << p.log().join('\n').toStdString();
    // The log must be exactly a header, an end line and a 48-dash rule, so any warning raised by
    // one writer's text fails the test.
    EXPECT_EQ(p.log(), (QStringList{QStringLiteral("--Leyendo Partida: 123 Pais: 07 Señores del Norte Turno: 012--"),
                                    QStringLiteral("Proceso de finalizado"), QString(48, QLatin1Char('-'))}));
    // Six tables, adding UbiArtef and Rumores to those comparaConEsperado checks.
    for (const char* tabla : {"Paises", "CenPob", "Pjs", "Ejer", "UbiArtef", "Rumores"}) {
        const QString nombre = QString::fromLatin1(tabla);
        const QString fuente = QStringLiteral("DS") + (nombre == QLatin1String("Paises") ? QStringLiteral("Pais") : nombre);
        EXPECT_EQ(p.volcado(fuente, QStringLiteral("T123")),
                  PartidaLectura::esperado(QStringLiteral("t123_07_turno12.") + nombre + QStringLiteral(".csv")))
            << prod.nombre << " " << tabla;
    }
}

INSTANTIATE_TEST_SUITE_P(Lector, TresProductores, ::testing::ValuesIn(kProductores),
                         [](const auto& info) { return std::string(info.param.nombre); });
