#include "transaccionconjunta.h"

#include "interaccion.h"
#include "ttabla.h"

#include <QFileInfo>
#include <algorithm>
#include <sqlite3.h>

namespace kz {
namespace {

bool ejecuta(sqlite3* db, const char* sql, int* codigo = nullptr, QString* error = nullptr) {
    char* msg = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (codigo) *codigo = rc;
    if (rc != SQLITE_OK && error) *error = QString::fromUtf8(msg ? msg : sqlite3_errstr(rc));
    sqlite3_free(msg);
    return rc == SQLITE_OK;
}

bool ejecuta(sqlite3* db, const QString& sql, QString* error = nullptr) {
    return ejecuta(db, sql.toUtf8().constData(), nullptr, error);
}

QString cita(const QString& nombre) {
    QString n = nombre;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

bool ocupado(int codigo) { return (codigo & 0xff) == SQLITE_BUSY || (codigo & 0xff) == SQLITE_LOCKED; }

} // namespace

TransaccionConjunta::TransaccionConjunta(const QList<TTabla*>& tablas) {
    for (TTabla* t : tablas) {
        if (!t || !t->conexionCompartida()) continue;
        const auto& c = t->conexionCompartida();
        if (std::find(conexiones_.begin(), conexiones_.end(), c) == conexiones_.end()) conexiones_.push_back(c);
    }
}

TransaccionConjunta::~TransaccionConjunta() {
    if (abierta_) deshace();
    separa();
    // The connections go back to the reserve when nobody else holds them.
    for (auto& c : conexiones_) Conexion::suelta(c);
}

QString TransaccionConjunta::textoEnUso(const QString& ruta) {
    return QStringLiteral("La tabla ") + QFileInfo(ruta).fileName() +
           QStringLiteral(" está en uso: otro programa (GestorKZ o LectorKZ) la está modificando.");
}

bool TransaccionConjunta::une(QString& error) {
    if (conexiones_.size() == 1) {
        handle_ = conexiones_.front()->db();
        return true;
    }
    // Unqualified table names in the cursors' statements must find their own file.
    for (size_t i = 0; i < conexiones_.size(); ++i)
        for (size_t j = i + 1; j < conexiones_.size(); ++j)
            if (conexiones_[i]->tabla().compare(conexiones_[j]->tabla(), Qt::CaseInsensitive) == 0) {
                error = QStringLiteral("Las tablas %1 y %2 tienen el mismo nombre interno")
                            .arg(conexiones_[i]->ruta(), conexiones_[j]->ruta());
                return false;
            }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(conexiones_.front()->ruta().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        error = QStringLiteral("%1: %2").arg(conexiones_.front()->ruta(),
                                             QString::fromUtf8(db ? sqlite3_errmsg(db) : "no se puede abrir"));
        sqlite3_close(db);
        return false;
    }
    // A table file is data: nothing in its schema runs with more rights than plain SQL.
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_extended_result_codes(db, 1);
    if (sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, -1) < int(conexiones_.size()) - 1) {
        error = QStringLiteral("Demasiadas tablas para grabarlas juntas (%1)").arg(conexiones_.size());
        sqlite3_close(db);
        return false;
    }
    QStringList esquemas = {QStringLiteral("main")};
    for (size_t i = 1; i < conexiones_.size(); ++i) {
        const QString esquema = QStringLiteral("t%1").arg(i);
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(cita(esquema)).toUtf8();
        int rc = sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        const QByteArray ruta = conexiones_[i]->ruta().toUtf8();
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(st, 1, ruta.constData(), int(ruta.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(st);
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) {
            error = QStringLiteral("%1: %2").arg(conexiones_[i]->ruta(), QString::fromUtf8(sqlite3_errmsg(db)));
            sqlite3_close(db);
            return false;
        }
        esquemas << esquema;
    }
    for (const QString& e : esquemas) {
        // As every table's own connection: every commit durable, the same caches.
        ejecuta(db, QStringLiteral("PRAGMA %1.synchronous=FULL").arg(cita(e)));
        ejecuta(db, QStringLiteral("PRAGMA %1.cache_size=-16000").arg(cita(e)));
        ejecuta(db, QStringLiteral("PRAGMA %1.mmap_size=268435456").arg(cita(e)));
    }
    compartida_ = handle_ = db;
    for (size_t i = 0; i < conexiones_.size(); ++i) conexiones_[i]->prestaA(db, esquemas[int(i)]);
    return true;
}

void TransaccionConjunta::separa() {
    for (auto& c : conexiones_) c->devuelve();
    if (compartida_) sqlite3_close_v2(compartida_);
    compartida_ = handle_ = nullptr;
}

QString TransaccionConjunta::buscaOcupada() const {
    // Each file on its own handle, without waiting: the one whose write lock is refused.
    for (const auto& c : conexiones_) {
        sqlite3* db = c->propio();
        sqlite3_busy_timeout(db, 0);
        int rc = SQLITE_OK;
        if (ejecuta(db, "BEGIN IMMEDIATE", &rc)) ejecuta(db, "ROLLBACK");
        sqlite3_busy_timeout(db, Conexion::kEsperaMs);
        if (ocupado(rc)) return c->ruta();
    }
    return {};
}

bool TransaccionConjunta::inicia() {
    ocupada_.clear();
    error_.clear();
    if (abierta_) return true;
    if (conexiones_.empty()) {
        abierta_ = true;
        return true;
    }
    // Twice: a writer that finished between the refusal and the search for it is no reason to
    // fail.
    for (int intento = 0; intento < 2; ++intento) {
        QString error;
        if (!une(error)) {
            error_ = error;
            separa();
            return false;
        }
        sqlite3_busy_timeout(handle_, kEsperaMs);
        int rc = SQLITE_OK;
        const bool ok = ejecuta(handle_, "BEGIN IMMEDIATE", &rc, &error);
        // Once the locks are held, only the commit may wait, for readers to finish.
        sqlite3_busy_timeout(handle_, Conexion::kEsperaMs);
        if (ok) {
            abierta_ = true;
            return true;
        }
        separa();
        if (!ocupado(rc)) {
            error_ = QStringLiteral("%1: %2").arg(conexiones_.front()->ruta(), error);
            return false;
        }
        ocupada_ = buscaOcupada();
        if (!ocupada_.isEmpty()) break;
    }
    if (ocupada_.isEmpty()) ocupada_ = conexiones_.front()->ruta();
    error_ = textoEnUso(ocupada_);
    return false;
}

bool TransaccionConjunta::iniciaPreguntando(Interaccion& ui) {
    for (;;) {
        if (inicia()) return true;
        if (ocupada_.isEmpty()) return false;
        if (!ui.reintentar(error_ + QStringLiteral("\r") + QStringLiteral("Vuelva a intentar la operacion o cancelela")))
            return false;
    }
}

void TransaccionConjunta::termina() {
    abierta_ = false;
    for (auto& c : conexiones_) c->marcaCambio();
    separa();
}

bool TransaccionConjunta::confirma() {
    if (!abierta_) return false;
    if (!handle_) {
        termina();
        return true;
    }
    QString error;
    const bool ok = ejecuta(handle_, QStringLiteral("COMMIT"), &error);
    if (!ok) {
        error_ = error;
        ejecuta(handle_, "ROLLBACK");
    }
    termina();
    return ok;
}

void TransaccionConjunta::deshace() {
    if (!abierta_) return;
    if (handle_) ejecuta(handle_, "ROLLBACK");
    termina();
}

} // namespace kz
