#pragma once
// Runs the real kzdb on a program folder and gives back its exit status and both outputs.

#include <QProcess>
#include <QStringList>

namespace kz::prueba {

struct SalidaKzdb {
    int estado = -1;   // -1 when it did not end normally
    QString salida, errores;
};

inline SalidaKzdb ejecutaKzdb(const QString& programa, const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("GESTORKZ_HOME"), programa);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KZ_KZDB), args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace kz::prueba
