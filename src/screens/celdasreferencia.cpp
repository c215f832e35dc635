#include "celdasreferencia.h"

#include "map/colortexto.h"
#include "map/tsimbolosmapa.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace kz {

QString FicheroDibujo(const QString& carpetaPrograma, const QString& valor) {
    const QString nombre = valor.trimmed();
    if (nombre.isEmpty()) return {};
    const QDir bitmap(QDir(carpetaPrograma).filePath(QStringLiteral("Bitmap")));
    const QString exacto = bitmap.filePath(nombre);
    if (QFileInfo(exacto).isFile()) return exacto;
    // Only a plain name is looked for in other letters; a path stays as it was given.
    if (nombre.contains(QLatin1Char('/')) || nombre.contains(QLatin1Char('\\'))) return {};
    for (const QString& f : bitmap.entryList(QDir::Files))
        if (f.compare(nombre, Qt::CaseInsensitive) == 0) return bitmap.filePath(f);
    return {};
}

namespace {

QImage cargaDibujo(const QString& carpetaPrograma, const QString& valor) {
    const QString f = FicheroDibujo(carpetaPrograma, valor);
    return f.isEmpty() ? QImage() : QImage(f);
}

} // namespace

bool PintaCeldaDibujo(QPainter& p, const QRect& celda, const QString& carpetaPrograma, const QString& valor) {
    const QImage dibujo = cargaDibujo(carpetaPrograma, valor);
    if (dibujo.isNull()) return false;
    p.fillRect(celda, QColor(255, 255, 255));
    const QPoint arriba(celda.left() + celda.width() / 2 - dibujo.width() / 2,
                        celda.top() + celda.height() / 2 - dibujo.height() / 2);
    TSimbolosMapa::DibujaItem(dibujo, p, arriba);
    return true;
}

bool PintaCeldaColor(QPainter& p, const QRect& celda, const QString& textoColor) {
    QColor color;
    if (!ColorDeTexto(textoColor, color)) return false;
    p.fillRect(celda, color);
    return true;
}

bool PintaCeldaTextura(QPainter& p, const QRect& celda, const QString& carpetaPrograma, const QString& valor) {
    p.fillRect(celda, QColor(255, 255, 255));
    const QImage textura = cargaDibujo(carpetaPrograma, valor);
    if (textura.isNull()) return false;
    p.drawImage(celda.topLeft(), textura, QRect(0, 0, celda.width(), celda.height()));
    return true;
}

} // namespace kz
