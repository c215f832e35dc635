// A closed table keeps its connection in reserve for the next open of the same file, and gives
// it up as soon as the file is not the one it was: replaced, written by someone else, damaged or
// gone. Whatever happened to the file, the reopened cursor shows the file as it is now.

#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "database/conexion.h"
#include "database/tdm.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace kz;
using namespace kz::prueba;

namespace {

// What is done to Pjs.DB while no cursor has it open.
enum class Cambio { Ninguno, Reemplazado, EscritoPorOtro, Estropeado, Borrado };

struct Caso {
    const char* nombre;
    Cambio cambio;
    bool abre;           // the table opens again
    int filas;           // rows seen after reopening
    bool mismaConexion;  // the parked connection was taken back
};

const Caso kCasos[] = {
    {"sin_cambios", Cambio::Ninguno, true, 3, true},
    {"reemplazado_por_otra_tabla", Cambio::Reemplazado, true, 1, false},
    {"escrito_por_otra_conexion", Cambio::EscritoPorOtro, true, 4, false},
    {"estropeado_en_su_sitio", Cambio::Estropeado, false, 0, false},
    {"borrado", Cambio::Borrado, false, 0, false},
};

void anadePjs(TTabla& t, int n, const QString& turno) {
    for (int i = 0; i < n; ++i) {
        ASSERT_TRUE(t.anade());
        t.fija(QStringLiteral("TURNO"), turno);
        t.fija(QStringLiteral("CODIGO"), QStringLiteral("0000%1").arg(i + 1));
        t.fija(QStringLiteral("NOMBRE"), QStringLiteral("Pj %1").arg(i + 1));
        ASSERT_TRUE(t.graba()) << t.mensajeError().toStdString();
    }
}

int cuenta(TTabla& t) {
    int n = 0;
    for (t.primero(); !t.eof(); t.siguiente()) ++n;
    return n;
}

// A change made with a connection of its own, as another program would make it.
void escribeConOtraConexion(const QString& ruta) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, "INSERT INTO Pjs (TURNO, CODIGO, NOMBRE) VALUES ('009', '00009', 'Otro')", nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

} // namespace

class ReservaDeConexiones : public ::testing::TestWithParam<Caso> {};

TEST_P(ReservaDeConexiones, AlReabrirSeVeElFicheroComoEsAhora) {
    const Caso& caso = GetParam();
    CarpetaPrueba carpeta, otra;
    InteraccionGuion ui;
    TDM dm{ui};
    dm.fijaCarpetaPrograma(carpeta.ruta());
    dm.fijaCarpetaPartida(carpeta.ruta());
    ASSERT_TRUE(dm.Abrir(QStringLiteral("DSPjs"), false, false));
    TTabla& pjs = *dm.tabla(QStringLiteral("TPjs"));
    anadePjs(pjs, 3, QStringLiteral("000"));
    const Conexion* antes = pjs.conexion();
    dm.Cerrar(QStringLiteral("DSPjs"));

    const QString ruta = carpeta.fichero(QStringLiteral("Pjs.DB"));
    switch (caso.cambio) {
    case Cambio::Ninguno: break;
    case Cambio::Reemplazado: {
        // Another game's table takes the file's name, as a restructure's new file does.
        TDM otroDm{ui};
        otroDm.fijaCarpetaPrograma(otra.ruta());
        otroDm.fijaCarpetaPartida(otra.ruta());
        ASSERT_TRUE(otroDm.Abrir(QStringLiteral("DSPjs"), false, false));
        anadePjs(*otroDm.tabla(QStringLiteral("TPjs")), 1, QStringLiteral("005"));
        otroDm.Cerrar(QStringLiteral("DSPjs"));
        ASSERT_EQ(::rename(otra.fichero(QStringLiteral("Pjs.DB")).toLocal8Bit().constData(), ruta.toLocal8Bit().constData()), 0);
        break;
    }
    case Cambio::EscritoPorOtro: escribeConOtraConexion(ruta); break;
    case Cambio::Estropeado: {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.write(QByteArray(4096, 'x')) == 4096);
        break;
    }
    case Cambio::Borrado: ASSERT_TRUE(QFile::remove(ruta)); break;
    }

    TTabla t;
    t.fijaCarpeta(carpeta.ruta());
    t.fijaFichero(QStringLiteral("Pjs.DB"));
    ASSERT_EQ(t.abre(), caso.abre) << t.mensajeError().toStdString();
    if (!caso.abre) {
        EXPECT_TRUE(t.mensajeError().contains(QStringLiteral("Pjs.DB"))) << t.mensajeError().toStdString();
        return;
    }
    EXPECT_EQ(cuenta(t), caso.filas);
    // (A connection given up may leave its address to the new one, so only reuse is checked.)
    if (caso.mismaConexion) EXPECT_EQ(t.conexion(), antes);
}

INSTANTIATE_TEST_SUITE_P(Cambios, ReservaDeConexiones, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nombre); });
