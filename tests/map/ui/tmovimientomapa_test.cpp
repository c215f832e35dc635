// Movement on the map window, through the real bands, floating panels and map control,
// offscreen: an army route clicked hex by hex, a character's reach area and route.

#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "database/diccionario.h"
#include "database/generadorpartida.h"
#include "database/tdm.h"
#include "map/geometriahex.h"
#include "map/tmapa.h"
#include "map/ui/thexmapcontrol.h"
#include "map/ui/tmovimientomapa.h"
#include "map/ui/tpanelflotante.h"
#include "map/ui/tpanelmovejercito.h"
#include "map/ui/tpanelmovpersonaje.h"
#include "ratonmapa.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

const QColor kRojo(231, 162, 152);
QColor colorTooltip() { return QToolTip::palette().color(QPalette::ToolTipBase); }

// A bare map of plain land ("04", 3 on foot) with a river between 0612 and 0712 and a terrain
// "05" costing 13 at 0513, under a control and the movement bands.
class Movimiento : public ::testing::Test {
protected:
    void SetUp() override {
        mapa.SetHexRadius(30);
        for (int c = 1; c <= 44; ++c)
            for (int f = 1; f <= 39; ++f) {
                TRHex& r = mapa.Dato(c - 1, f - 1);
                r.Hex = THexMap::HexToStr(c, f);
                r.Terreno = u("04");
            }
        mapa.Dato(5, 11).Rio = lado(ladoE);
        mapa.Dato(6, 11).Rio = lado(ladoO);
        mapa.Dato(4, 12).Terreno = u("05");
        control = std::make_unique<THexMapControl>(mapa);
        mov = std::make_unique<TMovimientoMapa>(*control, nullptr);
        TCostesTerreno costes;
        costes.Fija(u("04"), {3, 1, 4, 2});
        costes.Fija(u("05"), {13, 13, 13, 13});
        mov->FijaCostes(costes);
        mov->alEstado = [this](const QString& t) { estado = t; };
        ventana.resize(1200, 900);
        auto* l = new QVBoxLayout(&ventana);
        auto* bandas = new QHBoxLayout;
        bandas->addWidget(mov->PanelEjercito());
        bandas->addWidget(mov->PanelPersonaje());
        l->addLayout(bandas);
        l->addWidget(control.get());
        ventana.show();
        QApplication::processEvents();
    }
    void TearDown() override {
        mov.reset();
        control.reset();
    }

    QPoint centro(int c, int f) const { return mapa.HexToPixel(c, f); }
    void pulsa(int c, int f, Qt::MouseButton b = Qt::LeftButton) {
        raton(*control, QEvent::MouseMove, centro(c, f));
        raton(*control, QEvent::MouseButtonPress, centro(c, f), b);
        raton(*control, QEvent::MouseButtonRelease, centro(c, f), b);
    }
    void mueve(int c, int f) { raton(*control, QEvent::MouseMove, centro(c, f)); }
    TPanelMovEjercito& ej() { return *mov->PanelEjercito(); }
    TPanelMovPersonaje& pj() { return *mov->PanelPersonaje(); }
    QStringList resaltados() const { return mapa.Resaltados(); }

    QWidget ventana;
    THexMap mapa;
    std::unique_ptr<THexMapControl> control;
    std::unique_ptr<TMovimientoMapa> mov;
    QString estado;
};

} // namespace

TEST_F(Movimiento, BandasConSusTextosYValoresIniciales) {
    EXPECT_EQ(ej().SBActivar->text(), u("Mov. Ejer."));
    EXPECT_FALSE(ej().SBActivar->isChecked());
    EXPECT_TRUE(ej().RBDeaPie->isChecked());
    EXPECT_EQ(ej().RBCaballeria->text(), u("Caballeria"));
    EXPECT_EQ(ej().RBFlota->text(), u("Flota"));
    EXPECT_TRUE(ej().RBSinComida->isChecked());
    EXPECT_EQ(ej().RBConComida->text(), u("Con Comida"));
    EXPECT_TRUE(ej().CBForzando->isChecked());
    EXPECT_EQ(ej().CBForzando->text(), u("Forz. March."));
    EXPECT_FALSE(ej().CBEvasivo->isChecked());
    EXPECT_TRUE(ej().EditMov->isReadOnly());
    EXPECT_TRUE(ej().EditMov->text().isEmpty());
    EXPECT_TRUE(pj().SBFlecha->isChecked());
    EXPECT_EQ(pj().SBAndar->toolTip(), u("Andar"));
    EXPECT_EQ(pj().SBSendas->toolTip(), u("Dominio de las Sendas"));
    EXPECT_TRUE(pj().RBArea->isChecked());
    EXPECT_TRUE(mov->SeleccionLibre());
    EXPECT_TRUE(mov->PanelMov()->isHidden());
    EXPECT_EQ(mov->PanelMov()->Color(), kRojo);
    EXPECT_EQ(mov->PanelMovPer()->Color(), kRojo);
    // In plain selection the map's clicks are the window's: nothing is highlighted here.
    pulsa(5, 12);
    EXPECT_TRUE(resaltados().isEmpty());
}

TEST_F(Movimiento, RutaDeEjercitoClicAClic) {
    QTest::mouseClick(ej().SBActivar, Qt::LeftButton);
    ASSERT_TRUE(ej().SBActivar->isChecked());
    EXPECT_FALSE(mov->SeleccionLibre());
    EXPECT_FALSE(ej().RBFlota->isEnabled());
    EXPECT_FALSE(ej().CBEvasivo->isEnabled());
    EXPECT_FALSE(pj().isEnabled());

    pulsa(5, 12);
    EXPECT_TRUE(mov->PanelMov()->isVisible());
    EXPECT_EQ(mov->LabelMov->text(), u("14"));
    EXPECT_EQ(ej().EditMov->text(), u("860 ForcMar     normal"));
    EXPECT_EQ(resaltados(), QStringList{u("0512")});
    // The panel's bottom-right corner sits 5 pixels above and left of the mouse.
    EXPECT_EQ(mov->PanelMov()->geometry().bottomRight() + QPoint(1, 1), centro(5, 12) - QPoint(5, 5));

    mueve(6, 12);
    EXPECT_EQ(mov->LabelCoste->text(), u("4"));
    EXPECT_EQ(mov->LabelTipo->text(), u("E"));
    EXPECT_EQ(mov->PanelMov()->Color(), colorTooltip());
    EXPECT_EQ(estado, u("1 4"));
    EXPECT_EQ(mov->PanelMov()->geometry().bottomRight() + QPoint(1, 1), centro(6, 12) - QPoint(5, 5));
    pulsa(6, 12);
    EXPECT_EQ(mov->LabelMov->text(), u("10"));
    EXPECT_EQ(ej().EditMov->text(), u("860 ForcMar E  normal"));

    // Across the river: refused, the panel says why.
    mueve(7, 12);
    EXPECT_EQ(mov->LabelCoste->text(), u("######"));
    EXPECT_EQ(mov->LabelTipo->text(), u("Erroneo"));
    EXPECT_EQ(mov->PanelMov()->Color(), kRojo);
    pulsa(7, 12);
    EXPECT_EQ(resaltados(), (QStringList{u("0512"), u("0612")}));
    // Not a neighbour.
    mueve(9, 12);
    EXPECT_EQ(mov->LabelTipo->text(), u("Erroneo"));

    pulsa(6, 11);   // NO from an even row: the same column
    pulsa(6, 10);   // NE from an odd row: the same column too
    EXPECT_EQ(ej().EditMov->text(), u("860 ForcMar E,NO,NE  normal"));
    EXPECT_EQ(mov->LabelMov->text(), u("2"));
    EXPECT_EQ(resaltados().size(), 4);

    // Right click on the second hex: back to the start.
    pulsa(6, 12, Qt::RightButton);
    EXPECT_EQ(resaltados(), QStringList{u("0512")});
    EXPECT_EQ(mov->LabelMov->text(), u("14"));
    EXPECT_EQ(ej().EditMov->text(), u("860 ForcMar   normal"));
    // On the start: the route is gone.
    pulsa(5, 12, Qt::RightButton);
    EXPECT_TRUE(resaltados().isEmpty());
    EXPECT_TRUE(mov->PanelMov()->isHidden());
    EXPECT_FALSE(mov->RutaEjercito().EnCurso());
    EXPECT_TRUE(ej().EditMov->text().isEmpty());

    // Leaving the mode gives the options back.
    pulsa(20, 20);
    QTest::mouseClick(ej().SBActivar, Qt::LeftButton);
    EXPECT_TRUE(resaltados().isEmpty());
    EXPECT_TRUE(mov->PanelMov()->isHidden());
    EXPECT_TRUE(ej().RBFlota->isEnabled());
    EXPECT_TRUE(pj().isEnabled());
    EXPECT_TRUE(mov->SeleccionLibre());
}

TEST_F(Movimiento, ConDoceNoDaParaTreceYElPanelSePoneRojo) {
    QTest::mouseClick(ej().CBForzando, Qt::LeftButton);
    QTest::mouseClick(ej().RBConComida, Qt::LeftButton);
    QTest::mouseClick(ej().SBActivar, Qt::LeftButton);
    pulsa(5, 12);
    EXPECT_EQ(mov->LabelMov->text(), u("12"));
    EXPECT_EQ(ej().EditMov->text(), u("850 MovEjer     normal"));
    mueve(5, 13);
    EXPECT_EQ(mov->LabelCoste->text(), u("13"));
    EXPECT_EQ(mov->LabelTipo->text(), u("SO"));
    EXPECT_EQ(mov->PanelMov()->Color(), kRojo);
    pulsa(5, 13);
    EXPECT_EQ(resaltados(), QStringList{u("0512")});
    EXPECT_EQ(mov->LabelMov->text(), u("12"));
    EXPECT_EQ(ej().EditMov->text(), u("850 MovEjer     normal"));
}

TEST_F(Movimiento, FlotaEvasivaCruzaElRio) {
    QTest::mouseClick(ej().RBFlota, Qt::LeftButton);
    QTest::mouseClick(ej().CBEvasivo, Qt::LeftButton);
    QTest::mouseClick(ej().SBActivar, Qt::LeftButton);
    pulsa(6, 12);
    EXPECT_EQ(ej().EditMov->text(), u("830 MovFlot    evasivo"));
    mueve(5, 12);   // plain land, no dock, no river on the way in
    EXPECT_EQ(mov->LabelTipo->text(), u("Erroneo"));
    pulsa(7, 12);
    EXPECT_EQ(ej().EditMov->text(), u("830 MovFlot E  evasivo"));
    EXPECT_EQ(mov->LabelMov->text(), u("10"));
}

TEST_F(Movimiento, AreaDeUnPersonajeAndando) {
    QTest::mouseClick(pj().SBAndar, Qt::LeftButton);
    EXPECT_TRUE(pj().SBAndar->isChecked());
    EXPECT_FALSE(pj().SBFlecha->isChecked());
    EXPECT_FALSE(ej().SBActivar->isEnabled());
    EXPECT_TRUE(ej().EditMov->isEnabled());
    QPoint seleccionado;
    mov->alSeleccionar = [&](QPoint h) {
        seleccionado = h;
        mapa.HighlightHex(h.x(), h.y());
    };
    pulsa(22, 20);
    EXPECT_EQ(seleccionado, QPoint(22, 20));
    QSet<QString> area(resaltados().cbegin(), resaltados().cend());
    QSet<QString> esperada;
    for (int c = 1; c <= 44; ++c)
        for (int f = 1; f <= 39; ++f)
            if (DistanciaHex({22, 20}, {c, f}) <= 12) esperada.insert(THexMap::HexToStr(c, f));
    EXPECT_EQ(area, esperada);
    EXPECT_EQ(esperada.size(), 469);

    // Another mode from a corner: only what lies inside the map.
    QTest::mouseClick(pj().SBSendas, Qt::LeftButton);
    pulsa(1, 1);
    area = QSet<QString>(resaltados().cbegin(), resaltados().cend());
    esperada.clear();
    for (int c = 1; c <= 44; ++c)
        for (int f = 1; f <= 39; ++f)
            if (DistanciaHex({1, 1}, {c, f}) <= 19) esperada.insert(THexMap::HexToStr(c, f));
    EXPECT_EQ(area, esperada);

    QTest::mouseClick(pj().SBFlecha, Qt::LeftButton);
    EXPECT_TRUE(resaltados().isEmpty());
    EXPECT_TRUE(ej().SBActivar->isEnabled());
    EXPECT_TRUE(mov->SeleccionLibre());
}

TEST_F(Movimiento, RutaDeUnPersonajeConDistanciaYMaximo) {
    QTest::mouseClick(pj().SBSprint, Qt::LeftButton);
    QTest::mouseClick(pj().RBRuta, Qt::LeftButton);
    pulsa(5, 1);
    EXPECT_TRUE(mov->PanelMovPer()->isVisible());
    EXPECT_EQ(mov->LabelDistancia->text(), u("0"));
    EXPECT_EQ(mov->LabelMax->text(), u("14"));
    EXPECT_EQ(resaltados(), QStringList{u("0501")});
    mueve(6, 2);
    EXPECT_EQ(mov->LabelDistancia->text(), u("2"));
    EXPECT_EQ(mov->PanelMovPer()->Color(), colorTooltip());
    mueve(5, 5);
    EXPECT_EQ(mov->LabelDistancia->text(), u("4"));
    mueve(20, 1);
    EXPECT_EQ(mov->LabelDistancia->text(), u("15"));
    EXPECT_EQ(mov->PanelMovPer()->Color(), kRojo);
    pulsa(20, 1);   // out of reach: nothing
    EXPECT_TRUE(ej().EditMov->text().isEmpty());
    // A faster mode during the route reaches it.
    QTest::mouseClick(pj().SBVelocidad, Qt::LeftButton);
    EXPECT_EQ(mov->LabelMax->text(), u("16"));
    pulsa(20, 1);
    EXPECT_EQ(ej().EditMov->text(), u("825 LanHeMo 304 2001"));
    pulsa(5, 5);   // the destination may be changed
    EXPECT_EQ(ej().EditMov->text(), u("825 LanHeMo 304 0505"));
    pulsa(5, 5, Qt::RightButton);
    EXPECT_TRUE(mov->PanelMovPer()->isHidden());
    EXPECT_TRUE(resaltados().isEmpty());
    EXPECT_FALSE(mov->RutaPersonaje().EnCurso());
    EXPECT_EQ(ej().EditMov->text(), u("825 LanHeMo 304 0505"));
}

TEST_F(Movimiento, ElPanelSeApartaDelRaton) {
    QTest::mouseClick(ej().SBActivar, Qt::LeftButton);
    pulsa(10, 10);
    TPanelFlotante* p = mov->PanelMov();
    const QPoint dentro(p->width() / 2, p->height() / 2);
    const QPoint enMapa = p->mapToParent(dentro);
    raton(*p, QEvent::MouseMove, dentro);
    EXPECT_EQ(p->pos(), enMapa + QPoint(20, -15));
    // Over one of its labels, the same.
    QLabel* l = mov->LabelCoste;
    const QPoint enMapa2 = l->mapTo(control.get(), QPoint(1, 1));
    raton(*l, QEvent::MouseMove, QPoint(1, 1));
    EXPECT_EQ(p->pos(), enMapa2 + QPoint(20, -15));
}
