// Validations of a screen: the validation set a new record gets, the refusal to change or delete
// a validated record, and the validation records that go with a deleted record. The game has no
// validation tables, so the screen here brings its own: an orders table with a VALIDAR field, its
// definitions and its validation records, made in the test's folder.

#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "database/tdm.h"
#include "framework/tmotor.h"
#include "vistagrabada.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace kz;
using namespace kz::prueba;

namespace {

const QString kValidado = QStringLiteral("Opción no disponible. El documento esta Validado.");
const QString kDatosCorrectos = QStringLiteral("¿Datos Correctos?");
const QString kEliminar = QStringLiteral("¿Quiere Eliminar esta Ficha?");

QStringList lineasTabla(const QString& ruta, const QStringList& campos, const QString& clave) {
    QStringList l{QStringLiteral("CREATE TABLE \"%1\"").arg(ruta), QStringLiteral("(")};
    for (int i = 0; i < campos.size(); ++i) l << campos[i] + (i + 1 < campos.size() ? QStringLiteral(",") : QString());
    l << QStringLiteral(",PRIMARY KEY(%1)").arg(clave) << QStringLiteral(")");
    return l;
}

class Validaciones : public ::testing::Test {
protected:
    void SetUp() override {
        creaTabla("TPedidos", "DSPedidos", "Pedidos.DB",
                  {"CODIGO CHAR(5)", "NOMBRE CHAR(20)", "VALIDAR INTEGER"}, "CODIGO", {});
        creaTabla("TValDef", "DSValDef", "ValDef.DB",
                  {"FICHA CHAR(30)", "NLINEA CHAR(4)", "ACTIVO BOOLEAN", "CONCEPTO CHAR(30)", "CARGO CHAR(30)",
                   "CLAVE CHAR(10)"},
                  "FICHA, NLINEA", {});
        creaTabla("TValidaciones", "DSValidaciones", "Validaciones.DB",
                  {"FICHA CHAR(30)", "CODIGO INTEGER", "NLINEA CHAR(4)", "VALIDADO BOOLEAN", "FECHA DATE"},
                  "FICHA, CODIGO, NLINEA", {"CODIGO", {"CODIGO"}});

        vista.nombreFicha = QStringLiteral("TFPedidos");
        vista.tabla = [this] { return &pedidos(); };
        vista.agrega(QStringLiteral("MenuStandar1"), TipoControl::Panel);
        vista.agrega(QStringLiteral("Navegador1"), TipoControl::Otro);
        vista.agrega(QStringLiteral("Panel1"), TipoControl::Panel);
        vista.agrega(QStringLiteral("DBEditCodigo"), TipoControl::Edicion, QStringLiteral("CODIGO"));
        vista.agrega(QStringLiteral("DBEditNombre"), TipoControl::Edicion, QStringLiteral("NOMBRE"));
        menu.fijaBotones({"BtnAltas,&Altas", "BtnBajas,&Bajas", "BtnModificaciones,&Modifica...",
                          "BtnConsultas,&Consultas"});
        menu.Motor = &motor;
        motor.DataSource = QStringLiteral("DSPedidos");
        motor.Codigo = QStringLiteral("CODIGO");
        motor.CodLong = 5;
        motor.CodChar = QStringLiteral("0");
        motor.IndiceAlta = QStringLiteral("CODIGO");
        motor.CamposAlta = {QStringLiteral("DBEditCodigo,R")};
        motor.CamposIniciales = {QStringLiteral("DBEditNombre")};
        motor.CamposFinales = {QStringLiteral("DBEditNombre")};
        motor.PanelFicha = QStringLiteral("Panel1");
        motor.Navegador = QStringLiteral("Navegador1");
        motor.Menu = &menu;
        motor.Titulo = QStringLiteral("Pedidos");
        motor.fijaValidar(true);
        motor.ValidarDefDS = QStringLiteral("DSValDef");
        motor.ValidarDS = QStringLiteral("DSValidaciones");
        motor.continuar() = true;
    }
    void TearDown() override {
        for (const char* f : {"DSPedidos", "DSValDef", "DSValidaciones"})
            if (dm.tabla(f)->estado() != EstadoTabla::Navegar) dm.tabla(f)->cancela();
    }

    // A table of the screen's own, made in the test's folder and left open for the data module.
    void creaTabla(const char* componente, const char* fuente, const char* fichero, const QStringList& campos,
                   const QString& clave, const DefIndice& indice) {
        const QString ruta = QDir(carpeta.ruta()).filePath(QString::fromLatin1(fichero));
        QString error;
        ASSERT_TRUE(TDM::EjecutaCreacion(lineasTabla(ruta, campos, clave), error)) << error.toStdString();
        TTabla* t = dm.agregaTabla(QString::fromLatin1(componente), QString::fromLatin1(fuente));
        ASSERT_NE(t, nullptr);
        t->fijaCarpeta(carpeta.ruta());
        t->fijaFichero(QString::fromLatin1(fichero));
        if (!indice.nombre.isEmpty()) {
            t->fijaExclusiva(true);
            ASSERT_TRUE(t->abre()) << t->mensajeError().toStdString();
            ASSERT_TRUE(t->anadeIndice(indice)) << t->mensajeError().toStdString();
            t->cierra();
            t->fijaExclusiva(false);
        }
        ASSERT_TRUE(t->abre()) << t->mensajeError().toStdString();
    }

    TTabla& pedidos() { return *dm.tabla(QStringLiteral("DSPedidos")); }
    TTabla& definiciones() { return *dm.tabla(QStringLiteral("DSValDef")); }
    TTabla& registros() { return *dm.tabla(QStringLiteral("DSValidaciones")); }

    void anadeDefinicion(const QString& ficha, const QString& linea) {
        TTabla& t = definiciones();
        ASSERT_TRUE(t.anade());
        t.fija(QStringLiteral("FICHA"), ficha);
        t.fija(QStringLiteral("NLINEA"), linea);
        t.fija(QStringLiteral("ACTIVO"), true);
        ASSERT_TRUE(t.graba()) << t.mensajeError().toStdString();
    }
    void anadeRegistro(const QString& ficha, int codigo, const QString& linea, bool validado) {
        TTabla& t = registros();
        ASSERT_TRUE(t.anade());
        t.fija(QStringLiteral("FICHA"), ficha);
        t.fija(QStringLiteral("CODIGO"), codigo);
        t.fija(QStringLiteral("NLINEA"), linea);
        t.fija(QStringLiteral("VALIDADO"), validado);
        ASSERT_TRUE(t.graba()) << t.mensajeError().toStdString();
    }
    void anadePedido(const QString& codigo, int validar) {
        TTabla& t = pedidos();
        ASSERT_TRUE(t.anade());
        t.fija(QStringLiteral("CODIGO"), codigo);
        t.fija(QStringLiteral("VALIDAR"), validar);
        ASSERT_TRUE(t.graba()) << t.mensajeError().toStdString();
    }
    // The validation records, "FICHA/CODIGO/NLINEA/VALIDADO" in key order.
    QStringList validaciones() {
        TTabla& t = registros();
        t.refresca();
        QStringList l;
        for (t.primero(); !t.eof(); t.siguiente())
            l << QStringLiteral("%1/%2/%3/%4")
                     .arg(t.texto(QStringLiteral("FICHA")))
                     .arg(t.entero(QStringLiteral("CODIGO")))
                     .arg(t.texto(QStringLiteral("NLINEA")))
                     .arg(t.logico(QStringLiteral("VALIDADO")) ? QStringLiteral("S") : QStringLiteral("N"));
        return l;
    }
    int filasPedidos() {
        pedidos().refresca();
        return pedidos().numeroRegistros();
    }
    void pulsa(int tecla) { motor.AlPulsarTecla(tecla, 0); }
    void suelta(int tecla) { motor.AlSoltarTecla(tecla, 0); }
    // An alta of the given code, accepted with Enter and stored with Yes to "¿Datos Correctos?".
    void daDeAlta(const QString& codigo) {
        menu.Pulsar("BtnAltas");
        vista.escribe(QStringLiteral("DBEditCodigo"), codigo);
        vista.enfoca(QStringLiteral("DBEditCodigo"));
        pulsa(tecla::Intro);
        ASSERT_FALSE(motor.pidiendoClave());
        vista.escribe(QStringLiteral("DBEditNombre"), QStringLiteral("Pedido ") + codigo);
        vista.enfoca(QStringLiteral("DBEditNombre"));
        ui.responde({mrSi});
        pulsa(tecla::Intro);
        // The next alta starts at once: it is left.
        if (motor.pidiendoClave()) suelta(tecla::Escape);
    }

    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    TDM dm{ui};
    VistaGrabada vista;
    TMenuStandar menu{vista};
    TMotor motor{dm, vista, ui};
};

// The screen's own tables are found by either name; a name already taken is refused.
TEST_F(Validaciones, LasTablasPropiasSeEncuentranPorSusNombres) {
    EXPECT_EQ(dm.tabla("tvaldef"), &definiciones());
    EXPECT_EQ(dm.agregaTabla("TValDef", "DSOtra"), nullptr);
    EXPECT_EQ(dm.agregaTabla("TOtra", "DSPjs"), nullptr);
    EXPECT_EQ(dm.tabla("TOtra"), nullptr);
}

TEST_F(Validaciones, SinDefinicionesDeLaFichaNoHayValidacionesNiBoton) {
    anadeDefinicion("TFOtra", "0001");
    motor.Activar();
    EXPECT_FALSE(motor.Validar());
    EXPECT_TRUE(motor.ValidarDS.isEmpty());
    EXPECT_TRUE(motor.ValidarDefDS.isEmpty());
    EXPECT_FALSE(menu.Botones().join('|').contains("BtnValidar"));
}

TEST_F(Validaciones, ConDefinicionesLaBarraGanaElBotonValidar) {
    anadeDefinicion("TFPedidos", "0001");
    anadeDefinicion("TFPedidos", "0002");
    motor.Activar();
    EXPECT_TRUE(motor.Validar());
    EXPECT_EQ(motor.definicionesValidacion(), 2);
    EXPECT_EQ(menu.Botones().last(), "BtnValidar,&Validar");
}

// The new set takes the last number of every screen plus one, and one record per definition of
// this screen, starting with the first definition's line.
TEST_F(Validaciones, UnAltaCreaSuJuegoDeValidaciones) {
    anadeDefinicion("TFPedidos", "0002");
    anadeDefinicion("TFPedidos", "0005");
    anadeDefinicion("TFOtra", "0001");
    anadeRegistro("TFOtra", 7, "0001", true);
    anadeRegistro("TFPedidos", 3, "0002", false);
    motor.Activar();
    daDeAlta("00010");
    EXPECT_EQ(ui.textos(), QStringList{kDatosCorrectos});
    ASSERT_TRUE(pedidos().buscaClave({"00010"}));
    EXPECT_EQ(pedidos().entero("VALIDAR"), 8);
    EXPECT_EQ(validaciones(), (QStringList{"TFOtra/7/0001/S", "TFPedidos/3/0002/N", "TFPedidos/8/0002/N",
                                           "TFPedidos/8/0005/N"}));
    // The records' index is the one it had.
    EXPECT_EQ(registros().nombreIndice(), QString());

    // The next alta takes the next number.
    daDeAlta("00011");
    ASSERT_TRUE(pedidos().buscaClave({"00011"}));
    EXPECT_EQ(pedidos().entero("VALIDAR"), 9);
}

TEST_F(Validaciones, ElPrimerJuegoEsElUno) {
    anadeDefinicion("TFPedidos", "0001");
    motor.Activar();
    daDeAlta("00001");
    ASSERT_TRUE(pedidos().buscaClave({"00001"}));
    EXPECT_EQ(pedidos().entero("VALIDAR"), 1);
    EXPECT_EQ(validaciones(), QStringList{"TFPedidos/1/0001/N"});
}

// A validated record (any line of its set ticked) is neither changed nor deleted, unless the
// screen lets it; a record whose set has no tick is.
TEST_F(Validaciones, UnaFichaValidadaNoSeModificaNiSeBorra) {
    struct Caso {
        const char* nombre;
        bool tick, dejar, cambia;
    };
    const Caso casos[] = {
        {"validada", true, false, false},
        {"validada con ValDejarModificar", true, true, true},
        {"sin validar", false, false, true},
    };
    anadeDefinicion("TFPedidos", "0001");
    anadeDefinicion("TFPedidos", "0002");
    anadePedido("00005", 5);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Record 00004 with its set 4: the second line holds the tick.
        if (!pedidos().buscaClave({"00004"})) anadePedido("00004", 4);
        for (registros().primero(); !registros().vacia();) ASSERT_TRUE(registros().borra());
        anadeRegistro("TFPedidos", 4, "0001", false);
        anadeRegistro("TFPedidos", 4, "0002", c.tick);
        motor.ValDejarModificar = c.dejar;
        motor.Activar();
        ASSERT_TRUE(pedidos().buscaClave({"00004"}));

        ui.preguntas.clear();
        menu.Pulsar("BtnModificaciones");
        EXPECT_EQ(pedidos().estado() == EstadoTabla::Editar, c.cambia);
        EXPECT_EQ(ui.textos(), c.cambia ? QStringList{} : QStringList{kValidado});
        if (c.cambia) suelta(tecla::Escape);
        pedidos().cancela();

        ui.preguntas.clear();
        ui.responde({mrSi});
        menu.Pulsar("BtnBajas");
        EXPECT_EQ(ui.textos(), c.cambia ? QStringList{kEliminar} : QStringList{kValidado});
        EXPECT_EQ(filasPedidos(), c.cambia ? 1 : 2);
        ui.respuestas.clear();
        motor.Desactivar();
    }
}

// Deleting a record deletes its validation set, and only its own.
TEST_F(Validaciones, LaBajaBorraLasValidacionesDeLaFicha) {
    anadeDefinicion("TFPedidos", "0001");
    anadeDefinicion("TFPedidos", "0002");
    anadePedido("00004", 4);
    anadePedido("00005", 5);
    anadeRegistro("TFPedidos", 4, "0001", false);
    anadeRegistro("TFPedidos", 4, "0002", false);
    anadeRegistro("TFPedidos", 5, "0001", false);
    anadeRegistro("TFOtra", 4, "0001", false);
    motor.Activar();
    ASSERT_TRUE(pedidos().buscaClave({"00004"}));
    ui.responde({mrSi});
    menu.Pulsar("BtnBajas");
    EXPECT_EQ(ui.textos(), QStringList{kEliminar});
    EXPECT_EQ(filasPedidos(), 1);
    EXPECT_EQ(validaciones(), (QStringList{"TFOtra/4/0001/N", "TFPedidos/5/0001/N"}));
}

} // namespace
