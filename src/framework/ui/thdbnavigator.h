#pragma once
// The navigator of a record screen: a row of small picture buttons (first, previous, next, last,
// insert, delete, edit, post, cancel, refresh) bound to one table of the data module. On the
// engine's main table the four moves go through the engine's Mover, so its move events fire;
// every other click does the standard action on the table between BeforeAction and OnClick.
//
// State: the bound table and its subscription; the enabled state of each button follows the
// table (position, editing) whenever it moves or changes, and all are disabled while the
// navigator is disabled or the table closed; the keyboard's button (Left/Right, Space).

#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <functional>

class QToolButton;

namespace kz {

class TDM;
class TMotor;
class TTabla;

enum THNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };

class THDBNavigator : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBotones = 10;
    static constexpr int kAnchoMinimo = 20;
    static constexpr int kAltoMinimo = 18;

    explicit THDBNavigator(QWidget* padre = nullptr);
    ~THDBNavigator() override;

    // Binds the navigator to a data source of the data module (SetDataSource).
    void fijaDataSource(TDM* dm, const QString& fuente);
    const QString& DataSource() const { return fuente_; }
    // The data module the navigator was bound through (null before).
    TDM* dm() const { return dm_; }
    TTabla* tabla() const;
    TMotor* Motor = nullptr;

    void fijaVisibleButtons(const QSet<THNavigateBtn>& visibles);
    const QSet<THNavigateBtn>& VisibleButtons() const { return visibles_; }
    void fijaFlat(bool si);
    bool Flat() const { return flat_; }
    // A non-empty line replaces the default hint of the button at its position.
    void fijaHints(const QStringList& hints);
    const QStringList& Hints() const { return hints_; }
    bool ConfirmDelete = true;
    std::function<void(THNavigateBtn)> BeforeAction;
    std::function<void(THNavigateBtn)> OnClick;

    // Performs a button's action.
    void BtnClick(THNavigateBtn boton);
    QToolButton* boton(THNavigateBtn b) const { return botones_.value(b); }
    // The button the keyboard is on.
    THNavigateBtn botonEnfocado() const { return enfocado_; }
    void actualizaEstados();

    // The button pictures, drawn for this program: normal or disabled.
    static QPixmap dibujo(THNavigateBtn b, bool habilitado);
    static QString recurso(THNavigateBtn b);
    static QString hintDefecto(THNavigateBtn b);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void colocaBotones();
    void aplicaHints();
    void accionEstandar(THNavigateBtn b);
    bool esTablaDelMotor() const;
    void mueveFoco(int paso);

    QList<QToolButton*> botones_;
    QSet<THNavigateBtn> visibles_{nbFirst, nbPrior, nbNext, nbLast};
    bool flat_ = false;
    QStringList hints_;
    TDM* dm_ = nullptr;
    QString fuente_;
    TTabla* tabla_ = nullptr;
    int suscripcion_ = -1;
    THNavigateBtn enfocado_ = nbFirst;
};

} // namespace kz
