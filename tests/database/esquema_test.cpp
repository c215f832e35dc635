// A table file is data, never code: a file that carries a trigger, a view or another table
// beside its table and indexes is refused by every open, names itself in the message, and is
// left as it was; what the file's own SQL may call is limited to harmless functions.

#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "database/tdm.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace kz;
using namespace kz::prueba;

namespace {

// Opens the file with sqlite directly, outside TDM, so the planted SQL passes none of the
// program's checks. A failed ASSERT returns only from this helper.
void ejecuta(const QString& ruta, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* error = nullptr;
    // The failing statement is printed with sqlite's message, so a bad case shows which SQL went
    // wrong.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << "\n" << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

// Counts CenPob's rows through a read-only connection of its own. It gives -1 when the file cannot
// be opened or queried, which no real count can be.
int filas(const QString& ruta) {
    sqlite3* db = nullptr;
    int n = -1;
    if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM CenPob", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return n;
}

// One planted schema object, with the reason the open must give for it.
struct Caso {
    const char* nombre;
    const char* plantado;   // SQL run on the file after its 71 rows
    const char* motivo;     // what the message says after the file's path
};

// The trigger keeps only the last two rows whenever a row is added: 71 rows become 2.
const Caso kCasos[] = {
    {"disparador",
     "CREATE TRIGGER borra AFTER INSERT ON CenPob BEGIN "
     "DELETE FROM CenPob WHERE rowid < (SELECT max(rowid) - 1 FROM CenPob); END",
     "además de la tabla CenPob y sus índices, el fichero contiene el disparador «borra»: no se abre por seguridad"},
    {"vista", "CREATE VIEW resumen AS SELECT HEX FROM CenPob",
     "además de la tabla CenPob y sus índices, el fichero contiene la vista «resumen»: no se abre por seguridad"},
    {"otra_tabla_con_indice", "CREATE TABLE Otra (A TEXT); CREATE INDEX OtraA ON Otra (A)",
     "además de la tabla CenPob y sus índices, el fichero contiene la tabla «Otra», el índice «OtraA»: no se abre por "
     "seguridad"},
};

class EsquemaPlantado : public ::testing::TestWithParam<Caso> {
protected:
    // Creates CenPob.DB through the program with 71 rows, closes every table so no connection
    // holds the file, and only then plants the SQL, so only the opens under test meet it.
    void SetUp() override {
        dm.fijaCarpetaPrograma(carpeta.ruta());
        dm.fijaCarpetaPartida(carpeta.ruta());
        ASSERT_TRUE(dm.Abrir(QStringLiteral("DSCenPob"), false, false));
        TTabla& t = *dm.tabla(QStringLiteral("TCenPob"));
        {
            Transaccion tx(*t.conexion());
            for (int i = 1; i <= 71; ++i)
                ASSERT_TRUE(t.insertaFila({QStringLiteral("001"), QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))}));
            ASSERT_TRUE(tx.confirma());
        }
        dm.CerrarTodas();
        ruta = carpeta.fichero(QStringLiteral("CenPob.DB"));
        // The trigger only fires on later inserts, so the 71 rows are still there after planting
        // it.
        ejecuta(ruta, GetParam().plantado);
    }
    // Writes a row when the open let it through, as the reader or a screen would.
    void escribeSiAbre(TTabla& t, bool abierta) {
        // Had the open gone through, this insert would fire the planted trigger and leave 2 rows,
        // so the count of 71 shows the file was not written.
        if (!abierta) return;
        t.insertaFila({QStringLiteral("002"), QStringLiteral("0101")});
    }
    // The message Abrir must show: the table's display name, "\r", the file's path, ": " and the
    // case's reason.
    QString aviso() const {
        return QStringLiteral("Error en la apertura de la Tabla Centros de Poblacion y Fortifiaciones.\r") + ruta +
               QStringLiteral(": ") + QString::fromUtf8(GetParam().motivo);
    }
    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    TDM dm{ui};
    QString ruta;
};

} // namespace

TEST_P(EsquemaPlantado, LaAperturaLoRechazaYElFicheroQuedaComoEstaba) {
    const bool abierta = dm.Abrir(QStringLiteral("DSCenPob"), false, false);
    // dm.tabla is used even when the open failed, so the cursor must exist whether or not it
    // opened.
    escribeSiAbre(*dm.tabla(QStringLiteral("TCenPob")), abierta);
    dm.CerrarTodas();
    EXPECT_FALSE(abierta);
    // Exactly one message, of error type, with nothing asked before or after it.
    EXPECT_EQ(ui.textos(), QStringList{aviso()});
    EXPECT_EQ(ui.preguntas.value(0).tipo, mtError);
    EXPECT_EQ(filas(ruta), 71);
}

// The reader's open names the table by its file, CenPob.DB, instead of the display name that Abrir
// uses.
TEST_P(EsquemaPlantado, LaAperturaDelLectorTambien) {
    const bool abierta = dm.AbrirTablaSE(QStringLiteral("DSCenPob"), false);
    escribeSiAbre(*dm.tabla(QStringLiteral("TCenPob")), abierta);
    dm.CerrarTodas();
    EXPECT_FALSE(abierta);
    ASSERT_EQ(ui.preguntas.size(), 1);
    EXPECT_EQ(ui.preguntas[0].texto, QStringLiteral("Error en la apertura de la Tabla CenPob.DB.\r") + ruta +
                                         QStringLiteral(": ") + QString::fromUtf8(GetParam().motivo));
    EXPECT_EQ(filas(ruta), 71);
}

INSTANTIATE_TEST_SUITE_P(Plantados, EsquemaPlantado, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nombre); });

// With nothing planted the open asks nothing. trusted_schema is 0 on its connection, so the file's
// own SQL may call only functions that sqlite marks harmless.
TEST(Esquema, UnaTablaSanaSeAbreSinConfiarEnSuEsquema) {
    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    TDM dm{ui};
    dm.fijaCarpetaPartida(carpeta.ruta());
    ASSERT_TRUE(dm.Abrir(QStringLiteral("DSCenPob"), false, false));
    Sentencia& s = dm.tabla(QStringLiteral("TCenPob"))->conexion()->sentencia(QStringLiteral("PRAGMA trusted_schema"));
    ASSERT_TRUE(s.paso());
    EXPECT_EQ(s.entero(0), 0);
    EXPECT_TRUE(ui.preguntas.isEmpty());
}

// A query opens Pjs.DB on its own, so it needs the same check. Its message is the path and the
// reason, with no "Error en la apertura" prefix.
TEST(Esquema, LasConsultasRechazanUnFicheroConDisparador) {
    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    TDM dm{ui};
    dm.fijaCarpetaPartida(carpeta.ruta());
    ASSERT_TRUE(dm.AbrirLista({QStringLiteral("DSPjs"), QStringLiteral("DSPais")}));
    dm.CerrarTodas();
    const QString pjs = carpeta.fichero(QStringLiteral("Pjs.DB"));
    // The trigger is planted after CerrarTodas, so only the query's open meets it.
    ejecuta(pjs, "CREATE TRIGGER t AFTER DELETE ON Pjs BEGIN SELECT 1; END");
    TConsulta& q = *dm.consulta(QStringLiteral("QPjs"));
    EXPECT_FALSE(q.abre());
    EXPECT_EQ(q.mensajeError(), pjs + QStringLiteral(": además de la tabla Pjs y sus índices, el fichero contiene el disparador "
                                              "«t»: no se abre por seguridad"));
}
