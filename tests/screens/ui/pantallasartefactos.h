#pragma once
// The artefacts and sightings screens over a fresh game, shown offscreen and driven through
// their real widgets: key clicks, mouse clicks on the bar, and the text-entry box they open.

#include "comun/aplicacionventanas.h"
#include "framework/ui/barramenu.h"
#include "framework/ui/tfpedirtexto.h"
#include "screens/partidaartefactos.h"
#include "screens/ui/tfartef.h"
#include "screens/ui/tfubiartef.h"
#include "startup/sesion.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace kz::prueba {

class PantallasArtefactos : public PartidaArtefactos {
protected:
    void SetUp() override {
        aplicacionVentanas();
        PartidaArtefactos::SetUp();
        TMotor::continuar() = true;
    }
    void TearDown() override {
        if (ficha) ficha->close();
        ficha.reset();
        PartidaArtefactos::TearDown();
    }

    template <class F> F* abre() {
        if constexpr (std::is_same_v<F, TFUbiArtef>) ficha = std::make_unique<TFUbiArtef>(dm, ui, sesion);
        else ficha = std::make_unique<F>(dm, ui);
        ficha->show();
        ficha->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ficha.get()));
        return static_cast<F*>(ficha.get());
    }

    template <class T = QWidget> T* hijo(const char* nombre) {
        auto* w = ficha->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(w, nullptr) << nombre;
        return w;
    }
    QString texto(const char* nombre) {
        if (auto* e = ficha->findChild<QLineEdit*>(QString::fromLatin1(nombre))) return e->text();
        if (auto* l = ficha->findChild<QLabel*>(QString::fromLatin1(nombre))) return l->text();
        ADD_FAILURE() << nombre;
        return {};
    }
    QToolButton* boton(const char* nombre) { return hijo<QToolButton>(nombre); }
    void pulsa(const char* nombre) { QTest::mouseClick(boton(nombre), Qt::LeftButton); }
    QString foco() { return ficha->focusWidget() ? ficha->focusWidget()->objectName() : QString(); }
    QWidget* destino() { return ficha->focusWidget() ? ficha->focusWidget() : ficha.get(); }
    void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(destino(), k, m); }
    void teclea(const QString& t) { QTest::keyClicks(destino(), t); }

    // Presses "Cambiar Cod." and answers its box: the text typed, then "Aceptar" (or "Cancelar").
    // The box's title and prompt are kept for the test.
    void cambiaCodigo(const QString& tecleado, bool aceptar = true) {
        tituloCaja.clear();
        indicacionCaja.clear();
        esperaCaja([=, this](TFPedirTexto* caja) {
            tituloCaja = caja->windowTitle();
            indicacionCaja = caja->indicacion()->text();
            valorInicialCaja = caja->entrada()->text();
            QTest::keyClicks(caja->entrada(), tecleado);
            QTest::mouseClick(aceptar ? caja->aceptar() : caja->cancelar(), Qt::LeftButton);
        });
        pulsa("BtnCambiarCodigo");
    }
    static void esperaCaja(std::function<void(TFPedirTexto*)> accion, int intentos = 400) {
        QTimer::singleShot(5, [accion, intentos] {
            auto* caja = qobject_cast<TFPedirTexto*>(QApplication::activeModalWidget());
            if (caja && caja->isVisible()) accion(caja);
            else if (intentos > 0) esperaCaja(accion, intentos - 1);
        });
    }

    // Saves a picture of the screen into docs/revision when KZ_REVISION names that folder.
    void captura(const char* nombre) {
        const QString carpeta = qEnvironmentVariable("KZ_REVISION");
        if (carpeta.isEmpty()) return;
        QDir().mkpath(carpeta);
        ficha->grab().save(QDir(carpeta).filePath(QString::fromLatin1(nombre) + QStringLiteral(".png")));
    }

    Sesion sesion;
    std::unique_ptr<FormularioFicha> ficha;
    QString tituloCaja, indicacionCaja, valorInicialCaja;
};

} // namespace kz::prueba
