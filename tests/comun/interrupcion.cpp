#include "interrupcion.h"

#include "database/ttabla.h"
#include "database/volcado.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>
#include <QFile>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace kz::prueba {
namespace {

// The first journal deletion among the events read from the inotify descriptor.
bool journalBorrado(int fd) {
    alignas(inotify_event) char buf[8192];
    bool visto = false;
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) return visto;
        for (char* p = buf; p < buf + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            if (e->len > 0 && QByteArray(e->name).endsWith("-journal")) visto = true;
            p += sizeof(inotify_event) + e->len;
        }
    }
}

} // namespace

Muerte ejecutaYMata(const QString& programa, const QStringList& argumentos, const QString& base, qint64 esperaUs,
                    const QStringList& vigiladas) {
    Muerte m;
    const int vigia = esperaUs < 0 ? inotify_init1(IN_NONBLOCK | IN_CLOEXEC) : -1;
    for (const QString& c : vigiladas)
        if (vigia >= 0) inotify_add_watch(vigia, QFile::encodeName(c).constData(), IN_DELETE);

    std::vector<QByteArray> args{QFile::encodeName(programa)};
    for (const QString& a : argumentos) args.push_back(a.toUtf8());
    std::vector<QByteArray> entorno;
    for (char** e = environ; *e; ++e) {
        const QByteArray v(*e);
        if (!v.startsWith("GESTORKZ_HOME=") && !v.startsWith("QT_QPA_PLATFORM=")) entorno.push_back(v);
    }
    entorno.push_back("GESTORKZ_HOME=" + QFile::encodeName(base));
    entorno.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : entorno) envp.push_back(e.data());
    envp.push_back(nullptr);

    QElapsedTimer reloj;
    reloj.start();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int nulo = ::open("/dev/null", O_WRONLY);
        ::dup2(nulo, 1);
        ::dup2(nulo, 2);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    int estado = 0;
    for (;;) {
        if (::waitpid(pid, &estado, WNOHANG) == pid) {
            m.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -2;
            break;
        }
        bool matar = false;
        if (esperaUs >= 0) {
            const qint64 falta = esperaUs - reloj.nsecsElapsed() / 1000;
            if (falta <= 0) matar = true;
            else ::usleep(useconds_t(std::min<qint64>(falta, 1000)));
        } else {
            pollfd p{vigia, POLLIN, 0};
            if (::poll(&p, 1, 5) > 0) matar = journalBorrado(vigia);
        }
        if (matar) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &estado, 0);
            // A kill that came after the program had ended on its own is no kill.
            m.matado = WIFSIGNALED(estado);
            if (!m.matado) m.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -2;
            break;
        }
    }
    m.duracionUs = reloj.nsecsElapsed() / 1000;
    if (vigia >= 0) ::close(vigia);
    return m;
}

EstadoTablas estadoTablas(const QStringList& carpetas) {
    EstadoTablas e;
    for (const QString& carpeta : carpetas) {
        const QDir d(carpeta);
        for (const QString& nombre : d.entryList({QStringLiteral("*.DB"), QStringLiteral("*.db")}, QDir::Files, QDir::Name)) {
            const QString clave = QDir(carpetas.first()).relativeFilePath(d.filePath(nombre));
            const QString ruta = d.filePath(nombre);
            // Raw SQLite first: opening rolls back whatever a killed writer left half done.
            sqlite3* db = nullptr;
            QString resultado;
            if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
                sqlite3_stmt* st = nullptr;
                if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
                    resultado = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
                else
                    resultado = QString::fromUtf8(sqlite3_errmsg(db));
                sqlite3_finalize(st);
            }
            sqlite3_close(db);
            if (resultado != QLatin1String("ok")) {
                e.fallos << clave + QStringLiteral(": ") + resultado;
                continue;
            }
            TTabla t;
            t.fijaCarpeta(carpeta);
            t.fijaFichero(nombre);
            if (!t.abre()) {
                e.fallos << clave + QStringLiteral(": ") + t.mensajeError();
                continue;
            }
            QString texto;
            QTextStream salida(&texto);
            volcarTabla(t, salida);
            salida.flush();
            t.cierra();
            e.volcados.insert(clave, texto.split(QLatin1Char('\n')));
        }
    }
    return e;
}

QStringList diferencias(const EstadoTablas& a, const EstadoTablas& b) {
    QStringList d;
    QStringList claves = a.volcados.keys() + b.volcados.keys();
    claves.removeDuplicates();
    for (const QString& c : claves)
        if (a.volcados.value(c) != b.volcados.value(c)) d << c;
    return d;
}

::testing::AssertionResult enteraAntesODespues(const EstadoTablas& e, const EstadoTablas& antes,
                                               const EstadoTablas& despues) {
    if (!e.fallos.isEmpty()) return ::testing::AssertionFailure() << e.fallos.join(QStringLiteral("; ")).toStdString();
    const QStringList deAntes = diferencias(e, antes), deDespues = diferencias(e, despues);
    if (deAntes.isEmpty() || deDespues.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "cambiadas " << deAntes.join(QStringLiteral(", ")).toStdString() << "; sin cambiar "
                                         << deDespues.join(QStringLiteral(", ")).toStdString();
}

} // namespace kz::prueba
