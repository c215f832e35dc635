// lectorkz --leer with PDFs: the batch run without a window, through the real converter.

#include "comun/impresion.h"
#include "guionconversor.h"
#include "partidalectura.h"
#include "pdfprueba.h"
#include "reader/textoinforme.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using namespace kz;
using namespace kz::prueba;

namespace {

// Converts UTF-8 literals to QString, so accented Spanish text compares correctly.
QString u(const char* s) { return QString::fromUtf8(s); }

// estado is -1 on timeout, -2 on an abnormal exit, and otherwise the exit code.
struct Salida {
    int estado = -1;
    QStringList lineas, errores;
};

// Runs lectorkz synchronously with GESTORKZ_HOME set to base and waits up to 120 seconds. On
// timeout it returns estado -1 without killing the process.
Salida lectorkz(const QStringList& argumentos, const QString& base) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u("GESTORKZ_HOME"), base);
    p.setProcessEnvironment(env);
    p.start(u(KZ_LECTORKZ), argumentos);
    Salida s;
    if (!p.waitForFinished(120000)) return s;
    s.estado = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    s.lineas = LineasDeTexto(p.readAllStandardOutput());
    s.errores = LineasDeTexto(p.readAllStandardError());
    return s;
}

// kSeparador is the 58-dash line printed before each PDF. kLectura is the log of a successful
// reading of the t123_07 report, ending in 48 dashes.
const QString kSeparador = QString(58, QLatin1Char('-'));
const QStringList kLectura = {u("--Leyendo Partida: 123 Pais: 07 Señores del Norte Turno: 012--"),
                              u("Proceso de finalizado"), QString(48, QLatin1Char('-'))};

// Each test gets a prepared game and a PDF built from the t123_07 report. The file name has a
// space, so paths with spaces are covered.
class LectorkzPdf : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(p.preparada());
        QString error;
        ASSERT_TRUE(QDir().mkpath(p.base() + u("/Pdfs/T123")));
        ASSERT_TRUE(HazPdfDeInforme(u("t123_07_turno12"), pdf, error)) << error.toStdString();
    }
    PartidaLectura p;
    // Initialised from p.base(), so p must be declared before pdf; members are built in
    // declaration order.
    const QString pdf = p.base() + u("/Pdfs/T123/Turno 12.pdf");
};

} // namespace

// The first run converts and reads. The second, with arguments in another order, finds the
// existing .txt and reads without converting. The third, with --regenerar, converts again.
TEST_F(LectorkzPdf, ConvierteLeeYDespuesUsaElTextoSalvoConRegenerar) {
    Salida s = lectorkz({u("--leer"), pdf, u("--partida"), u("T123")}, p.base());
    EXPECT_EQ(s.estado, 0) << s.errores.join('\n').toStdString();
    EXPECT_EQ(s.lineas, QStringList({kSeparador, pdf, u("Convitiendo a txt..."), u("...Conversion finalizada Correctamente")}) + kLectura);
    EXPECT_TRUE(QFileInfo::exists(p.base() + u("/Pdfs/T123/Turno 12.txt")));
    EXPECT_EQ(p.volcado(u("DSEjer"), u("T123")), PartidaLectura::esperado(u("t123_07_turno12.Ejer.csv")));

    s = lectorkz({u("--partida"), u("T123"), u("--leer"), pdf}, p.base());
    EXPECT_EQ(s.estado, 0);
    EXPECT_EQ(s.lineas, QStringList{kSeparador} + kLectura);

    s = lectorkz({u("--regenerar"), u("--partida"), u("T123"), u("--leer"), pdf}, p.base());
    EXPECT_EQ(s.estado, 0);
    // Only the four conversion lines are checked; the reading log after them is not.
    EXPECT_EQ(s.lineas.mid(0, 4), (QStringList{kSeparador, pdf, u("Convitiendo a txt..."), u("...Conversion finalizada Correctamente")}));
}

// LPartidas.dat sends T123's PDFs to another folder, so a bare file name must be resolved there.
TEST_F(LectorkzPdf, UnNombreSoloSeBuscaEnLaCarpetaDeLaPartida) {
    const QString otra = p.base() + u("/mis turnos");
    ASSERT_TRUE(QDir().mkpath(otra));
    ASSERT_TRUE(QFile::rename(pdf, otra + u("/Turno 12.pdf")));
    ASSERT_TRUE(EscribeFichero(p.base() + u("/LPartidas.dat"), (u("T123=") + otra + u("\n")).toUtf8()));
    const Salida s = lectorkz({u("--leer"), u("Turno 12.pdf"), u("--partida"), u("T123")}, p.base());
    EXPECT_EQ(s.estado, 0) << s.errores.join('\n').toStdString();
    EXPECT_EQ(s.lineas.value(1), otra + u("/Turno 12.pdf"));
    // The report text stays in the game's output folder, whatever folder the PDF is in.
    EXPECT_TRUE(QFileInfo::exists(p.base() + u("/Pdfs/T123/Turno 12.txt")));
}

TEST_F(LectorkzPdf, SinPartidaOConConversionFallidaSaleCon1) {
    Salida s = lectorkz({u("--leer"), pdf}, p.base());
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.errores, QStringList{u("Para leer el fichero ") + pdf + u(" hace falta la partida: --partida CODIGO.")});

    // --partida given last, with no code after it.
    s = lectorkz({u("--leer"), pdf, u("--partida")}, p.base());
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.errores, QStringList{u("Falta el código de la partida después de --partida.")});

    const QString roto = p.base() + u("/Pdfs/T123/roto.pdf");
    ASSERT_TRUE(EscribeFichero(roto, "%PDF-1.4\nnada mas"));
    // A broken PDF before a good one: the good one is still converted, but the run exits with 1.
    s = lectorkz({u("--leer"), roto, pdf, u("--partida"), u("T123")}, p.base());
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.lineas.mid(0, 4), (QStringList{kSeparador, roto, u("Convitiendo a txt..."),
                                               u("...Conversion con ERRORES!!! No se realizara el proceso de lectura.")}));
    EXPECT_EQ(s.lineas.mid(4, 4), (QStringList{kSeparador, pdf, u("Convitiendo a txt..."), u("...Conversion finalizada Correctamente")}));
    EXPECT_EQ(LeeFichero(p.base() + u("/Pdfs/T123/roto.erc")), "Error en la conversion pdf a txt\n");
    // The broken PDF leaves one stderr line, and the good one adds none.
    EXPECT_EQ(s.errores, QStringList{u("El conversor no produjo ningún texto.")});
}

// The rejected codes cover a relative path out of the program folder, too few and too many digits,
// a wrong letter, a slash inside and an absolute path.
TEST_F(LectorkzPdf, UnCodigoDePartidaQueNoLoEsSeRechazaSinEscribirNada) {
    // Two levels above the game's output folder is the folder that holds the program folder.
    const QString fuera = QFileInfo(p.base()).absolutePath() + u("/fuera_") + QFileInfo(p.base()).fileName();
    // For example, base "/x/b" gives fuera "/x/fuera_b" and the code "../../fuera_b".
    const QString nombreFuera = u("../../") + QFileInfo(fuera).fileName();
    for (const QString& codigo : {nombreFuera, u("T12"), u("T1234"), u("X123"), u("T1/3"), u("/tmp")}) {
        const Salida s = lectorkz({u("--leer"), pdf, u("--partida"), codigo}, p.base());
        EXPECT_EQ(s.estado, 1) << codigo.toStdString();
        // Rejected before anything is printed on stdout.
        EXPECT_TRUE(s.lineas.isEmpty()) << s.lineas.join('\n').toStdString();
        EXPECT_EQ(s.errores, QStringList{u("El código de partida \"") + codigo +
                                         u("\" no es válido: debe ser T o C seguida de tres cifras, por ejemplo T012.")});
    }
    EXPECT_FALSE(QFileInfo::exists(fuera));
    // No folder other than T123 was created under Pdfs, and none outside the program folder.
    EXPECT_EQ(QDir(p.base() + u("/Pdfs")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{u("T123")});
}
