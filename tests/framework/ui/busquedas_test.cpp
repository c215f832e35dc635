// The search pieces of the record screens driven through the framework's test screen: the
// browse grid, the search dialog, the order list and the query module.

#include "framework/tbusquedas.h"
#include "framework/tlistaorden.h"
#include "framework/tmoduloconsultas.h"
#include "framework/ui/tdbgridbq.h"
#include "framework/ui/tfbusquedas.h"
#include "comun/impresion.h"
#include "pantallaprueba.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kz::prueba {
namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class Busquedas : public PantallaPrueba {
protected:
    void SetUp() override {
        PantallaPrueba::SetUp();
        ficha->activaBusquedas();
    }
    TDBGridBq* rejilla() { return ficha->rejilla(); }
    // Every row the grid shows, as "turno/codigo/nombre".
    QStringList enRejilla() {
        QStringList l;
        ModeloRejilla* m = rejilla()->modelo();
        for (int f = 0; f < m->rowCount(); ++f)
            l << QStringList{m->textoCelda(f, 0), m->textoCelda(f, 1), m->textoCelda(f, 2)}.join(QLatin1Char('/'));
        return l;
    }
    // Focuses the grid on column `columna` of the current row.
    void enColumna(int columna) {
        rejilla()->setFocus();
        const int f = std::max(0, rejilla()->modelo()->filaActual());
        rejilla()->setCurrentIndex(rejilla()->modelo()->index(f, columna));
        QApplication::processEvents();
    }
    void enRejillaTeclea(const QString& texto) { QTest::keyClicks(rejilla(), texto); }
    void enRejillaTecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(rejilla(), k, m); }
    void carga() {
        anadePj(u("001"), u("00001"), u("Gandalf"));
        anadePj(u("001"), u("00002"), u("Aragorn"));
        anadePj(u("002"), u("00001"), u("Abdul el Sabio"));
        anadePj(u("002"), u("00003"), u("Saruman"));
        anadePj(u("002"), u("00004"), u("Sabueso"));
    }
};

TEST_F(Busquedas, FiltroTecleadoConAsteriscoMuestraSoloLosQueContienenElTextoYSeQuitaAlSalir) {
    carga();
    muestra();
    ASSERT_EQ(enRejilla().size(), 5);
    enColumna(2);
    enRejillaTeclea(u("*ab"));
    EXPECT_EQ(rejilla()->model()->headerData(2, Qt::Horizontal).toString(), u("*ab"));
    enRejillaTecla(Qt::Key_Return);
    EXPECT_EQ(enRejilla(), (QStringList{u("002/00001/Abdul el Sabio"), u("002/00004/Sabueso")}));
    EXPECT_EQ(ficha->windowTitle().contains(u(" (Filtro Activo) ")), false);
    // Leaving the grid shows every row again.
    edit("EditFNombre")->parentWidget()->setEnabled(true);
    hijo("Navegador1")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(enRejilla().size(), 5);
    EXPECT_EQ(rejilla()->model()->headerData(2, Qt::Horizontal).toString(), u("Nombre"));
}

} // namespace
} // namespace kz::prueba
