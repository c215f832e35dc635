#include "tlistaorden.h"

#include "tmotor.h"

#include "database/tdm.h"
#include "database/ttabla.h"

namespace kz {

TTabla* TListaOrden::tabla() const {
    if (!DataSource.isEmpty()) return dm_.tabla(DataSource);
    return Motor ? Motor->tabla() : nullptr;
}

QString TListaOrden::tituloOrdenado(const QString& titulo, const QString& elemento) {
    static const QString marca = QStringLiteral("- Ordenado por ");
    const int k = titulo.indexOf(marca);
    if (k < 0) return titulo;
    const int resto = titulo.indexOf(QLatin1Char('-'), k + marca.size());
    return titulo.left(k + 1) + QStringLiteral(" Ordenado por ") + elemento + QLatin1Char(' ')
           + (resto >= 0 ? titulo.mid(resto) : QString());
}

QString TListaOrden::elementoDe(const QString& indice) const {
    const QStringList elementos = vista_.elementos(Nombre);
    for (int i = 0; i < Indices.size(); ++i)
        if (Indices[i].compare(indice, Qt::CaseInsensitive) == 0) return elementos.value(i);
    return elementos.value(0);
}

void TListaOrden::SeleccionaOrden(const QString& indice) {
    TTabla* t = tabla();
    if (!t || !t->activa()) return;
    dm_.SeleccionaIndice(*t, indice);
    vista_.muestra(Nombre, false);
    if (!Motor) return;
    // The item of the index actually in use (the primary one when the name was unknown).
    const QString usado = t->nombreIndice().isEmpty() ? t->indices().first().nombre : t->nombreIndice();
    vista_.fijaTitulo(tituloOrdenado(vista_.titulo(), elementoDe(usado)));
}

void TListaOrden::termina() {
    if (!Motor || terminando_ || !Motor->Menu || !Motor->Menu->HayBotonActivo()) return;
    terminando_ = true;
    Motor->Terminar();
    terminando_ = false;
}

void TListaOrden::alAceptar(int fila) {
    if (fila >= 0 && fila < Indices.size()) SeleccionaOrden(Indices[fila]);
    termina();
}

void TListaOrden::alSalir(int fila) {
    if (terminando_) return;
    if (fila >= 0 && fila < Indices.size()) SeleccionaOrden(Indices[fila]);
}

void TListaOrden::terminaSiHaceFalta() {
    if (Motor && Motor->Menu && Motor->Menu->BotonActivo().compare(QStringLiteral("BtnOrdenar"), Qt::CaseInsensitive) == 0)
        termina();
}

} // namespace kz
