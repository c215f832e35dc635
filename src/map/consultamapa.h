#pragma once
// A query on the file bound to a data-module table, for the map's reads of whole tables or
// turns: one statement naming only the fields drawn from, where walking a cursor would convert
// every field of every row. It runs on the connection of the data module's cursor, or of a
// cursor of its own when that one is closed; the statement is the connection's cached one.

#include "database/sentencia.h"
#include "database/tdm.h"

namespace kz {

class ConsultaMapa {
public:
    ConsultaMapa(TDM& dm, const QString& componente);
    ConsultaMapa(const ConsultaMapa&) = delete;
    ConsultaMapa& operator=(const ConsultaMapa&) = delete;

    // False with the message when the table's file cannot be reached.
    bool abierta(QString& error) const;
    // `sql` names the table as %1. Null with the message when it cannot be prepared.
    Sentencia* prepara(const QString& sql, QString& error);

    // Column i of the current row as text, empty when it is empty.
    static QString texto(const Sentencia& st, int i);
    // Steps through the rows calling `fila` on each; false with the message when a step failed.
    template <typename F>
    static bool recorre(Sentencia& st, QString& error, F&& fila) {
        while (st.paso()) fila();
        const bool bien = st.error().isEmpty();
        if (!bien) error = st.error();
        st.reinicia();
        return bien;
    }

private:
    TTabla propia_;
    Conexion* conexion_ = nullptr;
    QString nombre_;
    QString error_;
};

} // namespace kz
