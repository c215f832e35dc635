#include "importacion.h"

#include "database/carpetaprograma.h"
#include "database/ficherobloqueo.h"
#include "database/restostrabajo.h"
#include "database/transaccionconjunta.h"
#include "fusionimportacion.h"
#include "tablatrabajo.h"
#include "tzlbarchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <QScopeGuard>

namespace kz {
namespace {

struct TablaImportada {
    const char* fichero;
    const char* fuente;
    const char* componente;
    FusionImportacion::Regla regla;
    const char* titulo;
    const char* campoFila;   // shown after the title for every row merged
};

const TablaImportada kTablas[] = {
    {"Pjs.DB", "DSPjs", "TPjs", FusionImportacion::Regla::Pjs, "Personajes", "CODIGO"},
    {"Ejer.DB", "DSEjer", "TEjer", FusionImportacion::Regla::Ejer, "Ejercitos", "HEX"},
    {"CenPob.DB", "DSCenPob", "TCenPob", FusionImportacion::Regla::CenPob, "Centros de Poblacion", "HEX"},
    {"Rumores.DB", "DSRumores", "TRumores", FusionImportacion::Regla::Rumores, "Rumores", "TEXTO"},
    {"UbiArtef.DB", "DSUbiArtef", "TUbiArtef", FusionImportacion::Regla::UbiArtef, "Ubi. Artefactos", "HEX"},
    {"Acertijos.DB", "DSAcertijos", "TAcertijos", FusionImportacion::Regla::Acertijos, "Acertijos", "TEXTO"},
    {"Artef.DB", "DSArtef", "TArtef", FusionImportacion::Regla::Artef, "Artefactos", "CODIGO"},
};

// The file of that name in the folder, letter case aside (archives from Windows may differ).
QString buscaFichero(const QString& carpeta, const QString& nombre) {
    const QDir d(carpeta);
    if (d.exists(nombre)) return d.filePath(nombre);
    for (const QString& n : d.entryList(QDir::Files))
        if (n.compare(nombre, Qt::CaseInsensitive) == 0) return d.filePath(n);
    return {};
}

// The members the import reads: the file of each table and the memo file a legacy table keeps
// beside it; of several members of one name (letter case aside), the last. Nothing else of an
// archive is ever written to disk.
QList<int> miembrosUsados(const QList<TZLBEntry>& entradas) {
    QList<int> usados;
    for (const TablaImportada& def : kTablas) {
        const QString base = QString::fromLatin1(def.fichero).section(QLatin1Char('.'), 0, 0);
        for (const QString& nombre : {base + QStringLiteral(".DB"), base + QStringLiteral(".MB")}) {
            for (int i = int(entradas.size()) - 1; i >= 0; --i) {
                if (entradas[i].nombre.compare(nombre, Qt::CaseInsensitive) != 0) continue;
                usados << i;
                break;
            }
        }
    }
    std::sort(usados.begin(), usados.end());
    return usados;
}

// A code taken from the archive's name becomes part of a path: only the shapes a game code has
// (the kind letter and three digits, or three digits for a game without the letter) go on.
bool esCodigoDestino(const QString& codigo) {
    static const QRegularExpression forma(QStringLiteral("^[TC]?[0-9]{3}$"));
    return forma.match(codigo).hasMatch();
}

} // namespace

Importacion::Importacion(TDM& dm, const QString& partidaEnUso, Interaccion* ui)
    : dm_(dm), ui_(ui ? *ui : dm.interaccion()), enUso_(partidaEnUso) {}

QString Importacion::nombreBase(const QString& archivo) {
    const int barra = std::max(archivo.lastIndexOf(QLatin1Char('/')), archivo.lastIndexOf(QLatin1Char('\\')));
    QString base = archivo.mid(barra + 1);
    if (base.contains(QLatin1Char('.'))) base.chop(4);
    return base;
}

QString Importacion::partidaDestino(const QString& base, const QString& partidaEnUso) {
    const QString codigo = base.left(4);
    if (codigo == QLatin1String("A000")) return partidaEnUso;
    if (!codigo.startsWith(QLatin1Char('T')) && !codigo.startsWith(QLatin1Char('C'))) return codigo.left(3);
    return codigo;
}

QString Importacion::carpetaTrabajo(const QString& archivo) const {
    return dm_.carpetaPrograma() + QStringLiteral("/Importar/Tmp/") + nombreBase(archivo);
}

void Importacion::panel(const QString& texto) { ui_.progreso().fijaTexto(QLatin1Char(' ') + texto); }

bool Importacion::existePartida(const QString& codigo, bool enUso) {
    if (codigo.isEmpty()) return false;
    bool esta = true;
    if (!enUso) {
        const QString fuente = QStringLiteral("DSPartidas");
        if (!dm_.Abrir(fuente, false, false)) return false;
        TTabla& partidas = *dm_.tabla(fuente);
        partidas.fijaIndice(QString());
        esta = partidas.buscaClave({codigo});
        dm_.Cerrar(fuente);
    }
    // A game that was never selected has no folder, and so no tables to merge into.
    return esta && QDir(carpetaPartida(dm_.carpetaPrograma(), codigo)).exists();
}

bool Importacion::desempaqueta(const QString& archivo, const QString& carpeta) {
    // Leftovers of an earlier import that failed must not pass for members of this archive.
    QDir(carpeta).removeRecursively();
    QDir().mkpath(carpeta);
    Progreso& p = ui_.progreso();
    p.fijaBarra(1, true, 0, 100, 1);
    TZLBArchive zlb;
    zlb.CheckCRC = true;
    zlb.LimiteExtraccion = limiteExtraccion;
    zlb.OnProgress = [&](const QString& texto, int porcentaje) {
        panel(texto);
        p.fijaPosicion(1, porcentaje);
        ui_.procesaEventos();
    };
    zlb.OnErrorLogged = [&](const QString& texto) {
        errores_ << texto;
        if (alRegistrarError) alRegistrarError(texto);
    };
    const bool ok = zlb.OpenArchive(archivo) && zlb.ExtractEntries(carpeta, miembrosUsados(zlb.entradas()));
    const QString error = zlb.error();
    zlb.CloseArchive();
    if (!ok) {
        limpia(carpeta);
        ui_.aviso(error, mtError);
    }
    return ok;
}

// The work folder is the import's own and exists only while it runs: all of it goes, whatever
// an archive put there. (Its name is a game code's followed by the rest of the archive's name,
// never "." nor "..", so this never reaches outside "Importar/Tmp".)
bool Importacion::limpia(const QString& carpeta) {
    QDir(carpeta).removeRecursively();
    if (!QFileInfo::exists(carpeta)) return true;
    ui_.aviso(QStringLiteral("No se pudo eliminar el directorio ") + QLatin1Char('"') + carpeta + QLatin1Char('"') +
                  QStringLiteral(". Por favor, eliminelo manualmente."),
              mtAviso);
    return false;
}

// Every unpacked table must open before the first one is merged: a damaged one stops the
// import with nothing changed.
bool Importacion::compruebaTablas(const QString& carpeta, QString& error) {
    for (const TablaImportada& def : kTablas) {
        const QString ruta = buscaFichero(carpeta, QString::fromLatin1(def.fichero));
        if (!ruta.isEmpty() && !TablaTrabajo::abre(ruta, error)) return false;
    }
    return true;
}

bool Importacion::fusionaTablas(const QString& carpeta, const QString& partida, QString& error) {
    // The target tables get a data module of their own, bound to the target game, so the
    // tables of the game in use keep their folder and their open state throughout.
    TDM destino(ui_);
    destino.fijaCarpetaPrograma(dm_.carpetaPrograma());
    destino.fijaCarpetaPartida(carpetaPartida(dm_.carpetaPrograma(), partida));
    Progreso& p = ui_.progreso();

    // Every target table is opened and write-locked before the first row is merged: a table
    // that another program is writing stops the import before anything changed, and the merge
    // of all the tables is committed as one, so a kill leaves the game as it was or as it is
    // after the whole import.
    struct Pendiente {
        const TablaImportada* def;
        QString ruta;
    };
    QList<Pendiente> pendientes;
    QStringList abiertas;
    auto cierra = qScopeGuard([&] {
        for (const QString& f : abiertas) destino.Cerrar(f);
    });
    QList<TTabla*> tablas;
    for (const TablaImportada& def : kTablas) {
        const QString ruta = buscaFichero(carpeta, QString::fromLatin1(def.fichero));
        if (ruta.isEmpty()) continue;
        const QString fuente = QString::fromLatin1(def.fuente);
        if (!destino.Abrir(fuente, false, false)) return false;   // the data module said why
        abiertas << fuente;
        tablas << destino.tabla(QString::fromLatin1(def.componente));
        pendientes << Pendiente{&def, ruta};
    }
    TransaccionConjunta tx(tablas);
    if (!tx.iniciaPreguntando(ui_)) {
        // A table in use was the question the user cancelled; anything else is shown.
        if (tx.ocupada().isEmpty()) error = tx.error();
        return false;
    }

    bool ok = true;
    for (const Pendiente& pendiente : pendientes) {
        const TablaImportada& def = *pendiente.def;
        const QString titulo = QString::fromLatin1(def.titulo);
        panel(titulo + QStringLiteral(": Abriendo Ficheros"));
        std::unique_ptr<TablaTrabajo> origen = TablaTrabajo::abre(pendiente.ruta, error);
        if (!origen) {
            ok = false;
            break;
        }
        TTabla& tabla = *destino.tabla(QString::fromLatin1(def.componente));
        p.fijaBarra(1, true, 0, origen->numeroRegistros(), 1);
        p.fijaPosicion(1, 0);
        FusionImportacion fusion(destino, tabla, *origen);
        const QString campoFila = QString::fromLatin1(def.campoFila);
        int filas = 0;
        ok = fusion.fusiona(def.regla, [&](const QVector<QVariant>& fila) {
            panel(titulo + QStringLiteral(": ") + fusion.textoOrigen(fila, campoFila));
            p.avanza(1);
            if (++filas % 64 == 0) ui_.procesaEventos();
        });
        if (!ok) {
            error = fusion.error();
            break;
        }
    }
    // What was merged before an error is kept all the same; the tables after it are not merged.
    if (!tx.confirma()) {
        if (error.isEmpty()) error = tx.error();
        return false;
    }
    return ok;
}

bool Importacion::ejecuta(const QString& archivo) {
    errores_.clear();
    if (!QFileInfo(archivo).isFile()) {
        ui_.aviso(QStringLiteral("No existe el fichero indicado."), mtAviso);
        return false;
    }
    const QString base = nombreBase(archivo);
    const QString partida = partidaDestino(base, enUso_);
    if (!esCodigoDestino(partida) || !existePartida(partida, base.left(4) == QLatin1String("A000"))) {
        ui_.aviso(QStringLiteral("La partida a Importar no Existe. Debe crearla y seleccionarla por lo menos una vez."),
                  mtAviso);
        return false;
    }
    const QString carpeta = carpetaTrabajo(archivo);
    // Held until the work folder is cleaned up, so that the clean-up of a later start never
    // takes this import's files for the leftovers of a dead one.
    FicheroBloqueo enTrabajo;
    if (!RestosTrabajo::bloqueaImportacion(dm_.carpetaPrograma(), enTrabajo)) {
        ui_.aviso(QStringLiteral("No se puede usar la carpeta de trabajo ") + QLatin1Char('"') +
                      RestosTrabajo::carpetaImportacion(dm_.carpetaPrograma()) + QLatin1Char('"') + QLatin1Char('.'),
                  mtError);
        return false;
    }
    if (!desempaqueta(archivo, carpeta)) return false;
    panel(QStringLiteral("Descompresion Finalizada. Iniciando Lectura de Datos."));
    bool ok = false;
    QString error;
    {
        CursorEspera espera(ui_);
        ok = compruebaTablas(carpeta, error) && fusionaTablas(carpeta, partida, error);
        limpia(carpeta);
    }
    if (ok) ui_.aviso(QStringLiteral("Proceso Finalizado"), mtInformacion);
    else if (!error.isEmpty()) ui_.aviso(error, mtError);
    return ok;
}

} // namespace kz
