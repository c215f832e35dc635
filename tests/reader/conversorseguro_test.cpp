// The converter run as an attacker or an unlucky user would: a PostScript program disguised as a
// PDF, two readers converting at once, a reader killed while Ghostscript works.

#include "comun/carpetaprueba.h"
#include "guionconversor.h"
#include "partidalectura.h"
#include "pdfprueba.h"

#include "reader/conversorpdf.h"
#include "reader/textoinforme.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>
#include <signal.h>

using namespace kz;
using namespace kz::prueba;

namespace {

// Converts a UTF-8 C string to QString, so that literals with accented Spanish text, such as
// "Señores" or "ningún", compare equal to what lectorkz prints.
QString u(const char* s) { return QString::fromUtf8(s); }

// Builds the child's environment from the test's own environment and always points GESTORKZ_HOME
// at the game's base folder. An empty temporal leaves TMPDIR as it is, and an empty delanteEnPath
// leaves PATH as it is. For example, delanteEnPath "/tmp/f" with PATH "/usr/bin" gives
// "/tmp/f:/usr/bin", so an executable in /tmp/f is found before the system one of the same name.
QProcessEnvironment entorno(const QString& base, const QString& temporal = QString(), const QString& delanteEnPath = QString()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u("GESTORKZ_HOME"), base);
    if (!temporal.isEmpty()) env.insert(u("TMPDIR"), temporal);
    if (!delanteEnPath.isEmpty()) env.insert(u("PATH"), delanteEnPath + u(":") + env.value(u("PATH")));
    return env;
}

// Result of one lectorkz run. estado stays -1 when the run did not finish in time, is -2 when it
// did not exit normally (crashed or killed), and otherwise holds the exit code. lineas and errores
// are stdout and stderr split into lines.
struct Salida {
    int estado = -1;
    QStringList lineas, errores;
};

// Waits up to 180 seconds. On timeout it returns the default Salida (estado -1, no lines) and
// leaves the process running.
Salida termina(QProcess& p) {
    Salida s;
    if (!p.waitForFinished(180000)) return s;
    // exitCode is only meaningful after a normal exit, so a crash maps to -2, which no real exit
    // code of the reader can be confused with.
    s.estado = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    s.lineas = LineasDeTexto(p.readAllStandardOutput());
    s.errores = LineasDeTexto(p.readAllStandardError());
    return s;
}

// Starts lectorkz without waiting. The environment must be set before start, because it applies
// only at launch. The caller must still wait on the QProcess, through termina or waitForFinished,
// before it is destroyed.
void arranca(QProcess& p, const QStringList& argumentos, const QProcessEnvironment& env) {
    p.setProcessEnvironment(env);
    p.start(u(KZ_LECTORKZ), argumentos);
}

// A PostScript program that deletes and writes files in the folder it is given.
QByteArray postScriptDanino(const QString& carpeta, const QByteArray& cabecera) {
    // The folder is written into PostScript string literals, and the header goes first, so the two
    // cases below differ only in their first line.
    const QByteArray c = carpeta.toUtf8();
    // Each line, if an interpreter ran the file as PostScript, would leave a trace the test
    // checks: cebo.txt deleted, partida/Pjs.DB deleted, nuevo.txt created. The last line draws
    // text that looks like a turn header, so any text output would look like a report. The
    // "%PDF-1.4" on the second line follows a "%", which makes it a PostScript comment.
    return cabecera + "% %PDF-1.4 looks like a PDF to a check that reads a few bytes\n"
                      "(" + c + "/cebo.txt) deletefile\n"
                      "(" + c + "/partida/Pjs.DB) deletefile\n"
                      "/f (" + c + "/nuevo.txt) (w) file def f (escrito) writestring f closefile\n"
                      "/Courier findfont 12 scalefont setfont 72 72 moveto (07 KZIII Partida 123 Jugador 1 Turno 12) show showpage\n";
}

} // namespace

// The first case must be refused by the reader's own header check. The second passes that check
// and must then fail in conversion. Neither may touch the bait files, and the converter script
// must refuse the first case even when run directly.
TEST(ConversorSeguro, SoloUnPdfLlegaAGhostscriptYGhostscriptNoTocaNadaMas) {
    PartidaLectura p;
    ASSERT_TRUE(p.preparada()) << p.error().toStdString();
    // Snapshot of T123's characters, compared at the end to show that nothing in the game changed.
    const QStringList pjsAntes = p.volcado(u("DSPjs"), u("T123"));
    CarpetaPrueba temporal;
    const QString t = temporal.ruta();
    // Bait files in the folder the PostScript targets. t is also the reader's TMPDIR, so anything
    // written to the temporary folder lands where the final listing sees it.
    ASSERT_TRUE(EscribeFichero(t + u("/cebo.txt"), "cebo\n"));
    ASSERT_TRUE(EscribeFichero(t + u("/partida/Pjs.DB"), "tabla\n"));
    struct Caso {
        const char* nombre;
        QByteArray datos;
        const char* error;   // stderr of lectorkz, %1 the PDF's path
    };
    const Caso casos[] = {
        // PostScript that names a PDF in a comment: never run.
        {"informe.pdf", postScriptDanino(t, "%!PS-Adobe-3.0\n"),
         "El fichero %1 no es un PDF: no empieza por \"%PDF-\". No se convierte."},
        // The PDF header in front of PostScript: read as a PDF, which it is not.
        {"cabecera.pdf", postScriptDanino(t, "%PDF-1.4\n"), "El conversor no produjo ningún texto."},
    };
    for (const Caso& c : casos) {
        // The PDF goes in the game's Pdfs/T123 folder, the same place lectorkz writes its .erc
        // file.
        const QString pdf = p.base() + u("/Pdfs/T123/") + u(c.nombre);
        ASSERT_TRUE(EscribeFichero(pdf, c.datos));
        QProcess lector;
        arranca(lector, {u("--leer"), pdf, u("--partida"), u("T123")}, entorno(p.base(), t));
        const Salida s = termina(lector);
        EXPECT_EQ(s.estado, 1) << c.nombre;
        // stderr must hold exactly one line: the case's message with %1 replaced by the PDF's full
        // path.
        EXPECT_EQ(s.errores, QStringList{u(c.error).replace(u("%1"), pdf)}) << s.errores.join('\n').toStdString();
        EXPECT_EQ(LeeFichero(t + u("/cebo.txt")), "cebo\n") << c.nombre;
        EXPECT_EQ(LeeFichero(t + u("/partida/Pjs.DB")), "tabla\n") << c.nombre;
        EXPECT_FALSE(QFileInfo::exists(t + u("/nuevo.txt"))) << c.nombre;
        // The .erc file takes the PDF's base name in the same folder, for example informe.pdf
        // gives informe.erc. Both cases write it, including the one refused before conversion.
        EXPECT_EQ(LeeFichero(p.base() + u("/Pdfs/T123/") + QFileInfo(pdf).completeBaseName() + u(".erc")),
                  "Error en la conversion pdf a txt\n");
    }
    // The script itself refuses it too, whoever runs it.
    QString error;
    // Writes the converter script into base/pdf2txt so it can be run directly below. The empty
    // second argument is passed as it stands.
    ASSERT_TRUE(ConversorPdf::PreparaBat(p.base() + u("/pdf2txt/"), QString(), error)) << error.toStdString();
    // TmpLKZ.pdf is the work-file name the script is given, as "TmpLKZ" without extension.
    ASSERT_TRUE(EscribeFichero(p.base() + u("/pdf2txt/TmpLKZ.pdf"), postScriptDanino(t, "%!PS-Adobe-3.0\n")));
    QProcess sh;
    sh.setProcessEnvironment(entorno(p.base(), t));
    sh.setWorkingDirectory(p.base() + u("/pdf2txt"));
    // Runs the script directly through /bin/sh, from inside pdf2txt, so its own check is tested
    // without lectorkz in front of it.
    sh.start(u("/bin/sh"), {p.base() + u("/pdf2txt/pdf2txt.sh"), u("TmpLKZ")});
    ASSERT_TRUE(sh.waitForFinished(60000));
    EXPECT_EQ(sh.exitCode(), 3);
    EXPECT_EQ(LeeFichero(t + u("/cebo.txt")), "cebo\n");
    EXPECT_FALSE(QFileInfo::exists(t + u("/nuevo.txt")));
    // No text output may appear, since the script refused the file before converting.
    EXPECT_FALSE(QFileInfo::exists(p.base() + u("/pdf2txt/TmpLKZ.txt")));
    // Nothing of Ghostscript's is left in the temporary folder, and the tables are as they were.
    EXPECT_EQ(QDir(t).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), (QStringList{u("cebo.txt"), u("partida")}));
    // The game's tables are still as the snapshot left them, after both cases and the direct
    // script run.
    EXPECT_EQ(p.volcado(u("DSPjs"), u("T123")), pjsAntes);
}

// Two lectorkz processes are started together in each of 50 rounds, each on its own game's PDF.
// --regenerar makes every run convert, so the two converters really compete. Each run either reads
// its own report or exits with 1 and the busy message.
TEST(ConversorSeguro, DosLectoresALaVezNoMezclanSusInformes) {
    PartidaLectura p;
    ASSERT_TRUE(p.preparada()) << p.error().toStdString();
    struct Lectura {
        const char* informe;
        const char* partida;
        const char* cabecera;
        QString pdf;
    };
    Lectura lecturas[] = {
        {"t123_07_turno12", "T123", "--Leyendo Partida: 123 Pais: 07 Señores del Norte Turno: 012--", {}},
        {"c045_14_turno05", "C045", "--Leyendo Partida: 045 Pais: 14 Legión del Cuervo Turno: 005--", {}},
    };
    for (Lectura& l : lecturas) {
        // For example, base/Pdfs/T123/t123_07_turno12.pdf; the folder is created before the PDF is
        // built from the report text.
        l.pdf = p.base() + u("/Pdfs/") + u(l.partida) + u("/") + u(l.informe) + u(".pdf");
        QString error;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(l.pdf).absolutePath()));
        ASSERT_TRUE(HazPdfDeInforme(u(l.informe), l.pdf, error)) << error.toStdString();
    }
    const QString ocupado =
        u("El conversor está ocupado con otro PDF (otro LectorKZ está convirtiendo). Vuelva a intentarlo cuando termine.");
    int leidas = 0;
    for (int ronda = 0; ronda < 50; ++ronda) {
        QProcess procesos[2];
        // Both processes are started before either is waited on, so their conversions overlap.
        for (int i = 0; i < 2; ++i)
            arranca(procesos[i], {u("--regenerar"), u("--leer"), lecturas[i].pdf, u("--partida"), u(lecturas[i].partida)},
                    entorno(p.base()));
        for (int i = 0; i < 2; ++i) {
            const Salida s = termina(procesos[i]);
            const std::string caso = "ronda " + std::to_string(ronda) + " " + lecturas[i].partida;
            if (s.estado == 0) {
                ++leidas;
                // Read into its own game: its own header, nothing of the other report.
                EXPECT_TRUE(s.lineas.contains(u(lecturas[i].cabecera))) << caso << "\n" << s.lineas.join('\n').toStdString();
                // The other report's header must be absent, which shows the two outputs were not
                // mixed.
                EXPECT_FALSE(s.lineas.contains(u(lecturas[1 - i].cabecera))) << caso;
            } else {
                EXPECT_EQ(s.estado, 1) << caso;
                // Any failure must be the busy refusal and not some other error.
                EXPECT_TRUE(s.errores.contains(ocupado)) << caso << "\n" << s.errores.join('\n').toStdString();
            }
        }
    }
    // There are 100 runs in all, so more than 50 readings means refusals stay a minority.
    EXPECT_GT(leidas, 50);
    // After every round, each game's Pjs must equal its expected rows. Repeated readings and
    // refusals must have left no extra or partial rows.
    for (const Lectura& l : lecturas)
        EXPECT_EQ(p.volcado(u("DSPjs"), u(l.partida)), PartidaLectura::esperado(u(l.informe) + u(".Pjs.csv"))) << l.partida;
}

// A fake gs, placed first on PATH, records its pid and sleeps. Once lectorkz is killed with
// SIGKILL, that process must be gone within about five seconds.
TEST(ConversorSeguro, GhostscriptTerminaConElLector) {
    PartidaLectura p;
    ASSERT_TRUE(p.preparada()) << p.error().toStdString();
    CarpetaPrueba falso;
    const QString pid = falso.fichero(u("pid"));
    // A Ghostscript that never ends, found before the real one.
    ASSERT_TRUE(EscribeFichero(falso.fichero(u("gs")), ("#!/bin/sh\necho $$ > '" + pid + "'\nexec sleep 120\n").toUtf8()));
    // The execute bit lets PATH lookup run the script. Its exec replaces the shell with sleep, so
    // the pid written through $$ is the pid of the sleeping process.
    QFile(falso.fichero(u("gs"))).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString pdf = p.base() + u("/Pdfs/T123/turno.pdf");
    // A file that only starts with "%PDF-" passes the header check, so the converter is launched.
    ASSERT_TRUE(EscribeFichero(pdf, "%PDF-1.4\n"));
    QProcess lector;
    arranca(lector, {u("--leer"), pdf, u("--partida"), u("T123")}, entorno(p.base(), QString(), falso.ruta()));
    // Polls the pid file every 100 ms for up to 30 seconds, until the fake gs has written it.
    for (int i = 0; i < 300 && LeeFichero(pid).trimmed().isEmpty(); ++i) QThread::msleep(100);
    // An empty or unreadable pid file parses to 0, which the next assertion rejects.
    const pid_t gs = pid_t(LeeFichero(pid).trimmed().toLongLong());
    ASSERT_GT(gs, 0);
    // Signal 0 sends nothing; a return of 0 only confirms the process exists.
    ASSERT_EQ(::kill(gs, 0), 0);
    ::kill(pid_t(lector.processId()), SIGKILL);
    lector.waitForFinished(10000);
    bool vivo = true;
    // Up to 50 checks of 100 ms each, so gs has about five seconds to disappear.
    for (int i = 0; i < 50 && vivo; ++i) {
        vivo = ::kill(gs, 0) == 0;
        if (vivo) QThread::msleep(100);
    }
    // Kills the sleeper itself if it survived, so it does not outlast the test; the expectation
    // still fails.
    if (vivo) ::kill(gs, SIGKILL);
    EXPECT_FALSE(vivo);
    // The killed conversion left its work files; the next reader's start removes them, and
    // keeps the converter folder's lock file.
    const QDir conversor(p.base() + u("/pdf2txt"));
    const QStringList patron = {u("TmpLKZ.*")};
    // TmpLKZ.pdf is still there, which shows the killed run did not clean up after itself.
    EXPECT_FALSE(conversor.entryList(patron, QDir::AllEntries | QDir::NoDotAndDotDot).filter(u("TmpLKZ.pdf")).isEmpty());
    QProcess siguiente;
    // The file does not exist; the run matters only for its start-up cleanup, and its result is
    // ignored.
    arranca(siguiente, {u("--leer"), p.base() + u("/no-existe.txt"), u("--partida"), u("T123")}, entorno(p.base()));
    termina(siguiente);
    // Only the lock file remains among the TmpLKZ.* files.
    EXPECT_EQ(conversor.entryList(patron, QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{u("TmpLKZ.lck")});
}
