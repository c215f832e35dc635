/*
 * Runs the reader without a window from command-line arguments. ejecuta clears leftover work
 * files, walks the arguments to collect the files after --leer, the section list, the game code
 * and the regenerate flag, and then builds one data module, one LectorTurno and one ProcesoLectura
 * shared by every file. A PDF goes through the reading process, which needs a game code; any other
 * file is read as report text and handed straight to LectorTurno. The exit code is 0 only when
 * every file was read, and 1 on any failed file or bad argument.
 */
#include "lecturasinventana.h"

#include "codigopartida.h"
#include "listapdfs.h"
#include "procesolectura.h"
#include "textoinforme.h"

#include "database/restostrabajo.h"
#include "database/tdm.h"

#include <QDir>
#include <QFileInfo>

namespace kz {

namespace {

const QString kLeer = QStringLiteral("--leer");
const QString kSecciones = QStringLiteral("--secciones");
const QString kPartida = QStringLiteral("--partida");
const QString kRegenerar = QStringLiteral("--regenerar");
constexpr int kEsperaConversorMs = 5000;

bool esPdf(const QString& fichero) { return fichero.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive); }

// A PDF named without its folder is looked for in the game's PDF folder when it is not here.
QString rutaPdf(const QString& fichero, const QString& carpetaPrograma, const QString& partida) {
    // A path that exists here, that has a folder in it, or that comes with no game is returned as
    // given. The list's load error is ignored: a list that cannot be read is left empty, so the
    // game's default folder is tried. For example, "t5.pdf" missing here becomes the game's folder
    // plus "/t5.pdf" when that file exists; otherwise "t5.pdf" is returned unchanged.
    if (QFileInfo::exists(fichero) || partida.isEmpty() || fichero.contains(QLatin1Char('/'))) return fichero;
    ListaPdfs lista(carpetaPrograma);
    QString error;
    lista.carga(error);
    const QString enPartida = QDir(lista.carpeta(partida)).filePath(fichero);
    return QFileInfo::exists(enPartida) ? enPartida : fichero;
}

QString uso() {
    return QStringLiteral("Uso: lectorkz --leer FICHERO... [--secciones paises,cenpob,pjs,ejercitos,mensajes]");
}

} // namespace

bool LecturaSinVentana::pedida(const QStringList& argumentos) { return argumentos.contains(kLeer); }

bool LecturaSinVentana::leeSecciones(const QString& lista, SeccionesLectura& s, QString& error) {
    // Naming sections turns off every section that is not named. Empty pieces and blank pieces are
    // skipped, so "pjs,,paises" turns on two sections and an empty list leaves all five off. Names
    // are matched after trimming and lower-casing.
    s = SeccionesLectura{false, false, false, false, false};
    for (const QString& trozo : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString nombre = trozo.trimmed().toLower();
        if (nombre == QLatin1String("paises")) s.paises = true;
        else if (nombre == QLatin1String("cenpob")) s.cenPob = true;
        else if (nombre == QLatin1String("pjs")) s.pjs = true;
        else if (nombre == QLatin1String("ejercitos")) s.ejercitos = true;
        else if (nombre == QLatin1String("mensajes")) s.mensajes = true;
        else if (!nombre.isEmpty()) {
            error = QStringLiteral("Sección desconocida: %1. Las secciones son paises, cenpob, pjs, ejercitos y mensajes.")
                        .arg(trozo.trimmed());
            return false;
        }
    }
    return true;
}

int LecturaSinVentana::ejecuta(const QStringList& argumentos, const QString& carpetaPrograma, Interaccion& ui,
                               const std::function<void(const QString&)>& salida,
                               const std::function<void(const QString&)>& errores) {
    RestosTrabajo::limpia(carpetaPrograma);
    QStringList ficheros;
    SeccionesLectura secciones;
    QString partida;
    bool regenerar = false;
    bool leyendoFicheros = false;
    // Only arguments that follow --leer and come before the next option are files; arguments
    // before --leer are ignored. For example, "--leer a.txt --partida X b.txt" reads a.txt only,
    // because the --partida option closes the file list, and a later --leer opens it again.
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString& a = argumentos[i];
        if (a == kLeer) {
            leyendoFicheros = true;
        } else if (a == kSecciones) {
            if (i + 1 >= argumentos.size()) {
                errores(uso());
                return 1;
            }
            QString error;
            // The ++i consumes the value, so the section list is not taken as a file or an option.
            if (!leeSecciones(argumentos[++i], secciones, error)) {
                errores(error);
                return 1;
            }
            leyendoFicheros = false;
        } else if (a == kPartida) {
            if (i + 1 >= argumentos.size() || argumentos[i + 1].trimmed().isEmpty()) {
                errores(QStringLiteral("Falta el código de la partida después de --partida."));
                return 1;
            }
            // The code names the game's folders: nothing but a game code gets that far.
            partida = argumentos[++i].trimmed().toUpper();
            // The code is upper-cased before it is checked, but the error message shows it as it
            // was typed.
            if (!EsCodigoPartida(partida)) {
                errores(TextoCodigoPartidaNoValido(argumentos[i].trimmed()));
                return 1;
            }
            leyendoFicheros = false;
        } else if (a == kRegenerar) {
            regenerar = true;
            leyendoFicheros = false;
        } else if (leyendoFicheros) {
            ficheros << a;
        }
    }
    if (ficheros.isEmpty()) {
        errores(uso());
        return 1;
    }

    TDM dm(ui);
    dm.fijaCarpetaPrograma(carpetaPrograma);
    LectorTurno lector(dm, carpetaPrograma);
    lector.secciones = secciones;
    lector.alAnadirLog = salida;
    ProcesoLectura proceso(lector, carpetaPrograma, ui);
    proceso.codigoPartida = partida;
    proceso.regenerarTxt = regenerar;
    // With nobody to answer the question, a converter busy with another reader's PDF is waited
    // for briefly and then the file fails with the reason.
    proceso.conversor().esperaConversorMs = kEsperaConversorMs;
    // A failed file does not stop the others; it only turns the exit code to 1.
    bool todos = true;
    for (const QString& f : ficheros) {
        if (esPdf(f)) {
            if (partida.isEmpty()) {
                errores(QStringLiteral("Para leer el fichero %1 hace falta la partida: --partida CODIGO.").arg(f));
                todos = false;
            } else if (proceso.ProcesaItem(rutaPdf(f, carpetaPrograma, partida)) != EstadoPdf::Leido) {
                // The reason can be empty, in which case the file still fails but nothing more is
                // written.
                const QString motivo = proceso.conversor().motivo();
                if (!motivo.isEmpty()) errores(motivo);
                todos = false;
            }
            continue;
        }
        QStringList lineas;
        QString error;
        if (!LeeTextoInforme(f, lineas, error)) {
            errores(error);
            todos = false;
            continue;
        }
        if (!lector.LeeTurnoLista(lineas)) todos = false;
    }
    // The tables are closed once, after the last file, whatever each file's outcome.
    dm.CerrarTodas();
    return todos ? 0 : 1;
}

} // namespace kz
