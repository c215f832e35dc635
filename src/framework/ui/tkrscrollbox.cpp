#include "tkrscrollbox.h"

#include <QScrollBar>

namespace kz {

TKRScrollBox::TKRScrollBox(QWidget* padre) : QScrollArea(padre) {
    auto vigila = [this](QScrollBar* barra, void (TKRScrollBox::*senal)(int)) {
        connect(barra, &QScrollBar::valueChanged, this, [this, barra, senal](int v) {
            emit(this->*senal)(v);
            if (!barra->isSliderDown()) emit OnChangePos();
        });
        connect(barra, &QScrollBar::sliderReleased, this, &TKRScrollBox::OnChangePos);
    };
    vigila(horizontalScrollBar(), &TKRScrollBox::OnScrollHorz);
    vigila(verticalScrollBar(), &TKRScrollBox::OnScrollVert);
}

} // namespace kz
