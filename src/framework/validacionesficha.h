#pragma once
// The rules of the validation dialog: which definitions a screen has, the validation set of the
// engine's current record (made when the record has none and can be written), the lines the
// dialog shows, and signing a line off or withdrawing it with the password of its definition.
//
// Definitions (ValidarDefDS): FICHA, NLINEA, ACTIVO, CONCEPTO, CARGO, CLAVE. Validation records
// (ValidarDS): FICHA, CODIGO (the set's number), NLINEA, VALIDADO, FECHA. The main table's
// VALIDAR field holds the record's set number.
//
// State: the screen's name and the record's set number of the last filling, and one entry per
// active definition shown (its NLINEA, tick, concept, person, date). A password never stays here:
// the one typed is compared with the definition's, read from its table at that moment, and both
// are wiped before the check returns.

#include <QList>
#include <QString>
#include <functional>

namespace kz {

class Interaccion;
class TDM;
class TMotor;
class TTabla;

class ValidacionesFicha {
public:
    struct Linea {
        QString nlinea;
        bool validado = false;
        QString concepto, cargo, fecha;
    };
    // Asks a password: the dialog's caption, its prompt; true when accepted, with the text.
    using PedirClave = std::function<bool(const QString& titulo, const QString& indicacion, QString& clave)>;

    ValidacionesFicha(TDM& dm, Interaccion& ui, TMotor& motor);

    // Whether the screen has definitions; "Esta Ficha no tiene definidas Validaciones." when not.
    bool hayDefiniciones();
    // Fills the lines for the engine's current record, making its validation set when it has
    // none and the record can be written.
    void rellena();
    const QList<Linea>& lineas() const { return lineas_; }
    int numero() const { return numero_; }

    // Signs line i off (no tick) or withdraws it (tick); true when the line changed.
    bool firma(int i, const PedirClave& pedir);
    static QString operacion(bool validado);

private:
    TTabla* definiciones() const;
    TTabla* registros() const;
    bool claveCorrecta(const QString& nlinea, QString& tecleada);

    TDM& dm_;
    Interaccion& ui_;
    TMotor& motor_;
    QString ficha_;
    int numero_ = 0;   // 0: the record has no validation set
    QList<Linea> lineas_;
};

} // namespace kz
