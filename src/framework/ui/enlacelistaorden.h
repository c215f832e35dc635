#pragma once
// Ties a list box of a form to its order list TListaOrden: Enter or a double click chooses the
// current item and finishes, leaving the list chooses it. The list is hidden at creation.

#include <QObject>

class QListWidget;

namespace kz {

class TListaOrden;

class EnlaceListaOrden : public QObject {
    Q_OBJECT
public:
    EnlaceListaOrden(QListWidget& lista, TListaOrden& orden);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QListWidget& lista_;
    TListaOrden& orden_;
};

} // namespace kz
