#pragma once
// The program folder: GESTORKZ_HOME when set, otherwise the folder of the running executable,
// without a trailing separator. Every path of the system is built from it.

#include <QString>
#include <QStringList>

namespace kz {

QString carpetaPrograma();
// Game folder of a code: program folder + "/" + code.
QString carpetaPartida(const QString& carpetaPrograma, const QString& codigo);

// Table files are found without regard to letter case, as on the system the legacy folders come
// from (CENPOB.DB is the CenPob.DB of its folder).
// Every file of the folder with that name, letter case aside, the exact spelling first.
QStringList ficherosEnCarpeta(const QString& carpeta, const QString& fichero);
// The file of that name in the folder: the exact spelling, else one differing only in letter
// case; the whole path, or empty when there is none.
QString ficheroEnCarpeta(const QString& carpeta, const QString& fichero);

} // namespace kz
