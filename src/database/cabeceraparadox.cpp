/*
 * Checks a Paradox data file's header, field list and block chain with bounds-checked reads, and
 * keeps the sizes and counts it finds for the getters. The QIODevice overload of lee resets the
 * object and validates the fixed header fields. It then reads the whole header and calls leeCampos
 * to match the field sizes against the record size. Last it calls recorreBloques to walk the chain
 * and compare its records with the header's count. Any failed check writes a Spanish reason to
 * motivo and returns false at once, so members not yet read keep their reset values.
 */
#include "cabeceraparadox.h"

#include <QFile>
#include <QVector>

namespace kz {
namespace {

// Places in the common header (little-endian).
constexpr int kTamanoRegistro = 0x00;
constexpr int kTamanoCabecera = 0x02;
constexpr int kTipoFichero = 0x04;
constexpr int kKbPorBloque = 0x05;
constexpr int kRegistros = 0x06;
constexpr int kBloques = 0x0C;
constexpr int kPrimerBloque = 0x0E;
constexpr int kUltimoBloque = 0x10;
constexpr int kCampos = 0x21;
constexpr int kCifrado = 0x25;
constexpr int kVersion = 0x39;
constexpr int kCifrado2 = 0x5C;     // in the data header of version 4 files and later
constexpr int kComun = 0x58;        // size of the common header
constexpr int kConDatos = 0x78;     // ... followed by the data header from version 4
constexpr quint32 kCifradoEnDatos = 0xFF00FF00u;

constexpr int kCabezaBloque = 6;    // next block, previous block, bytes of records after the first
constexpr int kBcd = 0x17;          // a BCD field takes 17 bytes whatever its declared size

// pxlib reads the 16-bit numbers of a file as signed; anything it would see as negative is
// refused rather than guessed at.
int corto(const QByteArray& b, int i) { return qint16(quint8(b[i]) | (quint8(b[i + 1]) << 8)); }
// Joins four bytes little-endian and reinterprets them as signed, so FF FF FF FF reads as -1.
// Counts are refused when negative; the encryption word is cast back to quint32.
qint64 largo(const QByteArray& b, int i) {
    return qint32(quint32(quint8(b[i])) | (quint32(quint8(b[i + 1])) << 8) | (quint32(quint8(b[i + 2])) << 16) |
                  (quint32(quint8(b[i + 3])) << 24));
}

} // namespace

QString CabeceraParadox::mensaje(const QString& nombre, const QString& motivo) {
    return QStringLiteral("La tabla Paradox ") + nombre + QStringLiteral(" está dañada: ") + motivo + QLatin1Char('.');
}

// A file that cannot be opened gets its own reason; otherwise the QIODevice overload does all the
// checking.
bool CabeceraParadox::lee(const QString& ruta, QString& motivo) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        motivo = QStringLiteral("no se puede abrir el fichero");
        return false;
    }
    return lee(f, motivo);
}

bool CabeceraParadox::lee(QIODevice& f, QString& motivo) {
    *this = CabeceraParadox{};
    const qint64 tamano = f.size();
    if (!f.seek(0)) {
        motivo = QStringLiteral("no se puede leer el fichero");
        return false;
    }
    // Reads at most the common header plus the data header. A shorter file passes if it holds the
    // common header, because every offset used before the full read lies below kComun.
    QByteArray c = f.read(kConDatos);
    if (c.size() < kComun) {
        motivo = QStringLiteral("el fichero es demasiado corto para ser una tabla");
        return false;
    }
    const int tipo = quint8(c[kTipoFichero]);
    version_ = quint8(c[kVersion]);
    if (tipo != 0 && tipo != 2) {
        motivo = QStringLiteral("no es una tabla de datos (tipo de fichero %1)").arg(tipo);
        return false;
    }
    if (version_ < 3 || version_ > 12) {
        motivo = QStringLiteral("la versión de su formato (%1) no es conocida").arg(version_);
        return false;
    }
    const int kb = quint8(c[kKbPorBloque]);
    if (kb < 1 || kb > 32) {
        motivo = QStringLiteral("el tamaño de sus bloques (%1 KB) no es posible").arg(kb);
        return false;
    }
    // The code is 1 to 32, so blocks are 1024 to 32768 bytes; code 2 gives 2048.
    tamanoBloque_ = kb * 1024;
    // From version 5 the field list follows the data header at 0x78, otherwise the common header
    // at 0x58. The declared header must reach at least that far.
    const int inicioCampos = version_ >= 5 ? kConDatos : kComun;
    tamanoCabecera_ = corto(c, kTamanoCabecera);
    // This bound also stops a value that corto reads as negative, and it limits every later read
    // of c.
    if (tamanoCabecera_ < inicioCampos || tamanoCabecera_ > tamano) {
        motivo = QStringLiteral("su cabecera dice medir %1 bytes y el fichero mide %2").arg(tamanoCabecera_).arg(tamano);
        return false;
    }
    if (!f.seek(0)) {
        motivo = QStringLiteral("no se puede leer el fichero");
        return false;
    }
    // The header is read again in full. For version 5 and later it is at least 0x78 bytes, so the
    // word at kCifrado2 lies inside it.
    c = f.read(tamanoCabecera_);
    if (c.size() != tamanoCabecera_) {
        motivo = QStringLiteral("no se puede leer su cabecera");
        return false;
    }
    const quint32 cifrado = quint32(largo(c, kCifrado));
    // Passes a zero word, or kCifradoEnDatos when version 5 and later files also have a zero
    // second word; anything else is refused.
    if (cifrado != 0 && (cifrado != kCifradoEnDatos || (version_ >= 5 && largo(c, kCifrado2) != 0))) {
        motivo = QStringLiteral("su cabecera dice que está cifrada");
        return false;
    }
    tamanoRegistro_ = corto(c, kTamanoRegistro);
    // With 2048-byte blocks a record may be at most 2042 bytes, which leaves room for the 6-byte
    // block head.
    if (tamanoRegistro_ <= 0 || tamanoRegistro_ > tamanoBloque_ - kCabezaBloque) {
        motivo = QStringLiteral("sus registros de %1 bytes no caben en sus bloques de %2").arg(tamanoRegistro_).arg(tamanoBloque_);
        return false;
    }
    // leeCampos compares the field sizes with tamanoRegistro_, so that must be read first.
    if (!leeCampos(c, motivo)) return false;

    bloques_ = corto(c, kBloques);
    primero_ = corto(c, kPrimerBloque);
    ultimo_ = corto(c, kUltimoBloque);
    const qint64 registros = largo(c, kRegistros);
    if (bloques_ < 0 || registros < 0) {
        motivo = QStringLiteral("su cabecera dice tener %1 bloques y %2 registros").arg(bloques_).arg(registros);
        return false;
    }
    registros_ = int(registros);
    // Division rounds down. A 10000-byte file with a 2048-byte header and 2048-byte blocks has
    // room for 7952/2048 = 3 blocks, so a header claiming 4 is refused.
    const qint64 caben = (tamano - tamanoCabecera_) / tamanoBloque_;
    if (bloques_ > caben) {
        motivo = QStringLiteral("su cabecera dice tener %1 bloques y el fichero solo tiene sitio para %2").arg(bloques_).arg(caben);
        return false;
    }
    return recorreBloques(f, motivo);
}

// The field list: a type and size per field, the pointers pxlib skips, the table name and the
// field names, all of it inside the header.
bool CabeceraParadox::leeCampos(const QByteArray& c, QString& motivo) {
    campos_ = corto(c, kCampos);
    if (campos_ < 1 || campos_ > 255) {
        motivo = QStringLiteral("el número de sus campos (%1) no es posible").arg(campos_);
        return false;
    }
    const int inicio = version_ >= 5 ? kConDatos : kComun;
    const int nombreTabla = version_ >= 12 ? 261 : 79;
    // p skips 2 bytes per field, 4 bytes, 4 bytes per field and the table name area, and lands on
    // the first field name. With 3 fields in a version 4 file that is 88+6+4+12+79 = 189.
    int p = inicio + campos_ * 2 + 4 + campos_ * 4 + nombreTabla;
    // Since the type and size bytes lie below p, this check also keeps the loop's reads of c in
    // bounds.
    if (p > c.size()) {
        motivo = QStringLiteral("la lista de sus campos no cabe en su cabecera");
        return false;
    }
    int suma = 0;
    for (int i = 0; i < campos_; ++i) {
        const int tipoCampo = quint8(c[inicio + 2 * i]);
        // A BCD field counts 17 whatever its size byte says: a BCD field plus fields of 4 and 10
        // bytes sum to 31.
        const int longitud = tipoCampo == kBcd ? 17 : quint8(c[inicio + 2 * i + 1]);
        if (longitud == 0) {
            motivo = QStringLiteral("su campo %1 mide 0 bytes").arg(i + 1);
            return false;
        }
        suma += longitud;
    }
    if (suma != tamanoRegistro_) {
        motivo = QStringLiteral("sus registros miden %1 bytes y sus campos suman %2").arg(tamanoRegistro_).arg(suma);
        return false;
    }
    // Each name only has to end with a NUL inside the header; the names are not kept.
    for (int i = 0; i < campos_; ++i) {
        const int fin = c.indexOf('\0', p);
        if (fin < 0) {
            motivo = QStringLiteral("los nombres de sus campos no caben en su cabecera");
            return false;
        }
        p = fin + 1;
    }
    return true;
}

// Follows the chain from the first block. Every link must name a block the file holds and that
// was not visited yet, so the walk ends after at most as many steps as there are blocks. The
// header's last block is only checked to exist: pxlib does not follow it.
bool CabeceraParadox::recorreBloques(QIODevice& f, QString& motivo) {
    // A table with no blocks is valid only when it also names no first block and counts no
    // records.
    if (bloques_ == 0) {
        if (primero_ != 0 || registros_ != 0) {
            motivo = QStringLiteral("su cabecera no cuenta ningún bloque y dice tener %1 registros").arg(registros_);
            return false;
        }
        return true;
    }
    // Blocks are numbered from 1, so both ends must lie in 1..bloques_.
    if (primero_ < 1 || primero_ > bloques_ || ultimo_ < 1 || ultimo_ > bloques_) {
        motivo = QStringLiteral("su primer bloque (%1) o su último bloque (%2) no está entre los %3 que tiene")
                     .arg(primero_)
                     .arg(ultimo_)
                     .arg(bloques_);
        return false;
    }
    // ocupado counts the bytes after the first record, so a full block holds at most the block
    // size minus the head minus one record.
    const int maximo = tamanoBloque_ - kCabezaBloque - tamanoRegistro_;
    // Indexed by block number, so there is one extra slot; slot 0 stays unused because 0 ends the
    // chain.
    QVector<bool> visto(bloques_ + 1, false);
    qint64 contados = 0;
    int anterior = 0;
    for (int bloque = primero_; bloque != 0;) {
        if (bloque < 0 || bloque > bloques_) {
            motivo = QStringLiteral("el bloque %1 enlaza con el bloque %2, que no existe").arg(anterior).arg(bloque);
            return false;
        }
        if (visto[bloque]) {
            motivo = QStringLiteral("la cadena de sus bloques vuelve al bloque %1").arg(bloque);
            return false;
        }
        visto[bloque] = true;
        // Block n starts (n-1) blocks after the header: with a 2048-byte header and 2048-byte
        // blocks, block 3 starts at 6144.
        const QByteArray cabeza =
            f.seek(tamanoCabecera_ + qint64(bloque - 1) * tamanoBloque_) ? f.read(kCabezaBloque) : QByteArray();
        if (cabeza.size() != kCabezaBloque) {
            motivo = QStringLiteral("no se puede leer su bloque %1").arg(bloque);
            return false;
        }
        const int ocupado = corto(cabeza, 4);
        // With 100-byte records, -100 is an empty block counting 0 records, 0 counts one record
        // and 300 counts four; 150 is refused.
        if (ocupado < -tamanoRegistro_ || ocupado > maximo || ocupado % tamanoRegistro_ != 0) {
            motivo = QStringLiteral("su bloque %1 dice guardar %2 bytes de registros, lo que no es posible")
                         .arg(bloque)
                         .arg(ocupado + tamanoRegistro_);
            return false;
        }
        contados += ocupado / tamanoRegistro_ + 1;
        anterior = bloque;
        // The first two bytes of the head link to the next block.
        bloque = corto(cabeza, 0);
    }
    if (contados != registros_) {
        motivo = QStringLiteral("sus bloques guardan %1 registros y su cabecera dice %2").arg(contados).arg(registros_);
        return false;
    }
    return true;
}

} // namespace kz
