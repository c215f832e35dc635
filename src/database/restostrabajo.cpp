/*
 * Removes the work files that runs killed midway leave under the program folder, and hands out the
 * import work folder's lock. Each clean-up skips quickly when there is nothing to remove, then
 * takes the relevant lock through FicheroBloqueo (second argument true) and deletes only if it
 * gets it, so files in use by a live process stay. bloqueaImportacion opens the same folder's lock
 * with false instead and retries briefly while a clean-up holds it.
 */
#include "restostrabajo.h"

#include "ficherobloqueo.h"

#include <QDir>
#include <QFile>
#include <QThread>

namespace kz {
namespace {

const QString kTemporal = QStringLiteral("TMPSTR.DB");

// TMPSTR.DB and its journal, unless a restructure holds it.
void limpiaTemporal(const QString& carpeta) {
    const QDir d(carpeta);
    const QString ruta = d.filePath(kTemporal);
    // With neither file present no lock is taken at all.
    if (!QFile::exists(ruta) && !QFile::exists(ruta + QStringLiteral("-journal"))) return;
    FicheroBloqueo bloqueo;
    QString error;
    if (!bloqueo.abre(ruta, true, error)) return;
    QFile::remove(ruta + QStringLiteral("-journal"));
    // Runs only while the lock is held; if a restructure holds TMPSTR.DB, abre fails and both
    // files stay.
    QFile::remove(ruta);
}

// The converter's fixed work files ("TmpLKZ.pdf", "TmpLKZ.txt") and the work folders
// ("TmpLKZ.XXXXXX") of its script, unless a conversion holds the converter folder's lock
// ("TmpLKZ.lck", which stays).
void limpiaConversor(const QString& carpeta) {
    const QDir d(carpeta);
    QFileInfoList restos;
    for (const QFileInfo& fi : d.entryInfoList({QStringLiteral("TmpLKZ.*")},
                                               QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        if (fi.suffix() != QLatin1String("lck")) restos << fi;
    if (restos.isEmpty()) return;
    FicheroBloqueo bloqueo;
    QString error;
    if (!bloqueo.abre(d.filePath(QStringLiteral("TmpLKZ.pdf")), true, error)) return;
    for (const QFileInfo& fi : restos) {
        // Real folders go with their contents; a symbolic link is removed as an entry, leaving its
        // target alone.
        if (fi.isDir() && !fi.isSymLink()) QDir(fi.filePath()).removeRecursively();
        else QFile::remove(fi.filePath());
    }
}

} // namespace

QString RestosTrabajo::carpetaImportacion(const QString& carpetaPrograma) {
    return carpetaPrograma + QStringLiteral("/Importar/Tmp");
}

bool RestosTrabajo::bloqueaImportacion(const QString& carpetaPrograma, FicheroBloqueo& bloqueo) {
    const QString carpeta = carpetaImportacion(carpetaPrograma);
    // The folder is created first so there is a place to lock even on the first import.
    QDir().mkpath(carpeta);
    QString error;
    // A clean-up holds the lock only while it deletes.
    for (int intento = 0; intento < 50; ++intento) {
        if (bloqueo.abre(carpeta, false, error)) return true;
        QThread::msleep(20);
    }
    return false;
}

void RestosTrabajo::limpia(const QString& carpetaPrograma) {
    const QString importacion = carpetaImportacion(carpetaPrograma);
    if (QDir(importacion).exists() && !QDir(importacion).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        FicheroBloqueo bloqueo;
        QString error;
        if (bloqueo.abre(importacion, true, error)) {
            const QDir d(importacion);
            for (const QFileInfo& fi : d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
                if (fi.isDir() && !fi.isSymLink()) QDir(fi.filePath()).removeRecursively();
                else QFile::remove(fi.filePath());
            }
        }
    }
    limpiaConversor(carpetaPrograma + QStringLiteral("/pdf2txt"));
    limpiaTemporal(carpetaPrograma);
    for (const QString& sub : QDir(carpetaPrograma).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Game folders: a kind letter and three digits.
        if (sub.size() == 4 && (sub[0] == QLatin1Char('T') || sub[0] == QLatin1Char('C')) && sub[1].isDigit() &&
            sub[2].isDigit() && sub[3].isDigit())
            limpiaTemporal(QDir(carpetaPrograma).filePath(sub));
    }
    limpiaTemporal(carpetaPrograma + QStringLiteral("/Tercera"));
    limpiaTemporal(carpetaPrograma + QStringLiteral("/Cuarta"));
}

} // namespace kz
