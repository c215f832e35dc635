#pragma once
// The header and the chain of data blocks of a legacy Paradox data file, read and checked by
// our own bounds-checked code before pxlib is given the file.
//
// pxlib trusts what a file says of itself: a chain of blocks that comes back on itself makes it
// loop for ever while opening, and a header that promises more records than the blocks hold
// makes it read far past them. So a file is handed to pxlib only when everything pxlib will
// follow holds together: the header fits the file; the field list fits the header and its sizes
// add up to the record size; a record fits a block; every block the header counts lies inside
// the file; the chain runs from the first block through blocks that exist, without
// visiting any twice; each block holds a whole number of records that fits it; and the records
// of the chain add up to the header's count. An encrypted file is refused: the legacy program
// never wrote one, and its blocks cannot be checked before they are decrypted.
//
// The reason for a refusal is a Spanish phrase that completes "La tabla Paradox X está dañada: ".

#include <QString>

class QIODevice;

namespace kz {

class CabeceraParadox {
public:
    // Reads and checks the file; false with the reason when it cannot be read safely.
    bool lee(const QString& ruta, QString& motivo);
    bool lee(QIODevice& fichero, QString& motivo);

    // The whole refusal for a file: "La tabla Paradox <name> está dañada: <reason>."
    static QString mensaje(const QString& nombre, const QString& motivo);

    int tamanoRegistro() const { return tamanoRegistro_; }
    int tamanoCabecera() const { return tamanoCabecera_; }
    int tamanoBloque() const { return tamanoBloque_; }
    int bloques() const { return bloques_; }
    int numeroRegistros() const { return registros_; }
    int numeroCampos() const { return campos_; }

private:
    bool leeCampos(const QByteArray& cabecera, QString& motivo);
    bool recorreBloques(QIODevice& f, QString& motivo);

    int tamanoRegistro_ = 0;
    int tamanoCabecera_ = 0;
    int tamanoBloque_ = 0;
    int bloques_ = 0;
    int primero_ = 0;
    int ultimo_ = 0;
    int registros_ = 0;
    int campos_ = 0;
    int version_ = 0;
};

} // namespace kz
