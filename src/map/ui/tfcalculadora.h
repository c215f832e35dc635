#pragma once
// The calculator's window ("Calculadora"): a pocket calculator's face with its display, keys,
// the rate box in pesetas per euro and the two conversion buttons, over the keys and display of
// a TCalcu. Keys come from the keyboard (the window sees them before its buttons do, except in
// the rate box, which keeps its own) or from the key buttons. Escape, on its release, and a
// click on the "OFF     ON" switch close it; every way of closing counts as accepted.
//
// Mostrar() is the component's show (the main window's F12 calls it): while it runs the TCalcu is
// up, so F12 does nothing more.

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class TFCalculadora;
}

namespace kz {

class TCalcu;

class TFCalculadora : public QDialog {
    Q_OBJECT
public:
    TFCalculadora(TCalcu& calcu, QWidget* padre = nullptr);
    ~TFCalculadora() override;

    // Runs the calculator once, when Enabled and not already up: the rate from Cambio, the
    // display from the number of the focused edit (any other focus starts at 0), the window
    // shown modally, then Cambio from the window's rate and the result written back into that
    // edit, which gets the focus again. False when nothing was shown.
    static bool Mostrar(TCalcu& calcu, QWidget* padre = nullptr);

    QLabel* resultado() const;
    QLineEdit* editCambio() const;
    QPushButton* botonEuros() const;
    QPushButton* botonPesetas() const;
    QWidget* interruptor() const;
    // The key button whose tag is `tecla` (null when none).
    QPushButton* tecla(QChar tecla) const;
    // Shows what the calculator holds.
    void muestra();

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void reject() override { accept(); }

private:
    bool tecleado(QKeyEvent* e);
    void pulsa(QChar tecla);
    void cambioEditado();

    std::unique_ptr<Ui::TFCalculadora> ui_;
    TCalcu& calcu_;
};

} // namespace kz
