#pragma once
// Legacy Paradox tables for tests, written through pxlib as the legacy program's files were,
// and damaged copies of them made deterministically: named damages with the reason the reader
// must give, and damages drawn from a seeded generator.

#include <QByteArray>
#include <QList>
#include <QString>

namespace kz::prueba {

// A legacy Pjs table (TURNO, CODIGO, NOMBRE, SALUD, ORIGEN; 28-byte records, 2 KB blocks) with
// `filas` rows: codes 00000, 00001, ... of turn 001. 200 rows fill three blocks.
QByteArray pjsParadox(int filas);

struct DanoParadox {
    const char* que;
    QByteArray fichero;
    QString motivo;   // the reason the reader gives for refusing it
};

// The damages a reader must refuse in a table made by pjsParadox(200), one per check.
QList<DanoParadox> danosParadox(const QByteArray& bueno);

// 1 to 6 bytes changed by a generator seeded with `semilla`, mostly in the places a reader
// follows (the header and the heads of the blocks), the rest anywhere.
QByteArray danoAlAzar(const QByteArray& bueno, quint32 semilla);

bool escribeFichero(const QString& ruta, const QByteArray& bytes);
QByteArray leeFichero(const QString& ruta);

} // namespace kz::prueba
