#pragma once
// The order list of a record screen: a list box of the form (by component name) whose items
// name the orders the user may choose, one index of the table per item (Indices). The engine
// shows it under its "BtnOrdenar" button; choosing an item selects its index and rewrites the
// screen's caption ("... - Ordenado por Hex -").
//
// State: hidden; shown by the engine during its "Ordenar" operation; Enter, a double click or
// leaving the list chooses the current item, hides the list and finishes the operation once.

#include <QString>
#include <QStringList>

namespace kz {

class TDM;
class TMotor;
class TTabla;
class VistaFicha;

class TListaOrden {
public:
    TListaOrden(TDM& dm, VistaFicha& vista) : dm_(dm), vista_(vista) {}

    QString Nombre;       // component name of the list box
    TMotor* Motor = nullptr;
    QString DataSource;   // none: the engine's main table
    QStringList Indices;  // one index name per item

    TTabla* tabla() const;
    // Selects the index (an unknown name selects the primary one), hides the list and, with an
    // engine, writes the order's item into the screen's caption.
    void SeleccionaOrden(const QString& indice);
    // The item shown for an index (the first item when the index is not listed).
    QString elementoDe(const QString& indice) const;

    // From the list box: Enter or a double click on item `fila` (chooses it and finishes the
    // operation), and the list left on it (chooses it; the window side then calls
    // terminaSiHaceFalta once the event that moved the focus is over, because the engine's own
    // Terminar moves the focus out of the list too).
    void alAceptar(int fila);
    void alSalir(int fila);
    void terminaSiHaceFalta();

    // The caption with its order part rewritten to `elemento`.
    static QString tituloOrdenado(const QString& titulo, const QString& elemento);

private:
    void termina();

    TDM& dm_;
    VistaFicha& vista_;
    bool terminando_ = false;
};

} // namespace kz
