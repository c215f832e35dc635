// libFuzzer target: any bytes as a ".zlb" archive, opened, listed and extracted by TZLBArchive
// (with the CRC check, as the import does, and with the entries' folders every other input) into
// a scratch folder that is emptied after every input. For half the inputs the trailer's CRC is
// set right before the archive is written, so that changes to the members, the directory and the
// trailer's other fields get past the CRC check and reach the code behind it. An empty corpus
// folder given first on the command line is filled with archives made by the component itself,
// and one with its directory stored instead of compressed.

#include "exchange/tzlbarchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <zlib.h>
#include <cstdint>
#include <cstdlib>

using namespace kz;

namespace {

QString memoria() { return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/kzfuzz-XXXXXX") : QString(); }

void escribe(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(datos);
}

QByteArray texto(int lineas) {
    QByteArray b;
    for (int i = 0; i < lineas; ++i) b += "001;" + QByteArray::number(1000 + i % 37) + ";Minas de Hierro " + QByteArray::number(i % 11) + "\n";
    return b;
}

// The CRC-32 of everything before the trailer, written into the trailer's first four bytes.
QByteArray conCrcCorrecto(QByteArray b) {
    if (b.size() < TZLBTrailer::kTamano) return b;
    const qsizetype fin = b.size() - TZLBTrailer::kTamano;
    const quint32 crc = quint32(crc32(0L, reinterpret_cast<const Bytef*>(b.constData()), uInt(fin)));
    for (int i = 0; i < 4; ++i) b[fin + i] = char((crc >> (8 * i)) & 0xFF);
    return b;
}

// The same archive with its directory stored as plain entries (trailer byte 20 = 0).
void directorioSinComprimir(const QString& de, const QString& a) {
    TZLBArchive z;
    if (!z.OpenArchive(de)) return;
    QFile f(de);
    if (!f.open(QIODevice::ReadOnly)) return;
    QByteArray b = f.read(z.cola().posicionDirectorio);
    for (const TZLBEntry& e : z.entradas()) {
        QByteArray entrada;
        e.codifica(entrada);
        b += entrada;
    }
    TZLBTrailer cola = z.cola();
    cola.directorioComprimido = false;
    cola.tamanoDirectorio = 0;
    escribe(a, conCrcCorrecto(b + cola.codifica()));
}

// Archives of every shape the component writes: compressed and stored members, an empty one,
// several members, kept folders, the same name twice.
void siembra(const QString& corpus) {
    QTemporaryDir origen(memoria());
    const QDir o(origen.path());
    QDir().mkpath(o.filePath(QStringLiteral("sub/dentro")));
    escribe(o.filePath(QStringLiteral("Pjs.DB")), texto(300));
    escribe(o.filePath(QStringLiteral("CenPob.DB")), texto(40));
    QByteArray ruido(700, '\0');
    quint32 x = 12345;
    for (char& c : ruido) c = char((x = x * 1103515245u + 12345u) >> 24);
    escribe(o.filePath(QStringLiteral("ruido.bin")), ruido);
    escribe(o.filePath(QStringLiteral("vacio.txt")), {});
    escribe(o.filePath(QStringLiteral("sub/dentro/Acertijos.DB")), texto(5));
    struct Semilla { const char* nombre; QStringList ficheros; bool rutas; };
    const Semilla semillas[] = {
        {"vacio.zlb", {}, false},
        {"uno.zlb", {"Pjs.DB"}, false},
        {"varios.zlb", {"Pjs.DB", "ruido.bin", "vacio.txt", "CenPob.DB"}, false},
        {"repetido.zlb", {"CenPob.DB", "CenPob.DB"}, false},
        {"rutas.zlb", {"sub"}, true},
    };
    for (const Semilla& s : semillas) {
        TZLBArchive a;
        a.SavePaths = a.RecursePaths = s.rutas;
        const QString destino = QDir(corpus).filePath(QString::fromLatin1(s.nombre));
        QFile::remove(destino);
        QStringList rutas;
        for (const QString& f : s.ficheros) rutas << o.filePath(f);
        if (a.CreateArchive(destino)) a.AddFiles(rutas);
    }
    directorioSinComprimir(QDir(corpus).filePath(QStringLiteral("varios.zlb")),
                           QDir(corpus).filePath(QStringLiteral("sin-comprimir.zlb")));
}

struct Entorno {
    QTemporaryDir dir{memoria()};
    QString archivo = dir.filePath(QStringLiteral("a.zlb"));
    QString salida = dir.filePath(QStringLiteral("sal"));
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    for (int i = 1; i < *argc; ++i) {
        const QString arg = QString::fromLocal8Bit((*argv)[i]);
        if (arg.startsWith(QLatin1Char('-'))) continue;
        if (QDir(arg).exists() && QDir(arg).isEmpty()) siembra(arg);
        break;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    static Entorno e;
    const QByteArray bytes(reinterpret_cast<const char*>(datos), qsizetype(tamano));
    escribe(e.archivo, tamano % 2 == 0 ? conCrcCorrecto(bytes) : bytes);
    TZLBArchive a;
    a.CheckCRC = true;
    a.ExtractWithPath = tamano % 4 >= 2;
    a.LimiteExtraccion = 4 * 1024 * 1024;
    a.EspacioLibre = [](const QString&) { return qint64(1) << 40; };
    if (a.OpenArchive(e.archivo)) {
        const int n = a.Count();
        TZLBEntry entrada;
        for (int i = 0; i < n; ++i) a.GetEntry(i, entrada);
        if (n > 0 && a.GetEntry(n - 1, entrada)) a.FindEntry(entrada.ruta());
        if (n > 1) a.ExtractEntries(e.salida, {n - 1, 0});
        a.ExtractFiles(e.salida);
        QDir(e.salida).removeRecursively();
    }
    a.CloseArchive();
    return 0;
}
