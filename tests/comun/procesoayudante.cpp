/*
 * Drives one helper copy of the running test program through the member p_. arranca starts it with
 * one extra environment variable and collects its output until a marker appears. escribe and
 * esperaMarca then talk to it. suelta, terminaBien, mata or the destructor end it.
 */
#include "procesoayudante.h"

#include <QFile>
#include <csignal>

namespace kz::prueba {

// A helper still running when the object goes is killed, so no copy outlives the test.
ProcesoAyudante::~ProcesoAyudante() {
    if (p_.state() != QProcess::NotRunning) {
        p_.kill();
        p_.waitForFinished(5000);
    }
}

bool ProcesoAyudante::arranca(const QString& prueba, const char* variable, const QString& valor, QByteArray& salida) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(variable), valor);
    p_.setProcessEnvironment(env);
    // On Linux /proc/self/exe resolves to this test binary; the filter makes it run only the
    // helper test.
    p_.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")), {QStringLiteral("--gtest_filter=") + prueba});
    if (!p_.waitForStarted(10000)) return false;
    // waitForReadyRead returns false once 20 s pass with no output or the process ends, so the
    // loop cannot wait for ever.
    while (!salida.contains("LISTO") && !salida.contains("FALLO") && p_.waitForReadyRead(20000))
        salida += p_.readAllStandardOutput();
    return salida.contains("LISTO");
}

void ProcesoAyudante::escribe(const QByteArray& linea) {
    p_.write(linea + '\n');
    p_.waitForBytesWritten(5000);
}

bool ProcesoAyudante::esperaMarca(const QByteArray& marca, int ms) {
    // Output that arranca already read is consumed, so a marker printed before arranca returned is
    // not found here.
    QByteArray salida = p_.readAllStandardOutput();
    while (!salida.contains(marca) && p_.waitForReadyRead(ms)) salida += p_.readAllStandardOutput();
    return salida.contains(marca);
}

bool ProcesoAyudante::terminaBien(int ms) {
    if (p_.state() != QProcess::NotRunning && !p_.waitForFinished(ms)) return false;
    return p_.exitStatus() == QProcess::NormalExit && p_.exitCode() == 0;
}

void ProcesoAyudante::suelta() {
    // Closing standard input ends the helper test's wait on it.
    p_.closeWriteChannel();
    p_.waitForFinished(10000);
}

void ProcesoAyudante::mata() {
    // A helper that has already ended has no process id: kill(0) would hit the whole test run.
    const pid_t pid = pid_t(p_.processId());
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    p_.waitForFinished(5000);
}

} // namespace kz::prueba
