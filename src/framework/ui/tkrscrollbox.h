#pragma once
// A scroll box that reports its scrolling: OnScrollHorz and OnScrollVert after every move of
// either bar, OnChangePos once a scroll has ended (the bar released, or a move made without
// dragging).

#include <QScrollArea>

namespace kz {

class TKRScrollBox : public QScrollArea {
    Q_OBJECT
public:
    explicit TKRScrollBox(QWidget* padre = nullptr);

signals:
    void OnScrollHorz(int posicion);
    void OnScrollVert(int posicion);
    void OnChangePos();
};

} // namespace kz
