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
    if (!QFile::exists(ruta) && !QFile::exists(ruta + QStringLiteral("-journal"))) return;
    FicheroBloqueo bloqueo;
    QString error;
    if (!bloqueo.abre(ruta, true, error)) return;
    QFile::remove(ruta + QStringLiteral("-journal"));
    QFile::remove(ruta);
}

} // namespace

QString RestosTrabajo::carpetaImportacion(const QString& carpetaPrograma) {
    return carpetaPrograma + QStringLiteral("/Importar/Tmp");
}

bool RestosTrabajo::bloqueaImportacion(const QString& carpetaPrograma, FicheroBloqueo& bloqueo) {
    const QString carpeta = carpetaImportacion(carpetaPrograma);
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
