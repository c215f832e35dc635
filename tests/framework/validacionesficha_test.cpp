// The rules of the validation dialog: a screen without definitions, the validation set a record
// gets when it has none (and does not get when it cannot be written), signing off and
// withdrawing with the definition's password, a wrong password, and the refusal to change a
// validated record. The screen brings its own tables: orders with a VALIDAR field, the
// definitions and the validation records.

#include "documentopedidos.h"
#include "framework/validacionesficha.h"

#include <QDate>

using namespace kz;
using namespace kz::prueba;

namespace {

const QString kHoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));

class ValidacionesDialogo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(tablaPropia(dm, carpeta.ruta(), "TOrdenes", "DSOrdenes", "Ordenes.DB",
                              {"CODIGO CHAR(5)", "NOMBRE CHAR(20)", "VALIDAR INTEGER"}, "CODIGO"),
                  nullptr);
        ASSERT_NE(tablaPropia(dm, carpeta.ruta(), "TValDef", "DSValDef", "ValDef.DB",
                              {"FICHA CHAR(30)", "NLINEA CHAR(4)", "ACTIVO BOOLEAN", "CONCEPTO CHAR(30)",
                               "CARGO CHAR(30)", "CLAVE CHAR(10)"},
                              "FICHA, NLINEA"),
                  nullptr);
        ASSERT_NE(tablaPropia(dm, carpeta.ruta(), "TValidaciones", "DSValidaciones", "Validaciones.DB",
                              {"FICHA CHAR(30)", "CODIGO INTEGER", "NLINEA CHAR(4)", "VALIDADO BOOLEAN",
                               "FECHA CHAR(10)"},
                              "FICHA, CODIGO, NLINEA", {"CODIGO", {"CODIGO"}}),
                  nullptr);
        vista.nombreFicha = "TFOrdenes";
        vista.tabla = [this] { return ordenes(); };
        vista.agrega("MenuStandar1", TipoControl::Panel);
        vista.agrega("Panel1", TipoControl::Panel);
        vista.agrega("DBEditCodigo", TipoControl::Edicion, "CODIGO");
        vista.agrega("DBEditNombre", TipoControl::Edicion, "NOMBRE");
        menu.fijaTipo(mnStandar);
        menu.Motor = &motor;
        motor.Menu = &menu;
        motor.DataSource = "DSOrdenes";
        motor.Codigo = "CODIGO";
        motor.CamposAlta = {"DBEditCodigo,R"};
        motor.CamposIniciales = {"DBEditNombre"};
        motor.CamposFinales = {"DBEditNombre"};
        motor.PanelFicha = "Panel1";
        motor.fijaValidar(true);
        motor.ValidarDefDS = "DSValDef";
        motor.ValidarDS = "DSValidaciones";
        TMotor::continuar() = true;
    }
    void TearDown() override {
        for (const char* f : {"DSOrdenes", "DSValDef", "DSValidaciones"}) dm.tabla(QString::fromLatin1(f))->cancela();
    }

    TTabla* ordenes() { return dm.tabla("DSOrdenes"); }
    void anade(const char* fuente, const QVariantList& valores) {
        TTabla& t = *dm.tabla(QString::fromLatin1(fuente));
        ASSERT_TRUE(t.anade());
        for (int i = 0; i < valores.size(); ++i) t.fija(i, valores[i]);
        ASSERT_TRUE(t.graba()) << t.mensajeError().toStdString();
    }
    void definicion(const char* linea, bool activo, const char* concepto, const char* cargo, const char* clave) {
        anade("DSValDef", {"TFOrdenes", linea, activo, concepto, cargo, clave});
    }
    // The three definitions of the screen: two shown, the middle one switched off.
    void tresDefiniciones() {
        definicion("0001", true, "Precios revisados", "Jefe de compras", "compras1");
        definicion("0002", false, "Antigua", "Nadie", "x");
        definicion("0003", true, "Pago aprobado", "Director", "dir2026");
    }
    // "NLINEA/VALIDADO/FECHA" of a set, in line order.
    QStringList registros(int numero) {
        TTabla& t = *dm.tabla("DSValidaciones");
        t.refresca();
        QStringList l;
        for (t.primero(); !t.eof(); t.siguiente())
            if (t.entero("CODIGO") == numero)
                l << t.texto("NLINEA") + "/" + (t.logico("VALIDADO") ? "S" : "N") + "/" + t.texto("FECHA");
        return l;
    }
    // A password dialog that answers `clave` (or is cancelled) and records what it was asked.
    ValidacionesFicha::PedirClave responde(const QString& clave, bool acepta = true) {
        return [this, clave, acepta](const QString& titulo, const QString& indicacion, QString& valor) {
            pedidas << titulo + "|" + indicacion;
            valor = clave;
            return acepta;
        };
    }

    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    TDM dm{ui};
    VistaGrabada vista;
    TMenuStandar menu{vista};
    TMotor motor{dm, vista, ui};
    ValidacionesFicha validaciones{dm, ui, motor};
    QStringList pedidas;
};

TEST_F(ValidacionesDialogo, UnaFichaSinDefinicionesLoDiceYNoAbre) {
    anade("DSValDef", {"TFOtra", "0001", true, "Otra", "Otro", "x"});
    EXPECT_FALSE(validaciones.hayDefiniciones());
    EXPECT_EQ(ui.textos(), QStringList{"Esta Ficha no tiene definidas Validaciones."});
}

TEST_F(ValidacionesDialogo, UnaFichaSinJuegoRecibeElSiguienteNumeroYMuestraLasLineasActivas) {
    tresDefiniciones();
    anade("DSValidaciones", {"TFOtra", 4, "0001", true, "01/01/2026"});
    anade("DSOrdenes", {"00001", "Tornillos", QVariant()});
    motor.Activar();
    ASSERT_TRUE(validaciones.hayDefiniciones());
    validaciones.rellena();
    EXPECT_EQ(validaciones.numero(), 5);
    EXPECT_EQ(ordenes()->entero("VALIDAR"), 5);
    EXPECT_EQ(ordenes()->estado(), EstadoTabla::Navegar);
    EXPECT_EQ(registros(5), (QStringList{"0001/N/", "0002/N/", "0003/N/"}));
    ASSERT_EQ(validaciones.lineas().size(), 2);
    EXPECT_EQ(validaciones.lineas()[0].concepto, "Precios revisados");
    EXPECT_EQ(validaciones.lineas()[0].cargo, "Jefe de compras");
    EXPECT_EQ(validaciones.lineas()[1].nlinea, "0003");
    EXPECT_FALSE(validaciones.lineas()[1].validado);
}

TEST_F(ValidacionesDialogo, UnaFichaSinJuegoQueNoSePuedeEditarSeQuedaSinJuego) {
    tresDefiniciones();
    anade("DSOrdenes", {"00001", "Tornillos", QVariant()});
    TTabla otro;
    otro.fijaCarpeta(ordenes()->carpeta());
    otro.fijaFichero(ordenes()->fichero());
    ASSERT_TRUE(otro.abre());
    ASSERT_TRUE(otro.buscaClave({"00001"}));
    ASSERT_TRUE(otro.edita());
    motor.Activar();
    validaciones.rellena();
    otro.cancela();
    EXPECT_EQ(validaciones.numero(), 0);
    EXPECT_TRUE(ordenes()->esNulo("VALIDAR"));
    EXPECT_TRUE(registros(1).isEmpty());
    ASSERT_EQ(validaciones.lineas().size(), 2);
    for (const auto& l : validaciones.lineas()) {
        EXPECT_FALSE(l.validado);
        EXPECT_TRUE(l.fecha.isEmpty());
    }
    // Without a set there is nothing to sign off, and no password is asked.
    EXPECT_FALSE(validaciones.firma(0, responde("compras1")));
    EXPECT_TRUE(pedidas.isEmpty());
    EXPECT_EQ(ui.textos().last(), "Error en Tabla. Registro no encontrado. Posiblemente este documento es anterior "
                                  "a la activación del sistema de Validación.");
}

TEST_F(ValidacionesDialogo, FirmarYRetirarConLaClaveDelCargo) {
    tresDefiniciones();
    anade("DSOrdenes", {"00001", "Tornillos", 7});
    anade("DSValidaciones", {"TFOrdenes", 7, "0001", false, QVariant()});
    anade("DSValidaciones", {"TFOrdenes", 7, "0003", true, "02/03/2025"});
    motor.Activar();
    validaciones.rellena();
    struct Caso { int linea; const char* clave; bool acepta; const char* pedida; const char* aviso; QStringList despues; };
    const Caso casos[] = {
        // A wrong password leaves the line as it was.
        {0, "Compras1", true, "Validación del Documento|Clave del Gargo", "Clave Incorrecta.",
         {"0001/N/", "0003/S/02/03/2025"}},
        // A cancelled one does nothing and says nothing.
        {0, "compras1", false, "Validación del Documento|Clave del Gargo", nullptr, {"0001/N/", "0003/S/02/03/2025"}},
        {0, "compras1", true, "Validación del Documento|Clave del Gargo", nullptr, {"0001/S/" + kHoy, "0003/S/02/03/2025"}},
        // Signing off a validated line withdraws it, with today's date.
        {1, "dir2026", true, "Desvalidación del Documento|Clave del Gargo", nullptr,
         {"0001/S/" + kHoy, "0003/N/" + kHoy}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave);
        pedidas.clear();
        ui.preguntas.clear();
        const bool antes = validaciones.lineas()[c.linea].validado;
        const bool cambio = validaciones.firma(c.linea, responde(QString::fromLatin1(c.clave), c.acepta));
        EXPECT_EQ(pedidas, QStringList{QString::fromUtf8(c.pedida)});
        EXPECT_EQ(ui.textos(), c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList());
        EXPECT_EQ(registros(7), c.despues);
        EXPECT_EQ(validaciones.lineas()[c.linea].validado, cambio ? !antes : antes);
        // No password ever reaches a message.
        for (const QString& t : ui.textos()) EXPECT_FALSE(t.contains(QString::fromLatin1(c.clave)));
    }
}

TEST_F(ValidacionesDialogo, UnRegistroQueFaltaSeCreaAntesDeFirmar) {
    tresDefiniciones();
    anade("DSOrdenes", {"00001", "Tornillos", 3});
    anade("DSValidaciones", {"TFOrdenes", 3, "0001", false, QVariant()});
    motor.Activar();
    validaciones.rellena();
    EXPECT_TRUE(validaciones.firma(1, responde("dir2026")));
    EXPECT_EQ(registros(3), (QStringList{"0001/N/", "0003/S/" + kHoy}));
}

TEST_F(ValidacionesDialogo, UnaFichaValidadaNoSePuedeCambiarNiBorrar) {
    tresDefiniciones();
    anade("DSOrdenes", {"00001", "Tornillos", 3});
    motor.Activar();
    validaciones.rellena();
    ASSERT_TRUE(validaciones.firma(0, responde("compras1")));
    menu.Pulsar("BtnModificaciones");
    EXPECT_EQ(ui.textos(), QStringList{"Opción no disponible. El documento esta Validado."});
    EXPECT_EQ(ordenes()->estado(), EstadoTabla::Navegar);
    ui.preguntas.clear();
    menu.Pulsar("BtnBajas");
    EXPECT_EQ(ui.textos(), QStringList{"Opción no disponible. El documento esta Validado."});
    EXPECT_EQ(ordenes()->numeroRegistros(), 1);
}

} // namespace
