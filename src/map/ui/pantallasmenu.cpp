#include "pantallasmenu.h"

#include "exchange/ui/tfexportar.h"
#include "exchange/ui/tfheredar.h"
#include "exchange/ui/tfimportar.h"
#include "exportarmapa.h"
#include "map/tcalcu.h"
#include "map/ui/tfcalculadora.h"
#include "screens/ui/tfacertijos.h"
#include "screens/ui/tfclimasnew.h"
#include "screens/ui/tffortificanew.h"
#include "screens/ui/tfmuellesnew.h"
#include "screens/ui/tfpaises.h"
#include "screens/ui/tfterrenonew.h"
#include "screens/ui/tftipocpnew.h"
#include "map/tmapa.h"
#include "screens/ui/tfartef.h"
#include "screens/ui/tfubiartef.h"
#include "screens/ui/tfcenpob.h"
#include "screens/ui/tfejercitos.h"
#include "screens/ui/tfpjs.h"
#include "startup/arranque.h"
#include "startup/sesion.h"
#include "startup/tablasmapa.h"
#include "tform1.h"

#include <QApplication>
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
        PantallaMenu::ficha(QStringLiteral("Artefactos"),
                            [](const ContextoPantalla& c) { return new TFArtef(c.dm, c.ui, c.padre); }),
        PantallaMenu::ficha(QStringLiteral("Ubicacion Artefactos"),
                            [](const ContextoPantalla& c) { return new TFUbiArtef(c.dm, c.ui, c.sesion, c.padre); }),

        // Tablas: the riddles and the rule lists.
        PantallaMenu::referencia(QStringLiteral("Acertijos"), QStringLiteral("DSAcertijos"),
                                 [](const ContextoPantalla& c) { return new TFAcertijos(c.dm, c.ui, c.padre); }),
        PantallaMenu::referencia(QStringLiteral("Centros Población"), QStringLiteral("DSTipoCP"),
                                 [](const ContextoPantalla& c) { return new TFTipoCPNew(c.dm, c.ui, c.padre); }),
        PantallaMenu::referencia(QStringLiteral("Fortificaciones"), QStringLiteral("DSFortifica"),
                                 [](const ContextoPantalla& c) { return new TFFortificaNew(c.dm, c.ui, c.padre); }),
        PantallaMenu::referencia(QStringLiteral("Muelles"), QStringLiteral("DSMuelles"),
                                 [](const ContextoPantalla& c) { return new TFMuellesNew(c.dm, c.ui, c.padre); }),
        PantallaMenu::referencia(QStringLiteral("Terreno"), QStringLiteral("DSTerreno"),
                                 [](const ContextoPantalla& c) { return new TFTerrenoNew(c.dm, c.ui, c.padre); }),
        PantallaMenu::referencia(QStringLiteral("Climas"), QStringLiteral("DSClimas"),
                                 [](const ContextoPantalla& c) { return new TFClimasNew(c.dm, c.ui, c.padre); }),

        // Partida Activa: the nations of the game.
        PantallaMenu::referencia(QStringLiteral("Paises"), QStringLiteral("DSPais"),
                                 [](const ContextoPantalla& c) { return new TFPaises(c.dm, c.ui, c.padre); }),

        // F12: the calculator, over the window that has the focus. Its component lives for the
        // run, with the rate file of the program folder.
        PantallaMenu::orden(kCalculadora,
                            [](const ContextoPantalla& c) {
                                static TCalcu calcu;
                                // Tied again whenever the program folder or the messages' owner
                                // changed, so it never answers through a window that is gone.
                                static QString carpeta;
                                static Interaccion* avisos = nullptr;
                                if (avisos != &c.ui || carpeta != c.dm.carpetaPrograma()) {
                                    carpeta = c.dm.carpetaPrograma();
                                    avisos = &c.ui;
                                    calcu.UsaFicheroCambio(carpeta, c.ui);
                                    calcu.alPitar = [] { QApplication::beep(); };
                                }
                                QWidget* sobre = QApplication::activeWindow();
                                TFCalculadora::Mostrar(calcu, sobre ? sobre : c.padre);
                            }),
        PantallaMenu::ficha(QStringLiteral("Centros Poblacion"),
                            [](const ContextoPantalla& c) { return new TFCenPob(c.dm, c.ui, c.sesion, c.padre); }),
        PantallaMenu::ficha(QStringLiteral("Personajes"),
                            [](const ContextoPantalla& c) { return new TFPjs(c.dm, c.ui, c.sesion, c.padre); }),
        PantallaMenu::ficha(QStringLiteral("Ejercitos"),
                            [](const ContextoPantalla& c) { return new TFEjercitos(c.dm, c.ui, c.sesion, c.padre); }),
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
