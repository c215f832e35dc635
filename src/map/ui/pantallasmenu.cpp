#include "pantallasmenu.h"

#include "exchange/ui/tfexportar.h"
#include "exchange/ui/tfheredar.h"
#include "exchange/ui/tfimportar.h"
#include "exportarmapa.h"
#include "map/tmapa.h"
#include "startup/arranque.h"
#include "startup/sesion.h"
#include "startup/tablasmapa.h"
#include "tform1.h"

#include <QDialog>

namespace kz {

PantallaMenu PantallaMenu::ficha(const QString& comando, std::function<QDialog*(const ContextoPantalla&)> crea) {
    PantallaMenu p;
    p.tipo = Ficha;
    p.comando = comando;
    p.crea = std::move(crea);
    return p;
}

PantallaMenu PantallaMenu::referencia(const QString& comando, const QString& fuente,
                                      std::function<QDialog*(const ContextoPantalla&)> crea) {
    PantallaMenu p;
    p.tipo = Referencia;
    p.comando = comando;
    p.fuente = fuente;
    p.crea = std::move(crea);
    return p;
}

PantallaMenu PantallaMenu::orden(const QString& comando, std::function<void(const ContextoPantalla&)> ejecuta) {
    PantallaMenu p;
    p.tipo = Orden;
    p.comando = comando;
    p.ejecuta = std::move(ejecuta);
    return p;
}

namespace {

QList<PantallaMenu>& lista() {
    static QList<PantallaMenu> pantallas = {
        // Partidas: the game catalogue.
        PantallaMenu::orden(QStringLiteral("Seleccionar/Gestionar Partidas"),
                            [](const ContextoPantalla& c) {
                                if (c.arranque) c.arranque->catalogo().elige(false);
                            }),
        PantallaMenu::orden(QStringLiteral("Nueva Partida"),
                            [](const ContextoPantalla& c) {
                                if (c.arranque) c.arranque->catalogo().nueva();
                            }),

        // Utilidades: the exchange of data and the map's picture.
        PantallaMenu::orden(QStringLiteral("Heredar Datos"),
                            [](const ContextoPantalla& c) {
                                // A successful inheritance changed the turn's rows: the map is filled again.
                                if (TFHeredar::Heredar(c.dm, c.padre)) c.ventana.RellenarMapa();
                            }),
        PantallaMenu::orden(QStringLiteral("Importar Datos"),
                            [](const ContextoPantalla& c) {
                                // The map stays as it was until the next refresh.
                                TFImportar::Importar(c.dm, c.sesion.partida, c.padre);
                            }),
        PantallaMenu::orden(QStringLiteral("Exportar Datos"),
                            [](const ContextoPantalla& c) {
                                TForm1* v = &c.ventana;
                                TFExportar::Exportar(
                                    c.dm, c.sesion.partida, c.padre, [v] { v->CerrarTablasMapa(); },
                                    [v] { v->AbrirTablasMapa(); });
                            }),
        PantallaMenu::orden(QStringLiteral("Exportar Mapa"),
                            [](const ContextoPantalla& c) { ExportarMapa1Click(c.padre, c.mapa, c.ui); }),

        // Record screens of the game (PantallaMenu::ficha) and reference windows
        // (PantallaMenu::referencia) go here as they are written; see pantallasmenu.h.
    };
    return pantallas;
}

} // namespace

const QList<PantallaMenu>& PantallasMenu() { return lista(); }

void SustituyePantallaMenu(const PantallaMenu& p) {
    for (PantallaMenu& q : lista())
        if (q.comando == p.comando) {
            q = p;
            return;
        }
    lista() << p;
}

const PantallaMenu* BuscaPantallaMenu(const QString& comando) {
    for (const PantallaMenu& p : PantallasMenu())
        if (p.comando == comando) return &p;
    return nullptr;
}

} // namespace kz
