#pragma once
// The army band of the tool bar: "Mov. Ejer." (SBActivar) switches the army route mode on; the
// kind of unit ("De a Pie", "Caballeria", "Flota"), the food ("Sin Comida", "Con Comida"),
// "Forz. March." and "Evasivo" are chosen before a route starts; EditMov holds the order text
// of the last route or character move, read-only, for the player to copy.
//
// The band only holds the controls; TMovimientoMapa gives them their meaning. GrupoEjercito
// is everything but EditMov, so that disabling the band never keeps the player from copying
// the order.

#include "map/trutaejercito.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace kz {

class TPanelMovEjercito : public QWidget {
    Q_OBJECT
public:
    explicit TPanelMovEjercito(QWidget* padre = nullptr);

    OpcionesRuta Opciones() const;
    // Enables or disables the band, but EditMov.
    void Habilita(bool si);

    QWidget* GrupoEjercito = nullptr;
    QToolButton* SBActivar = nullptr;       // "Mov. Ejer."
    QRadioButton* RBDeaPie = nullptr;
    QRadioButton* RBCaballeria = nullptr;
    QRadioButton* RBFlota = nullptr;
    QRadioButton* RBSinComida = nullptr;
    QRadioButton* RBConComida = nullptr;
    QCheckBox* CBForzando = nullptr;        // "Forz. March."
    QCheckBox* CBEvasivo = nullptr;
    QLineEdit* EditMov = nullptr;
    QButtonGroup* GrupoUnidad = nullptr;
    QButtonGroup* GrupoComida = nullptr;
    // The options of the route (unit, food, forced march, evasive) as one widget.
    QWidget* GrupoOpciones = nullptr;
};

} // namespace kz
