#pragma once
// What the rule lists draw over some of their cells, after the cell's usual text: the symbol of
// a BITMAP cell, the colour of a terrain's COLOR and the corner of its TEXTURA. Pictures are the
// files of the program folder's "Bitmap" folder named by the row.

#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

namespace kz {

// The picture file of a row's value, or an empty name when the value is empty or names no file
// there (letter case aside, as the tables were written on a system that ignored it).
QString FicheroDibujo(const QString& carpetaPrograma, const QString& valor);

// White cell and the symbol centred in it, its transparent colour left out. False, drawing
// nothing, when there is no picture: the cell keeps its text.
bool PintaCeldaDibujo(QPainter& p, const QRect& celda, const QString& carpetaPrograma, const QString& valor);
// The cell filled with the colour the text names. False, drawing nothing, when the text is not a
// colour: the cell keeps its text.
bool PintaCeldaColor(QPainter& p, const QRect& celda, const QString& textoColor);
// White cell and the picture's top-left part, as large as the cell. False when there is no
// picture: the cell stays white.
bool PintaCeldaTextura(QPainter& p, const QRect& celda, const QString& carpetaPrograma, const QString& valor);

} // namespace kz
