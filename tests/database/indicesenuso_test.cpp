// A table that lacks one of its indexes is rebuilt on its next open, which needs the table for
// this program alone. When another program has it open, the open asks the retry question of a
// file in use instead of failing without a word (a start-up used to end with no message).
// The other program is a copy of this test program holding the table open.

#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "comun/procesoayudante.h"
#include "database/tdm.h"

#include <QFile>
#include <gtest/gtest.h>
#include <iostream>
#include <sqlite3.h>

using namespace kz;
using namespace kz::prueba;

namespace {

const char* const kCarpeta = "KZ_AYUDANTE_CENPOB_COMPARTIDA";

void quitaIndice(const QString& ruta, const char* indice) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const QByteArray sql = QByteArray("DROP INDEX \"") + indice + '"';
    EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

QStringList indicesDe(const QString& carpeta) {
    TTabla t;
    t.fijaCarpeta(carpeta);
    t.fijaFichero(QStringLiteral("CenPob.DB"));
    QStringList l;
    if (!t.abre()) return {t.mensajeError()};
    for (const DefIndice& d : t.indices()) l << d.nombre;
    return l;
}

class IndiceQueFaltaConLaTablaEnUso : public ::testing::Test {
protected:
    void SetUp() override {
        dm.fijaCarpetaPartida(carpeta.ruta());
        ASSERT_TRUE(dm.Abrir(QStringLiteral("DSCenPob"), false, false));
        dm.CerrarTodas();
        quitaIndice(carpeta.fichero(QStringLiteral("CenPob.DB")), "NOMBRE");
        ASSERT_EQ(indicesDe(carpeta.ruta()), QStringList({"TURNO", "HEX", "PAISTURNO"}));

        QByteArray salida;
        ASSERT_TRUE(otro.arranca(QStringLiteral("AyudanteCompartida.TieneCenPobAbierta"), kCarpeta, carpeta.ruta(), salida))
            << salida.toStdString();
    }
    const QString kPregunta = QStringLiteral(
        "Error en la apertura en Modo Exclusivo de la Tabla Centros de Poblacion y Fortifiaciones.\r"
        "Algun otro usuario esta usando el fichero.Vuelva a intentar la operacion o cancelela");
    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    TDM dm{ui};
    ProcesoAyudante otro;
};

} // namespace

// The other process: CenPob open shared, as the map of another GestorKZ or a reader holds it,
// until its standard input closes.
TEST(AyudanteCompartida, TieneCenPobAbierta) {
    const QString carpeta = qEnvironmentVariable(kCarpeta);
    if (carpeta.isEmpty()) GTEST_SKIP() << "sólo se ejecuta como el otro proceso de IndiceQueFaltaConLaTablaEnUso";
    InteraccionTerminal ui;
    TTabla t;
    t.fijaCarpeta(carpeta);
    t.fijaFichero(QStringLiteral("CenPob.DB"));
    std::cout << (t.abre() ? "LISTO" : "FALLO") << std::endl;
    std::string linea;
    std::getline(std::cin, linea);
}

TEST_F(IndiceQueFaltaConLaTablaEnUso, PreguntaYAlReintentarReconstruyeLosIndices) {
    ui.responde({mrReintentar});
    ui.alPreguntar = [&](const Pregunta&) { otro.suelta(); };   // the other program lets go
    EXPECT_TRUE(dm.Abrir(QStringLiteral("DSCenPob"), false, false));
    EXPECT_EQ(ui.textos(), QStringList{kPregunta});
    ASSERT_EQ(ui.preguntas.size(), 1);
    EXPECT_EQ(ui.preguntas[0].tipo, mtAviso);
    EXPECT_EQ(ui.preguntas[0].botones, boton(mbReintentar) | boton(mbCancelar));
    TTabla& t = *dm.tabla(QStringLiteral("TCenPob"));
    EXPECT_TRUE(t.activa());
    EXPECT_FALSE(t.exclusiva());   // given back after the rebuild
    EXPECT_EQ(dm.aperturas(QStringLiteral("DSCenPob")), 1);
    dm.CerrarTodas();
    EXPECT_EQ(indicesDe(carpeta.ruta()), QStringList({"TURNO", "HEX", "NOMBRE", "PAISTURNO"}));
}

TEST_F(IndiceQueFaltaConLaTablaEnUso, CancelarFallaConLaPreguntaYNoTocaLaTabla) {
    ui.responde({mrCancelar});
    EXPECT_FALSE(dm.AbrirLista({QStringLiteral("DSCenPob"), QStringLiteral("DSPais")}));
    EXPECT_EQ(ui.textos(), QStringList{kPregunta});
    EXPECT_FALSE(dm.tabla(QStringLiteral("TCenPob"))->activa());
    EXPECT_EQ(dm.aperturas(QStringLiteral("DSCenPob")), 0);
    EXPECT_EQ(dm.aperturas(QStringLiteral("DSPais")), 0);
    EXPECT_EQ(indicesDe(carpeta.ruta()), QStringList({"TURNO", "HEX", "PAISTURNO"}));
}
