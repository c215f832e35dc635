#pragma once
// The unbound typed value editor: the kinds and checks of every value editor, plus a number
// value (Valor), Enter and the arrows moving between controls (UsarReturn) and, while it does
// not have the focus, its number shown with DisplayFormat ("#,##0.00": thousands and two
// decimals, in the program's Spanish notation).

#include "editorvalor.h"

namespace kz {

class TEditValores : public EditorValor {
    Q_OBJECT
    Q_PROPERTY(double Valor READ valor WRITE fijaValor)
    Q_PROPERTY(bool Numerico READ numerico WRITE setNumerico)
    Q_PROPERTY(bool UsarReturn READ usarReturn WRITE setUsarReturn)
    Q_PROPERTY(QString EditFormat READ editFormat WRITE setEditFormat)
public:
    explicit TEditValores(QWidget* padre = nullptr);

    // The number the text stands for (0 when it is none).
    double valor() const;
    void fijaValor(double v);
    bool numerico() const { return numerico_; }
    void setNumerico(bool si) { numerico_ = si; }
    bool usarReturn() const { return usarReturn_; }
    void setUsarReturn(bool si) { usarReturn_ = si; }
    QString editFormat() const { return editFormat_; }
    void setEditFormat(const QString& f) { editFormat_ = f; }

    // The text shown while the editor does not have the focus: with Numerico, Valor formatted.
    QString textoMostrado() const override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool numerico_ = false;
    bool usarReturn_ = false;
    QString editFormat_;
};

} // namespace kz
