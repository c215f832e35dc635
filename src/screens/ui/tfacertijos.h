#pragma once
// The riddles window ("Lista de Acertijos") over the program folder's Acertijos table: the list
// of riddles with their answers, the current riddle's text, answer and notes in controls that
// put it in edit when typed into, the search by words of the text, and "Nuevo", "Eliminar" and
// "Salir". A riddle in edit is stored when the table moves to another one (the list, a search,
// "Nuevo") and when the window closes, so nothing typed is lost; a riddle that cannot be stored
// is reported and the window stays open.

#include <QDialog>
#include <memory>

class QTableView;

namespace Ui {
class TFAcertijos;
}

namespace kz {

class EnlaceCampos;
class Interaccion;
class ModeloRejilla;
class TDM;
class TTabla;

class TFAcertijos : public QDialog {
    Q_OBJECT
public:
    // DSAcertijos must be open.
    TFAcertijos(TDM& dm, Interaccion& ui, QWidget* padre = nullptr);
    ~TFAcertijos() override;

    // The menu command: DSAcertijos opened, the window shown modally and freed, DSAcertijos
    // closed. False, with nothing shown, when it cannot be opened.
    static bool Abrir(TDM& dm, Interaccion& ui, QWidget* padre = nullptr);

    QTableView* rejilla() const;
    ModeloRejilla* modelo() const { return modelo_; }

    // "Buscar Primero" (siguiente false) and "Buscar Siguiente".
    void Button1Click(bool siguiente);
    void Button3Click();   // "Nuevo"
    void Button5Click();   // "Eliminar"

protected:
    void done(int r) override;

private:
    void habilitaControles(bool si);

    std::unique_ptr<Ui::TFAcertijos> ui_;
    Interaccion& interaccion_;
    TTabla& tabla_;
    ModeloRejilla* modelo_ = nullptr;
    EnlaceCampos* enlace_ = nullptr;
};

} // namespace kz
