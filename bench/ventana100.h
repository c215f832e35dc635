#pragma once
// GestorKZ's main window on the generated 100-turn game (partida100.h), headless, after a real
// start-up: the program folder gets the built program's symbols and rule tables and a settings
// file that names the game "T100" as the default one, and the start-up runs until the window is
// enabled. Every question of the program is answered with its default button (Si to "¿Datos
// Correctos?").

#include "database/tdm.h"
#include "map/ui/tform1.h"
#include "partida100.h"
#include "silenciosa.h"
#include "startup/ajustes.h"
#include "startup/arranque.h"
#include "startup/sesion.h"
#include "startup/ui/ventanascatalogoqt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <cstdlib>
#include <iostream>
#include <memory>

namespace kz::bench {

struct Ventana100 {
    Silenciosa ui;
    TDM dm{ui};
    Sesion sesion;
    std::unique_ptr<TForm1> w;
    std::unique_ptr<Ajustes> ajustes;
    std::unique_ptr<VentanasCatalogoQt> ventanas;
    std::unique_ptr<Arranque> arranque;

    Ventana100() {
        const QString carpeta = partida().carpeta;
        const QString programa = QFileInfo(carpeta).absolutePath();
        const QString construido = QCoreApplication::applicationDirPath() + QStringLiteral("/../programa");
        copia(construido + QStringLiteral("/Bitmap"), programa + QStringLiteral("/Bitmap"));
        for (const char* t : {"Terreno.DB", "TipoCP.DB", "Fortifica.DB", "Muelles.DB", "Climas.DB", "Grados.DB"})
            if (!QFile::exists(programa + '/' + t))
                QFile::copy(construido + '/' + t, programa + '/' + QString::fromLatin1(t));
        const QString ini = programa + QStringLiteral("/GestorVIRIZ.ini");
        {
            QSettings s(ini, QSettings::IniFormat);
            s.setValue(Ajustes::kAyudaEmergente, 1);
            s.setValue(Ajustes::kPartidaPredeterminada, QStringLiteral("T100"));
            s.setValue(Ajustes::kVersion, QStringLiteral("2.3"));
        }
        sesion.carpetaPrograma = programa;
        w = std::make_unique<TForm1>(sesion, dm);
        w->resize(1280, 900);
        w->show();
        ajustes = std::make_unique<Ajustes>(ini);
        ventanas = std::make_unique<VentanasCatalogoQt>(w.get());
        arranque = std::make_unique<Arranque>(dm, sesion, *ajustes, *w, *ventanas);
        w->fijaArranque(arranque.get());
        if (arranque->ejecuta({}) != Arranque::Fin::Normal || !w->isEnabled()) {
            std::cerr << "el arranque no llegó a la ventana habilitada" << std::endl;
            std::exit(1);
        }
    }

private:
    static void copia(const QString& origen, const QString& destino) {
        QDir().mkpath(destino);
        for (const QString& f : QDir(origen).entryList(QDir::Files)) QFile::copy(origen + '/' + f, destino + '/' + f);
    }
};

} // namespace kz::bench
