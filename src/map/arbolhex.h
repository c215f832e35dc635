#pragma once
// What is known of one hex in one turn, as the tree of the map window's page "Datos Hex", and
// what a double click on a line of it opens.
//
// State: the five roots always exist, in a fixed order; ActualizaArbol replaces their children
// (and the memo) with what the tables hold for the hex and turn asked, and remembers both, so a
// later double click or memo change refers to the hex shown. Between two ActualizaArbol calls the
// tree is not touched, even when the tables change: the window asks again after any change it
// makes. The reads go through private statements on the tables' files, so the data module's
// cursors, which screens and grids may be bound to, never move.

#include "database/tdm.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace kz {

struct NodoArbol {
    QString texto;
    int imagen = -1;   // picture of the tree's image list, -1 for none
    QString clave;     // character or sighting code, or an army's position in its hex (1, 2, ...)
    QList<NodoArbol> hijos;
};

// How a screen is to be opened for a double-clicked line.
struct AperturaArbol {
    enum class Pantalla { Ninguna, CentrosPoblacion, Personajes, Ejercitos, Avistamientos };
    Pantalla pantalla = Pantalla::Ninguna;
    QString indice;          // index the screen is opened on
    QVariantList clave;      // key values on that index; empty for a new record
    bool nuevo = false;      // access mode maSalir pressing "BtnAltas"; else maPermanecer
    QString claveNueva;      // key text offered to a new record
    QString hexNuevo;        // hex put into a new record
};

class ArbolHex {
public:
    enum Raiz { CentroPoblacion, Personajes, PersonajesNoFiable, Ejercitos, Artefactos };
    // Pictures of the group lines.
    static constexpr int kImagenCadaveres = 5;
    static constexpr int kImagenRehenes = 6;

    explicit ArbolHex(TDM& dm);

    // Rebuilds the tree and the memo for hex `hex` in turn `turno`. False with the message when a
    // table could not be read; what was read before the failure stays.
    bool ActualizaArbol(const QString& hex, const QString& turno, QString& error);

    const QList<NodoArbol>& raices() const { return raices_; }
    const QString& hex() const { return hex_; }
    const QString& turno() const { return turno_; }
    // The hex's notes (Hex.DATOS), empty when the hex has no row.
    const QString& memo() const { return memo_; }
    bool hexConFila() const { return hexConFila_; }

    // The node at `camino` (child positions from a root), null when there is none.
    const NodoArbol* nodo(const QList<int>& camino) const;
    // What double-clicking the node at `camino` opens; Pantalla::Ninguna when nothing.
    AperturaArbol TreeView1DblClick(const QList<int>& camino, QString& error) const;
    // Stores the memo's text as the notes of the hex shown, when the hex has a row; false with
    // the message when it could not be stored. A hex without a row stores nothing (and is no error).
    bool MemoChange(const QString& texto, QString& error);

    // Texts of the character search page's computed cells.
    static QString textoEstado(const QString& vida);
    static QString textoFiable(const QString& origen);
    // "Nombre" with its first letter in capitals.
    static QString capitalizada(const QString& s);

private:
    void vacia();
    bool leeMemo(QString& error);
    bool leeCentro(QString& error);
    bool leePersonajes(QString& error);
    bool leeEjercitos(QString& error);
    bool leeAvistamientos(QString& error);
    QString nombreDe(const QString& componente, const QString& codigo, QString& error) const;
    QString dePais(const QString& pais, QString& error) const;
    QString turnoObservado(QString& error) const;
    bool claveEjercito(int posicion, QVariantList& clave, QString& error) const;

    TDM& dm_;
    QList<NodoArbol> raices_;
    QString hex_, turno_, memo_;
    bool hexConFila_ = false;
};

} // namespace kz
