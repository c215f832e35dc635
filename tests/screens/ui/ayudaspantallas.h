#pragma once
// Helpers of the screens' tests: pictures of the windows for looking at them (saved when
// KZ_CAPTURAS names a folder) and typing any text, accented letters too, as key presses.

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

} // namespace kz::prueba
