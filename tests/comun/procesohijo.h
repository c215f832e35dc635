#pragma once
// Runs a piece of work in a child process with a time limit, so that a test of something that
// used to hang fails instead of hanging the whole test run.

#include <functional>

namespace kz::prueba {

struct ResultadoHijo {
    bool aTiempo = false;   // ended by itself within the limit (false: killed at the limit)
    int estado = -1;        // its exit status when it ended by itself
    int milisegundos = 0;
};

// `trabajo` runs in a forked copy of this process and its result is the exit status; it must
// leave whatever the test checks in files.
ResultadoHijo enProcesoHijo(int limiteMs, const std::function<int()>& trabajo);

} // namespace kz::prueba
