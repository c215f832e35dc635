#pragma once
// The button bar of a record screen as a widget: a strip 17 pixels high across the top of the
// form holding one flat button per entry of its TMenuStandar, named after the entry. The bar's
// logic (which button is down, captions, enabled states) lives in TMenuStandar and reaches the
// buttons through the screen's view by their names; this widget makes the buttons when the
// logic builds them, lays them out and hands a click over as a press.
//
// Layout: width = bar width div number of buttons, left = index x width, top 0, height 17,
// again whenever the bar is resized.

#include <QFrame>
#include <QList>

class QToolButton;

namespace kz {

class TMenuStandar;

class BarraMenu : public QFrame {
    Q_OBJECT
public:
    static constexpr int kAlto = 17;

    explicit BarraMenu(QWidget* padre = nullptr);

    // Takes the bar's logic: its buttons are made here from now on, starting with the present ones.
    void conecta(TMenuStandar& logica);
    QToolButton* boton(const QString& nombre) const;
    const QList<QToolButton*>& botones() const { return botones_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void creaBotones(const QStringList& nombres);
    void colocaBotones();

    TMenuStandar* logica_ = nullptr;
    QList<QToolButton*> botones_;
};

} // namespace kz
