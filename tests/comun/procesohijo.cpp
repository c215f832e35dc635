/*
 * Forks, polls the child every 5 ms with a non-blocking waitpid, and kills and reaps it once the
 * limit passes, timing it either way.
 */
#include "procesohijo.h"

#include <QElapsedTimer>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace kz::prueba {

ResultadoHijo enProcesoHijo(int limiteMs, const std::function<int()>& trabajo) {
    ResultadoHijo r;
    QElapsedTimer reloj;
    reloj.start();
    const pid_t hijo = fork();
    if (hijo < 0) return r;
    // _exit skips the child's exit handlers and stdio flushing; the work's result becomes the exit
    // status, kept to 0–255.
    if (hijo == 0) _exit(trabajo());
    int estado = 0;
    for (;;) {
        const pid_t w = waitpid(hijo, &estado, WNOHANG);
        if (w == hijo) {
            r.aTiempo = true;
            r.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
            break;
        }
        if (reloj.elapsed() > limiteMs) {
            kill(hijo, SIGKILL);
            // Reaping after the kill leaves no zombie child behind.
            waitpid(hijo, &estado, 0);
            break;
        }
        usleep(5000);
    }
    r.milisegundos = int(reloj.elapsed());
    return r;
}

} // namespace kz::prueba
