// The conversion of one PDF through the converter script: the script's prepared lines, the
// temporary files, the waits with their Abort/Retry question and what is left behind.

#include "comun/carpetaprueba.h"
#include "comun/impresion.h"
#include "comun/interaccionguion.h"
#include "guionconversor.h"
#include "reader/conversorpdf.h"
#include "database/ficherobloqueo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

using namespace kz;
using namespace kz::prueba;

namespace {

// Members are built in declaration order, so `carpeta` and `ui` exist before `conversor` takes the
// folder path and the UI reference. `ui` records each question, answers from the queue set with
// responde, and tracks the wait nesting in nivelEspera.
class Conversion : public ::testing::Test {
protected:
    QString programa() const { return carpeta.ruta(); }
    // The test PDF is written under entrada/, outside the converter folder, and its path is
    // returned.
    QString pdf(const QString& nombre = QStringLiteral("turno12.pdf"), const QByteArray& datos = "%PDF-1.4 contenido del pdf\n") {
        const QString ruta = carpeta.fichero(QStringLiteral("entrada/") + nombre);
        EscribeFichero(ruta, datos);
        return ruta;
    }
    // Where a converted report is expected: <program>/Pdfs/T123/<base>.txt.
    QString textoInforme(const QString& base = QStringLiteral("turno12")) const {
        return programa() + QStringLiteral("/Pdfs/T123/") + base + QStringLiteral(".txt");
    }
    bool convierte(const QString& ruta, int esperaMs = 5000) { return conversor.ConviertePdfTxt(QStringLiteral("T123"), ruta, esperaMs); }
    // Called after a conversion, success or failure, to check that both temporary files were
    // removed.
    void sinTemporales() const {
        EXPECT_FALSE(QFileInfo::exists(conversor.pdfTemporal()));
        EXPECT_FALSE(QFileInfo::exists(conversor.txtTemporal()));
    }

    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    ConversorPdf conversor{carpeta.ruta(), ui};
};

// Splitting on '\n' keeps a trailing empty element when the file ends with a newline; both sides
// of each comparison include it.
QStringList lineasGuion(const QString& programa) {
    return QString::fromUtf8(LeeFichero(programa + QStringLiteral("/pdf2txt/pdf2txt.sh"))).split(QLatin1Char('\n'));
}

} // namespace

TEST_F(Conversion, PreparaBatReescribeLasLineas6_7y9YDejaLasDemas) {
    ASSERT_TRUE(CopiaGuionReal(programa()));
    const QStringList antes = lineasGuion(programa());
    ASSERT_GE(antes.size(), 9);
    QString error;
    ASSERT_TRUE(ConversorPdf::PreparaBat(conversor.carpetaConversor(), QString(), error)) << error.toStdString();
    const QStringList despues = lineasGuion(programa());
    ASSERT_EQ(despues.size(), antes.size());
    EXPECT_TRUE(despues[5].startsWith(QStringLiteral("cd \"/"))) << despues[5].toStdString();
    EXPECT_EQ(despues[6], QStringLiteral("cd \"") + conversor.carpetaConversor() + QLatin1Char('"'));
    EXPECT_EQ(despues[8], QStringLiteral("PATH=$PATH:"));
    for (int i = 0; i < antes.size(); ++i) {
        if (i == 5 || i == 6 || i == 8) continue;
        EXPECT_EQ(despues[i], antes[i]) << "línea " << i + 1;
    }
    EXPECT_TRUE(QFileInfo(programa() + QStringLiteral("/pdf2txt/pdf2txt.sh")).isExecutable());

    ASSERT_TRUE(ConversorPdf::PreparaBat(conversor.carpetaConversor(), QStringLiteral("/opt/gs $x/bin"), error));
    EXPECT_EQ(lineasGuion(programa())[8], QStringLiteral("PATH=$PATH:\"/opt/gs \\$x/bin\""));
}

// A script of fewer than nine lines is refused. The conversion then shows that same error text as
// its single mtError question and leaves no wait open (nivelEspera 0).
TEST_F(Conversion, UnGuionDeMenosDeNueveLineasNoSeUsa) {
    ASSERT_TRUE(EscribeFichero(programa() + QStringLiteral("/pdf2txt/pdf2txt.sh"), "#!/bin/sh\necho\necho\n"));
    QString error;
    EXPECT_FALSE(ConversorPdf::PreparaBat(conversor.carpetaConversor(), QString(), error));
    EXPECT_TRUE(error.contains(QStringLiteral("al menos 9 líneas"))) << error.toStdString();

    EXPECT_FALSE(convierte(pdf()));
    ASSERT_EQ(ui.preguntas.size(), 1);
    EXPECT_EQ(ui.preguntas[0].tipo, mtError);
    EXPECT_EQ(ui.preguntas[0].texto, error);
    EXPECT_EQ(ui.nivelEspera, 0);
}

// Quotes, '$', backticks, ';', a backslash and ñ in the folder name must reach cd literally. The
// script is started from "/" and writes its pwd, which must equal the canonical converter folder.
TEST_F(Conversion, LaLinea7EntraEnLaCarpetaDelConversorAunqueSuNombreLleveComillasYDolares) {
    CarpetaPrueba raiz;
    const QString rara = raiz.fichero(QStringLiteral("Mis \"turnos\" $HOME `id`; \\ ñandú"));
    ASSERT_TRUE(QDir().mkpath(rara));
    ASSERT_TRUE(EscribeGuionPrueba(rara, QStringLiteral("pwd > \"$1.txt\"")));
    QString error;
    ASSERT_TRUE(ConversorPdf::PreparaBat(rara + QStringLiteral("/pdf2txt/"), QString(), error)) << error.toStdString();

    // Started anywhere, the script works in the converter folder.
    QProcess sh;
    sh.setWorkingDirectory(QStringLiteral("/"));
    sh.start(QStringLiteral("/bin/sh"), {rara + QStringLiteral("/pdf2txt/pdf2txt.sh"), QStringLiteral("TmpLKZ")});
    ASSERT_TRUE(sh.waitForFinished(10000));
    EXPECT_EQ(sh.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(LeeFichero(rara + QStringLiteral("/pdf2txt/TmpLKZ.txt"))).trimmed(),
              QFileInfo(rara + QStringLiteral("/pdf2txt")).canonicalFilePath());
}

// The script records its argument count and first argument. "1\nTmpLKZ" shows it gets only the
// temporary base name, never the PDF's odd name. The Pdfs folder is created by the conversion, the
// input PDF stays, and no question is asked.
TEST_F(Conversion, ElConversorRecibeSoloElNombreBaseYSuTextoQuedaComoTextoDelInforme) {
    ASSERT_TRUE(EscribeGuionPrueba(programa(), QStringLiteral("{ printf '%s\\n' \"$#\" \"$1\"; cat \"$1.pdf\"; } > \"$1.txt\"")));
    const QString ruta = pdf(QStringLiteral("Turno 12 \"$HOME\"; `rm` ñ.pdf"));
    EXPECT_FALSE(QFileInfo::exists(programa() + QStringLiteral("/Pdfs")));
    EXPECT_TRUE(convierte(ruta)) << conversor.motivo().toStdString();
    EXPECT_EQ(LeeFichero(textoInforme(QStringLiteral("Turno 12 \"$HOME\"; `rm` ñ"))), "1\nTmpLKZ\n%PDF-1.4 contenido del pdf\n");
    EXPECT_TRUE(ui.preguntas.isEmpty()) << ui.textos().join('\n').toStdString();
    EXPECT_EQ(ui.nivelEspera, 0);
    EXPECT_TRUE(QFileInfo::exists(ruta));
    sinTemporales();
}

// "turno.12.pdf" yields "turno.txt": the base name is cut at the first dot.
TEST_F(Conversion, UnNombreConDosPuntosSeQuedaConLaParteAntesDelPrimero) {
    ASSERT_TRUE(EscribeGuionPrueba(programa(), QStringLiteral("cat \"$1.pdf\" > \"$1.txt\"")));
    EXPECT_TRUE(convierte(pdf(QStringLiteral("turno.12.pdf"))));
    EXPECT_EQ(LeeFichero(textoInforme(QStringLiteral("turno"))), "%PDF-1.4 contenido del pdf\n");
    EXPECT_FALSE(QFileInfo::exists(textoInforme(QStringLiteral("turno.12"))));
}

// The stuck temporary stops the conversion before the script runs, since ../convertido is never
// touched. It shows one OK-only error listing both temporary paths separated by '\r', and writes
// no report text.
TEST_F(Conversion, UnTemporalQueNoSePuedeBorrarDetieneLaConversionConElAvisoDeLosDosFicheros) {
    ASSERT_TRUE(EscribeGuionPrueba(programa(), QStringLiteral("touch ../convertido; cat \"$1.pdf\" > \"$1.txt\"")));
    // A folder stands for a file the system will not delete (read-only or in use): root deletes
    // read-only files, nobody deletes a folder that is not empty with a file delete.
    ASSERT_TRUE(EscribeFichero(conversor.pdfTemporal() + QStringLiteral("/dentro"), "x"));
    EXPECT_FALSE(convierte(pdf()));
    ASSERT_EQ(ui.preguntas.size(), 1);
    const Pregunta& p = ui.preguntas[0];
    EXPECT_EQ(p.texto, QStringLiteral("¡¡¡ATENCION!!! No se pudo borrar alguno de los ficheros temporales: \r") +
                           programa() + QStringLiteral("/pdf2txt/TmpLKZ.pdf\r") + programa() +
                           QStringLiteral("/pdf2txt/TmpLKZ.txt\rVerifique que no sean de solo lectura o esten en uso y reintentelo."));
    EXPECT_EQ(p.tipo, mtError);
    EXPECT_EQ(p.botones, boton(mbOK));
    EXPECT_FALSE(QFileInfo::exists(programa() + QStringLiteral("/convertido")));
    EXPECT_FALSE(QFileInfo::exists(textoInforme()));
    EXPECT_EQ(ui.nivelEspera, 0);
}

// On POSIX, deleting depends on the folder's permissions, so a read-only stale .txt is still
// removed and the conversion goes on.
TEST_F(Conversion, UnTemporalQueSiSeBorraNoMolesta) {
    ASSERT_TRUE(EscribeGuionPrueba(programa(), QStringLiteral("cat \"$1.pdf\" > \"$1.txt\"")));
    ASSERT_TRUE(EscribeFichero(conversor.pdfTemporal(), "viejo"));
    ASSERT_TRUE(EscribeFichero(conversor.txtTemporal(), "texto viejo"));
    QFile(conversor.txtTemporal()).setPermissions(QFile::ReadOwner);
    EXPECT_TRUE(convierte(pdf()));
    EXPECT_EQ(LeeFichero(textoInforme()), "%PDF-1.4 contenido del pdf\n");
    sinTemporales();
}

// A 0.7 s script against 200 ms periods times out about three times before the text appears; the
// bounds 2 to 4 absorb timing jitter. Seven queued Retry answers leave slack.
TEST_F(Conversion, ReintentarEsperaOtroPeriodo) {
    ASSERT_TRUE(EscribeGuionPrueba(programa(), QStringLiteral("sleep 0.7; cat \"$1.pdf\" > \"$1.txt\"")));
    ui.responde({mrReintentar, mrReintentar, mrReintentar, mrReintentar, mrReintentar, mrReintentar, mrReintentar});
    EXPECT_TRUE(convierte(pdf(), 200)) << conversor.motivo().toStdString();
    ASSERT_GE(ui.preguntas.size(), 2);
    EXPECT_LE(ui.preguntas.size(), 4);
    for (const Pregunta& p : ui.preguntas) {
        EXPECT_EQ(p.texto, QStringLiteral("TimeOut agotado. El programa conversor no responde. \r"
                                          "Puede que el proceso siga Activo, pruebe a Reintentarlo."));
        EXPECT_EQ(p.tipo, mtAviso);
        EXPECT_EQ(p.botones, boton(mbAbortar) | boton(mbReintentar));
    }
    EXPECT_EQ(LeeFichero(textoInforme()), "%PDF-1.4 contenido del pdf\n");
    sinTemporales();
}

// Abort after the first 200 ms period returns well before the script's 1 s sleep ends. After
// waiting 1.3 s, neither the text nor ../despues exists, so the script never reached its last
// command.
TEST_F(Conversion, AbortarFallaAunqueElConversorFueraAEscribirDespues) {
    ASSERT_TRUE(EscribeGuionPrueba(programa(), QStringLiteral("sleep 1; cat \"$1.pdf\" > \"$1.txt\"; touch ../despues")));
    ui.responde({mrAbortar});
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_FALSE(convierte(pdf(), 200));
    EXPECT_LT(reloj.elapsed(), 900);
    EXPECT_EQ(ui.preguntas.size(), 1);
    QThread::msleep(1300);
    EXPECT_FALSE(QFileInfo::exists(textoInforme()));
    EXPECT_FALSE(QFileInfo::exists(programa() + QStringLiteral("/despues")));
    sinTemporales();
    EXPECT_EQ(ui.nivelEspera, 0);
}

// Both a script that writes nothing and one that writes only blanks, CR/LF and a form feed count
// as failure, with a reason and no temporaries left.
TEST_F(Conversion, SinTextoOConTextoEnBlancoLaConversionFalla) {
    for (const QString& ordenes : {QStringLiteral("exit 0"), QStringLiteral("printf ' \\r\\n\\f\\r\\n' > \"$1.txt\"")}) {
        ASSERT_TRUE(EscribeGuionPrueba(programa(), ordenes));
        EXPECT_FALSE(convierte(pdf())) << ordenes.toStdString();
        EXPECT_FALSE(conversor.motivo().isEmpty());
        sinTemporales();
    }
}

// The input is the temporary PDF itself; the conversion refuses and leaves its content untouched.
TEST_F(Conversion, ElPdfDeLaCarpetaDelConversorNoSeBorra) {
    ASSERT_TRUE(EscribeGuionPrueba(programa(), QStringLiteral("cat \"$1.pdf\" > \"$1.txt\"")));
    ASSERT_TRUE(EscribeFichero(conversor.pdfTemporal(), "el informe"));
    EXPECT_FALSE(convierte(conversor.pdfTemporal()));
    EXPECT_EQ(LeeFichero(conversor.pdfTemporal()), "el informe");
}

// A missing input fails before the script runs (no ../convertido) and leaves no temporaries.
TEST_F(Conversion, UnPdfQueNoSePuedeLeerFallaSinConversor) {
    ASSERT_TRUE(EscribeGuionPrueba(programa(), QStringLiteral("touch ../convertido; cat \"$1.pdf\" > \"$1.txt\"")));
    EXPECT_FALSE(convierte(carpeta.fichero(QStringLiteral("no_existe.pdf"))));
    EXPECT_FALSE(QFileInfo::exists(programa() + QStringLiteral("/convertido")));
    sinTemporales();
}

TEST_F(Conversion, OtroLectorConvirtiendoSeEsperaConLaPreguntaDeAbortarOReintentar) {
    ASSERT_TRUE(EscribeGuionPrueba(programa(), QStringLiteral("cat \"$1.pdf\" > \"$1.txt\"")));
    // Another reader holds the converter folder: this one waits a period, asks, and on Retry
    // waits again; the other ends meanwhile and the conversion goes on.
    auto otro = std::make_unique<FicheroBloqueo>();
    QString error;
    // Holding the lock on the temporary PDF creates TmpLKZ.lck beside it, which this reader must
    // wait on.
    ASSERT_TRUE(otro->abre(conversor.pdfTemporal(), true, error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo::exists(programa() + QStringLiteral("/pdf2txt/TmpLKZ.lck")));
    // Shortens each wait period for the lock to 150 ms.
    conversor.esperaConversorMs = 150;
    ui.responde({mrReintentar, mrReintentar});
    ui.alPreguntar = [&](const Pregunta&) {
        // At the second question the other holder is destroyed, so the Retry that follows finds
        // the folder free; exactly two questions are expected.
        if (ui.preguntas.size() == 2) otro.reset();
    };
    EXPECT_TRUE(convierte(pdf())) << conversor.motivo().toStdString();
    ASSERT_EQ(ui.preguntas.size(), 2);
    for (const Pregunta& p : ui.preguntas) {
        EXPECT_EQ(p.texto, QStringLiteral("TimeOut agotado. El programa conversor no responde. \r"
                                          "Puede que el proceso siga Activo, pruebe a Reintentarlo."));
        EXPECT_EQ(p.botones, boton(mbAbortar) | boton(mbReintentar));
    }
    EXPECT_EQ(LeeFichero(textoInforme()), "%PDF-1.4 contenido del pdf\n");

    // Abort leaves the other reader's files alone and says why.
    ui.preguntas.clear();
    // Cleared so the new lock below stays held through the Abort.
    ui.alPreguntar = nullptr;
    otro = std::make_unique<FicheroBloqueo>();
    ASSERT_TRUE(otro->abre(conversor.pdfTemporal(), true, error));
    // Content the other reader owns; after the Abort it must still read "del otro".
    ASSERT_TRUE(EscribeFichero(conversor.pdfTemporal(), "del otro"));
    ui.responde({mrAbortar});
    EXPECT_FALSE(convierte(pdf(QStringLiteral("turno13.pdf"))));
    EXPECT_EQ(ui.preguntas.size(), 1);
    EXPECT_EQ(conversor.motivo(), QStringLiteral("El conversor está ocupado con otro PDF (otro LectorKZ está convirtiendo). "
                                                 "Vuelva a intentarlo cuando termine."));
    EXPECT_EQ(LeeFichero(conversor.pdfTemporal()), "del otro");
    EXPECT_FALSE(QFileInfo::exists(textoInforme(QStringLiteral("turno13"))));
}
