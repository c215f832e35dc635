#include "escritorajeno.h"

#include <QStandardPaths>

namespace kz::prueba {

namespace {

// Holds BEGIN IMMEDIATE on the file given as argument until its standard input closes.
const char* const kGuion = R"(
import sqlite3, sys
con = sqlite3.connect(sys.argv[1], isolation_level=None)
con.execute("BEGIN IMMEDIATE")
print("LISTO", flush=True)
sys.stdin.read()
con.execute("ROLLBACK")
)";

} // namespace

bool EscritorAjeno::toma(const QString& rutaTabla) {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        error_ = QStringLiteral("python3 no está instalado");
        return false;
    }
    proceso_.start(python, {QStringLiteral("-c"), QString::fromLatin1(kGuion), rutaTabla});
    QByteArray salida;
    while (!salida.contains("LISTO") && proceso_.waitForReadyRead(20000)) salida += proceso_.readAllStandardOutput();
    if (!salida.contains("LISTO")) {
        error_ = QString::fromLocal8Bit(salida + proceso_.readAllStandardError());
        return false;
    }
    return true;
}

void EscritorAjeno::suelta() {
    if (proceso_.state() == QProcess::NotRunning) return;
    proceso_.closeWriteChannel();
    if (!proceso_.waitForFinished(5000)) {
        proceso_.kill();
        proceso_.waitForFinished(5000);
    }
}

} // namespace kz::prueba
