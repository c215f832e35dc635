#pragma once
// F12 from anywhere in the program calls the calculator: an application-wide filter that, on
// the release of F12, runs TFCalculadora::Mostrar on the window that has the focus, unless the
// calculator is already up or disabled.

#include <QObject>

namespace kz {

class TCalcu;

class TeclaCalculadora : public QObject {
    Q_OBJECT
public:
    // Installs itself on the application; it lives as long as `padre`.
    TeclaCalculadora(TCalcu& calcu, QObject* padre);
    ~TeclaCalculadora() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    TCalcu& calcu_;
};

} // namespace kz
