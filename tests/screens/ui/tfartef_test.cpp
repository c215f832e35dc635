// The artefacts screen through its real widgets: "Cambiar Cod." with its box (padding, cutting,
// an existing code refused whatever the order, cancelling, bad input) and the history grids of
// who carried the artefact and where it was located.

#include "pantallasartefactos.h"

#include "framework/ui/tdbgridbq.h"

#include <QTableView>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The rows a grid shows, each as its cells joined by "/".
QStringList filasRejilla(QTableView* t) {
    QStringList l;
    auto* m = t->model();
    for (int f = 0; f < m->rowCount(); ++f) {
        QStringList celdas;
        for (int c = 0; c < m->columnCount(); ++c) celdas << m->index(f, c).data().toString();
        l << celdas.join(QLatin1Char('/'));
    }
    return l;
}
QStringList titulos(QTableView* t) {
    QStringList l;
    for (int c = 0; c < t->model()->columnCount(); ++c) l << t->model()->headerData(c, Qt::Horizontal).toString();
    return l;
}

class TFArtefPrueba : public PantallasArtefactos {
protected:
    void SetUp() override {
        PantallasArtefactos::SetUp();
        anadeArtefacto("001", "Zeta", "1", "5");
        anadeArtefacto("005", "Alfa", "2", "3");
        anadeArtefacto("010", "Beta", "3", "7");
    }
};

TEST_F(TFArtefPrueba, LaBarraLlevaCambiarCodYLaFichaSusCampos) {
    abre<TFArtef>();
    EXPECT_EQ(ficha->windowTitle(), u("Lista de Artefactos - Ordenado por Codigo -"));
    QStringList botones;
    for (QToolButton* b : ficha->barra()->botones()) botones << b->text();
    EXPECT_EQ(botones, (QStringList{u("&Altas"), u("&Bajas"), u("&Modifica..."), u("&Consultas"), u("B&usquedas"),
                                    u("&Ordenar"), u("&Listados"), u("Cambiar Cod.")}));
    // The last artefact, shown read-only.
    EXPECT_EQ(texto("DBEditValores1"), u("010"));
    EXPECT_EQ(texto("DBEdit1"), u("Beta"));
    EXPECT_EQ(texto("StaticText8"), u("Neutral"));
    EXPECT_EQ(texto("StaticText1"), u("Miscelanea"));
    EXPECT_EQ(foco(), u("HDBNavigator1"));
    EXPECT_EQ(titulos(hijo<QTableView>("DBGrid1")), (QStringList{u("Turno"), u("Nombre"), u("Cod"), u("Pais"), u("Hex")}));
    EXPECT_EQ(titulos(hijo<QTableView>("DBGrid2")), (QStringList{u("Turno"), u("Hex")}));
    QTest::keyClick(destino(), Qt::Key_Home);
    EXPECT_EQ(texto("DBEditValores1"), u("001"));
    EXPECT_EQ(texto("StaticText8"), u("Bueno"));
    EXPECT_EQ(texto("StaticText1"), u("Mago"));
}

// Values no editor would let in, written by another program: shown as they are, without texts.
TEST_F(TFArtefPrueba, ValoresFueraDeLaListaSeMuestranTalCual) {
    anade("DSArtef", {{"CODIGO", u("020")}, {"NOMBRE", u("Raro")}, {"ALINEAMIENTO", u("9")}, {"TIPO", u("x")}});
    abre<TFArtef>();
    ASSERT_EQ(texto("DBEditValores1"), u("020"));
    EXPECT_EQ(texto("DBEditValores10"), u("9"));
    EXPECT_EQ(texto("DBEditValores2"), u("x"));
    EXPECT_TRUE(texto("StaticText8").isEmpty());
    EXPECT_TRUE(texto("StaticText1").isEmpty());
}

// The code typed in the box is padded on the left with "0" to three digits and cut to three.
TEST_F(TFArtefPrueba, CambiarCodRellenaYCortaElCodigo) {
    abre<TFArtef>();
    const struct { const char* tecleado; const char* codigo; } casos[] = {{"7", "007"}, {"1234", "123"}, {"", "000"}};
    QString anterior = u("010");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        cambiaCodigo(u(c.tecleado));
        EXPECT_EQ(tituloCaja, u("Cambio de Codigo"));
        EXPECT_EQ(indicacionCaja, u("Introducca el Nuevo Codigo"));
        EXPECT_TRUE(valorInicialCaja.isEmpty());
        EXPECT_EQ(texto("DBEditValores1"), u(c.codigo));
        EXPECT_EQ(texto("DBEdit1"), u("Beta"));
        EXPECT_FALSE(artefactos().contains(anterior + u("/Beta")));
        EXPECT_TRUE(artefactos().contains(u(c.codigo) + u("/Beta")));
        // The operation is over: the button is up with its caption, the others enabled.
        EXPECT_FALSE(boton("BtnCambiarCodigo")->isChecked());
        EXPECT_TRUE(boton("BtnAltas")->isEnabled());
        anterior = u(c.codigo);
    }
    EXPECT_TRUE(ui.textos().isEmpty());
    EXPECT_EQ(artefactos().size(), 3);
}

TEST_F(TFArtefPrueba, CambiarCodRehusaUnCodigoExistenteConLaListaOrdenadaPorNombre) {
    abre<TFArtef>();
    // "Ordenar", the second order of the list: Alfa, Beta, Zeta.
    pulsa("BtnOrdenar");
    ASSERT_EQ(foco(), u("ListaOrden1"));
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Return);
    EXPECT_EQ(ficha->windowTitle(), u("Lista de Artefactos - Ordenado por Nombre -"));
    QTest::keyClick(destino(), Qt::Key_Home);
    ASSERT_EQ(texto("DBEdit1"), u("Alfa"));
    cambiaCodigo(u("1"));
    EXPECT_EQ(ui.textos(), QStringList{u("El Codigo indicado ya existe")});
    EXPECT_EQ(texto("DBEditValores1"), u("005"));
    EXPECT_EQ(texto("DBEdit1"), u("Alfa"));
    EXPECT_EQ(artefactos(), (QStringList{u("001/Zeta"), u("005/Alfa"), u("010/Beta")}));
    EXPECT_FALSE(boton("BtnCambiarCodigo")->isChecked());
    // Still ordered by name: the next one is Beta.
    EXPECT_EQ(ficha->windowTitle(), u("Lista de Artefactos - Ordenado por Nombre -"));
    QTest::keyClick(destino(), Qt::Key_Right);
    EXPECT_EQ(texto("DBEdit1"), u("Beta"));
    // A free code goes through in the same order.
    QTest::keyClick(destino(), Qt::Key_Left);
    cambiaCodigo(u("2"));
    EXPECT_EQ(texto("DBEditValores1"), u("002"));
    EXPECT_EQ(texto("DBEdit1"), u("Alfa"));
    EXPECT_EQ(artefactos(), (QStringList{u("001/Zeta"), u("002/Alfa"), u("010/Beta")}));
}

// The list view writes the type and the alignment in words.
TEST_F(TFArtefPrueba, ElListadoMuestraTipoYAlineamientoEnPalabras) {
    abre<TFArtef>();
    pulsa("BtnListados");
    auto* rejilla = hijo<TDBGridBq>("DBGridBq1");
    ASSERT_TRUE(rejilla->isVisible());
    EXPECT_EQ(titulos(rejilla), (QStringList{u("Codigo"), u("Nombre"), u("Alineam."), u("Tipo"), u("Bono"), u("Especial")}));
    EXPECT_EQ(rejilla->model()->rowCount(), 3);
    auto celda = [&](int columna, const QString& campo) {
        QString texto = campo;
        Justificacion j = Justificacion::Izquierda;
        QFont f;
        bool cambiar = false;
        rejilla->AlPintarCelda(columna, {}, texto, j, f, cambiar);
        EXPECT_TRUE(cambiar);
        return texto;
    };
    EXPECT_EQ(celda(3, u("5")), u("Mg"));
    EXPECT_EQ(celda(3, u("9")), u("9"));
    EXPECT_EQ(celda(2, u("2")), u("Malo"));
    EXPECT_EQ(celda(1, u("2")), u("2"));
    EXPECT_EQ(rejilla->model()->index(0, 1).data().toString(), u("Zeta"));
    captura("tfartef_listado");
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(rejilla->isVisible());
}

TEST_F(TFArtefPrueba, CancelarLaCajaLoDejaTodoComoEstaba) {
    abre<TFArtef>();
    const QString titulo = ficha->windowTitle();
    cambiaCodigo(u("7"), false);
    EXPECT_EQ(tituloCaja, u("Cambio de Codigo"));
    EXPECT_TRUE(ui.textos().isEmpty());
    EXPECT_EQ(texto("DBEditValores1"), u("010"));
    EXPECT_EQ(artefactos(), (QStringList{u("001/Zeta"), u("005/Alfa"), u("010/Beta")}));
    EXPECT_FALSE(boton("BtnCambiarCodigo")->isChecked());
    EXPECT_EQ(boton("BtnCambiarCodigo")->text(), u("Cambiar Cod."));
    for (const char* b : {"BtnAltas", "BtnBajas", "BtnModificaciones", "BtnOrdenar"}) EXPECT_TRUE(boton(b)->isEnabled()) << b;
    EXPECT_TRUE(hijo("HDBNavigator1")->isEnabled());
    EXPECT_EQ(ficha->windowTitle(), titulo);
    EXPECT_EQ(artef().estado(), EstadoTabla::Navegar);
    // The screen can still be closed.
    EXPECT_TRUE(ficha->close());
}

TEST_F(TFArtefPrueba, UnCodigoQueNoEsNumeroSeExplicaYNoCambiaNada) {
    abre<TFArtef>();
    cambiaCodigo(u("a7"));
    EXPECT_EQ(ui.textos(), QStringList{u("El Codigo debe ser un número")});
    EXPECT_EQ(texto("DBEditValores1"), u("010"));
    EXPECT_EQ(artefactos(), (QStringList{u("001/Zeta"), u("005/Alfa"), u("010/Beta")}));
}

// Artefact 005 was carried in turn 3 by Eomer and in turn 5 by Gollum; it was located in turn 4.
TEST_F(TFArtefPrueba, ElHistoricoListaQuienLoLlevoPorTurnoYDondeSeLocalizo) {
    anadePais("07", "Rohan");
    anadePais("11", "Mordor");
    anadePj("005", "00020", "Gollum", "11", "2210", 6, "005");
    anadePj("003", "00012", "Eomer", "07", "0101", 2, "005");
    anadePj("004", "00030", "Nadie", "99", "0505", 1, "005");   // a nation the game does not know
    anadeUbicacion("0001", "004", "1512", "005", "Alfa", "2");
    anadeUbicacion("0002", "006", "1613", "005", "Alfa", "1");   // a rumour is not a location
    abre<TFArtef>();
    auto* pjs = hijo<QTableView>("DBGrid1");
    auto* ubis = hijo<QTableView>("DBGrid2");
    EXPECT_TRUE(filasRejilla(pjs).isEmpty());
    QTest::keyClick(destino(), Qt::Key_Left);   // from 010 back to 005
    ASSERT_EQ(texto("DBEditValores1"), u("005"));
    EXPECT_EQ(filasRejilla(pjs), (QStringList{u("003/Eomer/07/Rohan/0101"), u("005/Gollum/11/Mordor/2210")}));
    EXPECT_EQ(pjs->currentIndex().row(), 1);
    EXPECT_EQ(filasRejilla(ubis), QStringList{u("004/1512")});
    EXPECT_EQ(ubis->currentIndex().row(), 0);
    captura("tfartef");
    // Another artefact, another history.
    QTest::keyClick(destino(), Qt::Key_Left);
    ASSERT_EQ(texto("DBEditValores1"), u("001"));
    EXPECT_TRUE(filasRejilla(pjs).isEmpty());
    EXPECT_TRUE(filasRejilla(ubis).isEmpty());
}

} // namespace
