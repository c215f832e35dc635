#pragma once
// Another program in the middle of writing a table: a separate process that holds the file's
// SQLite write lock (an open write transaction) until it is let go or ends.

#include <QProcess>
#include <QString>

namespace kz::prueba {

class EscritorAjeno {
public:
    EscritorAjeno() = default;
    ~EscritorAjeno() { suelta(); }
    EscritorAjeno(const EscritorAjeno&) = delete;
    EscritorAjeno& operator=(const EscritorAjeno&) = delete;

    // Starts the process on the table file; true once it holds the lock.
    bool toma(const QString& rutaTabla);
    // Ends the write (rolled back) and the process.
    void suelta();
    const QString& error() const { return error_; }

private:
    QProcess proceso_;
    QString error_;
};

} // namespace kz::prueba
