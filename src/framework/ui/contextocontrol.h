#pragma once
// What a control of the framework finds around it: the record screen it sits in (its engine,
// data module, view and message box) and the program's screen manager, so that a control placed
// in a Qt Designer form needs nothing set by code to work. A control outside any record screen
// speaks through the program's message box and has no table.

#include "framework/reglascodigo.h"

#include <QList>
#include <QPair>

class QWidget;

namespace kz {

class FormularioFicha;
class GestorFichas;
class Interaccion;
class TTabla;

class ContextoControl {
public:
    // The record screen that holds the widget; null when none.
    static FormularioFicha* ficha(const QWidget* w);
    static Interaccion& interaccion(const QWidget* w);
    // The table of the screen's engine (the one its bound controls show); null when none.
    static TTabla* tabla(const QWidget* w);
    // A table of the screen's data module by component or data-source name; null when none.
    static TTabla* tablaDM(const QWidget* w, const QString& nombre);
    // A control of the same window by objectName; null when none.
    static QWidget* hermano(const QWidget* w, const QString& nombre);

    // The rows of a lookup's table as (key, shown text), read in the order of `indice` through
    // a cursor of their own; `lista` names the shown fields, joined by ";" (empty: the key).
    static QList<QPair<QString, QString>> filasEnlace(const TTabla& tabla, const QString& indice,
                                                      const QString& clave, const QString& lista);

    // The program's screen manager, through which code fields open the referred screens.
    static GestorFichas* gestorFichas();
    static void fijaGestorFichas(GestorFichas* g);
};

} // namespace kz
