#pragma once
// Import of an archive made by an ally's export into the game it names.
//
// The archive's base name (file name without folder and without ".zlb") gives the target game
// in its first four characters: "A000" stands for the game in use; a code that does not start
// with the kind letter "T" or "C" is cut to three characters; the code must have a game code's
// shape, and the game must be in the catalogue and have its folder. The archive is checked and
// only the members the import reads (the table files below and their legacy memo files) are
// unpacked into the work folder program folder/Importar/Tmp/<base name>, within the size the
// component allows; every table found there is merged into the target game's table by its rule
// (FusionImportacion), in the order Pjs, Ejer, CenPob, Rumores, UbiArtef, Acertijos (the shared
// riddles of the program folder), Artef, and the work folder is removed with all it holds,
// whatever the outcome. The game in use keeps its tables and folder: the target tables are
// opened through a data module of their own.
//
// Nothing is merged from an archive that is damaged, nor when any unpacked table cannot be
// opened (a damaged legacy table among them); a failure while merging stops at that table and
// shows the error. Every target table is opened and write-locked before the first row is merged
// (a table another program is writing gets the retry question, and nothing is written when it
// is cancelled) and the merge of all of them is committed as one transaction, so a kill leaves
// the game wholly before or wholly after it. Every text goes through the Interaccion; the
// information panel and its bar are its Progreso (text, bar 1).

#include "database/tdm.h"
#include "tzlbarchive.h"

namespace kz {

class Importacion {
public:
    Importacion(TDM& dm, const QString& partidaEnUso, Interaccion* ui = nullptr);

    // The process of "Iniciar Proceso": true when the archive was merged whole.
    bool ejecuta(const QString& archivo);

    // Most bytes the members an import reads may take once unpacked.
    qint64 limiteExtraccion = TZLBArchive::kLimiteExtraccion;

    // Messages logged by the archive component while unpacking.
    const QStringList& errores() const { return errores_; }
    std::function<void(const QString&)> alRegistrarError;

    static QString nombreBase(const QString& archivo);
    // Target game code for a base name: the game in use for "A000". Empty in use gives empty.
    static QString partidaDestino(const QString& base, const QString& partidaEnUso);
    QString carpetaTrabajo(const QString& archivo) const;

private:
    bool existePartida(const QString& codigo, bool enUso);
    bool desempaqueta(const QString& archivo, const QString& carpeta);
    bool compruebaTablas(const QString& carpeta, QString& error);
    bool fusionaTablas(const QString& carpeta, const QString& partida, QString& error);
    bool limpia(const QString& carpeta);
    void panel(const QString& texto);

    TDM& dm_;
    Interaccion& ui_;
    QString enUso_;
    QStringList errores_;
};

} // namespace kz
