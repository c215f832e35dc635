// Every failure the record engine answers, with its text: required key fields, duplicate keys,
// records and lock records held by another user, lock entries that are missing or misdesigned,
// and unknown index names. "Another user" is a second data module on the same folder: its
// cursors hold their own record locks, as another process's do.

#include "fichapjs.h"

using namespace kz;
using namespace kz::prueba;

namespace {

const QString kBloqueada = QStringLiteral("Ficha bloqueada. Vuelva a intentar la operacion o cancelela");

class FallosMotor : public FichaPjs {
protected:
    void SetUp() override {
        FichaPjs::SetUp();
        otro.fijaCarpetaPrograma(carpeta.ruta());
        otro.fijaCarpetaPartida(carpeta.ruta());
        ASSERT_TRUE(otro.Abrir(QStringLiteral("DSPjs"), false, false));
        ASSERT_TRUE(otro.Abrir(QStringLiteral("DSPais"), false, false));
    }
    void TearDown() override {
        for (const char* t : {"DSPjs", "DSPais"})
            if (otro.tabla(t)->estado() != EstadoTabla::Navegar) otro.tabla(t)->cancela();
        FichaPjs::TearDown();
    }
    // The other user puts a record in edit, which locks it.
    void bloqueaOtro(const char* fuente, const QVariantList& clave) {
        TTabla& t = *otro.tabla(fuente);
        ASSERT_TRUE(t.buscaClave(clave));
        ASSERT_TRUE(t.edita());
    }
    bool otroPuedeEditar(const char* fuente, const QVariantList& clave) {
        TTabla& t = *otro.tabla(fuente);
        t.refresca();
        return t.buscaClave(clave) && t.compruebaEdicion();
    }
    InteraccionGuion ui2;
    TDM otro{ui2};
};

TEST_F(FallosMotor, UnCampoRequeridoVacioNoDaElAlta) {
    motor.Activar();
    menu.Pulsar("BtnAltas");
    vista.escribe("DBEditValores17", "001");
    enfoca("DBEditValores15");
    pulsa(tecla::Intro);
    EXPECT_EQ(ui.textos(), QStringList{"Debe Rellanar los Campos Requeridos para dar un Alta"});
    EXPECT_TRUE(motor.pidiendoClave());
    EXPECT_EQ(vista.foco(), "DBEditValores17");
    EXPECT_EQ(filas(), 0);
    // The key entry goes on: completed, it is accepted.
    vista.escribe("DBEditValores15", "00001");
    enfoca("DBEditValores15");
    pulsa(tecla::Intro);
    EXPECT_FALSE(motor.pidiendoClave());
    EXPECT_EQ(filas(), 1);
}

TEST_F(FallosMotor, UnaClaveRepetidaEmpiezaOtraAlta) {
    anadePj("001", "00001", "Elrond");
    motor.Activar();
    menu.Pulsar("BtnAltas");
    tecleaClave("001", "00001");
    EXPECT_EQ(ui.textos(), QStringList{"El Registro ya Existe"});
    EXPECT_TRUE(motor.pidiendoClave());
    EXPECT_TRUE(menu.pulsado("BtnAltas"));
    EXPECT_EQ(vista.texto("DBEditValores17"), "");
    suelta(tecla::Escape);
    EXPECT_EQ(filas(), 1);
    EXPECT_EQ(pjs().texto("NOMBRE"), "Elrond");
}

TEST_F(FallosMotor, UnaFichaBloqueadaAlEditarPreguntaReintentar) {
    anadePj("001", "00001");
    bloqueaOtro("DSPjs", {"001", "00001"});
    motor.Activar();
    // Cancelar refuses the change.
    menu.Pulsar("BtnModificaciones");
    ASSERT_EQ(ui.textos(), QStringList{kBloqueada});
    EXPECT_EQ(ui.preguntas[0].tipo, mtAviso);
    EXPECT_EQ(ui.preguntas[0].botones, boton(mbReintentar) | boton(mbCancelar));
    EXPECT_EQ(ui.preguntas[0].defecto, mbReintentar);
    EXPECT_FALSE(motor.edicionPermitida());
    EXPECT_FALSE(menu.HayBotonActivo());
    EXPECT_EQ(pjs().estado(), EstadoTabla::Navegar);
    // Reintentar succeeds once the other user lets go.
    ui.preguntas.clear();
    ui.alPreguntar = [&](const Pregunta&) { otro.tabla("DSPjs")->cancela(); };
    ui.responde({mrReintentar});
    menu.Pulsar("BtnModificaciones");
    EXPECT_EQ(ui.textos(), QStringList{kBloqueada});
    EXPECT_TRUE(motor.edicionPermitida());
    EXPECT_EQ(pjs().estado(), EstadoTabla::Editar);
}

TEST_F(FallosMotor, UnaFichaBloqueadaNoSeBorra) {
    anadePj("001", "00001");
    bloqueaOtro("DSPjs", {"001", "00001"});
    motor.Activar();
    ui.responde({mrSi});
    menu.Pulsar("BtnBajas");
    EXPECT_EQ(ui.textos(), (QStringList{"¿Quiere Eliminar esta Ficha?", "Operacion Cancelada. La Ficha esta bloqueada"}));
    EXPECT_EQ(filas(), 1);
    EXPECT_FALSE(menu.HayBotonActivo());
}

// The lock entries of TablasABloquear, taken at the start of a change when Actualizaciones is set.
TEST_F(FallosMotor, BloqueoDeFichasRelacionadas) {
    const QString ruta = QStringLiteral("Error en el Bloqueo. La Ficha a bloquear no existe. Operación Cancelada\n\r")
                         + carpeta.ruta() + QStringLiteral("\\Paises.DB");
    struct Caso {
        const char* nombre;
        QStringList entradas;
        QStringList textos;
        bool permitido;
        int terminaciones;
    };
    const Caso casos[] = {
        {"existe", {"PAIS,TPais,CODIGO,CODIGO,NO"}, {}, true, 0},
        {"no existe con NO", {"TURNO,TPais,CODIGO,CODIGO,no"}, {ruta}, false, 0},
        {"no existe con IG", {"TURNO,TPais,CODIGO,CODIGO,IG"}, {}, true, 0},
        {"opcion desconocida", {"TURNO,TPais,CODIGO,CODIGO,XX"}, {"Error de diseño en las propiedades del bloqueo"}, false, 0},
        {"campos desiguales", {"PAIS+TURNO,TPais,CODIGO,CODIGO,NO"},
         {"Error grave en el Bloqueo de Ficheros.", "Ejecución de la aplicación terminada"}, false, 1},
    };
    anadePais("07");
    anadePj("001", "00001", {}, "07");
    motor.Actualizaciones = [](acAccion, int, bool&) {};
    motor.Activar();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ui.preguntas.clear();
        vista.terminaciones = 0;
        motor.TablasABloquear = c.entradas;
        menu.Pulsar("BtnModificaciones");
        EXPECT_EQ(ui.textos(), c.textos);
        EXPECT_EQ(motor.edicionPermitida(), c.permitido);
        EXPECT_EQ(vista.terminaciones, c.terminaciones);
        // While the change runs the lock record is held; refused or finished, it is free.
        if (c.permitido) {
            if (c.entradas[0].startsWith("PAIS")) EXPECT_FALSE(otroPuedeEditar("DSPais", {"07"}));
            ui.responde({mrCancelar});
            suelta(tecla::Escape);
        }
        EXPECT_TRUE(otroPuedeEditar("DSPais", {"07"}));
        EXPECT_FALSE(menu.HayBotonActivo());
        EXPECT_EQ(pjs().estado(), EstadoTabla::Navegar);
    }
}

TEST_F(FallosMotor, ConSiSeCreaLaFichaDeBloqueo) {
    anadePj("001", "00001", {}, "09");
    motor.Actualizaciones = [](acAccion, int, bool&) {};
    motor.TablasABloquear = {"PAIS,TPais,CODIGO,CODIGO,SI"};
    motor.Activar();
    menu.Pulsar("BtnModificaciones");
    EXPECT_TRUE(motor.edicionPermitida());
    EXPECT_TRUE(ui.preguntas.isEmpty());
    ui.responde({mrSi});
    suelta(tecla::Escape);
    EXPECT_TRUE(otroPuedeEditar("DSPais", {"09"}));
}

TEST_F(FallosMotor, UnaFichaDeBloqueoBloqueadaPreguntaYCancelarSueltaLoTomado) {
    ASSERT_TRUE(dm.Abrir(QStringLiteral("DSArtef"), false, false));
    ASSERT_TRUE(otro.Abrir(QStringLiteral("DSArtef"), false, false));
    anadePais("07");
    anadePj("001", "00001", {}, "07");
    // Entries are taken from the last to the first: the artefact "001" (created, SI) first,
    // then the nation "07", which the other user holds.
    bloqueaOtro("DSPais", {"07"});
    motor.Actualizaciones = [](acAccion, int, bool&) {};
    motor.TablasABloquear = {"PAIS,TPais,CODIGO,CODIGO,NO", "TURNO,TArtef,CODIGO,CODIGO,SI"};
    motor.Activar();
    menu.Pulsar("BtnModificaciones");
    EXPECT_EQ(ui.textos(), QStringList{kBloqueada});
    EXPECT_FALSE(motor.edicionPermitida());
    EXPECT_TRUE(otroPuedeEditar("DSArtef", {"001"}));
    EXPECT_EQ(pjs().estado(), EstadoTabla::Navegar);
    EXPECT_FALSE(menu.HayBotonActivo());
    // Reintentar once the other user lets go takes both and the change goes on.
    ui.preguntas.clear();
    ui.alPreguntar = [&](const Pregunta&) { otro.tabla("DSPais")->cancela(); };
    bloqueaOtro("DSPais", {"07"});
    ui.responde({mrReintentar});
    menu.Pulsar("BtnModificaciones");
    EXPECT_EQ(ui.textos(), QStringList{kBloqueada});
    EXPECT_TRUE(motor.edicionPermitida());
    EXPECT_FALSE(otroPuedeEditar("DSArtef", {"001"}));
    EXPECT_FALSE(otroPuedeEditar("DSPais", {"07"}));
    ui.responde({mrSi});
    suelta(tecla::Escape);
    EXPECT_TRUE(otroPuedeEditar("DSArtef", {"001"}));
    EXPECT_TRUE(otroPuedeEditar("DSPais", {"07"}));
    dm.tabla("DSArtef")->cancela();
    otro.tabla("DSArtef")->cancela();
}

TEST_F(FallosMotor, UnIndiceDesconocidoUsaElPrimario) {
    motor.IndiceAlta = "NOEXISTE";
    motor.Activar();
    menu.Pulsar("BtnAltas");
    tecleaClave("001", "00001");
    EXPECT_TRUE(ui.preguntas.isEmpty());
    EXPECT_FALSE(motor.pidiendoClave());
    EXPECT_EQ(filas(), 1);
}

// A screen opened from elsewhere: shown on the record its keys find, with the caller's link in
// its caption, optionally with one button pressed.
class FichasGrabadas : public GestorFichas {
public:
    explicit FichasGrabadas(TMotor& m) : motor(m) {}
    QString foco() const override { return QStringLiteral("HexTree1"); }
    void enfoca(const QString& c) override { llamadas << "enfoca " + c; }
    void habilitaVentana(const QString& v, bool si) override { llamadas << QString("ventana %1 %2").arg(v).arg(si); }
    TMotor* creaFicha(const QString& clase) override { llamadas << "crea " + clase; return &motor; }
    void muestra(TMotor& m) override { llamadas << "muestra"; m.Activar(); }
    void habilitaFicha(TMotor& m, bool si) override { llamadas << QString("ficha %1 %2").arg(m.Titulo).arg(si); }
    void esperaCierre(TMotor& m) override { llamadas << "espera"; if (alEsperar) alEsperar(); }
    TMotor& motor;
    QStringList llamadas;
    std::function<void()> alEsperar;
};

TEST_F(FichaPjs, AbrirFichaSeQuedaEnLaFichaDeSusClaves) {
    for (const char* c : {"00001", "00002", "00003"}) anadePj("002", c);
    TMotor llamante(dm, vista, ui);
    llamante.Titulo = "Centros de Poblacion";
    FichasGrabadas fichas(motor);
    QString enEspera, tituloEnEspera;
    fichas.alEsperar = [&] { enEspera = actual(); tituloEnEspera = vista.titulo(); };
    vista.fijaTitulo("Personajes");
    PeticionFicha p;
    p.ventanaLlamante = "Form1";
    p.clase = "TFPjs";
    p.claves = {"00002", "002"};
    p.indice = "ID";
    p.motorLlamante = &llamante;
    AbrirFicha(fichas, p);
    EXPECT_EQ(enEspera, "002/00002");
    EXPECT_EQ(tituloEnEspera, "Personajes (Enlace desde Centros de Poblacion)");
    EXPECT_EQ(pjs().nombreIndice(), "");
    EXPECT_EQ(motor.motorLlamante, &llamante);
    EXPECT_EQ(fichas.llamadas, (QStringList{"ventana Form1 0", "crea TFPjs", "muestra",
                                            "ficha Centros de Poblacion 0", "espera",
                                            "ficha Centros de Poblacion 1", "ventana Form1 1",
                                            "enfoca HexTree1"}));
}

TEST_F(FichaPjs, AbrirFichaConUnBotonHaceUnaAltaYCierra) {
    FichasGrabadas fichas(motor);
    fichas.alEsperar = [&] {
        EXPECT_TRUE(motor.pidiendoClave());
        tecleaClave("003", "00009");
        ui.responde({mrSi});
        suelta(tecla::Escape);
    };
    PeticionFicha p;
    p.clase = "TFPjs";
    p.modoAcceso = maSalir;
    p.boton = "BtnAltas";
    p.barra = "MenuStandar1";
    AbrirFicha(fichas, p);
    EXPECT_EQ(vista.cierres, 1);
    EXPECT_FALSE(motor.MotorActivo());
    EXPECT_EQ(filas(), 1);
}

} // namespace
