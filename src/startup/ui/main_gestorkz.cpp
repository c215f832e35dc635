// GestorKZ program entry: the main window, created visible, maximised and disabled, the data
// module and the start-up sequence before the message loop.

#include "database/carpetaprograma.h"
#include "database/tdm.h"
#include "framework/ui/idioma.h"
#include "framework/ui/interaccionventana.h"
#include "map/ui/tform1.h"
#include "startup/ajustes.h"
#include "startup/arranque.h"
#include "startup/sesion.h"
#include "startup/ui/ventanascatalogoqt.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rarure VA"));
    kz::InstalaEspanol(app);

    kz::Sesion sesion;
    sesion.carpetaPrograma = kz::carpetaPrograma();
    kz::InteraccionVentana ui;
    ui.cajaProceso().fijaAvi(sesion.carpetaPrograma + QStringLiteral("/Pcojo.gif"));
    kz::TDM dm(ui);

    kz::TForm1 ventana(sesion, dm);
    ui.alEstado = [&ventana](const QString& t) { ventana.mensajeEstado(t); };
    ventana.muestraMaximizada();

    kz::VentanasCatalogoQt ventanas(&ventana);
    kz::Ajustes ajustes;
    kz::Arranque arranque(dm, sesion, ajustes, ventana, ventanas);
    ventana.fijaArranque(&arranque);
    if (arranque.ejecuta(app.arguments().mid(1)) == kz::Arranque::Fin::Terminar) return 0;
    // GESTORKZ_CAPTURA=FICHERO.png: the main window after the start-up is saved as a picture and
    // the program ends, so a review (or a test) can look at it without a screen.
    const QString captura = qEnvironmentVariable("GESTORKZ_CAPTURA");
    if (!captura.isEmpty()) {
        QTimer::singleShot(200, &ventana, [&] {
            ventana.grab().save(captura);
            // exit, not quit: quit would ask the closing question first and wait for an answer.
            QCoreApplication::exit(0);
        });
    }
    return app.exec();
}
