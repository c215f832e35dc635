#pragma once
// One SQLite connection per table file and process, shared by every cursor on that file.
//
// Invariants: a Conexion exists while some cursor holds it (shared_ptr); it never creates a
// file (creation is explicit, see crea()); prepared statements are cached by their text and are
// always left reset, so no read transaction outlives a call; sello() changes whenever the file's
// rows may have changed, by this process (contador_) or by any connection's commit (the file
// change counter of the database header, which every commit in rollback-journal mode
// increments), which is how cursors learn that their buffered rows are stale. The header page is
// mapped shared and read-only, so reading that counter is a memory read that sees every other
// process's commit, cheap enough to do on every cursor move.
//
// A connection has a handle of its own; while a TransaccionConjunta writes its file together
// with others, it runs on that operation's shared handle instead (prestaA), where the file is the
// schema esquema(), and gets its own handle back at the end (devuelve). Its cached statements
// follow it from one handle to the other, so the cursors that hold them never notice; SQL
// outside the statements of the schema itself (sqlite_master, PRAGMA) names esquema().

#include "sentencia.h"

#include <QHash>
#include <QString>
#include <memory>

struct sqlite3;

namespace kz {

class Conexion {
public:
    // How long a statement waits for another program's lock before it fails.
    static constexpr int kEsperaMs = 5000;
    ~Conexion();
    // Opens an existing table file after checking that it really is one of ours and whole.
    // The file must hold the table named `tabla` (letter case aside) or a single table of any
    // name; `tabla` comes back with the name found. On failure returns null with the message.
    static std::shared_ptr<Conexion> abre(const QString& ruta, QString& tabla, QString& error);
    // Checks without opening: "" when the file looks like a whole SQLite database, else why not.
    static QString compruebaFichero(const QString& ruta);
    // A table file is data, never code: its schema (`esquema` of db) may hold one table and that
    // table's indexes, nothing else (no trigger, view or other table, which would run or be read
    // in its place). `tabla` names the table looked for (letter case aside); a file with a single
    // table of another name is accepted too, and `tabla` comes back with the name found.
    // Returns "" when the schema is sound, else why not. Reads the schema only; runs nothing.
    static QString compruebaEsquema(sqlite3* db, const QString& esquema, QString& tabla);
    // Turns off the trust in the schema's own SQL on a new connection: functions with side
    // effects cannot run from a file's views, triggers, defaults or index expressions.
    static void desconfiaDelEsquema(sqlite3* db);

    // Gives a connection back: the last holder's connection is kept open in a small reserve for
    // the next open of its file, as long as the file stays as it is; c is empty afterwards.
    static void suelta(std::shared_ptr<Conexion>& c);

    sqlite3* db() const { return db_; }
    const QString& ruta() const { return ruta_; }
    // The name of the table inside the file.
    const QString& tabla() const { return tabla_; }
    // "main" on the own handle; the name the file is attached under on a shared one.
    const QString& esquema() const { return esquema_; }
    // The own handle, also while the connection runs on a shared one.
    sqlite3* propio() const { return propio_; }
    void prestaA(sqlite3* compartida, const QString& esquema);
    void devuelve();

    // A cached statement, reset, bindings cleared. Null (invalid) with the error on failure.
    Sentencia& sentencia(const QString& sql);
    bool ejecuta(const QString& sql, QString* error = nullptr);

    quint64 sello();
    void marcaCambio() { ++contador_; }
    bool enTransaccion() const;
    // True while this connection holds the file's shared lock (a read or write transaction has
    // begun): no other process can commit until it ends, so rows read since are still current.
    bool retieneLectura() const;

private:
    Conexion() = default;
    void cambiaBase(sqlite3* db, const QString& esquema);
    sqlite3* db_ = nullptr;       // the handle the statements run on
    sqlite3* propio_ = nullptr;   // the handle opened for this file
    QString esquema_ = QStringLiteral("main");
    QByteArray esquemaUtf8_ = "main";
    QString ruta_;
    QHash<QString, Sentencia*> cache_;
    const uchar* cabecera_ = nullptr;   // first bytes of the file, mapped
    quint64 contador_ = 0;
    QString tabla_;
    QByteArray identidad_;   // of the file when the connection was parked; empty while in use
};

// Transaction on one connection: rolls back unless confirmed. Nested use becomes a savepoint.
class Transaccion {
public:
    explicit Transaccion(Conexion& c);
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;
    bool iniciada() const { return iniciada_; }
    bool confirma(QString* error = nullptr);
    void deshace();
private:
    Conexion& c_;
    bool iniciada_ = false;
    bool anidada_ = false;
    bool terminada_ = false;
    QString nombre_;
};

QString rutaCanonica(const QString& ruta);

} // namespace kz
