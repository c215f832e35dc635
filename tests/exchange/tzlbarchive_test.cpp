/*
 * Tests the archive format read and written by TZLBArchive: member data laid end to end, then a
 * zlib-compressed directory of fixed-size entries, then a 36-byte trailer whose CRC covers
 * everything before it. Archives come from the real writer through crea, or from construye, which
 * lets a test set any entry or trailer field, including offsets the writer would never produce.
 * Each test works in its own CarpetaPrueba folder, and Registro turns the progress and error
 * callbacks into strings that tests compare. The cases cover round trips and the exact byte
 * layout. They also check that corrupt, overlapping, oversized or path-escaping archives are
 * refused before anything they shouldn't write is written, and they test the CP1252 and percentage
 * helpers.
 */
#include "comun/carpetaprueba.h"
#include "exchange/cp1252.h"
#include "exchange/tzlbarchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QtEndian>
#include <gtest/gtest.h>
#include <zlib.h>

using namespace kz;
using kz::prueba::CarpetaPrueba;

namespace {

// kCorrupto is the error for a file too short for its trailer or whose bytes no longer match it.
// kSinLista is the error for a directory that does not fit the file.
const QString kCorrupto = QStringLiteral("The archive file appears to be corrupted");
const QString kSinLista = QStringLiteral("Unable to read archive file list");

// Gives an empty array when the file can't be opened, so a missing output compares equal to an
// empty one.
QByteArray lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Parent folders are made first. A failed ASSERT_TRUE here only returns from this helper, so the
// calling test carries on.
void escribe(const QString& ruta, const QByteArray& datos) {
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

// The lines cycle through 17 variants, so the text shrinks well and the writer keeps it
// compressed.
QByteArray textoRepetido(int veces) {
    QByteArray b;
    for (int i = 0; i < veces; ++i) b += "TURNO;HEX;NOMBRE;PAIS " + QByteArray::number(i % 17) + "\n";
    return b;
}

// The fixed seed gives the same bytes on every run. Random bytes don't shrink under zlib, which is
// why the writer keeps such members stored.
QByteArray aleatorio(int n) {
    QByteArray b(n, '\0');
    QRandomGenerator g(42);
    for (char& c : b) c = char(g.bounded(256));
    return b;
}

// zlib crc32 from an initial 0, the value compared with each entry's crc and with the trailer CRC.
quint32 crcDe(const QByteArray& b) {
    return quint32(crc32(0, reinterpret_cast<const Bytef*>(b.constData()), uInt(b.size())));
}

// The buffer is sized by compressBound and then cut to the length compress reports. zlibDe of an
// empty array is the whole directory of an empty archive.
QByteArray zlibDe(const QByteArray& b) {
    uLongf n = compressBound(uLong(b.size()));
    QByteArray s(int(n), '\0');
    compress(reinterpret_cast<Bytef*>(s.data()), &n, reinterpret_cast<const Bytef*>(b.constData()), uLong(b.size()));
    s.resize(int(n));
    return s;
}

// An archive built by hand: the member data as given, entries with every field as given
// (offsets filled in unless fijados), a compressed directory and a right trailer.
struct Miembro {
    TZLBEntry entrada;
    QByteArray datos;
};
// Works in two passes. First it lays out the member data and, unless posicionesFijadas is set,
// sets each posicion to where that data starts. Then it encodes the entries into the directory
// placed after the data. The trailer CRC covers data plus directory, so a test that edits the
// trailer must redo the CRC. Example: members of 10 and 7 stored bytes get offsets 0 and 10, and
// the directory starts at 17.
QByteArray construye(QList<Miembro> miembros, bool posicionesFijadas = false) {
    QByteArray archivo, directorio;
    for (Miembro& m : miembros) {
        // miembros is a by-value copy, so these offsets never reach the caller's list.
        if (!posicionesFijadas) m.entrada.posicion = quint32(archivo.size());
        archivo += m.datos;
    }
    for (const Miembro& m : miembros) {
        QByteArray b;
        EXPECT_TRUE(m.entrada.codifica(b));
        directorio += b;
    }
    TZLBTrailer cola;
    cola.entradas = quint32(miembros.size());
    cola.posicionDirectorio = quint32(archivo.size());
    const QByteArray comprimido = zlibDe(directorio);
    cola.directorioComprimido = true;
    cola.tamanoDirectorio = quint32(comprimido.size());
    archivo += comprimido;
    cola.crc = crcDe(archivo);
    return archivo + cola.codifica();
}

// Size, stored size and CRC all match the content, and nivel 2 is the mark the writer gives its
// default level. Tests then spoil one field at a time.
Miembro comprimido(const QString& nombre, const QByteArray& contenido) {
    Miembro m;
    m.entrada.nombre = nombre;
    m.entrada.tamano = quint32(contenido.size());
    m.datos = zlibDe(contenido);
    m.entrada.tamanoAlmacenado = quint32(m.datos.size());
    m.entrada.crc = crcDe(contenido);
    m.entrada.nivel = 2;
    return m;
}

// Each progress call is kept as "text|percent", e.g. "Extracting Pjs.DB|100", so tests can look
// for exact steps.
struct Registro {
    QStringList progreso, errores;
    void conecta(TZLBArchive& a) {
        a.OnProgress = [this](const QString& t, int p) { progreso << QStringLiteral("%1|%2").arg(t).arg(p); };
        a.OnErrorLogged = [this](const QString& t) { errores << t; };
    }
};

class ArchivoZlb : public ::testing::Test {
protected:
    CarpetaPrueba carpeta;
    QString ruta(const QString& r) const { return carpeta.fichero(r); }

    // Writes an archive of the given files (relative paths in the test folder).
    bool crea(const QString& archivo, const QStringList& ficheros, Registro* r = nullptr) {
        // The result is that of AddFiles, so files that were only logged as unreadable don't make
        // crea fail. CloseArchive runs either way.
        TZLBArchive a;
        if (r) r->conecta(a);
        if (!a.CreateArchive(ruta(archivo))) return false;
        QStringList rutas;
        for (const QString& f : ficheros) rutas << ruta(f);
        const bool ok = a.AddFiles(rutas);
        a.CloseArchive();
        return ok;
    }
    // Lists every file under the folder, recursively, as sorted relative paths. A folder that
    // doesn't exist gives an empty list, which tests use to show that nothing was written.
    QStringList ficherosEn(const QString& relativa) const {
        QStringList l;
        QDirIterator it(ruta(relativa), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) l << QDir(ruta(relativa)).relativeFilePath(it.next());
        l.sort();
        return l;
    }
};

} // namespace

TEST_F(ArchivoZlb, IdaYVueltaConMiembrosComprimidosYGuardados) {
    const QByteArray texto = textoRepetido(2000), ruido = aleatorio(5000);
    escribe(ruta("orig/Pjs.DB"), texto);
    escribe(ruta("orig/ruido.bin"), ruido);
    escribe(ruta("orig/vacio.txt"), {});
    Registro r;
    ASSERT_TRUE(crea("A.zlb", {"orig/Pjs.DB", "orig/ruido.bin", "orig/vacio.txt"}, &r));
    EXPECT_TRUE(r.errores.isEmpty());
    // Adding reports the full source path, while extraction below reports the bare member name.
    EXPECT_TRUE(r.progreso.contains(QStringLiteral("Updating %1|100").arg(ruta("orig/Pjs.DB"))));
    EXPECT_TRUE(r.progreso.contains(QStringLiteral("Writing archive registry|100")));

    TZLBArchive a;
    a.CheckCRC = true;
    Registro r2;
    r2.conecta(a);
    ASSERT_TRUE(a.OpenArchive(ruta("A.zlb"))) << a.error().toStdString();
    ASSERT_EQ(a.Count(), 3);
    TZLBEntry e;
    ASSERT_TRUE(a.GetEntry(0, e));
    EXPECT_EQ(e.nombre, QStringLiteral("Pjs.DB"));
    EXPECT_EQ(e.carpeta, QString());
    // Without SavePaths the entry keeps no folder.
    EXPECT_FALSE(e.almacenado);
    EXPECT_EQ(e.nivel, 2);
    EXPECT_EQ(e.tamano, quint32(texto.size()));
    EXPECT_LT(e.tamanoAlmacenado, e.tamano);
    EXPECT_EQ(e.crc, crcDe(texto));
    ASSERT_TRUE(a.GetEntry(1, e));
    // The noise doesn't shrink, so it is stored with level 0 and equal sizes. The empty file is
    // stored too.
    EXPECT_TRUE(e.almacenado);
    EXPECT_EQ(e.nivel, 0);
    EXPECT_EQ(e.tamanoAlmacenado, e.tamano);
    ASSERT_TRUE(a.GetEntry(2, e));
    EXPECT_TRUE(e.almacenado);
    EXPECT_EQ(e.tamano, 0u);

    ASSERT_TRUE(a.ExtractFiles(ruta("sal"))) << a.error().toStdString();
    EXPECT_EQ(lee(ruta("sal/Pjs.DB")), texto);
    EXPECT_EQ(lee(ruta("sal/ruido.bin")), ruido);
    EXPECT_TRUE(QFileInfo::exists(ruta("sal/vacio.txt")));
    EXPECT_TRUE(r2.progreso.contains(QStringLiteral("Extracting archive registry|100")));
    EXPECT_TRUE(r2.progreso.contains(QStringLiteral("Extracting Pjs.DB|100")));
    // After extraction the last call carries the archive path at 0. Closing then reports an empty
    // text at 0.
    EXPECT_EQ(r2.progreso.last(), ruta("A.zlb") + QStringLiteral("|0"));
    a.CloseArchive();
    EXPECT_EQ(r2.progreso.last(), QStringLiteral("|0"));
}

TEST_F(ArchivoZlb, DisposicionDeLosBytes) {
    const QByteArray texto = textoRepetido(100);
    escribe(ruta("Año€.txt"), texto);
    ASSERT_TRUE(crea("B.zlb", {"Año€.txt"}));
    const QByteArray b = lee(ruta("B.zlb"));
    ASSERT_GT(b.size(), 36);
    // The trailer is the last 36 bytes. It holds the CRC of all earlier bytes at 0, the entry
    // count at 4, the directory size at 12, the directory position at 16 and the compressed flag
    // at 20. Bytes 21 to 35 are zero.
    const char* cola = b.constData() + b.size() - 36;
    EXPECT_EQ(qFromLittleEndian<quint32>(cola), crcDe(b.left(b.size() - 36)));
    EXPECT_EQ(qFromLittleEndian<quint32>(cola + 4), 1u);
    EXPECT_EQ(qFromLittleEndian<quint32>(cola + 8), 1u);
    const quint32 tamDir = qFromLittleEndian<quint32>(cola + 12);
    const quint32 posDir = qFromLittleEndian<quint32>(cola + 16);
    EXPECT_EQ(cola[20], 1);
    EXPECT_EQ(QByteArray(cola + 21, 15), QByteArray(15, '\0'));
    // The directory ends exactly where the trailer begins.
    EXPECT_EQ(posDir + tamDir, quint32(b.size() - 36));

    // One encoded entry is 532 bytes. The buffer is pre-filled with 0x55 so the zero checks below
    // can't pass by accident.
    uLongf n = 532;
    QByteArray entrada(532, '\x55');
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(entrada.data()), &n,
                         reinterpret_cast<const Bytef*>(b.constData() + posDir), tamDir), Z_OK);
    ASSERT_EQ(n, 532u);
    // The name is stored as a length byte followed by its CP1252 bytes: 8 characters give 8 bytes,
    // the same mapping the Cp1252 test checks for ñ and €.
    const QByteArray nombre("A\xf1o\x80.txt", 8);
    EXPECT_EQ(uchar(entrada[0]), 8);
    EXPECT_EQ(entrada.mid(1, 8), nombre);
    // Bytes 9 to 511 are all zero padding.
    EXPECT_EQ(entrada.mid(9, 247 + 256), QByteArray(247 + 256, '\0'));
    EXPECT_EQ(qFromLittleEndian<quint32>(entrada.constData() + 512), quint32(texto.size()));
    // Offset 516 is the stored size. With one member starting at 0, it equals the directory
    // position.
    const quint32 almacenado = qFromLittleEndian<quint32>(entrada.constData() + 516);
    EXPECT_EQ(almacenado, posDir);
    EXPECT_EQ(qFromLittleEndian<quint32>(entrada.constData() + 520), 0u);
    EXPECT_EQ(qFromLittleEndian<quint32>(entrada.constData() + 524), crcDe(texto));
    // Byte 528 is 0 for a compressed member and 529 carries the level mark 2.
    EXPECT_EQ(entrada[528], 0);
    EXPECT_EQ(entrada[529], 2);
    EXPECT_EQ(entrada.mid(530, 2), QByteArray(2, '\0'));
    QByteArray miembro(texto.size(), '\0');
    n = uLongf(texto.size());
    // Inflating straight from offset 0 shows that member data is a plain zlib stream with nothing
    // before it.
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(miembro.data()), &n,
                         reinterpret_cast<const Bytef*>(b.constData()), almacenado), Z_OK);
    EXPECT_EQ(miembro, texto);

    TZLBArchive a;
    ASSERT_TRUE(a.OpenArchive(ruta("B.zlb")));
    // Reading back turns the CP1252 bytes into the Unicode name again.
    EXPECT_EQ(a.entradas().first().nombre, QStringLiteral("Año€.txt"));
}

TEST_F(ArchivoZlb, ArchivoVacioEsColaYDirectorioVacioComprimido) {
    TZLBArchive a;
    ASSERT_TRUE(a.CreateArchive(ruta("V.zlb")));
    EXPECT_EQ(a.Count(), 0);
    ASSERT_TRUE(a.AddFiles({}));
    const QByteArray b = lee(ruta("V.zlb"));
    // An empty archive is just the zlib stream of an empty directory followed by the trailer, and
    // it reopens and extracts without error.
    EXPECT_EQ(b.size(), 36 + zlibDe({}).size());
    EXPECT_EQ(b.left(b.size() - 36), zlibDe({}));
    ASSERT_TRUE(a.OpenArchive(ruta("V.zlb")));
    EXPECT_EQ(a.Count(), 0);
    EXPECT_TRUE(a.cola().directorioComprimido);
    EXPECT_TRUE(a.ExtractFiles(ruta("sal")));
}

TEST_F(ArchivoZlb, MismoNombreDosVecesDaDosEntradasYGanaLaUltima) {
    escribe(ruta("a/x.txt"), "primero");
    escribe(ruta("b/X.TXT"), "segundo");
    Registro r;
    // x.txt and X.TXT count as the same name regardless of case, so the second is logged as a
    // duplicate yet still added.
    ASSERT_TRUE(crea("D.zlb", {"a/x.txt", "b/X.TXT"}, &r));
    EXPECT_EQ(r.errores, QStringList{ruta("b/X.TXT") + QStringLiteral(" already exists in the archive")});
    // Added once more to the archive written above: the old entries count as well.
    TZLBArchive a;
    Registro r2;
    r2.conecta(a);
    ASSERT_TRUE(a.OpenArchive(ruta("D.zlb")));
    ASSERT_TRUE(a.AddFiles({ruta("a/x.txt")}));
    EXPECT_EQ(r2.errores, QStringList{ruta("a/x.txt") + QStringLiteral(" already exists in the archive")});
    // The two entries already written plus the new one make 3.
    ASSERT_EQ(a.Count(), 3);
    // Without saved paths, FindEntry matches the name alone, ignoring case and the given folder,
    // and returns the first match.
    EXPECT_EQ(a.FindEntry(QStringLiteral("/otro/sitio/X.txt")), 0);
    escribe(ruta("sal/x.txt"), "viejo");
    // The "viejo" already in sal/x.txt is overwritten.
    ASSERT_TRUE(a.ExtractFiles(ruta("sal")));
    EXPECT_EQ(lee(ruta("sal/x.txt")), "primero");
    EXPECT_EQ(lee(ruta("sal/X.TXT")), "segundo");
}

TEST_F(ArchivoZlb, FicheroQueNoSePuedeLeerSeRegistraYElRestoSeEscribe) {
    escribe(ruta("Pjs.DB"), "filas");
    Registro r;
    // Pjs.PX and Ж.DB don't exist. Each is logged with its full path, AddFiles still succeeds, and
    // only Pjs.DB ends up in the archive.
    ASSERT_TRUE(crea("E.zlb", {"Pjs.DB", "Pjs.PX", "Ж.DB"}, &r));
    EXPECT_EQ(r.errores, (QStringList{QStringLiteral("Unable to open file (%1)").arg(ruta("Pjs.PX")),
                                      QStringLiteral("Unable to open file (%1)").arg(ruta("Ж.DB"))}));
    TZLBArchive a;
    ASSERT_TRUE(a.OpenArchive(ruta("E.zlb")));
    EXPECT_EQ(a.Count(), 1);
}

TEST_F(ArchivoZlb, ErroresDeUso) {
    TZLBArchive a;
    // With no archive open, Count gives -1 rather than 0.
    EXPECT_EQ(a.Count(), -1);
    EXPECT_EQ(a.error(), QStringLiteral("No archive is currently open"));
    EXPECT_FALSE(a.AddFiles({}));
    EXPECT_EQ(a.error(), QStringLiteral("No archive is currently open"));
    EXPECT_FALSE(a.ExtractFiles(ruta("x")));
    EXPECT_EQ(a.FindEntry(QStringLiteral("x")), -1);
    EXPECT_FALSE(a.OpenArchive(QString()));
    EXPECT_FALSE(a.abierto());
    EXPECT_FALSE(a.OpenArchive(ruta("no.zlb")));
    EXPECT_EQ(a.error(), QStringLiteral("Archive file not found"));
    escribe(ruta("hay.zlb"), "x");
    // CreateArchive refuses to replace an existing file.
    EXPECT_FALSE(a.CreateArchive(ruta("hay.zlb")));
    EXPECT_EQ(a.error(), QStringLiteral("File already exists"));
    ASSERT_TRUE(a.CreateArchive(ruta("nuevo.zlb")));
    TZLBEntry e;
    EXPECT_FALSE(a.GetEntry(0, e));
    EXPECT_EQ(a.error(), QStringLiteral("Index out of bounds"));
    // The error names nuevo.zlb: CreateArchive by itself hasn't put a readable archive there.
    EXPECT_FALSE(a.ExtractFiles(ruta("x")));
    EXPECT_EQ(a.error(), QStringLiteral("Unable to open file (%1)").arg(ruta("nuevo.zlb")));
}

TEST_F(ArchivoZlb, FicheroMasCortoQueLaColaEsCorrupto) {
    // Every length from 0 to 35 is shorter than the trailer. Each must fail with the same message
    // and leave nothing open.
    for (int n = 0; n < 36; ++n) {
        escribe(ruta("c.zlb"), QByteArray(n, '\0'));
        TZLBArchive a;
        EXPECT_FALSE(a.OpenArchive(ruta("c.zlb"))) << n;
        EXPECT_EQ(a.error(), kCorrupto) << n;
        EXPECT_FALSE(a.abierto());
    }
}

TEST_F(ArchivoZlb, CualquierBitCambiadoSeRechazaAlAbrir) {
    escribe(ruta("uno.txt"), textoRepetido(20));
    escribe(ruta("dos.bin"), aleatorio(40));
    ASSERT_TRUE(crea("F.zlb", {"uno.txt", "dos.bin"}));
    const QByteArray bueno = lee(ruta("F.zlb"));
    QFile malo(ruta("F.zlb"));
    // The file is opened unbuffered so each putChar reaches the file before OpenArchive reads it.
    ASSERT_TRUE(malo.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
    // Flips each bit of each byte in turn, so trailer, directory and data are all covered. The
    // byte is restored before moving to the next.
    for (int byte = 0; byte < bueno.size(); ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            malo.seek(byte);
            malo.putChar(char(bueno[byte] ^ (1 << bit)));
            TZLBArchive a;
            ASSERT_FALSE(a.OpenArchive(ruta("F.zlb"))) << "byte " << byte << " bit " << bit;
            // Depending on where the flip lands, the failure is the corrupt-file message or the
            // file-list message.
            ASSERT_TRUE(a.error() == kCorrupto || a.error() == kSinLista) << a.error().toStdString();
            EXPECT_FALSE(a.ExtractFiles(ruta("sal")));
        }
        malo.seek(byte);
        malo.putChar(bueno[byte]);
    }
    TZLBArchive a;
    EXPECT_TRUE(a.OpenArchive(ruta("F.zlb")));
    // No failed ExtractFiles created sal, and once restored the archive opens again.
    EXPECT_FALSE(QFileInfo::exists(ruta("sal")));
}

TEST_F(ArchivoZlb, DirectorioQueNoEncajaEnElFicheroSeRechaza) {
    // Trailers whose CRC is right but whose directory does not fit the file.
    struct Caso { const char* que; quint32 entradas; qint64 posicion; qint64 tamano; };
    // A posicion of 0 or a tamano of -1 leaves that trailer field as construye wrote it.
    const Caso casos[] = {
        {"mas entradas de las que hay", 5, 0, -1},
        {"directorio fuera del fichero", 1, 1 << 20, -1},
        {"tamano del directorio mayor", 1, 0, 1 << 20},
        {"entradas imposibles", 0x7fffffff, 0, -1},
    };
    const Miembro m = comprimido(QStringLiteral("a.txt"), "contenido");
    const QByteArray bueno = construye({m});
    for (const Caso& c : casos) {
        QByteArray b = bueno;
        char* cola = b.data() + b.size() - 36;
        qToLittleEndian<quint32>(c.entradas, cola + 4);
        if (c.posicion) qToLittleEndian<quint32>(quint32(c.posicion), cola + 16);
        if (c.tamano >= 0) qToLittleEndian<quint32>(quint32(c.tamano), cola + 12);
        // The CRC is recomputed after the edits, so the trailer passes its own check and only the
        // directory checks can refuse the file.
        qToLittleEndian<quint32>(crcDe(b.left(b.size() - 36)), cola);
        escribe(ruta("g.zlb"), b);
        TZLBArchive a;
        EXPECT_FALSE(a.OpenArchive(ruta("g.zlb"))) << c.que;
        EXPECT_EQ(a.error(), kSinLista) << c.que;
    }
    // A member whose data would lie inside the directory.
    Miembro fuera = m;
    // Starting at 3 pushes the member's stored range past the point where the directory begins.
    fuera.entrada.posicion = 3;
    escribe(ruta("g.zlb"), construye({fuera}, true));
    TZLBArchive a;
    EXPECT_FALSE(a.OpenArchive(ruta("g.zlb")));
    EXPECT_EQ(a.error(), kSinLista);
}

TEST_F(ArchivoZlb, NombresQueSaldriandeLaCarpetaSeRechazanSinEscribirNada) {
    struct Caso { const char* nombre; const char* carpeta; bool conRuta; };
    const Caso casos[] = {
        {"..", "", false},
        {"../fuera.txt", "", false},
        {"..\\fuera.txt", "", false},
        {"sub/fuera.txt", "", false},
        {"/etc/fuera.txt", "", false},
        {"C:fuera.txt", "", false},
        {"", "", false},
        {"bien.txt", "\\..\\..\\", true},
        {"bien.txt", "/../", true},
        {"bien.txt", "C:\\dentro\\", true},
    };
    // Each archive has a valid first member, so the bad name must be caught before even antes.txt
    // is written. "(1)" is the bad member's index. The folder cases only matter with
    // ExtractWithPath.
    for (const Caso& c : casos) {
        Miembro bueno = comprimido(QStringLiteral("antes.txt"), "bien");
        Miembro m = comprimido(QString::fromUtf8(c.nombre), "malo");
        m.entrada.carpeta = QString::fromUtf8(c.carpeta);
        escribe(ruta("h.zlb"), construye({bueno, m}));
        TZLBArchive a;
        a.ExtractWithPath = c.conRuta;
        ASSERT_TRUE(a.OpenArchive(ruta("h.zlb"))) << c.nombre;
        EXPECT_FALSE(a.ExtractFiles(ruta("caja/dentro"))) << c.nombre;
        EXPECT_EQ(a.error(), QStringLiteral("File (1) has an unsafe name (%1)").arg(m.entrada.ruta())) << c.nombre;
        // Nothing may appear under caja, nor beside it.
        EXPECT_EQ(ficherosEn("caja"), QStringList()) << c.nombre;
        EXPECT_FALSE(QFileInfo::exists(ruta("caja/fuera.txt")));
        EXPECT_FALSE(QFileInfo::exists(ruta("fuera.txt")));
    }
}

TEST_F(ArchivoZlb, ExtraerConRutaCreaLasSubcarpetas) {
    Miembro m = comprimido(QStringLiteral("t.txt"), "dentro");
    // The leading backslash and the empty segment disappear, so the file lands in sal/Juegos/KZ.
    m.entrada.carpeta = QStringLiteral("\\Juegos\\\\KZ\\");
    escribe(ruta("i.zlb"), construye({m}));
    TZLBArchive a;
    a.ExtractWithPath = true;
    ASSERT_TRUE(a.OpenArchive(ruta("i.zlb")));
    ASSERT_TRUE(a.ExtractFiles(ruta("sal"))) << a.error().toStdString();
    EXPECT_EQ(lee(ruta("sal/Juegos/KZ/t.txt")), "dentro");
}

TEST_F(ArchivoZlb, MiembroQueNoCorrespondeASuTamanoEsCorrupto) {
    // 1 MiB of zeros compresses to a small stream that inflates far past the 100 bytes declared.
    // The second case declares nearly 4 GiB for four bytes, and the third is 1000 bytes short.
    const QByteArray ceros(1 << 20, '\0');
    struct Caso { const char* que; quint32 declarado; QByteArray real; };
    const Caso casos[] = {
        {"mas largo que lo declarado (bomba)", 100, ceros},
        {"declarado de gigabytes", 0xFFFFFFF0u, QByteArray("poco")},
        {"mas corto que lo declarado", 5000, QByteArray(4000, 'x')},
    };
    for (const Caso& c : casos) {
        Miembro antes = comprimido(QStringLiteral("antes.txt"), "bien");
        Miembro m = comprimido(QStringLiteral("m.bin"), c.real);
        m.entrada.tamano = c.declarado;
        escribe(ruta("j.zlb"), construye({antes, m}));
        TZLBArchive a;
        a.CheckCRC = true;
        ASSERT_TRUE(a.OpenArchive(ruta("j.zlb"))) << c.que;
        EXPECT_FALSE(a.ExtractFiles(ruta("sal"))) << c.que;
        EXPECT_EQ(a.error(), QStringLiteral("File (1) is corrupt")) << c.que;
        EXPECT_FALSE(QFileInfo::exists(ruta("sal/m.bin"))) << c.que;
        // antes.txt was already written before the failure, so it is removed to start each case
        // from the same folder.
        QFile::remove(ruta("sal/antes.txt"));
    }
}

TEST_F(ArchivoZlb, CrcDistintoParaLaExtraccionYLoAnteriorQueda) {
    Miembro antes = comprimido(QStringLiteral("antes.txt"), "bien");
    Miembro m = comprimido(QStringLiteral("m.txt"), "contenido");
    // One flipped CRC bit leaves the data intact, so only CheckCRC can notice it.
    m.entrada.crc ^= 1;
    Miembro despues = comprimido(QStringLiteral("despues.txt"), "nunca");
    escribe(ruta("k.zlb"), construye({antes, m, despues}));
    escribe(ruta("sal/m.txt"), "lo que habia");
    TZLBArchive a;
    a.CheckCRC = true;
    ASSERT_TRUE(a.OpenArchive(ruta("k.zlb")));
    EXPECT_FALSE(a.ExtractFiles(ruta("sal")));
    EXPECT_EQ(a.error(), QStringLiteral("File (1) is corrupt"));
    // Extraction runs in order and stops at the failure. The earlier member is written, the bad
    // one leaves the old file untouched, and the later one never appears.
    EXPECT_EQ(lee(ruta("sal/antes.txt")), "bien");
    EXPECT_EQ(lee(ruta("sal/m.txt")), "lo que habia");
    EXPECT_FALSE(QFileInfo::exists(ruta("sal/despues.txt")));
    // Without the check the same member is written.
    a.CheckCRC = false;
    // The same open archive can be extracted again after CheckCRC changes.
    EXPECT_TRUE(a.ExtractFiles(ruta("sal")));
    EXPECT_EQ(lee(ruta("sal/m.txt")), "contenido");
}

TEST_F(ArchivoZlb, ArchivoCambiadoDespuesDeAbrirloNoSeExtrae) {
    escribe(ruta("uno.txt"), "uno");
    ASSERT_TRUE(crea("l.zlb", {"uno.txt"}));
    TZLBArchive a;
    ASSERT_TRUE(a.OpenArchive(ruta("l.zlb")));
    // One byte appended after opening moves the end of the file. Extraction checks the file again
    // and refuses it as corrupt.
    escribe(ruta("l.zlb"), lee(ruta("l.zlb")) + "x");
    EXPECT_FALSE(a.ExtractFiles(ruta("sal")));
    EXPECT_EQ(a.error(), kCorrupto);
}

TEST_F(ArchivoZlb, GuardarRutasQuitaLaUnidadYFindEntryLaCompara) {
    escribe(ruta("d/s/t.txt"), "t");
    TZLBArchive a;
    a.SavePaths = true;
    a.RecursePaths = true;
    ASSERT_TRUE(a.CreateArchive(ruta("m.zlb")));
    ASSERT_TRUE(a.AddFiles({ruta("d")}));
    ASSERT_EQ(a.Count(), 1);
    // The stored folder is the file's folder with backslashes and a trailing backslash.
    QString esperada = QFileInfo(ruta("d/s/t.txt")).path() + QLatin1Char('/');
    esperada.replace(QLatin1Char('/'), QLatin1Char('\\'));
    EXPECT_EQ(a.entradas().first().carpeta, esperada);
    // With saved paths, FindEntry compares the whole path ignoring case and a leading drive such
    // as "C:". A bare name no longer matches.
    EXPECT_EQ(a.FindEntry(ruta("d/s/T.TXT")), 0);
    EXPECT_EQ(a.FindEntry(QStringLiteral("C:") + ruta("d/s/t.txt")), 0);
    EXPECT_EQ(a.FindEntry(QStringLiteral("t.txt")), -1);
}

TEST_F(ArchivoZlb, CarpetaSinRecursionNoAnadeNada) {
    escribe(ruta("d/t.txt"), "t");
    TZLBArchive a;
    ASSERT_TRUE(a.CreateArchive(ruta("n.zlb")));
    // Without RecursePaths a folder adds nothing, yet AddFiles still reports success.
    ASSERT_TRUE(a.AddFiles({ruta("d")}));
    EXPECT_EQ(a.Count(), 0);
}

TEST_F(ArchivoZlb, NivelesDeCompresion) {
    escribe(ruta("t.txt"), textoRepetido(500));
    struct Caso { TCompressionLevel nivel; bool almacenado; int marca; };
    // fcNone stores the member. The other levels compress it and mark nivel 1, 2 and 3.
    const Caso casos[] = {{fcNone, true, 0}, {fcFastest, false, 1}, {fcDefault, false, 2}, {fcMaximum, false, 3}};
    for (const Caso& c : casos) {
        QFile::remove(ruta("o.zlb"));
        TZLBArchive a;
        a.CompressionLevel = c.nivel;
        ASSERT_TRUE(a.CreateArchive(ruta("o.zlb")));
        ASSERT_TRUE(a.AddFiles({ruta("t.txt")}));
        EXPECT_EQ(a.entradas().first().almacenado, c.almacenado) << c.nivel;
        EXPECT_EQ(a.entradas().first().nivel, c.marca) << c.nivel;
    }
}

// Halves go to the even neighbour: 12.5 gives 12 and 37.5 gives 38. 0 of 0 counts as finished,
// 100.
TEST(ArchivoZlbPorcentaje, RedondeaAlParMasCercano) {
    EXPECT_EQ(TZLBArchive::porcentaje(1, 8), 12);   // 12.5
    EXPECT_EQ(TZLBArchive::porcentaje(3, 8), 38);   // 37.5
    EXPECT_EQ(TZLBArchive::porcentaje(1, 3), 33);
    EXPECT_EQ(TZLBArchive::porcentaje(0, 0), 100);
    EXPECT_EQ(TZLBArchive::porcentaje(5, 5), 100);
}

TEST(Cp1252, IdaYVuelta) {
    QByteArray todos;
    // All 256 byte values must survive bytes to text to bytes, so every byte maps to its own
    // character.
    for (int b = 0; b < 256; ++b) todos += char(b);
    QByteArray vuelta;
    ASSERT_TRUE(aCp1252(deCp1252(todos), vuelta));
    EXPECT_EQ(vuelta, todos);
    EXPECT_EQ(deCp1252("\x80\x9f\xf1"), QStringLiteral("€Ÿñ"));
    // Ж has no CP1252 byte, so encoding reports failure.
    EXPECT_FALSE(aCp1252(QStringLiteral("Ж"), vuelta));
}

// An independent reader (Python's zlib) must find the same directory and members.
TEST_F(ArchivoZlb, LectorIndependienteLeeNuestrosArchivos) {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) GTEST_SKIP() << "python3 no está instalado";
    escribe(ruta("orig/CenPob.DB"), textoRepetido(3000));
    escribe(ruta("orig/ruido.bin"), aleatorio(3000));
    escribe(ruta("orig/Ñandú.txt"), "acentos");
    escribe(ruta("orig/vacio"), {});
    ASSERT_TRUE(crea("P.zlb", {"orig/CenPob.DB", "orig/ruido.bin", "orig/Ñandú.txt", "orig/vacio"}));
    QProcess p;
    // The script gets the archive and the source folder and prints one line per member, its name
    // and z or s. The 3000-line text is expected compressed; the noise, the short accented file
    // and the empty file are expected stored.
    p.start(python, {QStringLiteral(KZ_FUENTES "/tests/exchange/lector_zlb.py"), ruta("P.zlb"), ruta("orig")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
              QStringLiteral("CenPob.DB z\nruido.bin s\nÑandú.txt s\nvacio s"));
}

// Members that share their bytes: one small stream declared many times over would be written as
// often. Such an archive is refused when it is opened, before anything is written.
TEST_F(ArchivoZlb, MiembrosQueCompartenSusBytesSeRechazanAlAbrir) {
    // 64 KiB of zeros compresses small. All 100 entries point at offset 0, and only the first
    // carries the stream.
    const Miembro uno = comprimido(QStringLiteral("m.bin"), QByteArray(64 * 1024, '\0'));
    QList<Miembro> todosIguales;
    for (int i = 0; i < 100; ++i) {
        Miembro m = uno;
        m.entrada.nombre = QStringLiteral("m%1.bin").arg(i);
        m.entrada.posicion = 0;
        m.datos = i == 0 ? uno.datos : QByteArray();
        todosIguales << m;
    }
    Miembro a = comprimido(QStringLiteral("a.txt"), textoRepetido(200));
    Miembro b = comprimido(QStringLiteral("b.txt"), textoRepetido(300));
    a.entrada.posicion = 0;
    // b's data is cut so that its declared range ends exactly where the directory begins, leaving
    // the overlap as the only fault. Example: if a stores 40 bytes and b 50, b starts at 20 and
    // keeps 30 bytes, so data spans 0 to 70.
    b.entrada.posicion = a.entrada.tamanoAlmacenado / 2;   // starts inside the first
    b.datos = b.datos.left(int(b.entrada.tamanoAlmacenado - a.entrada.tamanoAlmacenado / 2));
    struct Caso { const char* que; QByteArray archivo; };
    const Caso casos[] = {
        {"cien entradas sobre el mismo flujo", construye(todosIguales, true)},
        {"una entrada empieza dentro de otra", construye({a, b}, true)},
    };
    for (const Caso& c : casos) {
        escribe(ruta("s.zlb"), c.archivo);
        TZLBArchive z;
        EXPECT_FALSE(z.OpenArchive(ruta("s.zlb"))) << c.que;
        EXPECT_EQ(z.error(), kSinLista) << c.que;
        // The refused archive stays closed, so extraction fails and sal stays empty.
        EXPECT_FALSE(z.ExtractFiles(ruta("sal"))) << c.que;
        EXPECT_TRUE(ficherosEn(QStringLiteral("sal")).isEmpty()) << c.que;
    }
}

// What an extraction may write is bounded by the members' declared sizes, before anything is
// written: over the limit, nothing; the members asked for alone when they fit.
TEST_F(ArchivoZlb, LimiteDeLoQueSeDescomprimeSinEscribirNada) {
    // Three 512 KiB members total 1.5 MiB, over the 1 MiB limit, so ExtractFiles must refuse
    // before writing anything.
    const QByteArray ceros(512 * 1024, '\0');
    escribe(ruta("b.zlb"), construye({comprimido(QStringLiteral("a.bin"), ceros), comprimido(QStringLiteral("b.bin"), ceros),
                                      comprimido(QStringLiteral("c.bin"), ceros)}));
    TZLBArchive z;
    z.LimiteExtraccion = 1024 * 1024;
    ASSERT_TRUE(z.OpenArchive(ruta("b.zlb"))) << z.error().toStdString();
    EXPECT_FALSE(z.ExtractFiles(ruta("sal")));
    EXPECT_EQ(z.error(), QStringLiteral("El archivo ocuparía 2 MB al descomprimirse, más de los 1 MB que se permiten."));
    EXPECT_TRUE(ficherosEn(QStringLiteral("sal")).isEmpty());

    // Entries 0 and 2 total exactly 1 MiB, and that is allowed, so a total equal to the limit
    // passes.
    ASSERT_TRUE(z.ExtractEntries(ruta("sal"), {0, 2})) << z.error().toStdString();
    EXPECT_EQ(ficherosEn(QStringLiteral("sal")), QStringList({"a.bin", "c.bin"}));
    EXPECT_EQ(lee(ruta("sal/c.bin")), ceros);
    // Index 3 lies past the three entries.
    EXPECT_FALSE(z.ExtractEntries(ruta("sal"), {3}));
    EXPECT_EQ(z.error(), QStringLiteral("Index out of bounds"));
}

TEST_F(ArchivoZlb, SinEspacioEnElDiscoNoSeEscribeNada) {
    escribe(ruta("e.zlb"), construye({comprimido(QStringLiteral("a.bin"), QByteArray(600 * 1024, 'x'))}));
    TZLBArchive z;
    QString preguntada;
    // 32 MiB + 100 KiB is free, but 600 KiB plus a 32 MiB reserve is needed, so 500 KiB is
    // missing. After adding 600 KiB there is 32 MiB + 700 KiB, which is enough.
    qint64 libre = 32 * 1024 * 1024 + 100 * 1024;
    z.EspacioLibre = [&](const QString& carpeta) {
        preguntada = carpeta;
        return libre;
    };
    ASSERT_TRUE(z.OpenArchive(ruta("e.zlb")));
    EXPECT_FALSE(z.ExtractFiles(ruta("sal")));
    EXPECT_EQ(z.error(), QStringLiteral("No hay espacio suficiente en el disco para descomprimir el archivo: ocuparía "
                                        "600 KB, quedan 32 MB libres y deben quedar al menos 32 MB después."));
    // The free-space callback is asked about the output folder itself.
    EXPECT_EQ(preguntada, ruta("sal"));
    EXPECT_TRUE(ficherosEn(QStringLiteral("sal")).isEmpty());
    libre += 600 * 1024;
    EXPECT_TRUE(z.ExtractFiles(ruta("sal"))) << z.error().toStdString();
    EXPECT_EQ(ficherosEn(QStringLiteral("sal")), QStringList{"a.bin"});
    // The real free space is read from the nearest folder that exists.
    EXPECT_GT(TZLBArchive::espacioLibreEnDisco(ruta("no/existe/aun")), 0);
}
