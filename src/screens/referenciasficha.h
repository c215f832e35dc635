#pragma once
// What the characters, population centres and armies screens look up in other tables of the data
// module to show beside a code: a nation's allegiance, an artefact's summary, a terrain's name.
// Each look-up goes by the referred table's primary key and leaves the table on the record it
// found, with the index it had, as the grids' lookup columns do. A closed table, or one being edited by
// another screen, is not moved and finds nothing.

#include <QString>
#include <optional>

namespace kz {

class TDM;
class TTabla;

class ReferenciasFicha {
public:
    explicit ReferenciasFicha(TDM& dm) : dm_(dm) {}

    // The nation's BANDO; none when the nation is not in Paises.
    std::optional<QString> bandoDePais(const QString& pais) const;
    // The summary of an artefact ("Mg 10 M"); empty when it is not in Artef.
    QString resumenArtefacto(const QString& codigo) const;
    // A terrain's code, a blank and its name; empty when it is not in Terreno.
    QString textoTerreno(const QString& terreno) const;

private:
    // The referred table positioned on `codigo` by its primary key; null when not found.
    TTabla* busca(const QString& fuente, const QString& codigo) const;

    TDM& dm_;
};

} // namespace kz
