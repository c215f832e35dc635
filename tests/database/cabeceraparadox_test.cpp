// The check of a legacy Paradox file's header and block chain, made before pxlib reads it.

#include "comun/carpetaprueba.h"
#include "comun/paradoxprueba.h"
#include "comun/procesohijo.h"
#include "database/cabeceraparadox.h"
#include "database/tablaparadox.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace kz;
using namespace kz::prueba;

TEST(CabeceraParadox, TablaSanaConSusBloquesYRegistros) {
    QByteArray bueno = pjsParadox(200);
    QBuffer b(&bueno);
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    CabeceraParadox c;
    QString motivo;
    ASSERT_TRUE(c.lee(b, motivo)) << motivo.toStdString();
    EXPECT_EQ(c.tamanoRegistro(), 28);
    EXPECT_EQ(c.tamanoBloque(), 2048);
    EXPECT_EQ(c.bloques(), 3);
    EXPECT_EQ(c.numeroRegistros(), 200);
    EXPECT_EQ(c.numeroCampos(), 5);

    QByteArray vacia = pjsParadox(0);
    QBuffer v(&vacia);
    ASSERT_TRUE(v.open(QIODevice::ReadOnly));
    ASSERT_TRUE(c.lee(v, motivo)) << motivo.toStdString();
    EXPECT_EQ(c.bloques(), 0);
    EXPECT_EQ(c.numeroRegistros(), 0);
}

TEST(CabeceraParadox, CadaDanoConSuMotivo) {
    for (const DanoParadox& d : danosParadox(pjsParadox(200))) {
        QByteArray bytes = d.fichero;
        QBuffer b(&bytes);
        ASSERT_TRUE(b.open(QIODevice::ReadOnly));
        CabeceraParadox c;
        QString motivo;
        EXPECT_FALSE(c.lee(b, motivo)) << d.que;
        EXPECT_EQ(motivo, d.motivo) << d.que;
    }
}

// pxlib itself loops for ever on a chain of blocks that comes back on itself; the reader must
// refuse each damaged file, naming it, well before a few seconds have passed.
TEST(CabeceraParadox, LaTablaDanadaSeRechazaSinColgarseNombrandoElFichero) {
    CarpetaPrueba carpeta;
    const QString ruta = carpeta.fichero(QStringLiteral("Pjs.DB"));
    const QString textos = carpeta.fichero(QStringLiteral("errores.txt"));
    for (const DanoParadox& d : danosParadox(pjsParadox(200))) {
        ASSERT_TRUE(escribeFichero(ruta, d.fichero));
        const ResultadoHijo r = enProcesoHijo(5000, [&] {
            TablaParadox t;
            QString error;
            const bool abierta = t.abre(ruta, error);
            escribeFichero(textos, error.toUtf8());
            return abierta ? 0 : 1;
        });
        ASSERT_TRUE(r.aTiempo) << d.que;
        EXPECT_EQ(r.estado, 1) << d.que;
        EXPECT_EQ(QString::fromUtf8(leeFichero(textos)),
                  QStringLiteral("La tabla Paradox ") + ruta + QStringLiteral(" está dañada: ") + d.motivo + QLatin1Char('.'))
            << d.que;
        EXPECT_EQ(leeFichero(ruta), d.fichero) << d.que;
    }
}
