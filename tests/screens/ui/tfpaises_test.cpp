// The nations window as a player uses it: the allegiance column, the particulars following the
// grid's row, typing into the grid and the edits, storing on moving, posting and closing, a
// duplicate code, "Mas...", opening from its menu command, and ALIAS reaching the map only
// when the map is filled again.

#include "ayudaspantallas.h"
#include "comun/aplicacionventanas.h"
#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "database/tdm.h"
#include "database/ttabla.h"
#include "framework/ui/thdbnavigator.h"
#include "map/tmapa.h"
#include "framework/modelorejilla.h"
#include "screens/ui/tfpaises.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class Paises : public ::testing::Test {
protected:
    void SetUp() override {
        dm.fijaCarpetaPrograma(carpeta.ruta());
        dm.fijaCarpetaPartida(carpeta.ruta());
        ASSERT_TRUE(dm.Abrir(u("DSPais"), false, false));
        pais(u("01"), u("Arthedain"), u(""), u("AR"), u("Aragorn"));
        pais(u("02"), u("Cardolan"), u("2"), u("CA"), u("Boromir"));
        pais(u("07"), u("Harad"), u("7"), u("HA"), u("Haradrim"));
        pais(u("AB"), u("Letras"), u("x"), u(""), u(""));   // a code of letters and a BANDO that is no number
        t().primero();
    }
    TTabla& t() { return *dm.tabla(u("DSPais")); }
    void pais(const QString& codigo, const QString& nombre, const QString& bando, const QString& alias,
              const QString& jugador) {
        ASSERT_TRUE(t().anade());
        t().fija(u("CODIGO"), codigo);
        t().fija(u("NOMBRE"), nombre);
        t().fija(u("BANDO"), bando.isEmpty() ? QVariant() : QVariant(bando));
        t().fija(u("ALIAS"), alias.isEmpty() ? QVariant() : QVariant(alias));
        t().fija(u("NombreJugador"), jugador.isEmpty() ? QVariant() : QVariant(jugador));
        ASSERT_TRUE(t().graba());
    }
    // The stored row of a nation, read by a cursor of its own.
    QString guardado(const QString& codigo, const QString& campo) {
        return prueba::guardado(carpeta.ruta(), u("Paises.DB"), codigo, campo);
    }
    void abre() {
        ventana = std::make_unique<TFPaises>(dm, ui);
        muestraActiva(ventana.get());
    }
    QLineEdit* edit(const char* nombre) { return ventana->findChild<QLineEdit*>(QString::fromLatin1(nombre)); }
    void clicFila(int fila, int columna = TFPaises::colNombre) {
        QTableView* g = ventana->rejilla();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(fila, columna)).center());
        QApplication::processEvents();
    }
    void navegador(THNavigateBtn b) { QTest::mouseClick(ventana->navegador()->boton(b), Qt::LeftButton); }

    QApplication& app = aplicacionVentanas();
    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    TDM dm{ui};
    std::unique_ptr<TFPaises> ventana;
};

} // namespace

TEST_F(Paises, ColumnasYTextosDeBando) {
    abre();
    EXPECT_EQ(ventana->windowTitle(), u("Paises"));
    QStringList titulos;
    for (int i = 0; i < ventana->rejilla()->model()->columnCount(); ++i)
        titulos << ventana->rejilla()->model()->headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({u("Cod."), u("Nombre"), u("Bando"), u(""), u("Alias"), u("Hex. Mapa"),
                                    u("Turn.Ofi."), u("Turn.Real")}));
    EXPECT_EQ(ventana->rejilla()->columnWidth(TFPaises::colTextoBando), 75);
    EXPECT_EQ(ventana->rejilla()->columnWidth(TFPaises::colTurnoOficial), 50);
    EXPECT_EQ(ventana->rejilla()->columnWidth(TFPaises::colTurnoReal), 50);
    // Empty, "2", "7" and a BANDO that is no number, beside a nation code of letters.
    QStringList codigos, textos;
    for (int f = 0; f < 4; ++f) {
        codigos << ventana->modelo()->texto(f, u("CODIGO"));
        textos << ventana->textoBando(f);
    }
    EXPECT_EQ(codigos, QStringList({u("01"), u("02"), u("07"), u("AB")}));
    EXPECT_EQ(textos, QStringList({u("Desconocido"), u("Oscuro"), u("Desconocido"), u("Desconocido")}));
    EXPECT_FALSE(ventana->rejilla()->grab().isNull());   // every cell painted
    captura(ventana.get(), "paises");
}

TEST_F(Paises, LosDatosDelJugadorSiguenLaFila) {
    abre();
    EXPECT_EQ(edit("DBEditNombreJugador")->text(), u("Aragorn"));
    clicFila(1);
    EXPECT_EQ(edit("DBEditNombreJugador")->text(), u("Boromir"));
    navegador(nbNext);
    EXPECT_EQ(edit("DBEditNombreJugador")->text(), u("Haradrim"));
    EXPECT_EQ(ventana->rejilla()->currentIndex().row(), 2);
    navegador(nbFirst);
    EXPECT_EQ(edit("DBEditNombreJugador")->text(), u("Aragorn"));
    EXPECT_EQ(ventana->rejilla()->currentIndex().row(), 0);
}

TEST_F(Paises, LoTecleadoEnLosDatosSeGuardaAlCambiarDeFila) {
    abre();
    clicFila(1);
    edit("DBEditEmail")->setFocus();
    QTest::keyClicks(edit("DBEditEmail"), u("boromir@gondor.es"));
    EXPECT_EQ(t().estado(), EstadoTabla::Editar);
    EXPECT_EQ(guardado(u("02"), u("Email")), u(""));   // not stored while typing
    clicFila(2);
    EXPECT_EQ(t().estado(), EstadoTabla::Navegar);
    EXPECT_EQ(guardado(u("02"), u("Email")), u("boromir@gondor.es"));
    EXPECT_EQ(edit("DBEditEmail")->text(), u(""));   // Harad's, empty
}

TEST_F(Paises, LoTecleadoEnLaRejillaSeGuardaAlCambiarDeFila) {
    abre();
    clicFila(0, TFPaises::colAlias);
    // The grid's editor is always shown: the click has opened it on the cell.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), u("AR"));
    editor->selectAll();
    QTest::keyClicks(editor, u("XY"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();   // the grid takes what was typed once the key's event is over
    EXPECT_EQ(t().estado(), EstadoTabla::Editar);
    EXPECT_EQ(ventana->modelo()->texto(0, u("ALIAS")), u("XY"));
    clicFila(3);
    EXPECT_EQ(guardado(u("01"), u("ALIAS")), u("XY"));
}

TEST_F(Paises, AceptarGuardaLaFilaEnEdicion) {
    abre();
    QTest::keyClicks(edit("DBEditTelefono"), u("600 123 456"));
    edit("DBEditFechaTurno")->setFocus();
    QTest::keyClicks(edit("DBEditFechaTurno"), u("15/01/2027 a las 12"));   // at most 10 characters
    QTest::mouseClick(ventana->findChild<QPushButton*>(u("BitBtn1")), Qt::LeftButton);
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_EQ(guardado(u("01"), u("Telefono")), u("600 123 456"));
    EXPECT_EQ(guardado(u("01"), u("FechaTurno")), u("15/01/2027"));
}

TEST_F(Paises, CodigoRepetidoSeDiceYLaFilaSigueEnEdicion) {
    abre();
    clicFila(1);
    edit("DBEditNombreJugador")->setFocus();
    ASSERT_TRUE(t().edita());
    t().fija(u("CODIGO"), u("01"));
    navegador(nbPost);
    ASSERT_EQ(ui.preguntas.size(), 1);
    EXPECT_EQ(ui.preguntas[0].tipo, mtError);
    EXPECT_EQ(t().estado(), EstadoTabla::Editar);
    // Closing keeps the window open with the row to correct or cancel.
    QTest::mouseClick(ventana->findChild<QPushButton*>(u("BitBtn1")), Qt::LeftButton);
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_EQ(ui.preguntas.size(), 2);
    navegador(nbCancel);
    QTest::mouseClick(ventana->findChild<QPushButton*>(u("BitBtn1")), Qt::LeftButton);
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_EQ(guardado(u("02"), u("NOMBRE")), u("Cardolan"));
}

TEST_F(Paises, MasExplicaLaRenumeracion) {
    abre();
    QTest::mouseClick(ventana->findChild<QPushButton*>(u("Button1")), Qt::LeftButton);
    ASSERT_EQ(ui.preguntas.size(), 1);
    EXPECT_EQ(ui.preguntas[0].texto,
              u("Si NO se procesa el TURNO, y no esta activo el SERVICIO DE TURNO ESPECIAL, se produce un desfase en "
                "la numeracion de los turnos respecto a los otros paises.\r\nAl introducir los datos desde las fichas "
                "se debera tener esto en cuenta, indicando no el Turno Oficial (que aparece en las  hojas del turno), "
                "sino el Turno Real, que sera el número de turnos que se han jugado (no procesado). \r\nPara la "
                "introducion automatica de los datos desde el LectorKZ, se deberan rellenar los campos Turno Oficial "
                "y Turno Real,  indicando el número del turno donde se produce el desfase y el número de turno que "
                "deberia ser si se hubira procesado, respectivamente."));
}

TEST_F(Paises, AliasLlegaAlMapaAlRellenarlo) {
    TMapa mapa(dm, carpeta.ruta());
    mapa.RellenarMapa();
    ASSERT_EQ(mapa.AliasPaises[2], u("CA"));
    abre();
    clicFila(1);
    ASSERT_TRUE(t().edita());
    t().fija(u("ALIAS"), u("C2"));
    navegador(nbPost);
    EXPECT_EQ(guardado(u("02"), u("ALIAS")), u("C2"));
    EXPECT_EQ(mapa.AliasPaises[2], u("CA"));   // the map keeps its marks until it is filled again
    mapa.RellenarMapa();
    EXPECT_EQ(mapa.AliasPaises[2], u("C2"));
}

TEST_F(Paises, DesdeSuMenuAbreYCierraDSPais) {
    dm.Cerrar(u("DSPais"));
    ASSERT_EQ(dm.aperturas(u("DSPais")), 0);
    int abiertaDurante = -1;
    QString titulo;
    alAbrirseModal([&](QWidget* w) {
        abiertaDurante = dm.aperturas(u("DSPais"));
        titulo = w->windowTitle();
        QTest::mouseClick(w->findChild<QPushButton*>(u("BitBtn1")), Qt::LeftButton);
    });
    EXPECT_TRUE(TFPaises::Abrir(dm, ui));
    EXPECT_EQ(titulo, u("Paises"));
    EXPECT_EQ(abiertaDurante, 1);
    EXPECT_EQ(dm.aperturas(u("DSPais")), 0);
    EXPECT_FALSE(t().activa());
}

TEST_F(Paises, SinPoderAbrirDSPaisNoSeMuestraNada) {
    dm.Cerrar(u("DSPais"));
    {
        QFile f(carpeta.fichero(u("Paises.DB")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("esto no es una tabla");
    }
    // A watch of this test's own, gone with it: a window shown by mistake is noted and closed.
    bool mostrada = false;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            mostrada = true;
            w->close();
        }
    });
    vigia.start(5);
    EXPECT_FALSE(TFPaises::Abrir(dm, ui));
    QTest::qWait(50);
    EXPECT_FALSE(mostrada);
    EXPECT_FALSE(ui.preguntas.isEmpty());   // the opening said why
    EXPECT_EQ(dm.aperturas(u("DSPais")), 0);
}

TEST_F(Paises, AnadirConElNavegadorYEscribirEnLaRejilla) {
    abre();
    navegador(nbInsert);
    ASSERT_EQ(t().estado(), EstadoTabla::Insertar);
    ASSERT_EQ(ventana->modelo()->rowCount(), 5);   // the new row, shown last
    EXPECT_EQ(ventana->rejilla()->currentIndex().row(), 4);
    // A click on a cell opens its editor, except on the current one, where typing does.
    auto escribe = [&](int columna, const QString& texto) {
        clicFila(4, columna);
        QString resto = texto;
        if (!qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
            QTest::keyClick(ventana->rejilla(), texto.at(0).toLatin1());
            resto = texto.mid(1);
        } else {
            qobject_cast<QLineEdit*>(QApplication::focusWidget())->selectAll();
        }
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, resto);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    };
    escribe(TFPaises::colCodigo, u("12"));
    escribe(TFPaises::colNombre, u("Gondor"));
    EXPECT_EQ(ventana->modelo()->texto(4, u("NOMBRE")), u("Gondor"));
    navegador(nbPost);
    EXPECT_EQ(t().estado(), EstadoTabla::Navegar);
    EXPECT_EQ(guardado(u("12"), u("NOMBRE")), u("Gondor"));
    // In its place among the others, and current.
    ASSERT_EQ(ventana->modelo()->rowCount(), 5);
    EXPECT_EQ(ventana->modelo()->texto(3, u("CODIGO")), u("12"));
    EXPECT_EQ(ventana->rejilla()->currentIndex().row(), 3);
}

TEST_F(Paises, BorrarConElNavegadorPregunta) {
    abre();
    clicFila(2);
    ui.responde({mrNo, mrSi});
    navegador(nbDelete);
    EXPECT_EQ(guardado(u("07"), u("NOMBRE")), u("Harad"));
    navegador(nbDelete);
    EXPECT_EQ(ui.textos(), QStringList({u("Desea Eliminar esta ficha"), u("Desea Eliminar esta ficha")}));
    EXPECT_EQ(guardado(u("07"), u("NOMBRE")), u("(no está)"));
    EXPECT_EQ(ventana->modelo()->rowCount(), 3);
    EXPECT_EQ(edit("DBEditNombreJugador")->text(), ventana->modelo()->texto(ventana->modelo()->filaActual(),
                                                                           u("NombreJugador")));
}
