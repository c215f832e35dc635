#include "tmapamovimiento.h"

#include "consultamapa.h"
#include "geometriahex.h"
#include "thexmap.h"

namespace kz {

namespace {

LadosHex lados(const QString& t) {
    LadosHex s = 0;
    for (int i = 0; i < 6 && i < t.size(); ++i)
        if (t[i] == QLatin1Char('1')) s |= lado(Lado(i));
    return s;
}

TRHex* registro(TablaHex& tabla, const QString& codigo) {
    const QPoint p = THexMap::StrToHex(codigo);
    if (p.x() < 1 || p.y() < 1 || p.x() > tabla.size() || p.y() > tabla[p.x() - 1].size()) return nullptr;
    return &tabla[p.x() - 1][p.y() - 1];
}

} // namespace

TMapaMovimiento::TMapaMovimiento()
    : hexes_(std::make_shared<TablaHex>(kColumnasMapa, QVector<TRHex>(kFilasMapa))) {}

bool TMapaMovimiento::Carga(TDM& dm, const QString& turno, QString& error) {
    if (!costes_.Carga(dm, error)) return false;
    TablaHex& tabla = *hexes_;
    for (int c = 0; c < tabla.size(); ++c)
        for (int f = 0; f < tabla[c].size(); ++f) {
            tabla[c][f] = TRHex{};
            tabla[c][f].Pos = QPoint(c, f);
        }
    {
        ConsultaMapa c(dm, QStringLiteral("THex"));
        if (!c.abierta(error)) return false;
        Sentencia* st = c.prepara(QStringLiteral("SELECT HEX, TERRENO, RIO, RIA, PUENTE, VADO, CAMINO FROM %1"), error);
        if (!st) return false;
        const bool bien = ConsultaMapa::recorre(*st, error, [&] {
            const QString hex = ConsultaMapa::texto(*st, 0);
            TRHex* r = registro(tabla, hex);
            if (!r) return;
            r->Hex = hex;
            r->Terreno = ConsultaMapa::texto(*st, 1);
            r->Rio = lados(ConsultaMapa::texto(*st, 2));
            r->Ria = lados(ConsultaMapa::texto(*st, 3));
            r->Puente = lados(ConsultaMapa::texto(*st, 4));
            r->Vado = lados(ConsultaMapa::texto(*st, 5));
            r->Camino = lados(ConsultaMapa::texto(*st, 6));
        });
        if (!bien) return false;
    }
    ConsultaMapa c(dm, QStringLiteral("TCenPob"));
    if (!c.abierta(error)) return false;
    Sentencia* st = c.prepara(QStringLiteral("SELECT HEX, MUELLES FROM %1 WHERE TURNO = ?1"), error);
    if (!st) return false;
    st->enlaza(1, turno);
    return ConsultaMapa::recorre(*st, error, [&] {
        const QString muelle = ConsultaMapa::texto(*st, 1);
        // Only the two docks the map draws count.
        if (muelle != QLatin1String("01") && muelle != QLatin1String("02")) return;
        if (TRHex* r = registro(tabla, ConsultaMapa::texto(*st, 0))) r->Muelle = muelle;
    });
}

bool TMapaMovimiento::UltimoTurno(TDM& dm, int& turno, QString& error) {
    ConsultaMapa c(dm, QStringLiteral("TCenPob"));
    if (!c.abierta(error)) return false;
    Sentencia* st = c.prepara(QStringLiteral("SELECT MAX(TURNO) FROM %1"), error);
    if (!st) return false;
    turno = 1;
    return ConsultaMapa::recorre(*st, error, [&] {
        bool ok = false;
        const int n = ConsultaMapa::texto(*st, 0).toInt(&ok);
        if (ok) turno = n;
    });
}

} // namespace kz
