#pragma once
// What a typed value editor accepts and does, without the editor: the characters of its kind
// keystroke by keystroke, the text it shows on entering, and on leaving the year completed,
// the padding, the default, the blank date, the required and range checks with their messages,
// and the codes and descriptions of its list of values. The editors (bound and unbound) only
// ask these rules and show what they answer.
//
// The rules hold settings only; every answer depends on the text given and, for dates, on the
// day given as today.

#include <QDate>
#include <QString>
#include <QStringList>

namespace kz {

enum TTipoDato { tpAlfaNumerico, tpNumerico, tpFecha, tpMoneda, tpValores, tpPorcentaje };

class ReglasValor {
public:
    // ---- Settings.
    TTipoDato TipoDato = tpAlfaNumerico;
    QStringList Values;            // the characters a tpValores editor takes
    double ValMin = 0;
    double ValMax = 0;
    bool LimitesNum = false;
    bool FechaEnBlanco = true;     // a blank date stays blank; false fills in today
    QString Defecto;
    bool Rellenar = false;
    QChar Relleno = QLatin1Char('0');   // a null character pads nothing
    bool Requerido = false;
    bool ListaValores = false;
    QStringList ListaDes;
    QStringList ListaVal;
    int LongitudMaxima = 0;        // of the edit; 0 for none
    QChar SeparadorDecimal = QLatin1Char(',');

    // Choosing a kind brings its own settings: a percentage is at most 5 characters, from 0 to
    // 100, range-checked.
    void fijaTipoDato(TTipoDato tipo);

    // The mask a date editor gets (digits optional, the separators kept, "_" for blanks).
    static QString mascaraFecha();

    // ---- Keys. The character the editor takes when `c` is typed into `texto` over the
    // selection [inicio, fin): `c` itself, the decimal separator for a "." or ",", or a null
    // character when the key is refused. Control characters always pass.
    QChar tecla(QChar c, const QString& texto, int inicio, int fin) const;
    // Whether a whole text (pasted or set) holds only what the keys would have let in.
    bool textoAdmitido(const QString& texto) const;

    // ---- Entering: the text the editor shows when it takes the focus.
    QString entrar(const QString& texto) const;

    // ---- Leaving.
    struct Salida {
        bool acepta = true;      // false: the focus stays in the editor
        QString texto;           // the editor's text from now on
        QString mensaje;         // to show, when not empty
        bool abrirLista = false; // open the list of values
        bool enBlanco = false;   // a blank date, stored as nothing
    };
    // `enlazado`: a data-bound editor (the required check and the list apply only to those).
    Salida salir(const QString& texto, bool enlazado, const QDate& hoy = QDate::currentDate()) const;

    // ---- Values.
    // The number a text of a numeric kind stands for ("1234,5"); false when it is none.
    bool numero(const QString& texto, double& valor) const;
    static QString rellena(const QString& texto, int longitud, QChar relleno);

    // ---- The list of coded values.
    QString codigo(int i) const;                  // the code of description i
    QString descripcion(const QString& codigo) const;   // empty when no description has it
    int posicion(const QString& codigo) const;    // -1 when none

private:
    QString mensajeRango() const;
};

} // namespace kz
