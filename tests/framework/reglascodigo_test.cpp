// The code field's rules headless: a characters record whose nation code refers to Paises,
// checked, padded, created through a nations screen (an engine over a recording view) and
// copied from.

#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "framework/abrirficha.h"
#include "framework/reglascodigo.h"
#include "framework/tmotor.h"
#include "vistagrabada.h"

#include <gtest/gtest.h>

namespace kz::prueba {
namespace {

const QString kAlta = QStringLiteral("El Codigo no existe, ¿Quiere darlo de Alta?");

// The nations screen as the program's windows would open it: an engine over Paises whose only
// alta field is the code.
class FichasPaises : public GestorFichas {
public:
    explicit FichasPaises(TMotor& m) : motor(m) {}
    TMotor* creaFicha(const QString& clase) override {
        llamadas << "crea " + clase;
        return clase == QLatin1String("TFPaises") ? &motor : nullptr;
    }
    void muestra(TMotor& m) override { llamadas << "muestra"; m.Activar(); }
    void habilitaFicha(TMotor& m, bool si) override { llamadas << QString("ficha %1 %2").arg(m.Titulo).arg(si); }
    void esperaCierre(TMotor&) override {
        llamadas << "espera";
        if (alEsperar) alEsperar();
    }
    TMotor& motor;
    QStringList llamadas;
    std::function<void()> alEsperar;
};

class CampoCodigoPais : public ::testing::Test {
protected:
    void SetUp() override {
        dm.fijaCarpetaPrograma(carpeta.ruta());
        dm.fijaCarpetaPartida(carpeta.ruta());
        ASSERT_TRUE(dm.Abrir(QStringLiteral("DSPjs"), false, false));
        ASSERT_TRUE(dm.Abrir(QStringLiteral("DSPais"), false, false));
        TMotor::continuar() = true;
        for (const char* c : {"01", "07", "12"}) anadePais(c, QStringLiteral("Pais %1").arg(QLatin1String(c)));
        anadePj("001", "00001");

        vistaPaises.tabla = [this] { return &paises(); };
        vistaPaises.nombreFicha = QStringLiteral("TFPaises");
        vistaPaises.fijaTitulo(QStringLiteral("Paises"));
        vistaPaises.agrega(QStringLiteral("Panel1"), TipoControl::Panel);
        vistaPaises.agrega(QStringLiteral("DBEditCodigo"), TipoControl::Edicion, QStringLiteral("CODIGO"));
        vistaPaises.agrega(QStringLiteral("DBEditNombre"), TipoControl::Edicion, QStringLiteral("NOMBRE"));
        menuPaises.Motor = &motorPaises;
        menuPaises.fijaBotones({"BtnAltas,&Altas", "BtnModificaciones,&Modifica..."});
        motorPaises.DataSource = QStringLiteral("DSPais");
        motorPaises.IndiceAlta = QStringLiteral("CODIGO");
        motorPaises.CamposAlta = {QStringLiteral("DBEditCodigo,R")};
        motorPaises.CamposFinales = {QStringLiteral("DBEditNombre")};
        motorPaises.PanelFicha = QStringLiteral("Panel1");
        motorPaises.Menu = &menuPaises;
        motorPaises.Titulo = QStringLiteral("Paises");
        motorPaises.DtsCtosEvent = true;

        motor.DataSource = QStringLiteral("DSPjs");
        motor.Titulo = QStringLiteral("Personajes");

        r.IndiceAlta = QStringLiteral("CODIGO");
        r.CampoCodigo = QStringLiteral("CODIGO");
        r.FichaALlamar = QStringLiteral("TFPaises");
        r.dm = &dm;
        r.ui = &ui;
        r.fichas = &fichas;
        r.Motor = &motor;
        r.tablaCampo = &pjs();
        r.campo = QStringLiteral("PAIS");
    }
    void TearDown() override {
        if (pjs().estado() != EstadoTabla::Navegar) pjs().cancela();
        if (paises().estado() != EstadoTabla::Navegar) paises().cancela();
    }

    TTabla& pjs() { return *dm.tabla(QStringLiteral("DSPjs")); }
    TTabla& paises() { return *dm.tabla(QStringLiteral("DSPais")); }
    void anadePais(const char* codigo, const QString& nombre) {
        ASSERT_TRUE(paises().anade());
        paises().fija(QStringLiteral("CODIGO"), QString::fromLatin1(codigo));
        paises().fija(QStringLiteral("NOMBRE"), nombre);
        ASSERT_TRUE(paises().graba());
    }
    void anadePj(const char* turno, const char* codigo) {
        ASSERT_TRUE(pjs().anade());
        pjs().fija(QStringLiteral("TURNO"), QString::fromLatin1(turno));
        pjs().fija(QStringLiteral("CODIGO"), QString::fromLatin1(codigo));
        ASSERT_TRUE(pjs().graba());
    }
    QStringList codigosPaises() {
        QStringList l;
        paises().refresca();
        for (paises().primero(); !paises().eof(); paises().siguiente()) l << paises().texto(QStringLiteral("CODIGO"));
        return l;
    }
    // The user of the nations screen accepts the key and answers "¿Datos Correctos?" with Si.
    void creaEnLaFicha() {
        fichas.alEsperar = [this] {
            EXPECT_TRUE(motorPaises.pidiendoClave());
            tituloEnEspera = vistaPaises.titulo();
            claveEnEspera = paises().texto(QStringLiteral("CODIGO"));
            vistaPaises.enfoca(QStringLiteral("DBEditCodigo"));
            int intro = tecla::Intro;
            motorPaises.AlPulsarTecla(intro, 0);
            vistaPaises.escribe(QStringLiteral("DBEditNombre"), QStringLiteral("Nueva"));
            ui.responde({mrSi});
            motorPaises.Terminar();
        };
    }

    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    TDM dm{ui};
    VistaGrabada vista;
    TMotor motor{dm, vista, ui};
    VistaGrabada vistaPaises;
    TMenuStandar menuPaises{vistaPaises};
    TMotor motorPaises{dm, vistaPaises, ui};
    FichasPaises fichas{motorPaises};
    ReglasCodigo r;
    QString tituloEnEspera, claveEnEspera;
};

TEST_F(CampoCodigoPais, Relleno) {
    struct Caso { const char* texto; int longitud; const char* relleno; const char* queda; };
    const Caso casos[] = {
        {"7", 3, "0", "007"},
        {" 7 ", 3, "0", "007"},
        {"", 3, "0", ""},
        {"1234", 3, "0", "1234"},   // never cut
        {"7", 2, " ", " 7"},
        {"7", 3, "", "7"},          // no pad character: nothing to pad with
    };
    for (const Caso& c : casos) {
        r.Relleno = *c.relleno ? QChar::fromLatin1(*c.relleno) : QChar();
        EXPECT_EQ(r.rellena(QString::fromLatin1(c.texto), c.longitud), QString::fromLatin1(c.queda)) << c.texto;
    }
}

TEST_F(CampoCodigoPais, NumericoSoloTomaDigitos) {
    for (const char c : {'0', '5', '9'}) EXPECT_TRUE(r.aceptaTecla(QLatin1Char(c))) << c;
    for (const char c : {'a', 'Z', '-', ' ', ','}) EXPECT_FALSE(r.aceptaTecla(QLatin1Char(c))) << c;
    EXPECT_TRUE(r.aceptaTecla(QChar(8)));    // Backspace
    EXPECT_TRUE(r.aceptaTecla(QChar(27)));   // Escape
    r.Numerico = false;
    EXPECT_TRUE(r.aceptaTecla(QLatin1Char('a')));
}

TEST_F(CampoCodigoPais, UnCodigoQueExisteEsValidoSinPreguntar) {
    paises().fijaIndice(QStringLiteral("NOMBRE"));
    QString t = QStringLiteral("07");
    EXPECT_TRUE(r.ComprobarCodigo(paises(), t, ReglasCodigo::OpcionMenu::Habilitada));
    EXPECT_EQ(t, QStringLiteral("07"));
    EXPECT_EQ(paises().texto(QStringLiteral("NOMBRE")), QStringLiteral("Pais 07"));
    EXPECT_EQ(paises().nombreIndice(), QStringLiteral("NOMBRE"));   // the index it had
    EXPECT_TRUE(ui.preguntas.isEmpty());
    // An unknown index looks the code up by the primary one.
    r.IndiceAlta = QStringLiteral("NOEXISTE");
    EXPECT_TRUE(r.ComprobarCodigo(paises(), t, ReglasCodigo::OpcionMenu::Ninguna));
}

TEST_F(CampoCodigoPais, UnCodigoDesconocido) {
    struct Caso {
        const char* nombre;
        ReglasCodigo::OpcionMenu opcion;
        ResultadoMensaje respuesta;
        bool valido;
        const char* queda;
        QStringList textos;
    };
    const Caso casos[] = {
        {"sin opción de menú", ReglasCodigo::OpcionMenu::Ninguna, mrSi, false, "33", {}},
        {"No", ReglasCodigo::OpcionMenu::Habilitada, mrNo, false, "", {kAlta}},
        {"Si sin derechos", ReglasCodigo::OpcionMenu::Deshabilitada, mrSi, false, "33",
         {kAlta, QStringLiteral("No se puede acceder a esta Ficha. Compruebe los derechos de acceso para su usuario.")}},
    };
    for (const Caso& c : casos) {
        ui.preguntas.clear();
        ui.responde({c.respuesta});
        QString t = QStringLiteral("33");
        EXPECT_EQ(r.ComprobarCodigo(paises(), t, c.opcion), c.valido) << c.nombre;
        EXPECT_EQ(t, QString::fromLatin1(c.queda)) << c.nombre;
        EXPECT_EQ(ui.textos(), c.textos) << c.nombre;
        ui.respuestas.clear();
    }
    EXPECT_TRUE(fichas.llamadas.isEmpty());
    EXPECT_EQ(codigosPaises(), (QStringList{"01", "07", "12"}));
    ASSERT_FALSE(ui.preguntas.isEmpty());
    const Pregunta& p = ui.preguntas.first();
    EXPECT_EQ(p.tipo, mtConfirmacion);
    EXPECT_EQ(p.botones, boton(mbSi) | boton(mbNo));
    EXPECT_EQ(p.defecto, mbSi);
}

TEST_F(CampoCodigoPais, SiCreaElCodigoEnLaFichaReferida) {
    creaEnLaFicha();
    ui.responde({mrSi});
    QString t = QStringLiteral("33");
    EXPECT_TRUE(r.ComprobarCodigo(paises(), t, ReglasCodigo::OpcionMenu::Habilitada));
    EXPECT_EQ(t, QStringLiteral("33"));
    EXPECT_EQ(tituloEnEspera, QStringLiteral("Paises (Enlace desde Personajes)"));
    EXPECT_EQ(claveEnEspera, QStringLiteral("33"));
    EXPECT_EQ(fichas.llamadas, (QStringList{"crea TFPaises", "muestra", "ficha Personajes 0", "espera", "ficha Personajes 1"}));
    EXPECT_EQ(ui.textos(), (QStringList{kAlta, QStringLiteral("¿Datos Correctos?")}));
    EXPECT_EQ(codigosPaises(), (QStringList{"01", "07", "12", "33"}));
    EXPECT_FALSE(motorPaises.MotorActivo());   // maSalir: the nations screen closed after the alta
}

TEST_F(CampoCodigoPais, UnaAltaAbandonadaDejaElCodigoDesconocido) {
    fichas.alEsperar = [this] {
        int escape = tecla::Escape;
        motorPaises.AlSoltarTecla(escape, 0);
    };
    ui.responde({mrSi});
    QString t = QStringLiteral("33");
    EXPECT_FALSE(r.ComprobarCodigo(paises(), t, ReglasCodigo::OpcionMenu::Habilitada));
    EXPECT_EQ(codigosPaises(), (QStringList{"01", "07", "12"}));
}

TEST_F(CampoCodigoPais, UnaFichaDeSoloLecturaNoCreaNada) {
    motorPaises.SoloLectura = true;
    ui.responde({mrSi});
    QString t = QStringLiteral("33");
    EXPECT_FALSE(r.ComprobarCodigo(paises(), t, ReglasCodigo::OpcionMenu::Habilitada));
    EXPECT_EQ(ui.textos(), (QStringList{kAlta, QStringLiteral("Esta operación no esta disponible. Compruebe los "
                                                               "derechos de acceso para su usuario.")}));
    EXPECT_EQ(fichas.llamadas, QStringList{"crea TFPaises"});
    EXPECT_EQ(codigosPaises(), (QStringList{"01", "07", "12"}));
}

TEST_F(CampoCodigoPais, SinFichaQueAbrirElCodigoSigueDesconocido) {
    r.FichaALlamar = QStringLiteral("TFTamanos");   // a rule list, no record screen
    ui.responde({mrSi});
    QString t = QStringLiteral("33");
    EXPECT_FALSE(r.ComprobarCodigo(paises(), t, ReglasCodigo::OpcionMenu::Habilitada));
    EXPECT_EQ(fichas.llamadas, QStringList{"crea TFTamanos"});
    EXPECT_EQ(codigosPaises(), (QStringList{"01", "07", "12"}));
}

TEST_F(CampoCodigoPais, AntesMsgAltaFalsoAceptaSinPreguntar) {
    r.AntesMsgAlta = [](bool& continuar) { continuar = false; };
    QString t = QStringLiteral("33");
    EXPECT_TRUE(r.ComprobarCodigo(paises(), t, ReglasCodigo::OpcionMenu::Habilitada));
    EXPECT_TRUE(ui.preguntas.isEmpty());
    EXPECT_EQ(t, QStringLiteral("33"));
}

TEST_F(CampoCodigoPais, AlSalir) {
    struct Caso {
        const char* nombre;
        const char* entrada;    // text when entered
        const char* texto;      // text when left
        bool escape, requerido, enlace, conLista;
        ReglasCodigo::Salida salida;
        const char* queda;
    };
    using S = ReglasCodigo::Salida;
    const Caso casos[] = {
        {"7 se rellena", "", "7", false, true, true, true, S::Nada, "07"},
        {"vacío cae en el enlace", "", "", false, true, true, true, S::AbrirEnlace, ""},
        {"vacío sin EnabledEnlace", "", "", false, true, false, true, S::Nada, ""},
        {"vacío sin lista", "", "", false, true, true, false, S::Nada, ""},
        {"sin cambios", "07", "07", false, true, true, true, S::Nada, "07"},
        {"desconocido requerido", "", "55", false, true, true, true, S::AbrirEnlace, "55"},
        {"desconocido no requerido", "", "55", false, false, true, true, S::Nada, "55"},
        {"Escape", "", "", true, true, true, true, S::Nada, ""},
    };
    r.Relleno = QLatin1Char('0');
    ASSERT_TRUE(pjs().edita());
    for (const Caso& c : casos) {
        r.entrar(QString::fromLatin1(c.entrada));
        if (c.escape) r.escape();
        r.Requerido = c.requerido;
        r.EnabledEnlace = c.enlace;
        QString t = QString::fromLatin1(c.texto);
        EXPECT_EQ(r.salir(t, 2, c.conLista ? &paises() : nullptr, ReglasCodigo::OpcionMenu::Ninguna), c.salida) << c.nombre;
        EXPECT_EQ(t, QString::fromLatin1(c.queda)) << c.nombre;
        if (!t.isEmpty()) EXPECT_EQ(pjs().texto(QStringLiteral("PAIS")), t) << c.nombre;
    }
    EXPECT_TRUE(ui.preguntas.isEmpty());
}

TEST_F(CampoCodigoPais, UnaTablaVaciaNoCaeEnElEnlace) {
    ASSERT_TRUE(pjs().borra());
    r.entrar(QString());
    QString t;
    EXPECT_EQ(r.salir(t, 2, &paises(), ReglasCodigo::OpcionMenu::Ninguna), ReglasCodigo::Salida::Nada);
}

TEST_F(CampoCodigoPais, CopiarRelaciones) {
    r.EnlaceDataSource = QStringLiteral("DSPais");
    r.Relaciones = {QStringLiteral("TPaisNOMBRE -> TPjsNOMBRE"), QStringLiteral("TPaisALIAS -> TPjsNOEXISTE")};
    int despues = 0;
    r.DespuesRelaciones = [&] { ++despues; };
    // Browsing: nothing is copied.
    r.CopiarRelaciones(QStringLiteral("12"));
    EXPECT_EQ(pjs().texto(QStringLiteral("NOMBRE")), QString());
    EXPECT_EQ(despues, 0);
    ASSERT_TRUE(pjs().edita());
    r.CopiarRelaciones(QStringLiteral("12"));
    EXPECT_EQ(pjs().texto(QStringLiteral("NOMBRE")), QStringLiteral("Pais 12"));
    EXPECT_EQ(despues, 1);
    // An unknown code copies nothing.
    r.CopiarRelaciones(QStringLiteral("99"));
    EXPECT_EQ(pjs().texto(QStringLiteral("NOMBRE")), QStringLiteral("Pais 12"));
    EXPECT_EQ(despues, 1);
}

} // namespace
} // namespace kz::prueba
