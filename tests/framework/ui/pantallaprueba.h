#pragma once
// The framework's test screen over the Pjs table of a fresh game folder, shown offscreen and
// driven by key clicks and mouse clicks on its real widgets.

#include "comun/aplicacionventanas.h"
#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "database/tdm.h"
#include "database/ttabla.h"
#include "tfprueba.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace kz::prueba {

class PantallaPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        aplicacionVentanas();
        dm.fijaCarpetaPrograma(carpeta.ruta());
        dm.fijaCarpetaPartida(carpeta.ruta());
        ASSERT_TRUE(dm.Abrir(QStringLiteral("DSPjs"), false, false));
        ASSERT_TRUE(dm.Abrir(QStringLiteral("DSPais"), false, false));
        TMotor::continuar() = true;
        ficha = std::make_unique<TFPrueba>(dm, ui);
    }
    void TearDown() override {
        ui.alPreguntar = nullptr;
        if (ficha && pjs().estado() != EstadoTabla::Navegar) pjs().cancela();
        ficha.reset();
    }

    void muestra() {
        ficha->show();
        ficha->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(ficha.get()));
    }
    TTabla& pjs() { return *dm.tabla(QStringLiteral("DSPjs")); }
    void anadePj(const QString& turno, const QString& codigo, const QString& nombre) {
        TTabla& t = pjs();
        ASSERT_TRUE(t.anade());
        t.fija(QStringLiteral("TURNO"), turno);
        t.fija(QStringLiteral("CODIGO"), codigo);
        t.fija(QStringLiteral("NOMBRE"), nombre);
        ASSERT_TRUE(t.graba()) << t.mensajeError().toStdString();
    }
    // Every row as "turno/codigo/nombre/hex", in key order, read through a cursor of its own.
    QStringList filas() {
        TTabla t;
        t.fijaCarpeta(pjs().carpeta());
        t.fijaFichero(pjs().fichero());
        QStringList l;
        if (!t.abre()) return {QStringLiteral("no se abre")};
        for (t.primero(); !t.eof(); t.siguiente())
            l << QStringList{t.texto(QStringLiteral("TURNO")), t.texto(QStringLiteral("CODIGO")),
                             t.texto(QStringLiteral("NOMBRE")), t.texto(QStringLiteral("HEX"))}.join(QLatin1Char('/'));
        return l;
    }

    template <class T = QWidget> T* hijo(const char* nombre) {
        auto* w = ficha->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(w, nullptr) << nombre;
        return w;
    }
    QLineEdit* edit(const char* nombre) { return hijo<QLineEdit>(nombre); }
    QToolButton* boton(const char* nombre) { return hijo<QToolButton>(nombre); }
    void pulsa(const char* nombre) { QTest::mouseClick(boton(nombre), Qt::LeftButton); }
    QString foco() { return ficha->focusWidget() ? ficha->focusWidget()->objectName() : QString(); }
    QWidget* destino() { return ficha->focusWidget() ? ficha->focusWidget() : ficha.get(); }
    // Keys go to the focused widget, as a keyboard's would.
    void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(destino(), k, m); }
    void teclea(const QString& texto) { QTest::keyClicks(destino(), texto); }
    // Types a field's text over whatever it held and leaves it with Enter.
    void rellena(const QString& texto) {
        tecla(Qt::Key_A, Qt::ControlModifier);
        teclea(texto);
        tecla(Qt::Key_Return);
    }

    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    TDM dm{ui};
    std::unique_ptr<TFPrueba> ficha;
};

} // namespace kz::prueba
