#pragma once
// The character band of the tool bar: the arrow (SBFlecha, plain selection) and the four
// movement modes "Andar", "Sprint", "Velocidad" and "Dominio de las Sendas" form one group in
// which exactly one button is down; "Area" and "Ruta" choose between the reach area of a
// clicked hex and the route from a start to one hex. TMovimientoMapa gives them their meaning.

#include "map/trutapersonaje.h"

#include <QWidget>

class QButtonGroup;
class QRadioButton;
class QToolButton;

namespace kz {

class TPanelMovPersonaje : public QWidget {
    Q_OBJECT
public:
    explicit TPanelMovPersonaje(QWidget* padre = nullptr);

    // The mode of the button that is down; 0 while the arrow is.
    int Modo() const;
    bool Ruta() const;

    QToolButton* SBFlecha = nullptr;
    QToolButton* SBAndar = nullptr;
    QToolButton* SBSprint = nullptr;
    QToolButton* SBVelocidad = nullptr;
    QToolButton* SBSendas = nullptr;
    QRadioButton* RBArea = nullptr;
    QRadioButton* RBRuta = nullptr;
    QButtonGroup* GrupoModos = nullptr;     // ids: 0 the arrow, 1 to 4 the modes
    QButtonGroup* GrupoVista = nullptr;
};

} // namespace kz
