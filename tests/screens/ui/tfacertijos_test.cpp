// The riddles window as a player uses it: searching with accents, capitals, punctuation and
// broken lines, "Buscar Siguiente" to the end, an empty search, "Nuevo" and its numbers,
// "Eliminar", and a riddle typed and the window closed at once.

#include "ayudaspantallas.h"
#include "comun/aplicacionventanas.h"
#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "database/tdm.h"
#include "database/ttabla.h"
#include "framework/modelorejilla.h"
#include "screens/ui/tfacertijos.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class Acertijos : public ::testing::Test {
protected:
    void SetUp() override {
        dm.fijaCarpetaPrograma(carpeta.ruta());
        ASSERT_TRUE(dm.Abrir(u("DSAcertijos"), false, false));
    }
    TTabla& t() { return *dm.tabla(u("DSAcertijos")); }
    void acertijo(const QString& codigo, const QString& texto, const QString& respuesta = {}) {
        ASSERT_TRUE(t().anade());
        t().fija(u("CODIGO"), codigo);
        t().fija(u("TEXTO"), texto);
        if (!respuesta.isEmpty()) t().fija(u("RESPUESTA"), respuesta);
        ASSERT_TRUE(t().graba());
    }
    void acertijosDeEjemplo() {
        acertijo(u("00001"), u("Cuanto más grande es, menos se ve. ¿Qué es?"), u("La oscuridad"));
        acertijo(u("00002"), u("Y entonces el\r\ndijo adios a todos los presentes."), u("El mago"));
        acertijo(u("00003"), u("Vuela sin alas, llora sin ojos."), u("La nube"));
        acertijo(u("00004"), u("Al alba el dijo adiós y se fue."), u("El viajero"));
        t().primero();
    }
    // The stored riddle, read by a cursor of its own.
    QString guardado(const QString& codigo, const QString& campo = u("TEXTO")) {
        return prueba::guardado(carpeta.ruta(), u("Acertijos.DB"), codigo, campo);
    }
    void abre() {
        ventana = std::make_unique<TFAcertijos>(dm, ui);
        muestraActiva(ventana.get());
    }
    template <typename T> T* hijo(const char* nombre) { return ventana->findChild<T*>(QString::fromLatin1(nombre)); }
    void boton(const char* nombre) { QTest::mouseClick(hijo<QPushButton>(nombre), Qt::LeftButton); }
    void busca(const QString& texto) {
        hijo<QPlainTextEdit>("Memo1")->clear();
        teclea(hijo<QPlainTextEdit>("Memo1"), texto);
    }
    QString actual() { return t().texto(u("CODIGO")); }

    QApplication& app = aplicacionVentanas();
    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    TDM dm{ui};
    std::unique_ptr<TFAcertijos> ventana;
};

} // namespace

TEST_F(Acertijos, BuscarConAcentosMayusculasYPuntuacion) {
    acertijosDeEjemplo();
    abre();
    EXPECT_EQ(ventana->windowTitle(), u("Lista de Acertijos"));
    // "Él," "dijo:" "ADIOS" against "el" and "dijo adios" on two lines.
    busca(u("Él, dijo: ADIOS"));
    boton("Button1");
    EXPECT_EQ(actual(), u("00002"));
    EXPECT_EQ(hijo<QPlainTextEdit>("DBMemo1")->toPlainText(), u("Y entonces el\ndijo adios a todos los presentes."));
    EXPECT_EQ(hijo<QLineEdit>("DBEdit1")->text(), u("El mago"));
    EXPECT_EQ(ventana->rejilla()->currentIndex().row(), 1);
    captura(ventana.get(), "acertijos");
    boton("Button2");
    EXPECT_EQ(actual(), u("00004"));
    EXPECT_TRUE(ui.preguntas.isEmpty());
    boton("Button2");
    ASSERT_EQ(ui.preguntas.size(), 1);
    EXPECT_EQ(ui.preguntas[0].texto, u("No se han encontrado mas"));
    EXPECT_EQ(actual(), u("00004"));   // the last riddle stays current
    busca(u("dragón"));
    boton("Button1");
    ASSERT_EQ(ui.preguntas.size(), 2);
    EXPECT_EQ(ui.preguntas[1].texto, u("No se ha encontrado"));
}

TEST_F(Acertijos, BuscarSoloBlancosNoEncuentraNada) {
    acertijosDeEjemplo();
    abre();
    for (const char* vacio : {"     ", " , . : "}) {
        busca(u(vacio));
        boton("Button1");
    }
    EXPECT_EQ(ui.textos(), QStringList({u("No se ha encontrado"), u("No se ha encontrado")}));
}

TEST_F(Acertijos, NuevoEnTablaVaciaYTrasEl41) {
    abre();
    boton("Button3");
    EXPECT_EQ(actual(), u("00001"));
    EXPECT_EQ(guardado(u("00001"), u("CODIGO")), u("00001"));
    EXPECT_EQ(QApplication::focusWidget(), hijo<QPlainTextEdit>("DBMemo1"));
    acertijo(u("00041"), u("el cuarenta y uno"));
    boton("Button3");
    EXPECT_EQ(actual(), u("00042"));
    EXPECT_EQ(ventana->modelo()->rowCount(), 3);
    EXPECT_EQ(ventana->modelo()->texto(ventana->rejilla()->currentIndex().row(), u("CODIGO")), u("00042"));
}

TEST_F(Acertijos, NuevoTrasUnCodigoQueNoEsNumeroLoDice) {
    acertijo(u("0000A"), u("raro"));
    abre();
    boton("Button3");
    ASSERT_EQ(ui.preguntas.size(), 1);
    EXPECT_EQ(ui.preguntas[0].texto,
              u("El último acertijo tiene el código \"0000A\", que no es un número: no se puede numerar el nuevo."));
    EXPECT_EQ(t().numeroRegistros(), 1);
}

TEST_F(Acertijos, LoTecleadoSeGuardaAlIrAOtroAcertijo) {
    acertijosDeEjemplo();
    abre();
    QTest::keyClicks(hijo<QLineEdit>("DBEdit1"), u(" y la noche"));
    EXPECT_EQ(t().estado(), EstadoTabla::Editar);
    QTableView* g = ventana->rejilla();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(2, 0)).center());
    EXPECT_EQ(guardado(u("00001"), u("RESPUESTA")), u("La oscuridad y la noche"));
    EXPECT_EQ(actual(), u("00003"));
    EXPECT_EQ(hijo<QLineEdit>("DBEdit1")->text(), u("La nube"));
}

TEST_F(Acertijos, EliminarPreguntaPrimero) {
    acertijosDeEjemplo();
    abre();
    ui.responde({mrNo});
    boton("Button5");
    ASSERT_EQ(ui.preguntas.size(), 1);
    EXPECT_EQ(ui.preguntas[0].texto, u("¿Seguro que quiere eliminar el Acertijo?"));
    EXPECT_EQ(ui.preguntas[0].tipo, mtConfirmacion);
    EXPECT_EQ(ui.preguntas[0].botones, kz::boton(mbSi) | kz::boton(mbNo));
    EXPECT_EQ(ui.preguntas[0].defecto, mbNo);
    EXPECT_EQ(t().numeroRegistros(), 4);
    ui.responde({mrSi});
    boton("Button5");
    EXPECT_EQ(t().numeroRegistros(), 3);
    EXPECT_EQ(guardado(u("00001")), u("(no está)"));
    EXPECT_EQ(ventana->modelo()->rowCount(), 3);
}

TEST_F(Acertijos, UnAcertijoTecleadoYLaVentanaCerradaSeGuarda) {
    dm.Cerrar(u("DSAcertijos"));
    int abiertaDurante = -1;
    alAbrirseModal([&](QWidget* w) {
        abiertaDurante = dm.aperturas(u("DSAcertijos"));
        QTest::mouseClick(w->findChild<QPushButton*>(u("Button3")), Qt::LeftButton);   // "Nuevo"
        QTest::keyClicks(w->findChild<QPlainTextEdit*>(u("DBMemo1")), u("Tiene ojos y no ve"));
        QTest::keyClicks(w->findChild<QLineEdit*>(u("DBEdit1")), u("La aguja"));
        QTest::mouseClick(w->findChild<QPushButton*>(u("Button4")), Qt::LeftButton);   // "Salir" at once
    });
    EXPECT_TRUE(TFAcertijos::Abrir(dm, ui));
    EXPECT_EQ(abiertaDurante, 1);
    EXPECT_EQ(dm.aperturas(u("DSAcertijos")), 0);
    EXPECT_EQ(guardado(u("00001")), u("Tiene ojos y no ve"));
    EXPECT_EQ(guardado(u("00001"), u("RESPUESTA")), u("La aguja"));
}

TEST_F(Acertijos, UnCambioYLaVentanaCerradaPorSuMarcoSeGuarda) {
    acertijosDeEjemplo();
    abre();
    QTest::keyClicks(hijo<QPlainTextEdit>("DBMemo2"), u("Visto en la torre."));
    ventana->close();
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_EQ(guardado(u("00001"), u("OBSERVACIONES")), u("Visto en la torre."));
}
