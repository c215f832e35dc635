#include "paradoxprueba.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <random>

extern "C" {
#include <paradox.h>
}

namespace kz::prueba {
namespace {

constexpr int kBloque = 2048;

int corto(const QByteArray& b, int i) { return quint8(b[i]) | (quint8(b[i + 1]) << 8); }
QByteArray conCorto(QByteArray b, int i, int v) {
    b[i] = char(v & 0xFF);
    b[i + 1] = char((v >> 8) & 0xFF);
    return b;
}
QByteArray conByte(QByteArray b, int i, int v) {
    b[i] = char(v);
    return b;
}
QByteArray conLargo(QByteArray b, int i, quint32 v) {
    for (int k = 0; k < 4; ++k) b[i + k] = char((v >> (8 * k)) & 0xFF);
    return b;
}

} // namespace

bool escribeFichero(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray leeFichero(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray pjsParadox(int filas) {
    QTemporaryDir dir;
    const QByteArray ruta = QFile::encodeName(dir.filePath(QStringLiteral("Pjs.DB")));
    PX_boot();
    pxdoc_t* doc = PX_new();
    auto* campos = static_cast<pxfield_t*>(doc->malloc(doc, 5 * sizeof(pxfield_t), "campos"));
    const struct { const char* nombre; char tipo; int lon; } def[] = {
        {"TURNO", pxfAlpha, 3}, {"CODIGO", pxfAlpha, 5}, {"NOMBRE", pxfAlpha, 17}, {"SALUD", pxfShort, 2},
        {"ORIGEN", pxfAlpha, 1}};
    for (int i = 0; i < 5; ++i) {
        campos[i].px_fname = PX_strdup(doc, def[i].nombre);
        campos[i].px_ftype = def[i].tipo;
        campos[i].px_flen = def[i].lon;
        campos[i].px_fdc = 0;
    }
    if (PX_create_file(doc, campos, 5, ruta.constData(), pxfFileTypNonIndexDB) < 0) return {};
    PX_set_value(doc, "codepage", 1252);
    for (int n = 0; n < filas; ++n) {
        QByteArray registro(PX_get_recordsize(doc), '\0');
        char* p = registro.data();
        QByteArray codigo = QByteArray::number(n).rightJustified(5, '0');
        QByteArray nombre = "Personaje " + QByteArray::number(n);
        PX_put_data_alpha(doc, p, 3, const_cast<char*>("001"));
        PX_put_data_alpha(doc, p + 3, 5, codigo.data());
        PX_put_data_alpha(doc, p + 8, 17, nombre.data());
        PX_put_data_short(doc, p + 25, 2, short(n % 100));
        PX_put_data_alpha(doc, p + 27, 1, const_cast<char*>("1"));
        if (PX_put_record(doc, p) < 0) return {};
    }
    PX_close(doc);
    PX_delete(doc);
    return leeFichero(QFile::decodeName(ruta));
}

QList<DanoParadox> danosParadox(const QByteArray& b) {
    const int cabecera = corto(b, 2);
    const auto bloque = [&](int n) { return cabecera + (n - 1) * kBloque; };
    const int tamano = int(b.size());
    return {
        {"cadena que vuelve sobre si misma", conCorto(b, bloque(2), 1), "la cadena de sus bloques vuelve al bloque 1"},
        {"bloque que enlaza con uno que no existe", conCorto(b, bloque(1), 9),
         "el bloque 1 enlaza con el bloque 9, que no existe"},
        {"cabecera mas larga que el fichero", conCorto(b, 2, 0x7F00),
         QStringLiteral("su cabecera dice medir 32512 bytes y el fichero mide %1").arg(tamano)},
        {"mas bloques de los que caben", conCorto(b, 0x0C, 40),
         "su cabecera dice tener 40 bloques y el fichero solo tiene sitio para 3"},
        {"fichero cortado", b.left(bloque(2) + 100), "su cabecera dice tener 3 bloques y el fichero solo tiene sitio para 1"},
        {"primer bloque fuera de la tabla", conCorto(b, 0x0E, 7),
         "su primer bloque (7) o su último bloque (3) no está entre los 3 que tiene"},
        {"mas registros en la cabecera que en los bloques", conLargo(b, 0x06, 5000),
         "sus bloques guardan 200 registros y su cabecera dice 5000"},
        {"bloque que dice guardar mas de lo que cabe", conCorto(b, bloque(3) + 4, 4000),
         "su bloque 3 dice guardar 4028 bytes de registros, lo que no es posible"},
        {"registro de otro tamano que sus campos", conCorto(b, 0, 30), "sus registros miden 30 bytes y sus campos suman 28"},
        {"registro que no cabe en un bloque", conCorto(b, 0, 3000), "sus registros de 3000 bytes no caben en sus bloques de 2048"},
        {"cifrada", conLargo(b, 0x5C, 0x12345678), "su cabecera dice que está cifrada"},
        {"sin campos", conCorto(b, 0x21, 0), "el número de sus campos (0) no es posible"},
        {"campo de 0 bytes", conByte(b, 0x79, 0), "su campo 1 mide 0 bytes"},
        {"version desconocida", conByte(b, 0x39, 32), "la versión de su formato (32) no es conocida"},
        {"bloques de 0 KB", conByte(b, 0x05, 0), "el tamaño de sus bloques (0 KB) no es posible"},
        {"tipo de fichero de indice", conByte(b, 0x04, 1), "no es una tabla de datos (tipo de fichero 1)"},
        {"demasiado corto", b.left(40), "el fichero es demasiado corto para ser una tabla"},
    };
}

QByteArray danoAlAzar(const QByteArray& bueno, quint32 semilla) {
    std::mt19937 azar(semilla);
    QByteArray b = bueno;
    const int cabecera = corto(b, 2);
    const int bloques = (int(b.size()) - cabecera) / kBloque;
    const int cambios = 1 + int(azar() % 6);
    for (int i = 0; i < cambios; ++i) {
        const quint32 donde = azar() % 10;
        int p = 0;
        if (donde < 5) p = int(azar() % 0x78);
        else if (donde < 8 && bloques > 0) p = cabecera + int(azar() % quint32(bloques)) * kBloque + int(azar() % 6);
        else p = int(azar() % quint32(b.size()));
        b[p] = char(azar() & 0xFF);
    }
    return b;
}

} // namespace kz::prueba
