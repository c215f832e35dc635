// The record engine headless: activation, Altas with their key proposals and default keys,
// finishing, access modes, changes, deletions and the keyboard, over a real Pjs table.

#include "fichapjs.h"

using namespace kz;
using namespace kz::prueba;

namespace {

const QString kDatosCorrectos = QStringLiteral("¿Datos Correctos?");

TEST_F(FichaPjs, LaActivacionTitulaVaALaUltimaFichaYDejaLaFichaDeSoloLectura) {
    anadePj("001", "00001");
    anadePj("002", "00002");
    pjs().primero();
    motor.ClaveAlta = QStringLiteral("001|x");
    motor.Activar();
    EXPECT_TRUE(motor.MotorActivo());
    EXPECT_EQ(vista.titulo(), "Personajes");
    EXPECT_EQ(actual(), "002/00002");
    EXPECT_TRUE(motor.ClaveAlta.isEmpty());
    EXPECT_FALSE(vista.habilitado("Panel1"));
    EXPECT_TRUE(vista.habilitado("Navegador1"));
    EXPECT_EQ(vista.foco(), "Navegador1");
    EXPECT_EQ(ui.nivelEspera, 0);
}

TEST_F(FichaPjs, ElTituloNombraLaOrdenacionYElFiltro) {
    vista.agrega("ListBox1", TipoControl::Otro);
    vista.fijaElementos("ListBox1", {"Turno y Codigo", "Nombre"});
    motor.ListaOrden = "ListBox1";
    anadePj("001", "00001", "Aragorn");
    motor.Activar();
    EXPECT_EQ(vista.titulo(), "Personajes - Ordenado por Turno y Codigo -");
    ASSERT_TRUE(pjs().fijaFiltro("NOMBRE = 'Aragorn'"));
    pjs().fijaFiltrado(true);
    motor.Mover(mvPrimero);
    EXPECT_EQ(vista.titulo(), "Personajes - Ordenado por Turno y Codigo - (Filtro Activo) ");
    pjs().fijaFiltrado(false);
    motor.Mover(mvNoMover);
    EXPECT_EQ(vista.titulo(), "Personajes - Ordenado por Turno y Codigo -");
}

// A move through a filtered table may read far: the hourglass shows while it runs, and only then.
TEST_F(FichaPjs, ElRelojDeArenaSaleMientrasSeMueveConFiltro) {
    for (const char* c : {"00001", "00002", "00003"}) anadePj("001", c, c == QLatin1String("00002") ? "Boromir" : "Aragorn");
    motor.Activar();
    const int antes = ui.esperasMostradas;
    motor.Mover(mvPrimero);
    EXPECT_EQ(ui.esperasMostradas, antes);
    ASSERT_TRUE(pjs().fijaFiltro("NOMBRE = 'Aragorn'"));
    pjs().fijaFiltrado(true);
    for (TMovimiento m : {mvPrimero, mvSiguiente, mvUltimo, mvAnterior}) motor.Mover(m);
    EXPECT_EQ(ui.esperasMostradas, antes + 4);
    EXPECT_EQ(ui.nivelEspera, 0);
    EXPECT_EQ(actual(), "001/00001");
}

// The key proposed for an alta with CodAltaUlt: the last code + 1 padded to CodLong.
TEST_F(FichaPjs, PropuestaDelUltimoCodigo) {
    struct Caso { QStringList codigos; int longitud; QString propuesta; };
    const Caso casos[] = {
        {{}, 3, "001"},
        {{"007", "009"}, 3, "010"},
        {{"9999"}, 3, "10000"},
        {{"0099"}, 4, "0100"},
        {{"12"}, 1, "13"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.propuesta.toStdString());
        pjs().primero();
        while (!pjs().vacia()) pjs().borra();
        for (const QString& codigo : c.codigos) anadePj("001", codigo);
        motor.CodAltaUlt = true;
        motor.CodLong = c.longitud;
        motor.CamposAlta = {"DBEditValores15,R", "DBEditValores17,R"};
        motor.IndiceAlta = "ID";
        motor.Activar();
        menu.Pulsar("BtnAltas");
        EXPECT_TRUE(motor.pidiendoClave());
        EXPECT_EQ(vista.texto("DBEditValores15"), c.propuesta);
        EXPECT_EQ(vista.foco(), "DBEditValores15");
        suelta(tecla::Escape);
        EXPECT_FALSE(motor.pidiendoClave());
        motor.Desactivar();
    }
}

// ClaveAlta, filled by AntesPedirClave, goes piece by piece into the alta fields.
TEST_F(FichaPjs, ClaveAltaRellenaLosCamposDeAlta) {
    struct Caso { QString clave, turno, codigo; };
    const Caso casos[] = {
        {"012|0513", "012", "0513"},
        {"012", "012", ""},
        {"012|0513|99", "012", "0513"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave.toStdString());
        motor.AntesPedirClave = [&](bool&) { motor.ClaveAlta = c.clave; };
        motor.Activar();
        menu.Pulsar("BtnAltas");
        EXPECT_EQ(vista.texto("DBEditValores17"), c.turno);
        EXPECT_EQ(vista.texto("DBEditValores15"), c.codigo);
        suelta(tecla::Escape);
        motor.Desactivar();
    }
}

TEST_F(FichaPjs, LaEntradaDeClaveSoloDejaLosCamposDeAltaYAlAceptarseSeEdita) {
    motor.Activar();
    menu.Pulsar("BtnAltas");
    EXPECT_TRUE(menu.pulsado("BtnAltas"));
    EXPECT_EQ(menu.titulo("BtnAltas"), "Altas");
    EXPECT_FALSE(menu.habilitado("BtnBajas"));
    EXPECT_FALSE(vista.habilitado("Navegador1"));
    EXPECT_FALSE(vista.habilitado("EditFNombre"));
    EXPECT_TRUE(vista.habilitado("DBEditValores17"));
    EXPECT_TRUE(vista.habilitado("DBEditValores15"));
    EXPECT_FALSE(vista.cierreHabilitado);
    EXPECT_EQ(vista.foco(), "DBEditValores17");
    // Enter in the first alta field goes to the next one.
    vista.escribe("DBEditValores17", "003");
    EXPECT_EQ(pulsa(tecla::Intro), 0);
    EXPECT_EQ(vista.foco(), "DBEditValores15");
    vista.escribe("DBEditValores15", "00042");
    pulsa(tecla::Abajo);
    EXPECT_FALSE(motor.pidiendoClave());
    EXPECT_EQ(filas(), 1);
    EXPECT_EQ(pjs().estado(), EstadoTabla::Editar);
    EXPECT_TRUE(vista.habilitado("EditFNombre"));
    EXPECT_FALSE(vista.habilitado("DBEditValores17"));
    EXPECT_EQ(vista.foco(), "EditFNombre");
    // Enter in the last field of the card finishes.
    vista.escribe("EditFNombre", "Gandalf");
    enfoca("DBEditValores13");
    ui.responde({mrSi});
    pulsa(tecla::Intro);
    EXPECT_EQ(ui.textos(), QStringList{kDatosCorrectos});
    EXPECT_EQ(ui.preguntas[0].tipo, mtConfirmacion);
    EXPECT_EQ(ui.preguntas[0].botones, boton(mbSi) | boton(mbNo) | boton(mbCancelar));
    EXPECT_EQ(ui.preguntas[0].defecto, mbSi);
    EXPECT_EQ(ui.preguntas[0].posicion, QPoint(20, 40));
    // maPermanecer: the next alta starts at once.
    EXPECT_TRUE(motor.pidiendoClave());
    EXPECT_TRUE(menu.pulsado("BtnAltas"));
    suelta(tecla::Escape);
    EXPECT_EQ(actual(), "003/00042");
    EXPECT_EQ(pjs().texto("NOMBRE"), "Gandalf");
}

TEST_F(FichaPjs, CancelarTrasElAltaLaQuitaYEscapeVuelveALaFichaDeAntes) {
    anadePj("001", "00001");
    anadePj("002", "00002");
    motor.Activar();
    motor.Mover(mvPrimero);
    ASSERT_EQ(actual(), "001/00001");
    menu.Pulsar("BtnAltas");
    tecleaClave("005", "00005");
    ASSERT_EQ(filas(), 3);
    ui.responde({mrCancelar});
    EXPECT_EQ(suelta(tecla::Escape), 0);
    EXPECT_EQ(ui.textos(), QStringList{kDatosCorrectos});
    EXPECT_EQ(filas(), 2);
    EXPECT_FALSE(pjs().buscaClave({"005", "00005"}));
    EXPECT_TRUE(motor.pidiendoClave());
    EXPECT_TRUE(menu.pulsado("BtnAltas"));
    suelta(tecla::Escape);
    EXPECT_FALSE(motor.pidiendoClave());
    EXPECT_FALSE(menu.HayBotonActivo());
    EXPECT_EQ(actual(), "001/00001");
    EXPECT_EQ(vista.cierres, 0);
    EXPECT_TRUE(vista.cierreHabilitado);
    EXPECT_EQ(vista.foco(), "Navegador1");
}

// With maSalir the screen closes once its one alta ends, whichever way.
TEST_F(FichaPjs, MaSalirCierraTrasElAlta) {
    enum Fin { Grabada, Descartada, Abandonada };
    struct Caso { Fin fin; int filas; };
    const Caso casos[] = {{Grabada, 1}, {Descartada, 0}, {Abandonada, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.fin));
        pjs().primero();
        while (!pjs().vacia()) pjs().borra();
        vista.cierres = 0;
        motor.Activar();
        motor.ModoAcceso = maSalir;
        menu.Pulsar("BtnAltas");
        if (c.fin == Abandonada) {
            suelta(tecla::Escape);
        } else {
            tecleaClave("001", "00007");
            ui.responde({c.fin == Grabada ? mrSi : mrCancelar});
            suelta(tecla::Escape);
        }
        EXPECT_EQ(vista.cierres, 1);
        EXPECT_FALSE(motor.MotorActivo());
        EXPECT_FALSE(motor.pidiendoClave());
        EXPECT_EQ(filas(), c.filas);
        motor.ModoAcceso = maPermanecer;
    }
}

TEST_F(FichaPjs, NoSigueEditandoYElEventoDeDatosCorrectosContesta) {
    motor.Activar();
    menu.Pulsar("BtnAltas");
    tecleaClave("001", "00001");
    enfoca("EditFNombre");
    ui.responde({mrNo});
    suelta(tecla::Escape);
    EXPECT_EQ(pjs().estado(), EstadoTabla::Editar);
    EXPECT_EQ(vista.foco(), "EditFNombre");
    EXPECT_TRUE(menu.pulsado("BtnAltas"));
    // The screens answer through AlDatosCorrectos: 2 discards.
    motor.DtsCtosEvent = true;
    motor.AlDatosCorrectos = [](qint8& r) { r = 2; };
    suelta(tecla::Escape);
    EXPECT_EQ(ui.textos(), QStringList{kDatosCorrectos});
    EXPECT_EQ(filas(), 0);
    EXPECT_TRUE(motor.pidiendoClave());
}

TEST_F(FichaPjs, DespuesPedirClaveCambiaLaClaveOLaRechaza) {
    motor.DespuesPedirClave = [](QStringList& codigos, bool& continuar) {
        if (codigos.value(1) == "1") continuar = false;
        else codigos[1] = codigos[1].rightJustified(5, '0');
    };
    motor.Activar();
    menu.Pulsar("BtnAltas");
    tecleaClave("001", "1");
    EXPECT_TRUE(motor.pidiendoClave());
    EXPECT_EQ(vista.texto("DBEditValores15"), "");
    EXPECT_EQ(vista.foco(), "DBEditValores17");
    tecleaClave("001", "42");
    EXPECT_FALSE(motor.pidiendoClave());
    EXPECT_EQ(actual(), "001/00042");
}

TEST_F(FichaPjs, EscapeNavegandoCierraYEnUnCambioPreguntaDatosCorrectos) {
    anadePj("001", "00001");
    motor.Activar();
    EXPECT_EQ(suelta(tecla::Escape), 0);
    EXPECT_EQ(vista.cierres, 1);
    EXPECT_FALSE(vista.vistaPrevia);
    EXPECT_TRUE(ui.preguntas.isEmpty());

    vista.cierres = 0;
    motor.Activar();
    menu.Pulsar("BtnModificaciones");
    ASSERT_EQ(pjs().estado(), EstadoTabla::Editar);
    EXPECT_EQ(vista.foco(), "EditFNombre");
    vista.escribe("EditFNombre", "Boromir");
    ui.responde({mrSi});
    suelta(tecla::Escape);
    EXPECT_EQ(ui.textos(), QStringList{kDatosCorrectos});
    EXPECT_EQ(ui.preguntas[0].posicion, QPoint(20, 40));
    EXPECT_EQ(vista.cierres, 0);
    EXPECT_EQ(pjs().estado(), EstadoTabla::Navegar);
    EXPECT_FALSE(menu.HayBotonActivo());
    ASSERT_TRUE(pjs().buscaClave({"001", "00001"}));
    EXPECT_EQ(pjs().texto("NOMBRE"), "Boromir");
}

TEST_F(FichaPjs, CancelarUnCambioDejaLaFichaComoEstaba) {
    anadePj("001", "00001", "Frodo");
    motor.Activar();
    menu.Pulsar("BtnModificaciones");
    vista.escribe("EditFNombre", "Sam");
    ui.responde({mrCancelar});
    suelta(tecla::Escape);
    pjs().refresca();
    EXPECT_EQ(pjs().texto("NOMBRE"), "Frodo");
    EXPECT_EQ(pjs().estado(), EstadoTabla::Navegar);
}

TEST_F(FichaPjs, UnCambioEnUnaTablaVaciaSeRechazaSinPreguntar) {
    motor.Activar();
    menu.Pulsar("BtnModificaciones");
    EXPECT_FALSE(motor.edicionPermitida());
    EXPECT_FALSE(menu.HayBotonActivo());
    EXPECT_TRUE(ui.preguntas.isEmpty());
}

TEST_F(FichaPjs, DespuesBorrarVeLaFichaTodaviaYLuegoSeBorra) {
    anadePj("001", "00001");
    anadePj("001", "00002", "Legolas");
    motor.Activar();
    QString vista_en_borrar;
    int filas_en_borrar = -1;
    motor.DespuesBorrar = [&](bool&) {
        vista_en_borrar = pjs().texto("NOMBRE");
        filas_en_borrar = pjs().numeroRegistros();
    };
    ui.responde({mrSi});
    menu.Pulsar("BtnBajas");
    ASSERT_EQ(ui.textos(), QStringList{"¿Quiere Eliminar esta Ficha?"});
    EXPECT_EQ(ui.preguntas[0].botones, boton(mbSi) | boton(mbNo));
    EXPECT_EQ(ui.preguntas[0].defecto, mbNo);
    EXPECT_EQ(vista_en_borrar, "Legolas");
    EXPECT_EQ(filas_en_borrar, 2);
    EXPECT_EQ(filas(), 1);
    EXPECT_FALSE(pjs().buscaClave({"001", "00002"}));
    EXPECT_FALSE(menu.HayBotonActivo());
    EXPECT_TRUE(menu.habilitado("BtnAltas"));
}

TEST_F(FichaPjs, UnaBajaNoConfirmadaOFrenadaNoBorraNada) {
    anadePj("001", "00001");
    motor.Activar();
    menu.Pulsar("BtnBajas");   // unscripted: No
    EXPECT_EQ(filas(), 1);
    motor.AntesBorrar = [](bool& c) { c = false; };
    ui.responde({mrSi});
    menu.Pulsar("BtnBajas");
    EXPECT_EQ(filas(), 1);
    EXPECT_EQ(pjs().estado(), EstadoTabla::Navegar);
    bool alBorrar = false;
    motor.AlBorrar = [&](bool&) { alBorrar = true; };
    ui.responde({mrSi});
    menu.Pulsar("BtnBajas");
    EXPECT_TRUE(alBorrar);
    EXPECT_EQ(filas(), 1);
}

// Actualizaciones undoes a record's effects before it changes and redoes them after.
TEST_F(FichaPjs, ActualizacionesEnCadaOperacion) {
    anadePj("001", "00001");
    QStringList llamadas;
    motor.Actualizaciones = [&](acAccion a, int tipo, bool&) {
        llamadas << QStringLiteral("%1,%2").arg(a == acDesactualizar ? "des" : "act").arg(tipo);
    };
    motor.Activar();
    struct Caso { const char* nombre; std::function<void()> haz; QStringList esperado; };
    const Caso casos[] = {
        {"cambio grabado", [&] { menu.Pulsar("BtnModificaciones"); ui.responde({mrSi}); suelta(tecla::Escape); },
         {"des,0", "act,0"}},
        {"cambio cancelado", [&] { menu.Pulsar("BtnModificaciones"); ui.responde({mrCancelar}); suelta(tecla::Escape); },
         {"des,0", "act,1"}},
        {"alta grabada", [&] {
             menu.Pulsar("BtnAltas"); tecleaClave("002", "00002"); ui.responde({mrSi}); suelta(tecla::Escape);
             suelta(tecla::Escape);
         }, {"act,0"}},
        {"baja", [&] { ui.responde({mrSi}); menu.Pulsar("BtnBajas"); }, {"des,1"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        llamadas.clear();
        c.haz();
        EXPECT_EQ(llamadas, c.esperado);
        EXPECT_FALSE(menu.HayBotonActivo());
    }
}

TEST_F(FichaPjs, LasFlechasMuevenNavegandoYNadaConMayusculas) {
    for (const char* c : {"00001", "00002", "00003"}) anadePj("001", c);
    QList<TMovimiento> movimientos;
    motor.DespuesMover = [&](TMovimiento m, bool&) { movimientos << m; };
    motor.Activar();
    EXPECT_EQ(actual(), "001/00003");
    struct Caso { int tecla; QString codigo; };
    const Caso casos[] = {{tecla::Arriba, "00002"}, {tecla::Inicio, "00001"}, {tecla::Derecha, "00002"},
                          {tecla::Fin, "00003"}, {tecla::Izquierda, "00002"}, {tecla::Abajo, "00003"}};
    for (const Caso& c : casos) {
        EXPECT_EQ(pulsa(c.tecla), 0);
        EXPECT_EQ(pjs().texto("CODIGO"), c.codigo);
    }
    EXPECT_EQ(pulsa(tecla::Inicio, ssCtrl), tecla::Inicio);
    EXPECT_EQ(pjs().texto("CODIGO"), "00003");
    EXPECT_EQ(movimientos, (QList<TMovimiento>{mvUltimo, mvAnterior, mvPrimero, mvSiguiente, mvUltimo,
                                                mvAnterior, mvSiguiente}));
    // AntesMover can refuse a move.
    motor.AntesMover = [](TMovimiento, bool& c) { c = false; };
    pulsa(tecla::Inicio);
    EXPECT_EQ(pjs().texto("CODIGO"), "00003");
}

TEST_F(FichaPjs, LasPaginasSeRecorrenConIntroYArriba) {
    vista.agrega("PageControl1", TipoControl::Otro);
    vista.agrega("TabSheet1", TipoControl::Panel);
    vista.agrega("TabSheet2", TipoControl::Panel);
    vista.agrega("DBEdit2", TipoControl::Edicion, "SEXO");
    vista.fijaPaginas("PageControl1", {"TabSheet1", "TabSheet2"});
    motor.PaginaControl = "PageControl1";
    motor.CamposIniciales = {"EditFNombre", "DBEdit2"};
    motor.CamposFinales = {"DBEditValores13", "DBEdit2"};
    anadePj("001", "00001");
    motor.Activar();
    EXPECT_FALSE(vista.habilitado("TabSheet1"));
    menu.Pulsar("BtnModificaciones");
    EXPECT_TRUE(vista.habilitado("TabSheet2"));
    enfoca("DBEditValores13");
    EXPECT_EQ(pulsa(tecla::Intro), 0);
    EXPECT_EQ(vista.pagina, 1);
    EXPECT_EQ(vista.foco(), "DBEdit2");
    pulsa(tecla::Arriba);
    EXPECT_EQ(vista.pagina, 0);
    EXPECT_EQ(vista.foco(), "DBEditValores13");
    pulsa(tecla::AvPag);
    EXPECT_EQ(vista.pagina, 1);
    EXPECT_EQ(vista.foco(), "DBEdit2");
    ui.responde({mrSi});
    pulsa(tecla::Intro);   // the final field of the last page finishes
    EXPECT_EQ(ui.textos(), QStringList{kDatosCorrectos});
    EXPECT_FALSE(menu.HayBotonActivo());
    EXPECT_FALSE(vista.habilitado("TabSheet2"));
}

TEST_F(FichaPjs, DesactivarTerminaLaEntradaDeClaveYAvisaAlCierre) {
    bool cierre = false;
    motor.ProcesoAlCierre = [&] { cierre = true; };
    motor.Activar();
    menu.Pulsar("BtnAltas");
    motor.Desactivar();
    EXPECT_TRUE(cierre);
    EXPECT_FALSE(motor.MotorActivo());
    EXPECT_FALSE(motor.pidiendoClave());
    EXPECT_EQ(filas(), 0);
    EXPECT_EQ(pjs().estado(), EstadoTabla::Navegar);
    // Keys reach an inactive engine no more.
    EXPECT_EQ(suelta(tecla::Escape), tecla::Escape);
}

TEST_F(FichaPjs, UnaPantallaDeAltaSustituyeLaEntradaDeClave) {
    motor.PantallaAlta = "TFAltaPj";
    motor.Activar();
    vista.respuestaModal = false;
    menu.Pulsar("BtnAltas");
    EXPECT_EQ(vista.modales, QStringList{"TFAltaPj"});
    EXPECT_FALSE(motor.pidiendoClave());
    EXPECT_FALSE(menu.HayBotonActivo());
}

TEST_F(FichaPjs, ElContinuarCompartidoNoSeReiniciaParaDespuesSalvar) {
    anadePj("001", "00001");
    bool visto = true;
    motor.Actualizaciones = [](acAccion a, int, bool& c) { if (a == acActualizar) c = false; };
    motor.DespuesSalvar = [&](bool& c) { visto = c; c = true; };
    motor.Activar();
    menu.Pulsar("BtnModificaciones");
    ui.responde({mrSi});
    suelta(tecla::Escape);
    EXPECT_FALSE(visto);
}

} // namespace

namespace {

// A child table holds one record per main record, keyed by the main record's code.
class FichaConHija : public FichaPjs {
protected:
    void SetUp() override {
        FichaPjs::SetUp();
        ASSERT_TRUE(dm.Abrir(QStringLiteral("DSRumores"), false, false));
        motor.DataSourceChild = "DSRumores";
        motor.CodigoChild = "CODIGO";
    }
    void TearDown() override {
        rumores().cancela();
        FichaPjs::TearDown();
    }
    TTabla& rumores() { return *dm.tabla(QStringLiteral("DSRumores")); }
    int hijas() {
        rumores().refresca();
        return rumores().numeroRegistros();
    }
};

TEST_F(FichaConHija, ElAltaCreaLaFichaHijaYCancelarLaQuita) {
    motor.Activar();
    menu.Pulsar("BtnAltas");
    tecleaClave("004", "00001");
    EXPECT_EQ(hijas(), 1);
    EXPECT_EQ(rumores().texto("CODIGO"), "004");
    EXPECT_EQ(rumores().estado(), EstadoTabla::Editar);
    rumores().fija("TEXTO", "Se dice que");
    ui.responde({mrSi});
    suelta(tecla::Escape);
    suelta(tecla::Escape);
    ASSERT_TRUE(rumores().buscaClave({"004"}));
    EXPECT_EQ(rumores().texto("TEXTO"), "Se dice que");

    menu.Pulsar("BtnAltas");
    tecleaClave("005", "00001");
    EXPECT_EQ(hijas(), 2);
    ui.responde({mrCancelar});
    suelta(tecla::Escape);
    suelta(tecla::Escape);
    EXPECT_EQ(hijas(), 1);
    EXPECT_EQ(filas(), 1);
}

TEST_F(FichaConHija, UnCambioCreaLaHijaQueFaltaYUnaBajaLaBorra) {
    anadePj("006", "00001");
    motor.Activar();
    menu.Pulsar("BtnModificaciones");
    EXPECT_EQ(hijas(), 1);
    EXPECT_EQ(rumores().estado(), EstadoTabla::Editar);
    ui.responde({mrSi});
    suelta(tecla::Escape);
    EXPECT_EQ(rumores().estado(), EstadoTabla::Navegar);
    ui.responde({mrSi});
    menu.Pulsar("BtnBajas");
    EXPECT_EQ(filas(), 0);
    EXPECT_EQ(hijas(), 0);
}

} // namespace
