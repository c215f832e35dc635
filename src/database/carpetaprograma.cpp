/*
 * Builds the program folder path and finds files in a folder with letter case ignored. Each
 * function returns the exact spelling ahead of any case-only variant.
 */
#include "carpetaprograma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kz {

QString carpetaPrograma() {
    const QString entorno = qEnvironmentVariable("GESTORKZ_HOME");
    QString c = entorno.isEmpty() ? QCoreApplication::applicationDirPath() : entorno;
    c = QDir::cleanPath(QDir(c).absolutePath());
    while (c.size() > 1 && c.endsWith(QLatin1Char('/'))) c.chop(1);
    return c;
}

QString carpetaPartida(const QString& programa, const QString& codigo) {
    return programa + QLatin1Char('/') + codigo;
}

QStringList ficherosEnCarpeta(const QString& carpeta, const QString& fichero) {
    const QDir d(carpeta);
    QStringList r;
    if (QFileInfo(d.filePath(fichero)).isFile()) r << d.filePath(fichero);
    // Hidden files are listed too. The exact name is skipped because it was added first.
    for (const QString& f : d.entryList(QDir::Files | QDir::Hidden))
        if (f != fichero && f.compare(fichero, Qt::CaseInsensitive) == 0) r << d.filePath(f);
    return r;
}

QString ficheroEnCarpeta(const QString& carpeta, const QString& fichero) {
    const QDir d(carpeta);
    if (QFileInfo(d.filePath(fichero)).isFile()) return d.filePath(fichero);
    return ficherosEnCarpeta(carpeta, fichero).value(0);
}

} // namespace kz
