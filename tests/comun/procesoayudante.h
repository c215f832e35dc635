#pragma once
// The other program of a two-process test: a copy of the running test program that runs one
// test (the helper test named by a gtest filter) with one environment variable set. The helper
// test prints "LISTO" once it holds what it should (or "FALLO") and keeps it until its standard
// input closes or it is killed.

#include <QProcess>
#include <QString>

namespace kz::prueba {

class ProcesoAyudante {
public:
    ProcesoAyudante() = default;
    ~ProcesoAyudante();
    ProcesoAyudante(const ProcesoAyudante&) = delete;
    ProcesoAyudante& operator=(const ProcesoAyudante&) = delete;

    // Starts the helper test `prueba` with `variable`=`valor` and waits for its "LISTO"; false
    // otherwise, with what it printed in `salida`.
    bool arranca(const QString& prueba, const char* variable, const QString& valor, QByteArray& salida);
    // A line to the helper's standard input, written out before this returns.
    void escribe(const QByteArray& linea);
    // Waits up to `ms` for the helper to print `marca`; false when it ends or the time runs out first.
    bool esperaMarca(const QByteArray& marca, int ms);
    // Waits up to `ms` for the helper to end by itself; true when it did, with exit status 0.
    bool terminaBien(int ms);
    // The helper lets go: its standard input closes and it ends.
    void suelta();
    // The helper dies at once, as a killed program does.
    void mata();

private:
    QProcess p_;
};

} // namespace kz::prueba
