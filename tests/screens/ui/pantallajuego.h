#pragma once
// A game screen (characters, centres, armies) over the tables of a fresh game folder, shown
// offscreen and driven by key clicks on its real widgets. The nations table is open as the map
// keeps it; rows are written through cursors of the data module before the screen is shown.

#include "comun/aplicacionventanas.h"
#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "database/tdm.h"
#include "database/ttabla.h"
#include "framework/ui/formularioficha.h"
#include "framework/ui/tdbgridbq.h"
#include "startup/sesion.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>

namespace kz::prueba {

inline QString u(const char* s) { return QString::fromUtf8(s); }

using Valores = std::initializer_list<std::pair<const char*, QVariant>>;

template <class Pantalla>
class PantallaJuego : public ::testing::Test {
protected:
    void SetUp() override {
        aplicacionVentanas();
        dm.fijaCarpetaPrograma(carpeta.ruta());
        dm.fijaCarpetaPartida(carpeta.ruta());
        ASSERT_TRUE(dm.Abrir(u("DSPais"), false, false));
        TMotor::continuar() = true;
        sesion.carpetaPrograma = carpeta.ruta();
        sesion.turno = u("012");
    }
    void TearDown() override {
        ui.alPreguntar = nullptr;
        if (ficha) {
            if (TTabla* t = ficha->motor().tabla(); t && t->estado() != EstadoTabla::Navegar) t->cancela();
            ficha.reset();
        }
        for (const QString& f : abiertas) dm.Cerrar(f);
    }

    // A row written before the screen opens (the table is opened for it and kept open).
    void anade(const char* fuente, Valores valores) {
        const QString f = u(fuente);
        if (!abiertas.contains(f)) {
            ASSERT_TRUE(dm.Abrir(f, false, false)) << fuente;
            abiertas << f;
        }
        TTabla& t = *dm.tabla(f);
        ASSERT_TRUE(t.anade());
        for (const auto& [campo, v] : valores) ASSERT_TRUE(t.fija(u(campo), v)) << campo;
        ASSERT_TRUE(t.graba()) << t.mensajeError().toStdString();
    }
    void pais(const char* codigo, const char* nombre, const char* bando) {
        anade("DSPais", {{"CODIGO", u(codigo)}, {"NOMBRE", u(nombre)}, {"BANDO", u(bando)}});
    }

    void muestra() {
        ficha = std::make_unique<Pantalla>(dm, ui, sesion);
        ficha->show();
        ficha->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(ficha.get()));
    }
    TTabla& tabla() { return *ficha->motor().tabla(); }

    // Every row of a table as its fields' texts joined by "/", in key order, read through a cursor
    // of its own.
    QStringList filas(const char* fuente, std::initializer_list<const char*> campos) {
        const TTabla& de = *dm.tabla(u(fuente));
        TTabla t;
        t.fijaCarpeta(de.carpeta());
        t.fijaFichero(de.fichero());
        QStringList l;
        if (!t.abre()) return {u("no se abre")};
        for (t.primero(); !t.eof(); t.siguiente()) {
            QStringList f;
            for (const char* c : campos) f << t.texto(u(c));
            l << f.join(QLatin1Char('/'));
        }
        return l;
    }

    template <class T = QWidget> T* hijo(const char* nombre) {
        auto* w = ficha->template findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(w, nullptr) << nombre;
        return w;
    }
    QLineEdit* edit(const char* nombre) { return hijo<QLineEdit>(nombre); }
    QString texto(const char* nombre) {
        QWidget* w = hijo(nombre);
        if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
        return {};
    }
    QString foco() { return ficha->focusWidget() ? ficha->focusWidget()->objectName() : QString(); }
    QWidget* destino() { return ficha->focusWidget() ? ficha->focusWidget() : ficha.get(); }
    void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(destino(), k, m); }
    void teclea(const QString& t) { QTest::keyClicks(destino(), t); }
    // Presses a button of the bar by its accelerator, as the keyboard does, and waits for the
    // button's click (an accelerator animates the press before it clicks).
    void atajo(Qt::Key k) {
        const QString marca = QLatin1Char('&') + QChar(k).toLower();
        QToolButton* b = nullptr;
        for (QToolButton* t : ficha->template findChildren<QToolButton*>())
            if (t->text().toLower().contains(marca)) b = t;
        ASSERT_NE(b, nullptr) << "sin botón para Alt+" << char(k);
        QSignalSpy pulsado(b, &QToolButton::clicked);
        tecla(k, Qt::AltModifier);
        EXPECT_TRUE(pulsado.count() > 0 || pulsado.wait(1000)) << "Alt+" << char(k);
    }
    void pulsa(const char* boton) { QTest::mouseClick(hijo<QToolButton>(boton), Qt::LeftButton); }
    // Enter until the focus reaches `control` (at most `maximo` times).
    void introHasta(const char* control, int maximo = 60) {
        for (int i = 0; i < maximo && foco() != u(control); ++i) tecla(Qt::Key_Return);
        EXPECT_EQ(foco(), u(control));
    }

    // Enter until `control`, then its text typed over.
    void escribeEn(const char* control, const QString& t) {
        introHasta(control);
        tecla(Qt::Key_A, Qt::ControlModifier);
        teclea(t);
    }
    // The text the list view's grid paints in a cell: the text the screen's AlPintarCelda gives
    // the field's text (as the grid's painter asks it), else the cell's own (lookup) text.
    QString celda(int fila, const QString& titulo) {
        auto* g = hijo<TDBGridBq>("DBGridBq1");
        const QList<ColumnaRejilla> cs = g->modelo()->columnas();
        int columna = -1;
        for (int i = 0; i < cs.size() && columna < 0; ++i)
            if (cs[i].titulo == titulo) columna = i;
        if (columna < 0) return u("(sin columna ") + titulo + u(")");
        QString texto = g->modelo()->textoCampo(fila, columna);
        Justificacion j = Justificacion::Izquierda;
        QFont fuente;
        bool cambiar = false;
        if (g->AlPintarCelda) g->AlPintarCelda(columna, QStyle::State_Enabled, texto, j, fuente, cambiar);
        return cambiar ? texto : g->modelo()->textoCelda(fila, columna);
    }
    // One row in each rule table a centre's code fields look up: code "01".
    void reglasCentros() {
        anade("DSTipoCP", {{"CODIGO", u("01")}, {"NOMBRE", u("Ciudad")}});
        anade("DSFortifica", {{"CODIGO", u("01")}, {"NOMBRE", u("Torre")}});
        anade("DSMuelles", {{"CODIGO", u("01")}, {"NOMBRE", u("Puerto")}});
        anade("DSClimas", {{"CODIGO", u("01")}, {"NOMBRE", u("Templado")}});
    }

    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    TDM dm{ui};
    Sesion sesion;
    QStringList abiertas;
    std::unique_ptr<Pantalla> ficha;
};

} // namespace kz::prueba
