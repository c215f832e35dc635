#pragma once
// What a query module asks of its screen beyond the engine's view: query boxes and their labels
// made at run time on a panel, the labels' colours, and the order the Tab key follows. The
// window side makes real edits and labels and reports the boxes' events back to the module;
// tests use a recording stand-in.

#include <QRect>
#include <QString>
#include <QStringList>

namespace kz {

enum class ColorEtiqueta { Verde, Lima, Negro };

class VistaConsultas {
public:
    virtual ~VistaConsultas() = default;
    // A one-line query box named `nombre` on the panel `padre`, with bounds in the panel's
    // coordinates, at most `maximo` characters (0: no limit), taking only digits when asked.
    virtual void creaCaja(const QString& nombre, const QString& padre, const QRect& r, int maximo, bool soloDigitos) = 0;
    // A label without bevel, left-justified, 13 pixels high and as wide as its text.
    virtual void creaEtiqueta(const QString& nombre, const QString& padre, const QString& texto, const QPoint& posicion) = 0;
    virtual void fijaColor(const QString& etiqueta, ColorEtiqueta c) = 0;
    // The Tab order of the whole screen, by component names, and setting it again.
    virtual QStringList ordenTabulacion() const = 0;
    virtual void fijaOrdenTabulacion(const QStringList& controles) = 0;
};

} // namespace kz
