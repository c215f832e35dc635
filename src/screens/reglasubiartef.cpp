#include "reglasubiartef.h"

#include "database/tdm.h"
#include "database/ttabla.h"

#include <QScopeGuard>

namespace kz {

namespace {

// Looks a key up on the table's primary index and hands the found row to `lee`; the table
// comes back on its own index and row afterwards.
template <class F>
bool buscaYLee(TTabla* t, const QVariantList& clave, F lee) {
    if (!t || !t->activa() || t->estado() != EstadoTabla::Navegar) return false;
    const Marcador recordado = t->marcador();
    const QString indice = t->nombreIndice();
    auto vuelve = qScopeGuard([&] {
        t->fijaIndice(indice);
        if (recordado.valido()) t->irAMarcador(recordado);
    });
    t->fijaIndice(QString());
    if (!t->buscaClave(clave)) return false;
    lee(*t);
    return true;
}

} // namespace

QString NacionDePersonaje(TDM& dm, const QString& turno, const QString& codigo) {
    const QString desconocido = QStringLiteral("Desconocido");
    if (turno.isEmpty() || codigo.isEmpty()) return desconocido;
    QString pais;
    if (!buscaYLee(dm.tabla(QStringLiteral("DSPjs")), {turno, codigo},
                   [&](const TTabla& t) { pais = t.texto(QStringLiteral("PAIS")); }))
        return desconocido;
    if (pais.isEmpty()) return desconocido;
    QString nacion = desconocido;
    buscaYLee(dm.tabla(QStringLiteral("DSPais")), {pais}, [&](const TTabla& t) {
        nacion = t.texto(QStringLiteral("CODIGO")) + QLatin1Char(' ') + t.texto(QStringLiteral("NOMBRE"));
    });
    return nacion;
}

AspectoUbicacion AspectoDeUbicacion(TDM& dm, TTabla& ubi) {
    AspectoUbicacion a;
    // An empty table shows no sighting, so no encounter either.
    const bool hayFila = ubi.activa() && (ubi.estado() != EstadoTabla::Navegar || !ubi.vacia());
    if (hayFila && ubi.texto(QStringLiteral("ARTEF")).trimmed().isEmpty()) {
        a.encuentro = true;
        a.etiqueta = QStringLiteral("Personaje que tubo el Encuentro");
        // Codes are stored without trailing blanks; a name shorter than a code is the code.
        const QString codigo = ubi.texto(QStringLiteral("NOMBRE")).left(5).trimmed();
        a.nacion = NacionDePersonaje(dm, ubi.texto(QStringLiteral("TURNO")), codigo);
    } else {
        a.etiqueta = QStringLiteral("Nombre Artefacto");
    }
    return a;
}

void CompletaUbicacionNueva(TTabla& ubi, const QString& claveNueva, const QString& hexNuevo) {
    if (!claveNueva.isEmpty()) ubi.fija(QStringLiteral("TURNO"), claveNueva.left(3));
    if (!hexNuevo.isEmpty()) ubi.fija(QStringLiteral("HEX"), hexNuevo);
    ubi.fija(QStringLiteral("RESUELTO"), false);
}

} // namespace kz
