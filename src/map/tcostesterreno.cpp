#include "tcostesterreno.h"

#include "cursorlectura.h"

namespace kz {

bool TCostesTerreno::Carga(TDM& dm, QString& error) {
    CursorLectura c(dm, QStringLiteral("TTerreno"));
    if (!c.abierto()) {
        error = c.error();
        return false;
    }
    const int fCodigo = c.campo(QStringLiteral("CODIGO"));
    const int campos[] = {c.campo(QStringLiteral("CMPIE")), c.campo(QStringLiteral("CMPIECAM")),
                          c.campo(QStringLiteral("CMMONT")), c.campo(QStringLiteral("CMMONTCAM"))};
    QHash<QString, CosteTerreno> costes;
    for (TTabla& t = c.tabla(); !t.eof(); t.siguiente()) {
        std::optional<int> v[4];
        for (int i = 0; i < 4; ++i) {
            if (campos[i] < 0) continue;
            const QVariant valor = t.valor(campos[i]);
            bool ok = false;
            const int n = valor.toInt(&ok);
            if (!valor.isNull() && ok) v[i] = n;
        }
        costes.insert(c.texto(fCodigo), CosteTerreno{v[0], v[1], v[2], v[3]});
    }
    costes_ = costes;
    return true;
}

const CosteTerreno* TCostesTerreno::Coste(const QString& codigo) const {
    const auto i = costes_.constFind(codigo);
    return i == costes_.constEnd() ? nullptr : &*i;
}

} // namespace kz
