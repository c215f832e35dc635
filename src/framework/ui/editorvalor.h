#pragma once
// The typed value editor both value editors are made of: a line edit that takes only the
// characters of its kind (typed or pasted), shows its text as the rules say on entering and
// checks it on leaving, keeping the focus when the rules refuse the text.
//
// Leaving is checked once per exit: either when the screen's engine moves the focus (through
// aceptaSalida(), which refuses the move) or, for Tab and mouse clicks, when the focus has
// gone (then a refused text brings the focus back). Switching to another window or a popup is
// not leaving.
//
// While it does not have the focus, an editor with a DisplayFormat shows its number formatted
// ("#,##0.00": thousands and two decimals; "#,##0;; ": a zero shows blank), in the program's
// Spanish notation; it is typed and stored as plain digits.
//
// Settings are properties, so a Qt Designer form sets them on the promoted widget.

#include "framework/reglasvalor.h"

#include <QLineEdit>
#include <QVariant>

namespace kz {

class EditorValor : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString TipoDato READ tipoDato WRITE fijaTipoDato)
    Q_PROPERTY(QStringList Values READ values WRITE setValues)
    Q_PROPERTY(double ValMin READ valMin WRITE setValMin)
    Q_PROPERTY(double ValMax READ valMax WRITE setValMax)
    Q_PROPERTY(bool LimitesNum READ limitesNum WRITE setLimitesNum)
    Q_PROPERTY(bool FechaEnBlanco READ fechaEnBlanco WRITE setFechaEnBlanco)
    Q_PROPERTY(QString Defecto READ defecto WRITE setDefecto)
    Q_PROPERTY(bool Rellenar READ rellenar WRITE setRellenar)
    Q_PROPERTY(QString Relleno READ relleno WRITE setRelleno)
    Q_PROPERTY(QString DisplayFormat READ displayFormat WRITE setDisplayFormat)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged USER true)
public:
    explicit EditorValor(QWidget* padre = nullptr);

    ReglasValor& reglas() { return reglas_; }
    const ReglasValor& reglas() const { return reglas_; }

    // The kind by name ("tpFecha") or value.
    QString tipoDato() const;
    void fijaTipoDato(const QString& nombre);
    void fijaTipoDato(TTipoDato tipo);

    QStringList values() const { return reglas_.Values; }
    void setValues(const QStringList& v) { reglas_.Values = v; }
    double valMin() const { return reglas_.ValMin; }
    void setValMin(double v) { reglas_.ValMin = v; }
    double valMax() const { return reglas_.ValMax; }
    void setValMax(double v) { reglas_.ValMax = v; }
    bool limitesNum() const { return reglas_.LimitesNum; }
    void setLimitesNum(bool si) { reglas_.LimitesNum = si; }
    bool fechaEnBlanco() const { return reglas_.FechaEnBlanco; }
    void setFechaEnBlanco(bool si) { reglas_.FechaEnBlanco = si; }
    QString defecto() const { return reglas_.Defecto; }
    void setDefecto(const QString& t) { reglas_.Defecto = t; }
    bool rellenar() const { return reglas_.Rellenar; }
    void setRellenar(bool si) { reglas_.Rellenar = si; }
    QString relleno() const { return reglas_.Relleno.isNull() ? QString() : QString(reglas_.Relleno); }
    void setRelleno(const QString& t) { reglas_.Relleno = t.isEmpty() ? QChar() : t.at(0); }

    QString displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& f) {
        displayFormat_ = f;
        update();
    }
    // A number written with a format of "#", "0", "," (thousands) and "." (decimals), in the
    // program's notation ("." between thousands, "," before the decimals). Sections after ";"
    // give the negative numbers' format and the zero's text ("#,##0;; ": zero blank).
    static QString formatea(double v, const QString& formato);
    // The text shown while the editor does not have the focus (a text that is no number cannot
    // be formatted and shows nothing).
    virtual QString textoMostrado() const;

    // The value: the text as it is stored (a blank date or an empty text: null).
    QVariant value() const;
    void setValue(const QVariant& v);

    // Checks the text as the focus leaves; false keeps the focus here (the message was shown).
    Q_INVOKABLE bool aceptaSalida();

signals:
    void valueChanged(const QVariant& valor);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

    // Whether leaving is checked now (the bound editor checks only while its record is edited).
    virtual bool compruebaAlSalir() const { return true; }
    virtual bool enlazado() const { return false; }
    // After the rules accepted the text on leaving.
    virtual void despuesDeSalir(const ReglasValor::Salida& s) {}
    void emiteSiCambia();

private:
    void aplicaMascara();

    ReglasValor reglas_;
    QString displayFormat_;
    QVariant ultimo_;          // the value last told through valueChanged
    bool comprobado_ = false;  // this exit has been checked already
};

} // namespace kz
