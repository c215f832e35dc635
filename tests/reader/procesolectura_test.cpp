// ProcesaItem: one PDF of the batch run, from conversion to the state files beside it.

#include "comun/impresion.h"
#include "guionconversor.h"
#include "partidalectura.h"
#include "pdfprueba.h"
#include "reader/procesolectura.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace kz;
using namespace kz::prueba;

namespace {

// Accented literals such as "Señores" are given as UTF-8, so they must be converted with fromUtf8
// to compare equal to the reader's QString output.
QString u(const char* s) { return QString::fromUtf8(s); }

// The report is read as raw bytes, so it can be compared byte for byte with the ".txt" the process
// leaves and fed to the test converter unchanged.
QByteArray informe(const char* nombre) { return LeeFichero(CarpetaPrueba::datosPrueba(u("lector/") + u(nombre))); }

// The test converter takes the "PDF" after its header line for its text, and leaves a mark each
// time it runs.
const QString kGuionCopia = u("echo x >> ../conversiones; tail -n +2 \"$1.pdf\" > \"$1.txt\"");

// Each test gets a fresh game folder, a fresh reader and a batch process bound to them; `log`
// gathers every line the reader logs, in order.
class Proceso : public ::testing::Test {
protected:
    // The game must be prepared before the converter script is written into its base, and the log
    // hook is set before any ProcesaItem so that no line is lost. The code "T123" names the game
    // whose tables the reads fill, which is why the tests dump "T123".
    void SetUp() override {
        ASSERT_TRUE(p.preparada()) << p.error().toStdString();
        // The script is given a path without extension: it copies all but the first line of
        // "$1.pdf" into "$1.txt". It also appends one "x" line to ../conversiones, which
        // conversiones() counts.
        ASSERT_TRUE(EscribeGuionPrueba(p.base(), kGuionCopia));
        p.lector().alAnadirLog = [this](const QString& t) { log << t; };
        proceso.codigoPartida = u("T123");
    }
    // A "PDF" of the test converter: a PDF header line, then the text it gives.
    QString pdf(const QString& nombre, const QByteArray& datos, bool conCabecera = true) {
        const QString ruta = proceso.carpetaSalida() + nombre;
        // Without the header the bytes are the whole file, as the real-converter cases need for
        // damaged, empty or plain-text inputs.
        EscribeFichero(ruta, (conCabecera ? QByteArray("%PDF-1.4\n") : QByteArray()) + datos);
        return ruta;
    }
    // One newline per run of the test script, so 2 means the converter ran twice.
    int conversiones() const { return LeeFichero(p.base() + u("/conversiones")).count('\n'); }
    // These are the lines a good read of t123_07_turno12 logs after the process's own lines: the
    // header for game 123, nation 07, turn 012, then the end line and a 48-dash rule.
    QStringList logLectura() const {
        return {u("--Leyendo Partida: 123 Pais: 07 Señores del Norte Turno: 012--"), u("Proceso de finalizado"),
                QString(48, QLatin1Char('-'))};
    }

    PartidaLectura p;
    QStringList log;
    // Members are built in declaration order, so `p` exists before `proceso` takes its reader,
    // base folder and ui.
    ProcesoLectura proceso{p.lector(), p.base(), p.ui};
};

} // namespace

// With no text beside the PDF, the item is converted and then read. The text is kept, no ".err" or
// ".erc" is left, and the rows reach the tables.
TEST_F(Proceso, SinTextoConvierteLeeYDejaElTexto) {
    const QString ruta = pdf(u("turno12.pdf"), informe("t123_07_turno12.txt"));
    EXPECT_EQ(proceso.ProcesaItem(ruta), EstadoPdf::Leido);
    EXPECT_EQ(log, QStringList({QString(58, QLatin1Char('-')), ruta, u("Convitiendo a txt..."),
                                u("...Conversion finalizada Correctamente")}) +
                       logLectura());
    const FicherosInforme f = proceso.ficheros(ruta);
    EXPECT_EQ(LeeFichero(f.txt()), informe("t123_07_turno12.txt"));
    EXPECT_FALSE(QFileInfo::exists(f.err()));
    EXPECT_FALSE(QFileInfo::exists(f.erc()));
    EXPECT_EQ(f.estado(), EstadoPdf::Leido);
    EXPECT_TRUE(p.ui.estados.contains(u("Leyendo turno12.pdf...")));
    EXPECT_EQ(p.volcado(u("DSPjs"), u("T123")), PartidaLectura::esperado(u("t123_07_turno12.Pjs.csv")));
}

// The "PDF" holds text that is not a report, so a read that succeeds proves the existing ".txt"
// was used and no conversion ran.
TEST_F(Proceso, ConTextoNoConvierteSalvoRegenerar) {
    const QString ruta = pdf(u("turno12.pdf"), "no es el informe");
    ASSERT_TRUE(EscribeFichero(proceso.ficheros(ruta).txt(), informe("t123_07_turno12.txt")));
    EXPECT_EQ(proceso.ProcesaItem(ruta), EstadoPdf::Leido);
    EXPECT_EQ(conversiones(), 0);
    EXPECT_EQ(log, QStringList{QString(58, QLatin1Char('-'))} + logLectura());

    // Regenerated, the text is the converter's again: here, not a report.
    log.clear();
    // With regenerarTxt the converter runs anyway. Its output fails to read, so it ends up in
    // ".err" and no ".txt" is left.
    proceso.regenerarTxt = true;
    EXPECT_EQ(proceso.ProcesaItem(ruta), EstadoPdf::Error);
    EXPECT_EQ(conversiones(), 1);
    // Only the first four lines are compared, since the read's error lines follow them.
    EXPECT_EQ(log.mid(0, 4), (QStringList{QString(58, QLatin1Char('-')), ruta, u("Convitiendo a txt..."),
                                          u("...Conversion finalizada Correctamente")}));
    EXPECT_EQ(LeeFichero(proceso.ficheros(ruta).err()), "no es el informe");
    EXPECT_FALSE(QFileInfo::exists(proceso.ficheros(ruta).txt()));
}

// When the converter fails, the ".erc" holds a fixed message and nothing is read: the DSPjs dump
// has only its first line.
TEST_F(Proceso, UnaConversionFallidaDejaElErcYNoLee) {
    ASSERT_TRUE(EscribeGuionPrueba(p.base(), u("exit 1")));
    const QString ruta = pdf(u("turno12.pdf"), informe("t123_07_turno12.txt"));
    EXPECT_EQ(proceso.ProcesaItem(ruta), EstadoPdf::Error);
    EXPECT_EQ(log, (QStringList{QString(58, QLatin1Char('-')), ruta, u("Convitiendo a txt..."),
                                u("...Conversion con ERRORES!!! No se realizara el proceso de lectura.")}));
    const FicherosInforme f = proceso.ficheros(ruta);
    EXPECT_EQ(LeeFichero(f.erc()), "Error en la conversion pdf a txt\n");
    EXPECT_FALSE(QFileInfo::exists(f.txt()));
    EXPECT_EQ(f.estado(), EstadoPdf::Error);
    EXPECT_EQ(p.volcado(u("DSPjs"), u("T123")).size(), 1);
}

// A failed read moves the text to ".err". With no ".txt" left, each later ProcesaItem converts
// again (2 runs) and overwrites the ".err"; a good read then removes it.
TEST_F(Proceso, UnaLecturaFallidaRenombraElTextoAErrYLaSiguienteLoVuelveAHacer) {
    const QString ruta = pdf(u("turno12.pdf"), "primer texto que no es un turno\n");
    EXPECT_EQ(proceso.ProcesaItem(ruta), EstadoPdf::Error);
    const FicherosInforme f = proceso.ficheros(ruta);
    EXPECT_FALSE(QFileInfo::exists(f.txt()));
    EXPECT_EQ(LeeFichero(f.err()), "primer texto que no es un turno\n");
    EXPECT_EQ(log.last(), u("ERROR - Fichero no reconocido. Verifique que es un Turno."));

    // The same path is rewritten, so the next conversion copies the new content.
    pdf(u("turno12.pdf"), "segundo texto que tampoco\n");
    EXPECT_EQ(proceso.ProcesaItem(ruta), EstadoPdf::Error);
    EXPECT_EQ(conversiones(), 2);
    EXPECT_EQ(LeeFichero(f.err()), "segundo texto que tampoco\n");

    // Read well at last, the old ".err" goes.
    pdf(u("turno12.pdf"), informe("t123_07_turno12.txt"));
    EXPECT_EQ(proceso.ProcesaItem(ruta), EstadoPdf::Leido);
    EXPECT_FALSE(QFileInfo::exists(f.err()));
    EXPECT_EQ(f.estado(), EstadoPdf::Leido);
}

// A ".txt" lying beside an ".erc" counts as a failed conversion's output. ProcesaItem converts
// again (1 run) instead of reading that partial text, and a good read then deletes the ".erc".
TEST_F(Proceso, ElTextoDeUnaConversionFallidaNoSeLeeComoInforme) {
    const QString ruta = pdf(u("turno12.pdf"), informe("t123_07_turno12.txt"));
    const FicherosInforme f = proceso.ficheros(ruta);
    ASSERT_TRUE(EscribeFichero(f.txt(), "07 KZIII Partida 123 Jugador 0457 Turno 12  1\nmedio"));
    ASSERT_TRUE(EscribeFichero(f.erc(), "Error en la conversion pdf a txt\n"));
    EXPECT_EQ(f.estado(), EstadoPdf::Error);
    EXPECT_EQ(proceso.ProcesaItem(ruta), EstadoPdf::Leido);
    EXPECT_EQ(conversiones(), 1);
    EXPECT_FALSE(QFileInfo::exists(f.erc()));
    EXPECT_EQ(f.estado(), EstadoPdf::Leido);
}

// The name holds quotes, `$(...)`, backquotes, a semicolon, "ñ" and a second dot. The text name
// drops everything from the first dot (".v2.pdf" goes), and no MAL file appears in the script
// folder pdf2txt or in the output folder, so no part of the name ran as a command.
TEST_F(Proceso, UnPdfRealDeNombreRaroPorGhostscript) {
    ASSERT_TRUE(CopiaGuionReal(p.base()));
    const QString ruta = proceso.carpetaSalida() + u("Turno 12; \"$(touch MAL)\" `x` ñ.v2.pdf");
    QDir().mkpath(proceso.carpetaSalida());
    QString error;
    ASSERT_TRUE(HazPdfDeInforme(u("t123_07_turno12"), ruta, error)) << error.toStdString();
    EXPECT_EQ(proceso.ProcesaItem(ruta), EstadoPdf::Leido) << log.join('\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(proceso.carpetaSalida() + u("Turno 12; \"$(touch MAL)\" `x` ñ.txt")));
    EXPECT_FALSE(QFileInfo::exists(p.base() + u("/pdf2txt/MAL")));
    EXPECT_FALSE(QFileInfo::exists(proceso.carpetaSalida() + u("MAL")));
    EXPECT_EQ(p.volcado(u("DSCenPob"), u("T123")), PartidaLectura::esperado(u("t123_07_turno12.CenPob.csv")));
}

// A ".txt" alone means Leido. Any ".err" or ".erc" means Error, even beside a ".txt". No file at
// all means NoLeido, with icon -1.
TEST(FicherosInforme, EstadoSegunLosFicherosDelInforme) {
    struct Caso {
        bool txt, err, erc;
        EstadoPdf estado;
        const char* texto;
        int icono;
    };
    const Caso casos[] = {
        {false, false, false, EstadoPdf::NoLeido, "No Leido", -1}, {true, false, false, EstadoPdf::Leido, "Leido", 0},
        {false, true, false, EstadoPdf::Error, "Error", 1},        {true, false, true, EstadoPdf::Error, "Error", 1},
        {false, false, true, EstadoPdf::Error, "Error", 1},        {true, true, true, EstadoPdf::Error, "Error", 1},
    };
    for (const Caso& c : casos) {
        // A fresh folder per case keeps one case's files from changing the next case's state.
        CarpetaPrueba carpeta;
        // The text goes in the folder given, not in the PDF's folder, and its name drops
        // everything from the first dot: "turno.12.pdf" gives "turno.txt".
        const FicherosInforme f(carpeta.ruta(), u("/donde/sea/turno.12.pdf"));
        EXPECT_EQ(f.txt(), carpeta.ruta() + u("/turno.txt"));
        if (c.txt) EscribeFichero(f.txt(), "t");
        if (c.err) EscribeFichero(f.err(), "e");
        if (c.erc) EscribeFichero(f.erc(), "c");
        EXPECT_EQ(f.estado(), c.estado) << c.txt << c.err << c.erc;
        EXPECT_EQ(FicherosInforme::textoEstado(f.estado()), u(c.texto));
        EXPECT_EQ(FicherosInforme::icono(f.estado()), c.icono);
    }
}

// Real Ghostscript on a damaged file, an empty file and plain text: each ends in Error with the
// fixed ".erc".
TEST_F(Proceso, PdfsDanadoVacioOQueSonTextoTerminanEnErrorConElErc) {
    ASSERT_TRUE(CopiaGuionReal(p.base()));
    const std::pair<const char*, QByteArray> casos[] = {
        {"danado.pdf", QByteArray("%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\n") + QByteArray(4000, '\x17')},
        {"vacio.pdf", QByteArray()},
        {"texto.pdf", informe("t123_07_turno12.txt")},
    };
    for (const auto& [nombre, datos] : casos) {
        const QString ruta = pdf(u(nombre), datos, false);
        EXPECT_EQ(proceso.ProcesaItem(ruta), EstadoPdf::Error) << nombre;
        const FicherosInforme f = proceso.ficheros(ruta);
        EXPECT_EQ(LeeFichero(f.erc()), "Error en la conversion pdf a txt\n") << nombre;
        EXPECT_EQ(f.estado(), EstadoPdf::Error);
        EXPECT_EQ(log.last(), u("...Conversion con ERRORES!!! No se realizara el proceso de lectura."));
    }
    // The batch run must finish without raising any question through the ui.
    EXPECT_TRUE(p.ui.preguntas.isEmpty()) << p.ui.textos().join('\n').toStdString();
}
