#include "referenciasficha.h"

#include "textosfichas.h"

#include "database/tdm.h"
#include "database/ttabla.h"

namespace kz {

TTabla* ReferenciasFicha::busca(const QString& fuente, const QString& codigo) const {
    TTabla* t = dm_.tabla(fuente);
    if (!t || !t->activa() || t->estado() != EstadoTabla::Navegar || codigo.trimmed().isEmpty()) return nullptr;
    const QString previo = t->nombreIndice();
    if (!previo.isEmpty()) t->fijaIndice(QString());
    const bool hallado = t->buscaClave({codigo});
    if (!previo.isEmpty()) t->fijaIndice(previo);
    return hallado ? t : nullptr;
}

std::optional<QString> ReferenciasFicha::bandoDePais(const QString& pais) const {
    if (TTabla* t = busca(QStringLiteral("DSPais"), pais)) return t->texto(QStringLiteral("BANDO"));
    return std::nullopt;
}

QString ReferenciasFicha::resumenArtefacto(const QString& codigo) const {
    TTabla* t = busca(QStringLiteral("DSArtef"), codigo);
    if (!t) return {};
    return ResumenArtefacto(t->texto(QStringLiteral("TIPO")), t->valor(QStringLiteral("BONO")),
                            t->texto(QStringLiteral("ALINEAMIENTO")));
}

QString ReferenciasFicha::textoTerreno(const QString& terreno) const {
    TTabla* t = busca(QStringLiteral("DSTerreno"), terreno);
    return t ? TextoTerreno(terreno, t->texto(QStringLiteral("NOMBRE"))) : QString();
}

} // namespace kz
