// Leftovers of runs killed in the middle, removed when the next run starts, unless a live
// process still holds them.

#include "comun/carpetaprueba.h"
#include "database/ficherobloqueo.h"
#include "database/restostrabajo.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kz;
using namespace kz::prueba;

namespace {

// Creates parent folders first so that nested leftovers can be written. An ASSERT failure here
// returns only from this helper, not from the calling test.
void crea(const QString& ruta) {
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("resto");
}

} // namespace

TEST(RestosTrabajo, LoQueDejaUnaEjecucionMuertaSeBorraAlEmpezarLaSiguiente) {
    CarpetaPrueba c;
    // Covers TMPSTR.DB at the root, in a game folder and in another folder. It also covers journal
    // files, the import work folder, and the converter's files, including a file inside a suffixed
    // subfolder.
    const QStringList restos = {c.fichero("TMPSTR.DB"), c.fichero("T001/TMPSTR.DB"), c.fichero("T001/TMPSTR.DB-journal"),
                                c.fichero("C045/TMPSTR.DB"), c.fichero("Importar/Tmp/T001T012/Pjs.DB"),
                                c.fichero("Importar/Tmp/T001T012/Pjs.DB-journal"), c.fichero("pdf2txt/TmpLKZ.pdf"),
                                c.fichero("pdf2txt/TmpLKZ.txt"), c.fichero("pdf2txt/TmpLKZ.a1B2c3/nuevo.txt")};
    for (const QString& r : restos) crea(r);
    // A real table beside a leftover, which limpia must leave in place.
    crea(c.fichero("T001/Pjs.DB"));
    RestosTrabajo::limpia(c.ruta());
    for (const QString& r : restos) EXPECT_FALSE(QFile::exists(r)) << r.toStdString();
    EXPECT_TRUE(QDir(c.fichero("Importar/Tmp")).isEmpty());
    EXPECT_TRUE(QFile::exists(c.fichero("T001/Pjs.DB")));
    // The converter's suffixed folder is removed as a whole, not just emptied.
    EXPECT_FALSE(QFileInfo::exists(c.fichero("pdf2txt/TmpLKZ.a1B2c3")));
}

TEST(RestosTrabajo, LoQueOtroProcesoTieneEnUsoSeRespeta) {
    CarpetaPrueba c;
    crea(c.fichero("T001/TMPSTR.DB"));
    crea(c.fichero("Importar/Tmp/T001T012/Pjs.DB"));
    crea(c.fichero("pdf2txt/TmpLKZ.pdf"));
    // A restructure holds its TMPSTR.DB open; an import holds the work folder; a conversion
    // holds the converter folder.
    FicheroBloqueo reestructura, importacion, conversion;
    QString error;
    // All three holds are taken before limpia runs, so each kind of leftover is seen as in use.
    ASSERT_TRUE(reestructura.abre(c.fichero("T001/TMPSTR.DB"), true, error));
    ASSERT_TRUE(conversion.abre(c.fichero("pdf2txt/TmpLKZ.pdf"), true, error));
    ASSERT_TRUE(RestosTrabajo::bloqueaImportacion(c.ruta(), importacion));
    RestosTrabajo::limpia(c.ruta());
    EXPECT_TRUE(QFile::exists(c.fichero("T001/TMPSTR.DB")));
    EXPECT_TRUE(QFile::exists(c.fichero("Importar/Tmp/T001T012/Pjs.DB")));
    EXPECT_TRUE(QFile::exists(c.fichero("pdf2txt/TmpLKZ.pdf")));
    // Releasing the three holds lets the same limpia call remove the files it kept the first time.
    reestructura.cierra();
    importacion.cierra();
    conversion.cierra();
    RestosTrabajo::limpia(c.ruta());
    EXPECT_FALSE(QFile::exists(c.fichero("T001/TMPSTR.DB")));
    EXPECT_FALSE(QFile::exists(c.fichero("Importar/Tmp/T001T012/Pjs.DB")));
    EXPECT_FALSE(QFile::exists(c.fichero("pdf2txt/TmpLKZ.pdf")));
    // The test never writes this .lck file itself, yet it is expected to remain after both
    // cleanups.
    EXPECT_TRUE(QFile::exists(c.fichero("pdf2txt/TmpLKZ.lck")));
}
