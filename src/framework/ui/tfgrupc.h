#pragma once
// The chooser of a group of query modules: a modal list of the modules' titles, centred on the
// screen; Enter (or a double click) accepts the line, Escape cancels.

#include <QDialog>

class QListWidget;

namespace kz {

class TGrupoModConsulta;

class TFGrupC : public QDialog {
    Q_OBJECT
public:
    TFGrupC(const QString& titulo, const QStringList& lineas, QWidget* padre = nullptr);
    QListWidget* lista() const { return lista_; }
    // The line chosen (0 when none is selected), -1 when cancelled.
    int linea() const;

    // Makes the group ask through this dialog, owned by `padre`.
    static void instala(TGrupoModConsulta& grupo, QWidget* padre);

private:
    QListWidget* lista_;
};

} // namespace kz
