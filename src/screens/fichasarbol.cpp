#include "fichasarbol.h"

#include "framework/abrirficha.h"
#include "startup/sesion.h"

namespace kz {

QString ClaseFichaArbol(AperturaArbol::Pantalla pantalla) {
    switch (pantalla) {
    case AperturaArbol::Pantalla::CentrosPoblacion: return QStringLiteral("TFCenPob");
    case AperturaArbol::Pantalla::Personajes: return QStringLiteral("TFPjs");
    case AperturaArbol::Pantalla::Ejercitos: return QStringLiteral("TFEjercitos");
    case AperturaArbol::Pantalla::Avistamientos: return QStringLiteral("TFUbiArtef");
    case AperturaArbol::Pantalla::Ninguna: break;
    }
    return {};
}

void AbreFichaArbol(GestorFichas& fichas, Sesion& sesion, const AperturaArbol& apertura,
                    const QString& ventanaLlamante) {
    const QString clase = ClaseFichaArbol(apertura.pantalla);
    if (clase.isEmpty()) return;
    PeticionFicha p;
    p.ventanaLlamante = ventanaLlamante;
    p.clase = clase;
    p.claves = apertura.clave;
    p.indice = apertura.indice;
    if (apertura.nuevo) {
        p.modoAcceso = maSalir;
        p.boton = QStringLiteral("BtnAltas");
        p.barra = QStringLiteral("MenuStandar1");
        sesion.claveNueva = apertura.claveNueva;
        sesion.hexNuevo = apertura.hexNuevo;
    }
    AbrirFicha(fichas, p);
    sesion.claveNueva.clear();
    sesion.hexNuevo.clear();
}

} // namespace kz
