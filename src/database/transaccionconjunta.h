#pragma once
// One transaction over several table files, for an operation that writes them together (the
// reading of a report, an import): either every file gets what the operation wrote or none does,
// whatever moment the process dies at.
//
// Each file has its own connection; while the transaction lives, those connections run on one
// shared SQLite handle (the first file its main database, the others attached), so a single
// COMMIT covers them all. In rollback-journal mode SQLite commits attached databases through a
// super-journal whose deletion is the one moment the commit happens: a file found later with a
// journal that names a super-journal still present is rolled back by whoever opens it next.
//
// Before anything is written the transaction takes the write lock of every file at once (BEGIN
// IMMEDIATE on the shared handle), waiting only briefly for a writer of another program. When
// one holds a file, nothing is taken, and the file is named (ocupada) for the question or the
// message that says so.
//
// State: Preparada -(inicia)-> Abierta -(confirma | deshace | destructor)-> Terminada; a failed
// inicia leaves it Preparada, so it can be tried again. Outside Abierta every connection runs
// on its own handle.

#include "conexion.h"

#include <QList>
#include <QString>
#include <memory>
#include <vector>

struct sqlite3;

namespace kz {

class Interaccion;
class TTabla;

class TransaccionConjunta {
public:
    // How long the write locks are waited for before a file counts as in use.
    static constexpr int kEsperaMs = 250;

    // The open tables to write; several cursors of one file count once.
    explicit TransaccionConjunta(const QList<TTabla*>& tablas);
    ~TransaccionConjunta();
    TransaccionConjunta(const TransaccionConjunta&) = delete;
    TransaccionConjunta& operator=(const TransaccionConjunta&) = delete;

    // Takes every write lock. False when it could not: ocupada() is the file another program is
    // writing (empty when the failure is another one), error() the message.
    bool inicia();
    // inicia(), asking the retry question while a file is in use; false when the user cancels
    // (or, with nobody to answer, at once), error() then says which file and why.
    bool iniciaPreguntando(Interaccion& ui);
    bool abierta() const { return abierta_; }
    // Commits every file; on failure every file keeps what it had before and error() says why.
    bool confirma();
    void deshace();

    const QString& ocupada() const { return ocupada_; }
    const QString& error() const { return error_; }

    // "La tabla Pjs.DB está en uso: ..." for the file at that path.
    static QString textoEnUso(const QString& ruta);

private:
    bool une(QString& error);
    void separa();
    QString buscaOcupada() const;
    void termina();

    std::vector<std::shared_ptr<Conexion>> conexiones_;
    sqlite3* compartida_ = nullptr;   // the shared handle while the files are joined
    sqlite3* handle_ = nullptr;       // where the transaction runs: the shared or the one own handle
    bool abierta_ = false;
    QString ocupada_, error_;
};

} // namespace kz
