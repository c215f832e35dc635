// The navigator over a real table: hints and pictures, enabled states following the table, the
// standard actions with the deletion question, repeating while held, and its keyboard.

#include "comun/aplicacionventanas.h"
#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "database/tdm.h"
#include "database/ttabla.h"
#include "framework/ui/thdbnavigator.h"

#include <QElapsedTimer>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

const QSet<THNavigateBtn> kTodos = {nbFirst, nbPrior, nbNext, nbLast, nbInsert,
                                    nbDelete, nbEdit, nbPost, nbCancel, nbRefresh};

class Navegador : public ::testing::Test {
protected:
    void SetUp() override {
        aplicacionVentanas();
        dm.fijaCarpetaPrograma(carpeta.ruta());
        dm.fijaCarpetaPartida(carpeta.ruta());
        ASSERT_TRUE(dm.Abrir(u("DSPais"), false, false));
        nav.fijaVisibleButtons(kTodos);
        nav.resize(250, 25);
        nav.show();   // a hidden widget is told of its new size only when shown
    }
    TTabla& paises() { return *dm.tabla(u("DSPais")); }
    void anadePais(const QString& codigo) {
        ASSERT_TRUE(paises().anade());
        paises().fija(u("CODIGO"), codigo);
        ASSERT_TRUE(paises().graba());
    }
    // The enabled buttons as a string of 0 and 1 in button order.
    QString estados() {
        QString s;
        for (int i = 0; i < THDBNavigator::kBotones; ++i)
            s += nav.boton(static_cast<THNavigateBtn>(i))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }

    QApplication& app = prueba::aplicacionVentanas();   // before any widget
    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    TDM dm{ui};
    THDBNavigator nav;
};

} // namespace

TEST_F(Navegador, HintsPorDefectoYPropios) {
    struct Caso { QStringList hints; QStringList esperados; };
    const QStringList defecto = {u("Primero"), u("Anterior"), u("Siguiente"), u("Ultimo"), u("Añadir"),
                                 u("Borrar"), u("Editar"), u("Salvar"), u("Cancelar"), u("Refrescar")};
    QStringList conTercera = defecto;
    conTercera[2] = u("Adelante");
    const Caso casos[] = {{{}, defecto},
                          {{u(""), u(""), u("Adelante")}, conTercera},
                          {{u("Al principio")}, QStringList{u("Al principio")} + defecto.mid(1)}};
    for (const Caso& c : casos) {
        nav.fijaHints(c.hints);
        QStringList vistos;
        for (int i = 0; i < THDBNavigator::kBotones; ++i) vistos << nav.boton(static_cast<THNavigateBtn>(i))->toolTip();
        EXPECT_EQ(vistos, c.esperados);
    }
}

TEST_F(Navegador, DibujosPropiosDistintosYDeshabilitados) {
    const QStringList recursos = {u("DBHN_FIRST"), u("DBHN_PRIOR"), u("DBHN_NEXT"), u("DBHN_LAST"), u("DBHN_INSERT"),
                                  u("DBHN_DELETE"), u("DBHN_EDIT"), u("DBHN_POST"), u("DBHN_CANCEL"), u("DBHN_REFRESH")};
    QList<QImage> vistos;
    for (int i = 0; i < THDBNavigator::kBotones; ++i) {
        const auto b = static_cast<THNavigateBtn>(i);
        EXPECT_EQ(THDBNavigator::recurso(b), recursos[i]);
        const QImage normal = THDBNavigator::dibujo(b, true).toImage();
        const QImage gris = THDBNavigator::dibujo(b, false).toImage();
        EXPECT_NE(normal, gris) << i;
        EXPECT_FALSE(vistos.contains(normal)) << i;
        vistos << normal;
    }
}

TEST_F(Navegador, EstadosSegunLaTabla) {
    // Buttons: first prior next last insert delete edit post cancel refresh.
    EXPECT_EQ(estados(), u("0000000000")) << "without a table";
    nav.fijaDataSource(&dm, u("DSPais"));
    EXPECT_EQ(estados(), u("0000101001")) << "empty table: insert, edit, refresh";
    for (const char* c : {"AA", "BB", "CC"}) anadePais(u(c));
    paises().primero();
    EXPECT_EQ(estados(), u("0011111001")) << "at the first record";
    paises().siguiente();
    EXPECT_EQ(estados(), u("1111111001")) << "in the middle";
    paises().ultimo();
    EXPECT_EQ(estados(), u("1100111001")) << "at the last record";
    ASSERT_TRUE(paises().edita());
    EXPECT_EQ(estados().mid(4), u("110111")) << "editing";
    paises().cancela();
    nav.setEnabled(false);
    EXPECT_EQ(estados(), u("0000000000")) << "navigator disabled";
    nav.setEnabled(true);
    EXPECT_EQ(estados(), u("1100111001"));
}

TEST_F(Navegador, BorrarPreguntaAntes) {
    struct Caso { bool confirmar; QList<ResultadoMensaje> respuestas; int quedan; int preguntas; };
    const Caso casos[] = {{true, {mrNo}, 2, 1}, {true, {mrSi}, 1, 1}, {false, {}, 1, 0}};
    for (const Caso& c : casos) {
        paises().primero();
        while (!paises().vacia()) paises().borra();
        anadePais(u("AA"));
        anadePais(u("BB"));
        nav.fijaDataSource(&dm, u("DSPais"));
        nav.ConfirmDelete = c.confirmar;
        ui.preguntas.clear();
        ui.respuestas = c.respuestas;
        QList<THNavigateBtn> antes, despues;
        nav.BeforeAction = [&](THNavigateBtn b) { antes << b; };
        nav.OnClick = [&](THNavigateBtn b) { despues << b; };
        QTest::mouseClick(nav.boton(nbDelete), Qt::LeftButton);
        EXPECT_EQ(paises().numeroRegistros(), c.quedan);
        ASSERT_EQ(ui.preguntas.size(), c.preguntas);
        if (c.preguntas) {
            EXPECT_EQ(ui.preguntas[0].texto, u("Desea Eliminar esta ficha"));
            EXPECT_EQ(ui.preguntas[0].tipo, mtConfirmacion);
            EXPECT_EQ(ui.preguntas[0].botones, boton(mbSi) | boton(mbNo));
            EXPECT_EQ(ui.preguntas[0].defecto, mbNo);
        }
        EXPECT_EQ(antes, QList<THNavigateBtn>{nbDelete});
        EXPECT_EQ(despues, QList<THNavigateBtn>{nbDelete});
    }
}

TEST_F(Navegador, AccionesEstandarSobreLaTabla) {
    for (const char* c : {"AA", "BB"}) anadePais(u(c));
    nav.fijaDataSource(&dm, u("DSPais"));
    paises().ultimo();
    nav.BtnClick(nbFirst);
    EXPECT_EQ(paises().texto(u("CODIGO")), u("AA"));
    nav.BtnClick(nbNext);
    EXPECT_EQ(paises().texto(u("CODIGO")), u("BB"));
    nav.BtnClick(nbEdit);
    EXPECT_EQ(paises().estado(), EstadoTabla::Editar);
    paises().fija(u("NOMBRE"), u("Bosque"));
    nav.BtnClick(nbPost);
    EXPECT_EQ(paises().estado(), EstadoTabla::Navegar);
    EXPECT_EQ(paises().texto(u("NOMBRE")), u("Bosque"));
    nav.BtnClick(nbInsert);
    EXPECT_EQ(paises().estado(), EstadoTabla::Insertar);
    nav.BtnClick(nbCancel);
    EXPECT_EQ(paises().numeroRegistros(), 2);
}

TEST_F(Navegador, AnteriorYSiguienteRepitenMientrasSeMantienen) {
    struct Caso { THNavigateBtn b; bool repite; };
    const Caso casos[] = {{nbFirst, false}, {nbPrior, true}, {nbNext, true}, {nbLast, false}, {nbRefresh, false}};
    for (const Caso& c : casos) {
        EXPECT_EQ(nav.boton(c.b)->autoRepeat(), c.repite) << c.b;
        if (c.repite) {
            EXPECT_EQ(nav.boton(c.b)->autoRepeatDelay(), 400);
            EXPECT_EQ(nav.boton(c.b)->autoRepeatInterval(), 100);
        }
    }
    // Held down: nothing before the first 400 ms, then one move after another.
    for (int i = 0; i < 30; ++i) anadePais(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    nav.fijaDataSource(&dm, u("DSPais"));
    nav.show();
    paises().primero();
    int movimientos = 0;
    nav.OnClick = [&](THNavigateBtn) { ++movimientos; };
    QElapsedTimer reloj;
    reloj.start();
    QTest::mousePress(nav.boton(nbNext), Qt::LeftButton);
    QTest::qWait(200);
    if (reloj.elapsed() < 390) {
        EXPECT_EQ(movimientos, 0);
    }
    QTRY_VERIFY_WITH_TIMEOUT(movimientos >= 3, 5000);
    QTest::mouseRelease(nav.boton(nbNext), Qt::LeftButton);
    EXPECT_EQ(paises().texto(u("CODIGO")).toInt(), movimientos);
}

TEST_F(Navegador, FlechasYEspacioEntreSusBotones) {
    for (const char* c : {"AA", "BB", "CC"}) anadePais(u(c));
    nav.fijaDataSource(&dm, u("DSPais"));
    nav.fijaVisibleButtons({nbFirst, nbPrior, nbNext, nbLast});
    nav.show();
    nav.setFocus();
    paises().ultimo();
    EXPECT_EQ(nav.botonEnfocado(), nbFirst);
    QTest::keyClick(&nav, Qt::Key_Left);
    EXPECT_EQ(nav.botonEnfocado(), nbFirst) << "the focus stays at the left end";
    QTest::keyClick(&nav, Qt::Key_Right);
    EXPECT_EQ(nav.botonEnfocado(), nbPrior);
    QTest::keyClick(&nav, Qt::Key_Space);
    EXPECT_EQ(paises().texto(u("CODIGO")), u("BB"));
    for (int i = 0; i < 5; ++i) QTest::keyClick(&nav, Qt::Key_Right);
    EXPECT_EQ(nav.botonEnfocado(), nbLast) << "hidden buttons are skipped";
}

TEST_F(Navegador, LosBotonesVisiblesSeRepartenElAncho) {
    nav.fijaVisibleButtons({nbFirst, nbPrior, nbNext, nbLast});
    nav.resize(103, 25);
    EXPECT_EQ(nav.width(), 100) << "cut to a multiple of the visible buttons";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(nav.boton(static_cast<THNavigateBtn>(i))->geometry(), QRect(i * 25, 0, 25, 25));
    EXPECT_GE(nav.boton(nbInsert)->x(), nav.width());
    EXPECT_EQ(nav.minimumSize(), QSize(80, 18));
}
