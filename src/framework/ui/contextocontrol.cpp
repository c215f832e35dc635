#include "contextocontrol.h"

#include "formularioficha.h"
#include "interaccionventana.h"
#include "database/ttabla.h"

#include <QWidget>

namespace kz {
namespace {
GestorFichas* gestor_ = nullptr;
} // namespace

FormularioFicha* ContextoControl::ficha(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (auto* f = qobject_cast<const FormularioFicha*>(p)) return const_cast<FormularioFicha*>(f);
    return nullptr;
}

Interaccion& ContextoControl::interaccion(const QWidget* w) {
    if (FormularioFicha* f = ficha(w)) return f->interaccion();
    static InteraccionVentana ventana;
    return ventana;
}

TTabla* ContextoControl::tabla(const QWidget* w) {
    FormularioFicha* f = ficha(w);
    return f ? f->motor().tabla() : nullptr;
}

TTabla* ContextoControl::tablaDM(const QWidget* w, const QString& nombre) {
    FormularioFicha* f = ficha(w);
    return f && !nombre.isEmpty() ? f->dm().tabla(nombre) : nullptr;
}

QWidget* ContextoControl::hermano(const QWidget* w, const QString& nombre) {
    if (!w || nombre.isEmpty()) return nullptr;
    return w->window()->findChild<QWidget*>(nombre);
}

QList<QPair<QString, QString>> ContextoControl::filasEnlace(const TTabla& tabla, const QString& indice,
                                                            const QString& clave, const QString& lista) {
    QList<QPair<QString, QString>> filas;
    if (!tabla.activa()) return filas;
    TTabla t;
    t.fijaCarpeta(tabla.carpeta());
    t.fijaFichero(tabla.fichero());
    if (!t.abre()) return filas;
    if (!t.fijaIndice(t.tieneIndice(indice) ? indice : QString())) t.fijaIndice(QString());
    const QStringList campos = lista.isEmpty() ? QStringList{clave} : lista.split(QLatin1Char(';'));
    for (t.primero(); !t.eof(); t.siguiente()) {
        QStringList textos;
        for (const QString& c : campos) textos << t.texto(c.trimmed());
        filas << qMakePair(t.texto(clave), textos.join(QStringLiteral("  ")));
    }
    return filas;
}

GestorFichas* ContextoControl::gestorFichas() { return gestor_; }
void ContextoControl::fijaGestorFichas(GestorFichas* g) { gestor_ = g; }

} // namespace kz
