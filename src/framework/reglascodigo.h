#pragma once
// What a code field does, without the field: a code that refers to a record of another table
// (a nation, a terrain, an artefact...). It pads the code, takes only digits when the code is
// numeric, looks the code up in the referred table, offers to create an unknown code through
// the referred table's screen, copies related fields from the referred record and decides, on
// leaving, whether the field drops into its lookup.
//
// State: the text the field had when it was entered (forgotten after a code was created or
// chosen through the referred screen, so leaving always checks again) and the Escape flag, set
// by Escape typed in the field or told by the engine, cleared on entering.

#include "tiposmotor.h"

#include <QStringList>
#include <functional>

namespace kz {

class GestorFichas;
class Interaccion;
class TDM;
class TMotor;
class TTabla;

class ReglasCodigo {
public:
    // The main-window menu item that opens the referred table's screen.
    enum class OpcionMenu { Ninguna, Deshabilitada, Habilitada };

    // ---- Settings.
    bool Numerico = true;
    QChar Relleno = QLatin1Char('0');   // a null character pads nothing
    QString FichaALlamar;               // class of the referred screen
    QString IndiceAlta;                 // index of the referred table the code is looked up in
    QString CampoCodigo;                // field of the referred table that holds the code
    QString MensageAviso = QStringLiteral("El Codigo no existe, ¿Quiere darlo de Alta?");
    QString EnlaceDataSource;           // referred table for Relaciones
    QStringList Relaciones;             // "THexTERRENO -> TCenPobTERRENO"
    bool Requerido = true;
    bool EnabledEnlace = true;

    std::function<void(bool& continuar)> AntesMsgAlta;
    std::function<void()> DespuesRelaciones;
    // Around the wait for the referred screen: true before it opens, false once it has closed
    // (the field detaches its lookup from the table meanwhile, and takes the focus back after).
    std::function<void(bool abierta)> AlAbrirFicha;

    // ---- Where it works.
    TDM* dm = nullptr;
    Interaccion* ui = nullptr;
    GestorFichas* fichas = nullptr;
    TMotor* Motor = nullptr;            // engine of the screen that holds the field
    TTabla* tablaCampo = nullptr;       // the table of the field itself
    QString campo;                      // the field

    // ---- Keys, entering, Escape.
    bool aceptaTecla(QChar c) const;
    void entrar(const QString& texto);
    void escape() { escape_ = true; }
    bool escapePulsado() const { return escape_; }
    void olvidaEntrada() { textoEntrada_.clear(); entrada_ = false; }

    // The code trimmed and padded on the left with Relleno up to `longitud` (empty stays empty).
    QString rellena(const QString& texto, int longitud) const;

    // Looks `texto` up in `tabla` by IndiceAlta (an unknown index: the primary one) and leaves
    // the table's index as it was. An unknown code may be created through the referred screen:
    // then `texto` becomes the created code; a "No" empties it.
    bool ComprobarCodigo(TTabla& tabla, QString& texto, OpcionMenu opcion);
    // Copies Relaciones from the referred record of `texto` while the field's table is edited.
    void CopiarRelaciones(const QString& texto);
    // Opens the referred screen on `texto`; returns the code of its current record when it
    // closes (the text as it was when the screen could not be opened).
    QString AbrirFichaEnlazada(const QString& texto, OpcionMenu opcion, TTabla* referida);

    // Leaving. `texto` is trimmed and padded (`longitud` = the field's maximum length), stored
    // in the field while its table is edited, checked against `lista` (the lookup's table, null
    // without lookup) and possibly replaced by a created code. The answer says whether the field
    // drops into its lookup.
    enum class Salida { Nada, AbrirEnlace };
    Salida salir(QString& texto, int longitud, TTabla* lista, OpcionMenu opcion);

    // Whether the referred record of a valid or accepted code is kept (for the lookup's hiding).
    bool ultimoValido() const { return valido_; }

    static const QString kSinDerechos;
    static const QString kNoDisponible;

private:
    bool busca(TTabla& tabla, const QString& texto);
    bool enEdicion() const;

    QString textoEntrada_;
    bool entrada_ = false;
    bool escape_ = false;
    bool valido_ = true;
};

} // namespace kz
