#pragma once
// Edits and memos bound to fields of one table, as data-bound controls over a data source that
// edits on typing: they show the fields of the table's current row (or of the row being edited)
// whenever the table moves or changes, and typing into one puts the row in edit (an empty table
// gets a new row) and writes the field at once. Nothing is stored here: the row is stored by
// whoever moves the table or posts it.
//
// State: the bound controls, the table's subscription (held for the object's whole life) and
// whether a control's text is being written, so that the table's notices of that write do not
// set the text back while it is typed.

#include <QHash>
#include <QObject>
#include <QPointer>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace kz {

class Interaccion;
class TTabla;

class EnlaceCampos : public QObject {
    Q_OBJECT
public:
    EnlaceCampos(TTabla& tabla, Interaccion& ui, QObject* padre = nullptr);
    ~EnlaceCampos() override;

    void enlaza(QLineEdit* edicion, const QString& campo);
    void enlaza(QPlainTextEdit* memo, const QString& campo);
    // Shows the current row's fields in every bound control.
    void refresca();

private:
    void escribe(QWidget* control);
    void muestra(QWidget* control);

    TTabla& tabla_;
    Interaccion& ui_;
    int suscripcion_ = -1;
    QHash<QWidget*, QString> campos_;
    bool escribiendo_ = false;
};

} // namespace kz
