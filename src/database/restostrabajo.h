#pragma once
// Work files that a run killed in the middle leaves behind, removed when the next run starts:
// the restructure's "TMPSTR.DB" in the program folder and in the game folders, whatever is
// left in the import's work folder "Importar/Tmp", and the PDF converter's "TmpLKZ" files and
// work folders in "pdf2txt".
//
// A live process keeps what it is working with under a lock beside it (FicheroBloqueo): the
// restructure holds "TMPSTR.DB" open exclusively while it fills it, and an import holds the
// work folder's lock ("Importar/Tmp.lck", shared, so imports of different archives may run at
// once) from before it unpacks until it has cleaned up; a conversion holds "pdf2txt/TmpLKZ.lck"
// from before it copies the PDF until it has removed its files. The clean-up takes each lock
// exclusively without waiting, and leaves alone whatever is held.

#include <QString>

namespace kz {

class FicheroBloqueo;

class RestosTrabajo {
public:
    // The import's work folder, program folder + "/Importar/Tmp".
    static QString carpetaImportacion(const QString& carpetaPrograma);
    // Takes the work folder's lock for an import (shared), waiting a moment for a clean-up
    // that holds it; false when it cannot.
    static bool bloqueaImportacion(const QString& carpetaPrograma, FicheroBloqueo& bloqueo);
    // Removes the leftovers of dead runs under the program folder.
    static void limpia(const QString& carpetaPrograma);
};

} // namespace kz
