// The list view ("Listados") of every record screen as the player sees it: the list panel lies
// over the whole card with its own background, so nothing of the card shows around the grid;
// the grid sits 10 pixels inside the panel, below the bar, with its column titles in sight; and
// the keyboard stays in what the player sees.

#include "pantallajuego.h"
#include "pantallasartefactos.h"

#include "screens/ui/tfcenpob.h"
#include "screens/ui/tfejercitos.h"
#include "screens/ui/tfpjs.h"

#include <QHeaderView>
#include <QImage>

using namespace kz;
using namespace kz::prueba;

namespace {

QRect enFormulario(const QWidget* w, const QWidget& f) { return QRect(w->mapTo(&f, QPoint(0, 0)), w->size()); }

// The list view shown on `f`: its panel, grid and what the screen paints around the grid.
void compruebaListado(FormularioFicha& f) {
    auto* panel = f.findChild<QWidget*>(QStringLiteral("Panel2"));
    auto* ficha = f.findChild<QWidget*>(QStringLiteral("Panel1"));
    auto* rejilla = f.findChild<TDBGridBq*>(QStringLiteral("DBGridBq1"));
    ASSERT_TRUE(panel && ficha && rejilla && f.barra());
    ASSERT_TRUE(panel->isVisible());
    ASSERT_TRUE(rejilla->isVisible());
    QTest::qWait(20);

    const QRect barra = enFormulario(f.barra(), f);
    const QRect areaPanel = enFormulario(panel, f);
    EXPECT_EQ(areaPanel, enFormulario(ficha, f)) << "the list covers the card exactly";
    EXPECT_GT(areaPanel.top(), barra.bottom()) << "the list starts below the bar";

    EXPECT_EQ(rejilla->parentWidget(), panel);
    EXPECT_EQ(rejilla->geometry(), QRect(10, 10, panel->width() - 20, panel->height() - 75));
    const QHeaderView* titulos = rejilla->horizontalHeader();
    ASSERT_TRUE(titulos->isVisible());
    const QRect areaTitulos = enFormulario(titulos, f);
    EXPECT_TRUE(areaPanel.contains(areaTitulos)) << "titles at " << areaTitulos.y() << ", panel at " << areaPanel.y();
    EXPECT_GT(areaTitulos.top(), barra.bottom()) << "the bar hides no title";

    // Below the grid the panel shows its own plain background, none of the card's controls.
    const QImage imagen = f.grab().toImage();
    const QColor fondo = panel->palette().color(QPalette::Window);
    const QRect areaRejilla = enFormulario(rejilla, f);
    int distintos = 0;
    for (int y = areaRejilla.bottom() + 1; y <= areaPanel.bottom(); ++y)
        for (int x = areaPanel.left(); x <= areaPanel.right(); ++x)
            if (imagen.pixelColor(x, y) != fondo) ++distintos;
    EXPECT_EQ(distintos, 0) << "pixels of the card seen below the grid";
}

template <class P>
class Listado : public PantallaJuego<P> {};
using Pantallas = ::testing::Types<TFPjs, TFCenPob, TFEjercitos>;
TYPED_TEST_SUITE(Listado, Pantallas);

// Alt+L from browsing, then Escape back to the card.
TYPED_TEST(Listado, CubreLaFichaYMuestraLosTitulos) {
    this->pais("03", "Gondor", "1");
    this->muestra();
    this->atajo(Qt::Key_L);
    compruebaListado(*this->ficha);
    EXPECT_EQ(this->foco(), u("DBGridBq1"));
    // Tab goes round what the player sees, never into the card under the list.
    auto* tarjeta = this->template hijo<QWidget>("Panel1");
    for (int i = 0; i < 4; ++i) {
        this->tecla(Qt::Key_Tab);
        QWidget* f = this->ficha->focusWidget();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->isVisible() && !tarjeta->isAncestorOf(f)) << "Tab " << i + 1 << ": " << f->objectName().toStdString();
    }
    this->tecla(Qt::Key_Tab, Qt::ShiftModifier);
    this->tecla(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(this->foco(), u("DBGridBq1"));
    this->tecla(Qt::Key_Escape);
    EXPECT_FALSE(this->template hijo<QWidget>("Panel2")->isVisible());
    EXPECT_TRUE(this->template hijo<QWidget>("Panel1")->isVisible());
}

class ListadoArtefactos : public PantallasArtefactos {};

TEST_F(ListadoArtefactos, ArtefactosYUbicacionesCubrenLaFicha) {
    anadeArtefacto("001", "Zeta", "1", "5");
    abre<TFArtef>();
    pulsa("BtnListados");
    compruebaListado(*ficha);
    tecla(Qt::Key_Escape);
    ficha->close();
    abre<TFUbiArtef>();
    pulsa("BtnListados");
    compruebaListado(*ficha);
}

} // namespace
