#pragma once
// Letters typed into an edit arrive in capitals (a field of upper-case codes, such as the sex
// "M"/"F"): each lower-case key press is handed on as its capital, so the edit's own checks see
// the capital.

#include <QObject>

class QLineEdit;

namespace kz {

class FiltroMayusculas : public QObject {
    Q_OBJECT
public:
    // Installs itself on `edit`, which owns it.
    static void instala(QLineEdit* edit);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    using QObject::QObject;
};

} // namespace kz
