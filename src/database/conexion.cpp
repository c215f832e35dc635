/*
 * Opens, shares, parks and closes SQLite connections to table files, one per canonical path, and
 * runs transactions on them. abre first looks for a live connection in registro, reusing a parked
 * one only if its file is unchanged. Otherwise it checks the file's bytes, opens it, turns off
 * schema trust and checks the schema. suelta parks a connection whose last holder gives it back,
 * noting the file's identity so a later abre can tell whether the file changed. Transaccion turns
 * nested use into savepoints and bumps the connection's counter when it ends, which feeds sello
 * together with the mapped header counter.
 */
#include "conexion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <sqlite3.h>
#include <algorithm>
#include <deque>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kz {
namespace {

// Connections alive in this process, by canonical path.
std::map<QString, std::weak_ptr<Conexion>>& registro() {
    // Holds weak pointers, so an entry never keeps a connection alive; the destructor removes its
    // own expired entry.
    static std::map<QString, std::weak_ptr<Conexion>> r;
    return r;
}

// sello reads the big-endian change counter at offset 24 within these mapped bytes.
constexpr size_t kCabecera = 100;

// Connections no cursor holds any more, kept open for the next open of the same file (opening
// a table again, as every reading of a report does, then costs no open, no schema read and no
// statement preparation). The oldest goes when the reserve is full.
constexpr size_t kReserva = 24;
std::deque<std::shared_ptr<Conexion>>& reserva() {
    registro();   // built first, so destroyed after the reserve whose connections use it
    static std::deque<std::shared_ptr<Conexion>> r;
    return r;
}

// What a file is now: device, inode, size and modification time. A file replaced (restructure,
// migration, a copy) or written by anyone since a connection was parked is opened afresh.
QByteArray identidad(const QString& ruta) {
    struct stat st {};
    // An empty identity means stat failed: suelta then does not park the connection, and abre
    // never reuses it.
    if (::stat(ruta.toLocal8Bit().constData(), &st) != 0) return {};
    return QByteArray::number(quint64(st.st_dev)) + ':' + QByteArray::number(quint64(st.st_ino)) + ':' +
           QByteArray::number(qint64(st.st_size)) + ':' + QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qint64(st.st_mtim.tv_nsec));
}

quint32 be32(const uchar* p) { return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3]; }

} // namespace

// canonicalFilePath is empty for a missing file; then the cleaned absolute path serves as the key
// instead.
QString rutaCanonica(const QString& ruta) {
    QFileInfo fi(ruta);
    const QString c = fi.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : c;
}

QString Conexion::compruebaFichero(const QString& ruta) {
    QFile f(ruta);
    if (!f.exists()) return QStringLiteral("el fichero no existe");
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("no se puede leer el fichero (%1)").arg(f.errorString());
    const QByteArray cab = f.read(100);
    const qint64 tam = f.size();
    if (cab.size() < 100 || !cab.startsWith(QByteArray("SQLite format 3\0", 16))) {
        // A legacy Paradox table starts with its record size and header size, and carries the
        // file type at byte 4 (0 to 8) and the block size code at byte 5 (1 to 4, 8, 16, 32).
        if (cab.size() >= 6 && uchar(cab[4]) <= 8 && (uchar(cab[5]) >= 1 && uchar(cab[5]) <= 32))
            return QStringLiteral("no es una tabla de este programa (puede ser una tabla Paradox antigua)");
        return QStringLiteral("no es una tabla de este programa");
    }
    const auto* p = reinterpret_cast<const uchar*>(cab.constData());
    // The page size is big-endian at offset 16, and the stored value 1 stands for 65536. It must
    // be a power of two of at least 512: 4096 passes, while 3000 fails because 3000 & 2999 is
    // nonzero.
    quint32 pagina = (quint32(p[16]) << 8) | p[17];
    if (pagina == 1) pagina = 65536;
    if (pagina < 512 || (pagina & (pagina - 1)) != 0) return QStringLiteral("la cabecera de la tabla está dañada");
    const quint32 paginas = be32(p + 28);
    const bool paginasValidas = be32(p + 92) == be32(p + 96) && paginas > 0;
    // With 4096-byte pages, a 10000-byte file fails because it is not a whole number of pages.
    if (tam % pagina != 0 || (paginasValidas && qint64(paginas) * pagina > tam))
        return QStringLiteral("la tabla está incompleta (el fichero está truncado)");
    return {};
}

void Conexion::desconfiaDelEsquema(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_exec(db, "PRAGMA trusted_schema=OFF", nullptr, nullptr, nullptr);
}

QString Conexion::compruebaEsquema(sqlite3* db, const QString& esquema, QString& tabla) {
    struct Objeto { QString tipo, nombre, deTabla; };
    QList<Objeto> objetos;
    {
        // Double quotes in the schema name are doubled, so any name quotes correctly.
        Sentencia s(db, QStringLiteral("SELECT type, name, tbl_name FROM \"%1\".sqlite_master ORDER BY rowid")
                            .arg(QString(esquema).replace(QLatin1Char('"'), QStringLiteral("\"\""))));
        while (s.paso()) objetos << Objeto{s.columna(0).toString(), s.columna(1).toString(), s.columna(2).toString()};
        // The error is checked after the loop, because the loop ends on failure as well as on the
        // last row.
        if (!s.error().isEmpty()) return QStringLiteral("no es una tabla de este programa (%1)").arg(s.error());
    }
    // SQLite's own bookkeeping tables (sqlite_stat1 ...) hold no code: a user cannot make them.
    auto interna = [](const QString& n) { return n.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive); };
    QStringList tablas;
    for (const Objeto& o : objetos)
        if (o.tipo == QLatin1String("table") && !interna(o.nombre)) tablas << o.nombre;
    QString elegida;
    // The last case-insensitive match wins. With no match, a file holding exactly one user table
    // is taken whatever its name.
    for (const QString& n : tablas)
        if (n.compare(tabla, Qt::CaseInsensitive) == 0) elegida = n;
    if (elegida.isEmpty() && tablas.size() == 1) elegida = tablas.first();
    if (elegida.isEmpty()) return QStringLiteral("el fichero no contiene la tabla %1").arg(tabla);

    QStringList ajenos;
    // Lists every object except the chosen table, indexes on it and the sqlite_ tables.
    // Autoindexes pass because their tbl_name is the chosen table.
    for (const Objeto& o : objetos) {
        const QString nombre = QStringLiteral("«%1»").arg(o.nombre);
        if (o.tipo == QLatin1String("table")) {
            if (o.nombre != elegida && !interna(o.nombre)) ajenos << QStringLiteral("la tabla ") + nombre;
        } else if (o.tipo == QLatin1String("index")) {
            if (o.deTabla.compare(elegida, Qt::CaseInsensitive) != 0) ajenos << QStringLiteral("el índice ") + nombre;
        } else if (o.tipo == QLatin1String("trigger")) {
            ajenos << QStringLiteral("el disparador ") + nombre;
        } else if (o.tipo == QLatin1String("view")) {
            ajenos << QStringLiteral("la vista ") + nombre;
        } else {
            ajenos << nombre;
        }
    }
    if (!ajenos.isEmpty())
        return QStringLiteral("además de la tabla %1 y sus índices, el fichero contiene %2: no se abre por seguridad")
            .arg(elegida, ajenos.join(QStringLiteral(", ")));
    tabla = elegida;
    return {};
}

std::shared_ptr<Conexion> Conexion::abre(const QString& ruta, QString& tabla, QString& error) {
    const QString clave = rutaCanonica(ruta);
    auto& reg = registro();
    auto& res = reserva();
    // A live connection that is not in the reserve is in use and is shared as it is. A parked one
    // leaves the reserve and is reused only if its identity and checks still match and any
    // requested table is the same.
    if (auto it = reg.find(clave); it != reg.end())
        if (auto viva = it->second.lock()) {
            const auto aparcada = std::find(res.begin(), res.end(), viva);
            if (aparcada == res.end()) {
                tabla = viva->tabla_;
                return viva;
            }
            res.erase(aparcada);
            if (!viva->identidad_.isEmpty() && viva->identidad_ == identidad(clave) && compruebaFichero(clave).isEmpty() &&
                (tabla.isEmpty() || tabla.compare(viva->tabla_, Qt::CaseInsensitive) == 0)) {
                // An empty identidad_ marks the connection as in use again.
                viva->identidad_.clear();
                tabla = viva->tabla_;
                return viva;
            }
            // Stale: forgotten here, closed when the last copy goes.
            reg.erase(clave);
        }

    error = compruebaFichero(clave);
    if (!error.isEmpty()) return nullptr;

    sqlite3* db = nullptr;
    // The open mode lacks SQLITE_OPEN_CREATE, so a missing file fails instead of being created.
    const int rc = sqlite3_open_v2(clave.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        error = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        return nullptr;
    }
    std::shared_ptr<Conexion> c(new Conexion);
    c->db_ = c->propio_ = db;
    c->ruta_ = clave;
    desconfiaDelEsquema(db);
    sqlite3_busy_timeout(db, kEsperaMs);
    sqlite3_extended_result_codes(db, 1);
    c->ejecuta(QStringLiteral("PRAGMA synchronous=FULL"));
    c->ejecuta(QStringLiteral("PRAGMA cache_size=-16000"));
    c->ejecuta(QStringLiteral("PRAGMA mmap_size=268435456"));
    error = compruebaEsquema(db, QStringLiteral("main"), tabla);
    // Returning drops c, whose destructor closes the handle.
    if (!error.isEmpty()) return nullptr;
    c->tabla_ = tabla;
    // SQLite never makes a database file shorter than its first page, so the mapping stays valid.
    const int fd = ::open(clave.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        void* m = ::mmap(nullptr, kCabecera, PROT_READ, MAP_SHARED, fd, 0);
        if (m != MAP_FAILED) c->cabecera_ = static_cast<const uchar*>(m);
        ::close(fd);
    }
    reg[clave] = c;
    return c;
}

void Conexion::suelta(std::shared_ptr<Conexion>& c) {
    if (!c) return;
    // Parked only when the caller holds the last reference, the connection runs on its own handle
    // and no transaction is open.
    if (c.use_count() == 1 && c->db_ && c->db_ == c->propio_ && !c->enTransaccion()) {
        c->identidad_ = identidad(c->ruta_);
        if (!c->identidad_.isEmpty()) {
            sqlite3_db_release_memory(c->db_);
            auto& res = reserva();
            res.push_back(std::move(c));
            while (res.size() > kReserva) res.pop_front();
        }
    }
    // c ends empty either way: moved into the reserve, or reset here.
    c.reset();
}

Conexion::~Conexion() {
    qDeleteAll(cache_);
    if (cabecera_) ::munmap(const_cast<uchar*>(cabecera_), kCabecera);
    if (propio_) sqlite3_close(propio_);
    auto& reg = registro();
    // Only an expired entry is erased, so a newer connection registered under the same path stays.
    if (auto it = reg.find(ruta_); it != reg.end() && it->second.expired()) reg.erase(it);
}

void Conexion::cambiaBase(sqlite3* db, const QString& esquema) {
    if (db == db_ && esquema == esquema_) return;
    // Cached statements move to the new handle, so cursors holding them keep working.
    for (Sentencia* s : std::as_const(cache_)) s->cambiaBase(db);
    db_ = db;
    esquema_ = esquema;
    esquemaUtf8_ = esquema.toUtf8();
}

void Conexion::prestaA(sqlite3* compartida, const QString& esquema) { cambiaBase(compartida, esquema); }

void Conexion::devuelve() { cambiaBase(propio_, QStringLiteral("main")); }

Sentencia& Conexion::sentencia(const QString& sql) {
    auto it = cache_.find(sql);
    // Statements are prepared on db_ at first use, keyed by their SQL text, and reset on every
    // fetch.
    if (it == cache_.end()) it = cache_.insert(sql, new Sentencia(db_, sql));
    (*it)->reinicia();
    return **it;
}

bool Conexion::ejecuta(const QString& sql, QString* error) {
    char* msg = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        if (error) *error = QString::fromUtf8(msg ? msg : sqlite3_errstr(rc));
        sqlite3_free(msg);
        return false;
    }
    return true;
}

quint64 Conexion::sello() {
    const quint32 cambios = cabecera_ ? be32(cabecera_ + 24) : 0;
    // The change counter fills the high 32 bits and is XORed with contador_, so a change in either
    // changes the seal.
    return (quint64(cambios) << 32) ^ contador_;
}

bool Conexion::enTransaccion() const { return sqlite3_get_autocommit(db_) == 0; }

bool Conexion::retieneLectura() const { return sqlite3_txn_state(db_, esquemaUtf8_.constData()) != SQLITE_TXN_NONE; }

Transaccion::Transaccion(Conexion& c) : c_(c) {
    // The static counter gives each savepoint a distinct name in the process: p1, p2 and so on.
    static int contador = 0;
    anidada_ = c_.enTransaccion();
    if (anidada_) {
        nombre_ = QStringLiteral("p%1").arg(++contador);
        iniciada_ = c_.ejecuta(QStringLiteral("SAVEPOINT ") + nombre_);
    } else {
        // BEGIN IMMEDIATE takes the write lock at once, waiting up to kEsperaMs through the busy
        // timeout.
        iniciada_ = c_.ejecuta(QStringLiteral("BEGIN IMMEDIATE"));
    }
}

Transaccion::~Transaccion() {
    if (!terminada_) deshace();
}

bool Transaccion::confirma(QString* error) {
    if (!iniciada_ || terminada_) return false;
    terminada_ = true;
    const bool ok = c_.ejecuta(anidada_ ? QStringLiteral("RELEASE ") + nombre_ : QStringLiteral("COMMIT"), error);
    // A failed outer COMMIT is rolled back so the connection leaves the transaction.
    if (!ok && !anidada_) c_.ejecuta(QStringLiteral("ROLLBACK"));
    // The counter moves even on failure, so cursors fetch their rows again.
    c_.marcaCambio();
    return ok;
}

void Transaccion::deshace() {
    if (!iniciada_ || terminada_) return;
    terminada_ = true;
    if (anidada_) {
        // ROLLBACK TO keeps the savepoint open, so RELEASE must follow to remove it.
        c_.ejecuta(QStringLiteral("ROLLBACK TO ") + nombre_);
        c_.ejecuta(QStringLiteral("RELEASE ") + nombre_);
    } else {
        c_.ejecuta(QStringLiteral("ROLLBACK"));
    }
    c_.marcaCambio();
}

} // namespace kz
