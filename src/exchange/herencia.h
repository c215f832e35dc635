#pragma once
// Inheriting population centres between turns ("Heredar Datos").
//
// A centre seen in turn t is carried into t+1, t+2 ... as an inherited row (HEREDADO true)
// until a turn that has a row for its hex, a turn in which one of the player's own characters
// (Pjs.ORIGEN "0") stands in the hex, or the to turn. The walk goes over CenPob's keys in key
// order from the from turn and meets the rows it appends further on, so a centre travels
// forward one turn at a time. The walk stops at the first row at or after the to turn, so rows
// of later turns are never touched, and it refuses to start unless the to turn is above the
// from turn. All the rows are appended in one transaction.
//
// The earliest observed turn of an inherited row (for the hex tree) is the turn of the nearest
// earlier row of the same hex that is not inherited, when the rows between are all inherited.

#include "database/tdm.h"

#include <QSet>
#include <map>

namespace kz {

class Herencia {
public:
    explicit Herencia(TDM& dm, Interaccion* ui = nullptr);
    ~Herencia();

    // Opens CenPob and Pjs and proposes the latest turn of CenPob as the to turn.
    bool abre();
    void cierra();
    const QString& hastaPropuesto() const { return hastaPropuesto_; }

    // False, after saying so, unless the to turn is given and above the from turn.
    bool valida(const QString& desde, const QString& hasta);
    // The process of "Empezar": true when it ended correctly.
    bool ejecuta(const QString& desde, const QString& hasta);
    int anadidas() const { return anadidas_; }

    // Next turn: the value plus one, padded with "0" to three characters (and cut to three).
    static QString turnoSiguiente(const QString& turno);
    // For the current row of an open CenPob cursor; empty when it is not inherited or no
    // observed ancestor is found. The cursor's index and position are restored.
    static QString turnoObservado(TTabla& cenPob);

private:
    bool recorre(TTabla& lector, const QString& desde, const QString& hasta, QString& error);
    // The keys of CenPob from the from turn to the to turn (those below the to turn also as the
    // walk's rows, with no fields yet) and the turn and hex of every own character.
    bool leeClaves(const QString& desde, const QString& hasta, QSet<QString>& claves,
                   std::map<std::pair<QString, QString>, QVector<QVariant>>& recorrido, QSet<QString>& propios,
                   QString& error);
    // Appends the row of `origen` carried into `turno`; `fila` comes back with its fields.
    bool hereda(const QVector<QVariant>& origen, const QString& turno, QVector<QVariant>& fila, QString& error);

    TDM& dm_;
    Interaccion& ui_;
    bool abiertas_ = false;
    QString hastaPropuesto_;
    int anadidas_ = 0;
};

} // namespace kz
