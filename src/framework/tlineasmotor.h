#pragma once
// The lines part of the record engine: documents made of a header (the engine's main table),
// numbered lines (the lines table restricted to the header's code) and a footer (header fields
// edited last). It runs inside its TMotor, with the engine's settings, view, bars and locks.
//
// Detail states: 0 header editing, 1 in the lines (the grid has the focus, the navigator and the
// lines bar drive the lines), 2 line editing (the line panel lies over the grid's current row),
// 3 footer editing, 4 footer shown read-only, 5 browsing. Transitions: 0 -(header stored)-> 1,
// with a line alta (-> 2) after a new header; 5 -(BtnDetalle, or the grid takes the focus)-> 1;
// 1 -(a lines-bar button)-> 2 -(line finished)-> 1 or 2 (the next line alta); 1 -(BtnCabecera,
// Escape)-> 3 or 4 (the footer) or 5; 3/4 -(footer finished)-> 5.
//
// Invariants: the lines are numbered 1, 2, 3 ... without gaps whenever no line is being edited,
// and every renumbering, together with the line stored or deleted that caused it and the header
// that carries the totals, is written in one transaction, so a process killed in the middle
// leaves the document as it was before or as it is after. An inserted line takes its place
// (the following lines move down) only when it is stored; until then the lines keep their
// numbers. While the lines are entered the header is held in edit.

#include "tiposmotor.h"

#include "database/ttabla.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace kz {

class TMotor;
class TransaccionConjunta;
class TMenuStandar;

class TLineasMotor {
public:
    explicit TLineasMotor(TMotor& motor);
    ~TLineasMotor();

    int estado() const { return estado_; }
    // The footer can be edited (state 3) rather than only shown (state 4).
    bool pieEditable() const { return pieEditable_; }

    // ---- Called by the engine at its branches.
    void preparaActivacion();
    void finActivacion();
    void desactiva();
    void rangoLineas();
    void botonLineas(const QString& boton);
    void botonDetalle();
    void botonPie();
    void claveAceptada();
    void cabeceraEnEdicion();
    // Finishing in this mode; false when the engine's own finishing applies.
    bool terminar();
    // Escape at key-up; false when the engine's own rule applies.
    bool escape();
    void teclaPulsada(int& tecla, const QString& foco);
    // Before the header of a document is deleted: the lines go first, in the transaction that
    // will also delete the header (iniciaBaja). False when the deletion must stop.
    bool iniciaBaja();
    void confirmaBaja();
    void abortaBaja();

    // ---- Operations, public for the screens' handlers.
    void EntrarLineas();
    void SalirLineas();
    void AltaLinea(bool insertar);
    void ModificaLinea();
    void BorraLinea();
    void TerminaLinea();
    void Pie();
    void TerminaPie();
    // Totals of the lines into the header fields (the header must be in edit).
    void CalculaTotales();
    // Numbers the lines 1, 2, 3 ... in their order, totals into the header, header stored: one
    // transaction. False (nothing written) when it could not.
    bool Renumera();

    // The numbers of the lines now, in order (for the grid and the tests).
    QStringList numeros();

private:
    TTabla* cab() const;
    TTabla* lin() const;
    TMenuStandar* barraLineas() const;
    void aplicaEstado(int e);
    int ancho() const;          // characters of the line-number field
    QString numero(int n) const;
    int ultimoNumero();
    bool cabeceraEnCurso() const;
    void finOperacionLineas();
    void navegadorEn(const QString& fuente, bool habilitado);

    // The relations "source -> target" between fields of the data module's tables.
    struct Relacion {
        TTabla* origen = nullptr;
        QString campoOrigen;
        TTabla* destino = nullptr;
        QString campoDestino;
    };
    QList<Relacion> relaciones(const QStringList& entradas) const;
    bool campoComponente(const QString& componente, TTabla*& tabla, QString& campo) const;
    bool relacionesDifieren();
    void copiaRelaciones();
    bool copiaCabeceraALineas();

    // Repeated lines.
    void registraLineas();
    QStringList valoresNoRep(const TTabla& t) const;
    bool lineaRepetida();

    // Locks and effects of the lines.
    bool bloqueaLineas();
    void desbloqueaLineas();
    bool editaLineaConReintento();
    void cancelaLinea();
    bool dependenciasLineas(acDepAccion accion);

    // Writing: the line (and the lines moved to make room for an inserted one), the totals and
    // the header, in one transaction.
    bool grabaLinea();
    bool numeraUnico();
    bool escribeNumeros(const QList<Marcador>& orden, const QStringList& actuales, int desde);
    std::unique_ptr<TransaccionConjunta> abreTransaccion();
    bool grabaCabeceraYEdita();
    bool borraLineaActual();

    void guardaAltaCabecera(bool& seguir);
    void terminaCabecera();
    void vuelveANavegar(bool altaTerminada);

    TMotor& m_;
    int estado_ = 0;
    bool pieEditable_ = false;
    bool soloLecturaLineas_ = false;
    int insertarEn_ = 0;                      // number an inserted line takes; 0: an alta
    QVector<QVariant> filaInicial_;           // a new line as it was prepared
    QList<QPair<QString, QStringList>> registradas_;   // number and values of each line
    QList<bool> bloqueosLineas_;
    std::unique_ptr<TransaccionConjunta> bajaDocumento_;
};

} // namespace kz
