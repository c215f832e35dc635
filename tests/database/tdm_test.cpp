// The data module's shared operations: counted opens, creation, index rebuilds, exclusive use,
// retry questions, the reader's opens, queries and linked cursors.

#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "database/diccionario.h"
#include "database/tdm.h"

#include <QCryptographicHash>
#include <QDir>
#include <functional>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace kz;
using namespace kz::prueba;

namespace {

// The notice shown when an exclusive open finds the file held by another user. It is compared
// verbatim with the recorded question texts, so it must match the module's wording character for
// character, including the \r separator.
const QString kEnUsoExclusivo = QStringLiteral(
    "Error en la apertura en Modo Exclusivo de la Tabla Centros de Poblacion y Fortifiaciones.\r"
    "Algun otro usuario esta usando el fichero.Vuelva a intentar la operacion o cancelela");
// The notice for a shared open while another holder has the file in exclusive mode. It differs
// from the message above only in where "Modo Exclusivo" falls.
const QString kEnUso = QStringLiteral(
    "Error en la apertura de la Tabla Centros de Poblacion y Fortifiaciones.\r"
    "Algun otro usuario esta usando el fichero en Modo Exclusivo.Vuelva a intentar la operacion o cancelela");

// Each test gets a fresh temporary folder and a scripted interaction that records status texts,
// questions and wait level. It also gets a data module wired to that interaction. The members are
// declared in this order so that carpeta and ui are constructed before dm takes ui.
class ModuloDatos : public ::testing::Test {
protected:
    // The program folder and the game folder point at the same temporary folder, so every table
    // file a test creates or looks for lands there.
    void SetUp() override {
        dm.fijaCarpetaPrograma(carpeta.ruta());
        dm.fijaCarpetaPartida(carpeta.ruta());
    }
    // Returns the SHA-256 of a file's whole contents, used to prove that a failed open left the
    // bytes untouched. If the file cannot be opened, readAll yields an empty array and the hash is
    // that of no data.
    QByteArray huella(const QString& fichero) {
        QFile f(carpeta.fichero(fichero));
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    // Runs raw SQL on a table file through the plain SQLite API, outside the module, to alter its
    // set of indexes. An ASSERT inside this void helper only returns from the helper, not from the
    // calling test.
    void ejecutaSql(const QString& fichero, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(carpeta.fichero(fichero).toUtf8().constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    TDM dm{ui};
};

} // namespace

// Walks every table in the dictionary. Opening each one creates it, and the created table must
// carry the same fields in the same order and the same indexes.
TEST_F(ModuloDatos, CadaTablaSeCreaConSusCamposEIndices) {
    for (const DefTabla& d : Diccionario::tablas()) {
        ASSERT_TRUE(dm.Abrir(d.fuente, false, false)) << d.fichero.toStdString();
        TTabla& t = *dm.tabla(d.componente);
        ASSERT_EQ(t.campos().size(), d.campos.size()) << d.fichero.toStdString();
        for (int i = 0; i < d.campos.size(); ++i) {
            EXPECT_EQ(t.campos()[i].nombre, d.campos[i].nombre);
            // Compares whole field definitions, beyond the name checked above.
            EXPECT_TRUE(t.campos()[i] == d.campos[i]) << d.campos[i].nombre.toStdString();
        }
        ASSERT_EQ(t.indices().size(), d.indices.size()) << d.fichero.toStdString();
        // The primary index is compared by its fields only; its name is not part of the check.
        EXPECT_EQ(t.indices()[0].campos, d.indices[0].campos);
        for (int i = 1; i < d.indices.size(); ++i) {
            EXPECT_EQ(t.indices()[i].nombre, d.indices[i].nombre);
            EXPECT_EQ(t.indices()[i].campos, d.indices[i].campos);
        }
        dm.Cerrar(d.fuente);
        // Closing the only open leaves the table inactive.
        EXPECT_FALSE(t.activa());
    }
    // Creating every table must ask nothing, and every wait started while opening must have ended,
    // bringing nivelEspera back to zero.
    EXPECT_EQ(ui.preguntas.size(), 0);
    EXPECT_EQ(ui.nivelEspera, 0);
}

TEST_F(ModuloDatos, TextosDeEstadoAlCrearAbrirYCerrar) {
    ASSERT_TRUE(dm.Abrir(QStringLiteral("DSPjs"), false, false));
    dm.Cerrar(QStringLiteral("DSPjs"));
    // A table just created gets its indexes built once.
    EXPECT_EQ(ui.estados, (QStringList{"Abriendo Personajes ...", "Creando Personajes ...",
                                       "Creando Indices para Personajes ...", "", "Cerrando Personajes ...", ""}));
    ui.estados.clear();
    // The third argument asks for an index rebuild. An existing table skips the "Creando" step but
    // still rebuilds its indexes, and an empty status closes the sequence.
    ASSERT_TRUE(dm.Abrir(QStringLiteral("DSPjs"), false, true));
    EXPECT_EQ(ui.estados, (QStringList{"Abriendo Personajes ...", "Creando Indices para Personajes ...", ""}));
    // The rebuild does not leave the table in exclusive use.
    EXPECT_FALSE(dm.tabla(QStringLiteral("TPjs"))->exclusiva());
}

// Opens are counted per data source, and source names match regardless of letter case, so
// "DSCenPob" and "dscenpob" count together. The first close only drops the count from 2 to 1 and
// the table stays active; the second close deactivates it.
TEST_F(ModuloDatos, DosUsuariosDeUnaTabla) {
    TTabla& cen = *dm.tabla(QStringLiteral("TCenPob"));
    ASSERT_TRUE(dm.Abrir(QStringLiteral("DSCenPob"), false, false));
    ASSERT_TRUE(cen.fijaIndice(QStringLiteral("HEX")));
    ASSERT_TRUE(dm.Abrir(QStringLiteral("dscenpob"), false, false));
    EXPECT_EQ(cen.nombreIndice(), QString());   // the second open makes the primary current again
    EXPECT_EQ(dm.aperturas(QStringLiteral("DSCenPob")), 2);
    dm.Cerrar(QStringLiteral("DSCenPob"));
    EXPECT_TRUE(cen.activa());
    dm.Cerrar(QStringLiteral("DSCenPob"));
    EXPECT_FALSE(cen.activa());
}

TEST_F(ModuloDatos, ExclusivaSobreTablaAbiertaYReconstruccionPedida) {
    ASSERT_TRUE(dm.Abrir(QStringLiteral("DSCenPob"), false, false));
    // Exclusive use asked while this program has it open: the notice, no retry.
    EXPECT_FALSE(dm.Abrir(QStringLiteral("DSCenPob"), true, false));
    // The single question is an OK-only notice rather than a retry prompt.
    ASSERT_EQ(ui.preguntas.size(), 1);
    EXPECT_EQ(ui.preguntas[0].texto,
              QStringLiteral("Error en la apertura en Modo Exclusivo de la Tabla Centros de Poblacion y Fortifiaciones.\r"
                             "Esta aplicación la esta utilizando, cierrela e intentelo de nuevo."));
    EXPECT_EQ(ui.preguntas[0].botones, boton(mbOK));
    // A rebuild asked on an open table fails without a message.
    EXPECT_FALSE(dm.Abrir(QStringLiteral("DSCenPob"), false, true));
    EXPECT_EQ(ui.preguntas.size(), 1);
    // Neither refused open is counted, so the first open's count stays at 1.
    EXPECT_EQ(dm.aperturas(QStringLiteral("DSCenPob")), 1);
    EXPECT_EQ(ui.nivelEspera, 0);
}

// An exclusive table closes on a single Cerrar, and its open count drops to 0.
TEST_F(ModuloDatos, CerrarUnaTablaExclusivaLaCierraSiempre) {
    ASSERT_TRUE(dm.Abrir(QStringLiteral("DSCenPob"), true, false));
    EXPECT_TRUE(dm.tabla(QStringLiteral("TCenPob"))->exclusiva());
    dm.Cerrar(QStringLiteral("DSCenPob"));
    EXPECT_FALSE(dm.tabla(QStringLiteral("TCenPob"))->activa());
    EXPECT_EQ(dm.aperturas(QStringLiteral("DSCenPob")), 0);
}

// A row is saved, the table closed and its file deleted. Reopening then recreates an empty table
// with all three of its indexes instead of failing.
TEST_F(ModuloDatos, FicheroBorradoVuelveVacioConSusIndices) {
    ASSERT_TRUE(dm.Abrir(QStringLiteral("DSRumores"), false, false));
    TTabla& r = *dm.tabla(QStringLiteral("TRumores"));
    r.anade();
    r.fija(QStringLiteral("CODIGO"), QStringLiteral("00001"));
    ASSERT_TRUE(r.graba());
    dm.Cerrar(QStringLiteral("DSRumores"));
    ASSERT_TRUE(QFile::remove(carpeta.fichero(QStringLiteral("Rumores.DB"))));
    ASSERT_TRUE(dm.Abrir(QStringLiteral("DSRumores"), false, false));
    EXPECT_EQ(r.numeroRegistros(), 0);
    EXPECT_EQ(r.numeroIndices(), 3);
}

// One case drops HEX and the other adds an index that is not in the dictionary. In both, reopening
// detects the mismatch and rebuilds, leaving exactly the four dictionary indexes with HEX in
// second place.
TEST_F(ModuloDatos, IndicesDeMasODeMenosSeReconstruyenTodos) {
    struct Caso { const char* sql; };
    const Caso casos[] = {{"DROP INDEX \"HEX\""}, {"CREATE INDEX \"EXTRA\" ON \"CenPob\" (\"NOMBRE\")"}};
    for (const auto& c : casos) {
        // The first open creates CenPob.DB, and closing it releases the file so SQLite can alter
        // it.
        ASSERT_TRUE(dm.Abrir(QStringLiteral("DSCenPob"), false, false));
        dm.Cerrar(QStringLiteral("DSCenPob"));
        ejecutaSql(QStringLiteral("CenPob.DB"), c.sql);
        ui.estados.clear();
        ASSERT_TRUE(dm.Abrir(QStringLiteral("DSCenPob"), false, false));
        TTabla& cen = *dm.tabla(QStringLiteral("TCenPob"));
        EXPECT_TRUE(ui.estados.contains(QStringLiteral("Creando Indices para Centros de Poblacion y Fortifiaciones ...")));
        ASSERT_EQ(cen.numeroIndices(), 4) << c.sql;
        EXPECT_EQ(cen.indices()[1].nombre, QStringLiteral("HEX"));
        EXPECT_FALSE(cen.exclusiva());
        dm.Cerrar(QStringLiteral("DSCenPob"));
    }
}

// As the checks below show, a list entry of the form "DSCenPob,F,T" opens the table without
// exclusive use and rebuilds its indexes.
TEST_F(ModuloDatos, EntradaConFlagsFYT) {
    ASSERT_TRUE(dm.Abrir(QStringLiteral("DSCenPob"), false, false));
    dm.Cerrar(QStringLiteral("DSCenPob"));
    ui.estados.clear();
    ASSERT_TRUE(dm.AbrirLista({QStringLiteral("DSCenPob,F,T")}));
    TTabla& cen = *dm.tabla(QStringLiteral("TCenPob"));
    EXPECT_TRUE(cen.activa());
    EXPECT_FALSE(cen.exclusiva());   // the rebuild took exclusive use and gave it back
    EXPECT_TRUE(ui.estados.contains(QStringLiteral("Creando Indices para Centros de Poblacion y Fortifiaciones ...")));
}

// Index names match regardless of case and are reported in upper case. An unknown name still
// returns true, falls back to the primary index (empty name) and asks nothing.
TEST_F(ModuloDatos, SeleccionDeIndice) {
    ASSERT_TRUE(dm.Abrir(QStringLiteral("DSPjs"), false, false));
    TTabla& pjs = *dm.tabla(QStringLiteral("TPjs"));
    EXPECT_TRUE(dm.SeleccionaIndice(pjs, QStringLiteral("turnohex")));
    EXPECT_EQ(pjs.nombreIndice(), QStringLiteral("TURNOHEX"));
    EXPECT_TRUE(dm.SeleccionaIndice(pjs, QStringLiteral("NOEXISTE")));
    EXPECT_EQ(pjs.nombreIndice(), QString());
    EXPECT_TRUE(ui.preguntas.isEmpty());
}

// Writes plain text into Hex.DB so that opening it must fail.
TEST_F(ModuloDatos, ListaQueFallaNoDejaNadaAbierto) {
    QFile f(carpeta.fichero(QStringLiteral("Hex.DB")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("esto no es una tabla\n");
    f.close();
    // Entries open from the last to the first: CenPob and Pjs open, then Hex fails.
    EXPECT_FALSE(dm.AbrirLista({QStringLiteral("DSHex"), QStringLiteral("DSCenPob"), QStringLiteral("DSPjs")}));
    // The failure undoes the opens already made: each table is inactive and its open count is 0.
    EXPECT_FALSE(dm.tabla(QStringLiteral("TPjs"))->activa());
    EXPECT_FALSE(dm.tabla(QStringLiteral("TCenPob"))->activa());
    EXPECT_EQ(dm.aperturas(QStringLiteral("DSPjs")), 0);
}

// Covers four bad files: plain text, an empty file, a real table missing its last 1000 bytes, and
// only the first 50 bytes. Each must fail with one error naming the path and a reason. The file
// must not be written, no journal may appear, and the wait level must return to zero.
TEST_F(ModuloDatos, FicheroQueNoEsTablaDaUnMensajeClaroYNoSeToca) {
    struct Caso { const char* nombre; QByteArray contenido; const char* motivo; };
    QFile modelo;
    // A real Pjs.DB is created first so the truncated cases have genuine table bytes to cut from.
    ASSERT_TRUE(dm.Abrir(QStringLiteral("DSPjs"), false, false));
    dm.Cerrar(QStringLiteral("DSPjs"));
    QFile pjs(carpeta.fichero(QStringLiteral("Pjs.DB")));
    ASSERT_TRUE(pjs.open(QIODevice::ReadOnly));
    const QByteArray tabla = pjs.readAll();
    const Caso casos[] = {
        {"texto", QByteArray("TURNO;CODIGO\n001;00001\n"), "no es una tabla de este programa"},
        {"vacio", QByteArray(), "no es una tabla de este programa"},
        {"truncado", tabla.left(tabla.size() - 1000), "la tabla está incompleta (el fichero está truncado)"},
        {"cabecera", tabla.left(50), "no es una tabla de este programa"},
    };
    for (const auto& c : casos) {
        // Each bad content is written as CenPob.DB, which is the file that DSCenPob opens.
        QFile f(carpeta.fichero(QStringLiteral("CenPob.DB")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.contenido);
        f.close();
        const QByteArray antes = huella(QStringLiteral("CenPob.DB"));
        ui.preguntas.clear();
        EXPECT_FALSE(dm.Abrir(QStringLiteral("DSCenPob"), false, false)) << c.nombre;
        ASSERT_EQ(ui.preguntas.size(), 1) << c.nombre;
        // The expected text is the title line, then the canonical folder path joined to the file
        // name, then the reason after a colon.
        EXPECT_EQ(ui.preguntas[0].texto,
                  QStringLiteral("Error en la apertura de la Tabla Centros de Poblacion y Fortifiaciones.\r") +
                      QDir(carpeta.ruta()).canonicalPath() + QStringLiteral("/CenPob.DB: ") + QString::fromUtf8(c.motivo))
            << c.nombre;
        EXPECT_EQ(ui.preguntas[0].tipo, mtError);
        EXPECT_EQ(huella(QStringLiteral("CenPob.DB")), antes) << c.nombre;
        EXPECT_FALSE(QFile::exists(carpeta.fichero(QStringLiteral("CenPob.DB-journal"))));
        EXPECT_EQ(ui.nivelEspera, 0);
    }
}

// A TTabla outside the module holds CenPob.DB exclusively, standing in for another user.
TEST_F(ModuloDatos, TablaExclusivaDeOtroSeReintentaYSeAbre) {
    ASSERT_TRUE(dm.Abrir(QStringLiteral("DSCenPob"), false, false));
    dm.Cerrar(QStringLiteral("DSCenPob"));
    auto otro = std::make_unique<TTabla>();
    otro->fijaCarpeta(carpeta.ruta());
    otro->fijaFichero(QStringLiteral("CenPob.DB"));
    otro->fijaExclusiva(true);
    ASSERT_TRUE(otro->abre());

    // Cancelling the first question gives one warning with Retry and Cancel buttons, Retry as the
    // default, and false as the result.
    ui.responde({mrCancelar});
    EXPECT_FALSE(dm.Abrir(QStringLiteral("DSCenPob"), false, false));
    ASSERT_EQ(ui.textos(), QStringList{kEnUso});
    EXPECT_EQ(ui.preguntas[0].botones, boton(mbReintentar) | boton(mbCancelar));
    EXPECT_EQ(ui.preguntas[0].defecto, mbReintentar);
    EXPECT_EQ(ui.preguntas[0].tipo, mtAviso);

    ui.preguntas.clear();
    // Two Retry answers are scripted. The hook closes the other holder when the second question
    // appears, so the attempt after that second Retry succeeds in exclusive mode after exactly two
    // questions.
    ui.responde({mrReintentar, mrReintentar});
    int vistas = 0;
    ui.alPreguntar = [&](const Pregunta&) { if (++vistas == 2) otro->cierra(); };
    EXPECT_TRUE(dm.Abrir(QStringLiteral("DSCenPob"), true, false));
    EXPECT_EQ(ui.textos(), (QStringList{kEnUsoExclusivo, kEnUsoExclusivo}));
    EXPECT_TRUE(dm.tabla(QStringLiteral("TCenPob"))->exclusiva());
}

// A second handle edits the same row of Paises.DB, so locking that row fails. Answering Retry and
// then Cancel yields two identical prompts and false.
TEST_F(ModuloDatos, FichaBloqueadaSeReintenta) {
    ASSERT_TRUE(dm.Abrir(QStringLiteral("DSPais"), false, false));
    TTabla& pais = *dm.tabla(QStringLiteral("TPais"));
    pais.anade();
    pais.fija(QStringLiteral("CODIGO"), QStringLiteral("07"));
    ASSERT_TRUE(pais.graba());
    TTabla otro;
    otro.fijaCarpeta(carpeta.ruta());
    otro.fijaFichero(QStringLiteral("Paises.DB"));
    ASSERT_TRUE(otro.abre());
    ASSERT_TRUE(otro.edita());
    ui.responde({mrReintentar, mrCancelar});
    EXPECT_FALSE(dm.BloqueaFicha(pais));
    EXPECT_EQ(ui.textos(), (QStringList{"Ficha bloqueada. Vuelva a intentar la operacion o cancelela",
                                        "Ficha bloqueada. Vuelva a intentar la operacion o cancelela"}));
    ui.preguntas.clear();
    ui.responde({mrReintentar});
    // The hook cancels the other edit as soon as the question appears. The single Retry then locks
    // the row and leaves the table in edit state.
    ui.alPreguntar = [&](const Pregunta&) { otro.cancela(); };
    EXPECT_TRUE(dm.BloqueaFicha(pais));
    EXPECT_EQ(pais.estado(), EstadoTabla::Editar);
    EXPECT_EQ(ui.preguntas.size(), 1);
}

// The reader's open never creates a file. With no file present it asks once, naming the file
// rather than the table title. Cancelling returns false and leaves no file behind.
TEST_F(ModuloDatos, AperturaDelLectorNoCreaYNombraElFichero) {
    ui.responde({mrCancelar});
    EXPECT_FALSE(dm.AbrirTablaSE(QStringLiteral("DSCenPob"), false));
    EXPECT_EQ(ui.textos(), QStringList{QStringLiteral(
                               "Error en la apertura de la Tabla CenPob.DB.\rEl fichero no Existe o algun otro usuario esta "
                               "usando el fichero en Modo Exclusivo.Vuelva a intentar la operacion o cancelela")});
    EXPECT_FALSE(QFile::exists(carpeta.fichero(QStringLiteral("CenPob.DB"))));

    ASSERT_TRUE(dm.Abrir(QStringLiteral("DSCenPob"), false, false));
    dm.Cerrar(QStringLiteral("DSCenPob"));
    // Pjs.DB was never created, so the DSPjs entry fails. The whole list returns false without
    // leaving CenPob open.
    ASSERT_TRUE(dm.AbrirTablasSE({QStringLiteral("DSCenPob"), QStringLiteral("DSPjs,F,T")}) == false);
    EXPECT_FALSE(dm.tabla(QStringLiteral("TCenPob"))->activa());
    // Opening the source alone afterwards counts exactly one open.
    ASSERT_TRUE(dm.AbrirTablaSE(QStringLiteral("DSCenPob"), false));
    EXPECT_EQ(dm.aperturas(QStringLiteral("DSCenPob")), 1);
}

TEST_F(ModuloDatos, ConsultasYCursoresEnlazados) {
    // All three sources open together; Pjs and Pais are given rows below, while UbiArtef is left
    // empty.
    ASSERT_TRUE(dm.AbrirLista({QStringLiteral("DSPjs"), QStringLiteral("DSPais"), QStringLiteral("DSUbiArtef")}));
    TTabla& pjs = *dm.tabla(QStringLiteral("TPjs"));
    TTabla& pais = *dm.tabla(QStringLiteral("TPais"));
    auto pj = [&](const char* turno, const char* codigo, const char* hex, const char* nombre, const char* paisCod,
                  const char* art3) {
        // Rows are filled by field position. Positions not set stay invalid QVariants, and
        // position 22 holds the artifact code only when one is given.
        QVector<QVariant> v(pjs.campos().size());
        v[0] = turno; v[1] = codigo; v[2] = hex; v[3] = nombre; v[5] = QStringLiteral("0"); v[6] = paisCod;
        if (art3) v[22] = art3;
        ASSERT_TRUE(pjs.insertaFila(v));
    };
    // Four character rows across three codes: 00010 appears in turns 001 and 002, and 00011 and
    // 00012 appear in turn 002. Only nations 07 and 08 get rows in Paises below, so 09 has none.
    pj("001", "00010", "0505", "Aldor", "07", nullptr);
    pj("002", "00010", "0506", "Aldor", "07", "042");
    pj("002", "00011", "0506", "Berin", "09", nullptr);
    pj("002", "00012", "0506", "Cira", "07", nullptr);
    for (auto [c, n] : {std::pair{"07", "Rohan"}, std::pair{"08", "Gondor"}}) {
        pais.anade();
        pais.fija(QStringLiteral("CODIGO"), QString::fromLatin1(c));
        pais.fija(QStringLiteral("NOMBRE"), QString::fromLatin1(n));
        ASSERT_TRUE(pais.graba());
    }
    TConsulta& qpjs = *dm.consulta(QStringLiteral("QPjs"));
    TTabla& pjs2 = *dm.tabla(QStringLiteral("TPjs2"));
    TTabla& pjs3 = *dm.tabla(QStringLiteral("TPjs3"));
    ASSERT_TRUE(pjs2.abre());
    ASSERT_TRUE(pjs3.abre());
    QStringList etiquetas;
    // The hook records each name the module reports for the current character. Opening the query
    // fires it once, for the first row.
    dm.alCambiarPersonaje = [&](const QString& n) { etiquetas << n; };
    ASSERT_TRUE(qpjs.abre()) << qpjs.mensajeError().toStdString();
    EXPECT_EQ(qpjs.numeroRegistros(), 3);
    EXPECT_EQ(qpjs.campos(), (QStringList{"ID", "Nombre", "Cod.", "Pais"}));
    EXPECT_EQ(qpjs.texto(QStringLiteral("pais")), QStringLiteral("Rohan"));
    EXPECT_EQ(etiquetas, QStringList{"Aldor"});
    EXPECT_EQ(pjs2.numeroRegistros(), 2);   // every turn of 00010
    pjs2.ultimo();
    EXPECT_EQ(pjs3.numeroRegistros(), 3);   // everyone in 0506 in turn 002
    // Moving the query to its next row re-filters the linked cursors. That character has a single
    // turn and nation 09, which has no row, so Pais reads empty.
    qpjs.siguiente();
    EXPECT_EQ(qpjs.texto(QStringLiteral("Pais")), QString());   // nation 09 is unknown
    EXPECT_EQ(pjs2.numeroRegistros(), 1);

    TConsulta& turnos = *dm.consulta(QStringLiteral("QPjsTurnos"));
    // The parameter is set before abre. The query returns code 00010's two turns, the first on hex
    // 0505.
    turnos.fijaParametro(QStringLiteral("IDPjs"), QStringLiteral("00010"));
    ASSERT_TRUE(turnos.abre());
    EXPECT_EQ(turnos.numeroRegistros(), 2);
    EXPECT_EQ(turnos.texto(QStringLiteral("Hex")), QStringLiteral("0505"));

    TConsulta& art = *dm.consulta(QStringLiteral("QArtPjs"));
    art.fijaParametro(QStringLiteral("IDArt"), QStringLiteral("042"));
    ASSERT_TRUE(art.abre());
    // Both tables have a NOMBRE column, so the second one appears as NOMBRE_1. Only the turn-002
    // Aldor row carries artifact 042.
    EXPECT_EQ(art.campos(), (QStringList{"TURNO", "NOMBRE", "PAIS", "NOMBRE_1", "HEX"}));
    ASSERT_EQ(art.numeroRegistros(), 1);
    EXPECT_EQ(art.texto(QStringLiteral("NOMBRE_1")), QStringLiteral("Rohan"));

    // UbiArtef received no rows, so the location query for artifact 042 is empty.
    TConsulta& ubi = *dm.consulta(QStringLiteral("QArtUbi"));
    ubi.fijaParametro(QStringLiteral("IDArt"), QStringLiteral("042"));
    ASSERT_TRUE(ubi.abre());
    EXPECT_EQ(ubi.numeroRegistros(), 0);
}

// A game folder copied from a system whose names ignore letter case holds CENPOB.DB: every open
// finds it there, its rows included, and no empty CenPob.DB is ever created beside it.
TEST_F(ModuloDatos, TablaConSuNombreEnOtrasLetrasSeAbreSinCrearOtra) {
    ASSERT_TRUE(dm.Abrir(QStringLiteral("DSCenPob"), false, false));
    TTabla& t = *dm.tabla(QStringLiteral("TCenPob"));
    // Three rows are inserted, each giving only the first two fields.
    for (const char* hex : {"0101", "0202", "0303"}) ASSERT_TRUE(t.insertaFila({QStringLiteral("001"), QString::fromLatin1(hex)}));
    // Every table is closed so the file can be renamed.
    dm.CerrarTodas();
    ASSERT_TRUE(QFile::rename(carpeta.fichero(QStringLiteral("CenPob.DB")), carpeta.fichero(QStringLiteral("CENPOB.DB"))));
    // The lock file under the old name is removed as well, so CENPOB.DB is all that remains of the
    // table.
    QFile::remove(carpeta.fichero(QStringLiteral("CenPob.lck")));

    struct Caso { const char* nombre; std::function<bool()> abre; };
    // Three entry points are tried in turn. Each must find the upper-case file with its three rows
    // and four indexes, and after closing, CENPOB.DB must be the only *.DB file in the folder.
    const Caso casos[] = {
        {"apertura del programa", [&] { return dm.Abrir(QStringLiteral("DSCenPob"), false, false); }},
        {"apertura con reconstrucción de índices", [&] { return dm.Abrir(QStringLiteral("DSCenPob"), false, true); }},
        {"apertura del lector", [&] { return dm.AbrirTablaSE(QStringLiteral("DSCenPob"), false); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(c.abre());
        EXPECT_EQ(t.numeroRegistros(), 3);
        EXPECT_EQ(t.numeroIndices(), 4);
        dm.CerrarTodas();
        EXPECT_EQ(QDir(carpeta.ruta()).entryList({QStringLiteral("*.DB")}, QDir::Files), QStringList{"CENPOB.DB"});
    }
    // Across all three opens, no question was asked.
    EXPECT_TRUE(ui.preguntas.isEmpty());
}
