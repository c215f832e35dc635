// libFuzzer target: any bytes as a legacy Paradox table file, read whole by both readers of such
// tables: the restructure's (TablaParadox, every row) and the import's work table (every row).
// Each must refuse a damaged file or read it, and never hang (run with -timeout=). An empty
// corpus folder given first on the command line is filled with tables written by pxlib and
// damaged copies of them.

#include "comun/paradoxprueba.h"
#include "database/tablaparadox.h"
#include "exchange/tablatrabajoparadox.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdint>

using namespace kz;

namespace {

QString memoria() { return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/kzfuzz-XXXXXX") : QString(); }

void siembra(const QString& corpus) {
    const QByteArray bueno = prueba::pjsParadox(200);
    prueba::escribeFichero(QDir(corpus).filePath(QStringLiteral("pjs200.db")), bueno);
    prueba::escribeFichero(QDir(corpus).filePath(QStringLiteral("pjs1.db")), prueba::pjsParadox(1));
    prueba::escribeFichero(QDir(corpus).filePath(QStringLiteral("pjs0.db")), prueba::pjsParadox(0));
    int n = 0;
    for (const prueba::DanoParadox& d : prueba::danosParadox(bueno))
        prueba::escribeFichero(QDir(corpus).filePath(QStringLiteral("dano%1.db").arg(++n)), d.fichero);
    for (quint32 semilla = 1; semilla <= 20; ++semilla)
        prueba::escribeFichero(QDir(corpus).filePath(QStringLiteral("azar%1.db").arg(semilla)), prueba::danoAlAzar(bueno, semilla));
}

struct Entorno {
    QTemporaryDir dir{memoria()};
    QString tabla = dir.filePath(QStringLiteral("Pjs.DB"));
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
    prueba::escribeFichero(e.tabla, QByteArray(reinterpret_cast<const char*>(datos), qsizetype(tamano)));
    {
        TablaParadox t;
        QString error;
        if (t.abre(e.tabla, error)) {
            QVector<QVariant> fila;
            for (int i = 0; i < t.numeroRegistros() && t.leeFila(i, fila, error); ++i) {
            }
        }
    }
    if (TablaTrabajoParadox::esParadox(e.tabla)) {
        TablaTrabajoParadox t;
        if (t.abre(e.tabla)) {
            QVector<QVariant> fila;
            while (t.siguiente(fila)) {
            }
        }
    }
    return 0;
}
