#include "ordenajustes.h"

#include "ajustes.h"
#include "database/carpetaprograma.h"
#include "database/tdm.h"
#include "sesion.h"
#include "tablasmapa.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <iostream>

namespace kz {
namespace {

// The turn the map makes current after the start: the latest one of the game's centres.
bool ultimoTurnoDe(TDM& dm, const QString& carpeta, QString& turno, QString& error) {
    dm.fijaCarpetaPartida(carpeta);
    if (!dm.Abrir(QStringLiteral("DSCenPob"), false, false)) {
        error = QStringLiteral("No se puede abrir CenPob.DB de %1").arg(carpeta);
        return false;
    }
    turno = QStringLiteral("%1").arg(TablasMapa::ultimoTurno(dm), 3, 10, QLatin1Char('0'));
    dm.Cerrar(QStringLiteral("DSCenPob"));
    return true;
}

} // namespace

bool preparaAjustes(TDM& dm, const QString& programa, const QString& partida, Ajustes& ajustes, QString& turno,
                    QString& error) {
    dm.fijaCarpetaPrograma(programa);
    if (!QFileInfo::exists(programa + QStringLiteral("/Partidas.DB"))) {
        error = QStringLiteral("No hay catálogo de partidas en %1").arg(programa);
        return false;
    }
    if (!dm.Abrir(QStringLiteral("DSPartidas"), false, false)) {
        error = QStringLiteral("No se puede abrir el catálogo de partidas");
        return false;
    }
    const bool existe = dm.tabla(QStringLiteral("TPartidas"))->buscaClave({partida});
    dm.Cerrar(QStringLiteral("DSPartidas"));
    if (!existe) {
        error = QStringLiteral("La partida %1 no está en el catálogo").arg(partida);
        return false;
    }
    const QString carpeta = carpetaPartida(programa, partida);
    if (!QFileInfo(carpeta).isDir()) {
        error = QStringLiteral("No existe la carpeta de la partida %1").arg(carpeta);
        return false;
    }
    if (!ultimoTurnoDe(dm, carpeta, turno, error)) return false;

    if (!ajustes.abre()) {
        error = QStringLiteral("No se puede escribir el fichero de ajustes %1").arg(ajustes.fichero());
        return false;
    }
    auto cierra = qScopeGuard([&] { ajustes.cierra(); });
    if (!ajustes.existe(Ajustes::kAyudaEmergente)) ajustes.escribeIniciales();
    ajustes.escribeTexto(Ajustes::kVersion, QString::fromLatin1(Sesion::kVersionEstructura));
    ajustes.escribeTexto(Ajustes::kPartidaPredeterminada, partida);
    ajustes.escribeTexto(Ajustes::kTurno, turno);
    return true;
}

int ordenAjustes(const QStringList& args, InteraccionTerminal& ui, const QString& programa) {
    if (args.size() != 1) {
        std::cerr << "Uso: kzdb ajustes PARTIDA" << std::endl;
        return 1;
    }
    TDM dm(ui);
    Ajustes ajustes;
    QString turno, error;
    if (!preparaAjustes(dm, programa, args[0], ajustes, turno, error)) {
        std::cerr << error.toStdString() << std::endl;
        return 1;
    }
    std::cout << args[0].toStdString() << ' ' << turno.toStdString() << std::endl;
    return 0;
}

} // namespace kz
