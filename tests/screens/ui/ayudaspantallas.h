#pragma once
// Helpers of the screens' tests: pictures of the windows for looking at them (saved when
// KZ_CAPTURAS names a folder), typing any text, accented letters too, as key presses, showing a
// window as the active one, and reading what a table has stored.

#include "database/ttabla.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWidget>

namespace kz::prueba {

inline void captura(QWidget* w, const char* nombre) {
    const QString carpeta = qEnvironmentVariable("KZ_CAPTURAS");
    if (carpeta.isEmpty() || !w) return;
    QDir().mkpath(carpeta);
    w->grab().save(QDir(carpeta).filePath(QString::fromLatin1(nombre) + QStringLiteral(".png")));
}

// QTest::keyClicks knows only the ASCII keys: other letters go as key events carrying their text.
inline void teclea(QWidget* w, const QString& texto) {
    for (QChar c : texto) {
        if (c.unicode() < 128) QTest::keyClick(w, c.toLatin1());
        else QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Shows a window and makes it the active one (the offscreen platform does not on its own).
inline void muestraActiva(QWidget* w) {
    w->show();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
}

// A field of the stored row with key `clave`, read by a cursor of its own; "(no está)" when the
// row is not there.
inline QString guardado(const QString& carpeta, const QString& fichero, const QString& clave, const QString& campo) {
    TTabla otra;
    otra.fijaCarpeta(carpeta);
    otra.fijaFichero(fichero);
    if (!otra.abre() || !otra.buscaClave({clave})) return QStringLiteral("(no está)");
    return otra.texto(campo);
}

} // namespace kz::prueba
