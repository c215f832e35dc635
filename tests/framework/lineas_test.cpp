// Documents of header and lines: line numbers without gaps on alta, insert and deletion, the
// header's client copied into its lines and the amounts totalled into the header, repeated
// lines refused, a header left without lines, the states the document goes through and the
// whole way from a new header through its lines to the footer.

#include "documentopedidos.h"

using namespace kz;
using namespace kz::prueba;

namespace {

const QString kDatosCorrectos = QStringLiteral("¿Datos Correctos?");
const QString kBorrarLinea = QStringLiteral("¿Borrar Linea de Detalle?");
const QString kHuerfana = QStringLiteral("No puede dejar las lineas de detalle vacias. Desea introducir Lineas?");

class Lineas : public DocumentoPedidos {};

TEST_F(Lineas, UnaLineaNuevaTomaElNumeroSiguienteAlUltimoRellenoConCeros) {
    struct Caso { int lineas; const char* esperado; };
    const Caso casos[] = {{0, "001"}, {7, "008"}, {9, "010"}};
    int pedido = 0;
    for (const Caso& c : casos) {
        const QString numero = QStringLiteral("P%1").arg(++pedido);
        SCOPED_TRACE(c.esperado);
        anadePedido(numero);
        anadeLineas(numero, c.lineas);
        entraEnLineas(numero);
        menuLineas.Pulsar("BtnAltas");
        EXPECT_EQ(motor.estadoDetalle(), 2);
        EXPECT_EQ(lineas().estado(), EstadoTabla::Insertar);
        EXPECT_EQ(lineas().texto("LINEA"), QString::fromLatin1(c.esperado));
        EXPECT_EQ(lineas().texto("NUMERO"), numero);
        ui.responde({mrSi});
        tecleaLinea("NUEVO", 1, 5);
        EXPECT_EQ(lineasDe(numero).value(c.lineas), QString::fromLatin1(c.esperado) + "/NUEVO");
        // The next alta has started: Escape on the untouched line leaves it without a question.
        ui.preguntas.clear();
        suelta(tecla::Escape);
        EXPECT_TRUE(ui.preguntas.isEmpty());
        EXPECT_EQ(motor.estadoDetalle(), 1);
        EXPECT_EQ(lineasDe(numero).size(), c.lineas + 1);
        // Out of the lines and the footer.
        suelta(tecla::Escape);
        ui.responde({mrSi});
        suelta(tecla::Escape);
        motor.Desactivar();
    }
}

TEST_F(Lineas, BorrarLaTerceraDeCincoDejaLasLineasDeUnoACuatro) {
    anadePedido("P1");
    anadeLineas("P1", 5);
    entraEnLineas("P1");
    lineas().primero();
    lineas().siguiente();
    lineas().siguiente();
    ASSERT_EQ(lineas().texto("LINEA"), "003");
    ui.responde({mrSi});
    menuLineas.Pulsar("BtnBajas");
    EXPECT_EQ(ui.textos(), QStringList{kBorrarLinea});
    EXPECT_EQ(ui.preguntas.value(0).defecto, mbNo);
    EXPECT_EQ(lineasDe("P1"), (QStringList{"001/A1", "002/A2", "003/A4", "004/A5"}));
    // 10 + 20 + 40 + 50, stored with the header, which stays in edit for the lines.
    EXPECT_EQ(campoPedido("P1", "TOTAL"), "120");
    EXPECT_EQ(pedidos().estado(), EstadoTabla::Editar);
    EXPECT_EQ(motor.estadoDetalle(), 1);
    EXPECT_FALSE(menuLineas.HayBotonActivo());
}

TEST_F(Lineas, BorrarContestandoNoNoBorraYDejaLasLineasSeguidas) {
    anadePedido("P1");
    anadeLineas("P1", 3);
    entraEnLineas("P1");
    ui.responde({mrNo});
    menuLineas.Pulsar("BtnBajas");
    EXPECT_EQ(lineasDe("P1"), (QStringList{"001/A1", "002/A2", "003/A3"}));
    EXPECT_EQ(campoPedido("P1", "TOTAL"), "60");
}

TEST_F(Lineas, InsertarEnLaSegundaDeTresLaDejaComoDosYMueveLasDemas) {
    anadePedido("P1");
    anadeLineas("P1", 3);
    entraEnLineas("P1");
    lineas().primero();
    lineas().siguiente();
    menuLineas.Pulsar("BtnInsertar");
    EXPECT_EQ(lineas().texto("LINEA"), "002");
    // Until the line is stored the others keep their numbers.
    EXPECT_EQ(lineasDe("P1"), (QStringList{"001/A1", "002/A2", "003/A3"}));
    ui.responde({mrSi});
    tecleaLinea("NUEVO", 2, 5);
    EXPECT_EQ(ui.textos(), QStringList{kDatosCorrectos});
    EXPECT_EQ(lineasDe("P1"), (QStringList{"001/A1", "002/NUEVO", "003/A2", "004/A3"}));
    EXPECT_EQ(campoPedido("P1", "TOTAL"), "65");
    // After an insert the lines are browsed, on the new line.
    EXPECT_EQ(motor.estadoDetalle(), 1);
    EXPECT_EQ(lineas().texto("ARTICULO"), "NUEVO");
}

TEST_F(Lineas, UnInsertoCanceladoNoMueveNinguna) {
    anadePedido("P1");
    anadeLineas("P1", 3);
    entraEnLineas("P1");
    lineas().primero();
    menuLineas.Pulsar("BtnInsertar");
    lineas().fija("ARTICULO", "NUEVO");
    ui.responde({mrCancelar});
    vista.enfoca("EditImporte");
    pulsa(tecla::Intro);
    EXPECT_EQ(lineasDe("P1"), (QStringList{"001/A1", "002/A2", "003/A3"}));
    EXPECT_EQ(motor.estadoDetalle(), 1);
}

TEST_F(Lineas, LasLineasNuevasTomanElClienteDeLaCabeceraYElTotalVaALaCabecera) {
    anadePedido("P1", "Almacenes Sur");
    entraEnLineas("P1");
    menuLineas.Pulsar("BtnAltas");
    EXPECT_EQ(lineas().texto("CLIENTE"), "Almacenes Sur");
    ui.responde({mrSi});
    tecleaLinea("TORNILLO", 3, 12);
    ui.responde({mrSi});
    tecleaLinea("TUERCA", 4, 30);
    EXPECT_EQ(campoPedido("P1", "TOTAL"), "42");
    EXPECT_EQ(pedidos().texto("TOTAL"), "42");
}

TEST_F(Lineas, CambiarElClienteDeLaCabeceraLoLlevaATodasSusLineas) {
    anadePedido("P1", "Viejo");
    anadeLineas("P1", 2, "Viejo");
    motor.Activar();
    menu.Pulsar("BtnModificaciones");
    EXPECT_EQ(motor.estadoDetalle(), 0);
    vista.escribe("DBEditCliente", "Nuevo");
    vista.enfoca("DBEditCliente");
    ui.responde({mrSi});
    pulsa(tecla::Intro);
    EXPECT_EQ(ui.textos(), QStringList{kDatosCorrectos});
    EXPECT_EQ(campoPedido("P1", "CLIENTE"), "Nuevo");
    TTabla& l = lineas();
    QStringList clientes;
    for (l.primero(); !l.eof(); l.siguiente()) clientes << l.texto("CLIENTE");
    EXPECT_EQ(clientes, (QStringList{"Nuevo", "Nuevo"}));
    // And the engine is in the lines now.
    EXPECT_EQ(motor.estadoDetalle(), 1);
}

TEST_F(Lineas, LineasRepetidasEnSusDosCamposSeRechazanConSuMensaje) {
    struct Caso { const char* mensaje; const char* esperado; };
    const Caso casos[] = {
        {"Ese artículo ya está en el pedido con esa cantidad.", "Ese artículo ya está en el pedido con esa cantidad."},
        {"  ", "No se pueden repetir líneas con los mismos identificadores."},
    };
    int pedido = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        const QString numero = QStringLiteral("P%1").arg(++pedido);
        motor.NoRepLineas = true;
        motor.NoRepLineasCampos = {"ARTICULO", "CANTIDAD"};
        motor.NoRepMensage = QString::fromUtf8(c.mensaje);
        anadePedido(numero);
        anadeLineas(numero, 2);   // A1 x 1, A2 x 1
        entraEnLineas(numero);
        ui.preguntas.clear();
        menuLineas.Pulsar("BtnAltas");
        ui.responde({mrSi});
        tecleaLinea("A2", 1, 7);
        EXPECT_EQ(ui.textos(), (QStringList{kDatosCorrectos, QString::fromUtf8(c.esperado)}));
        // Still the line being typed, nothing stored.
        EXPECT_EQ(motor.estadoDetalle(), 2);
        EXPECT_EQ(lineas().estado(), EstadoTabla::Insertar);
        EXPECT_EQ(lineasDe(numero).size(), 2);
        // The same article with another quantity is another line.
        ui.responde({mrSi});
        tecleaLinea("A2", 5, 7);
        EXPECT_EQ(lineasDe(numero), (QStringList{"001/A1", "002/A2", "003/A2"}));
        suelta(tecla::Escape);
        suelta(tecla::Escape);
        ui.responde({mrSi});
        suelta(tecla::Escape);
        motor.Desactivar();
    }
}

TEST_F(Lineas, UnaLineaCambiadaPuedeQuedarseConSusPropiosValores) {
    motor.NoRepLineas = true;
    motor.NoRepLineasCampos = {"ARTICULO", "CANTIDAD"};
    anadePedido("P1");
    anadeLineas("P1", 2);
    entraEnLineas("P1");
    lineas().primero();
    menuLineas.Pulsar("BtnModificaciones");
    EXPECT_EQ(lineas().estado(), EstadoTabla::Editar);
    lineas().fija("IMPORTE", 99);
    vista.enfoca("EditImporte");
    ui.responde({mrSi});
    pulsa(tecla::Intro);
    EXPECT_EQ(ui.textos(), QStringList{kDatosCorrectos});
    EXPECT_EQ(campoPedido("P1", "TOTAL"), "119");
    EXPECT_EQ(motor.estadoDetalle(), 1);
}

TEST_F(Lineas, UnaCabeceraNuevaSinLineasSeBorraAlContestarNo) {
    motor.CabecerasHuerfanas = true;
    anadePedido("00001");
    motor.Activar();
    menu.Pulsar("BtnAltas");
    ASSERT_TRUE(motor.pidiendoClave());
    EXPECT_EQ(pedidos().texto("NUMERO"), "00002");
    vista.enfoca("DBEditNumero");
    pulsa(tecla::Intro);
    ASSERT_FALSE(motor.pidiendoClave());
    vista.escribe("DBEditCliente", "Sin lineas");
    vista.enfoca("DBEditCliente");
    ui.responde({mrSi});
    pulsa(tecla::Intro);
    // Stored, and straight into a first line.
    EXPECT_EQ(campoPedido("00002", "CLIENTE"), "Sin lineas");
    EXPECT_EQ(motor.estadoDetalle(), 2);
    suelta(tecla::Escape);   // the untouched line goes
    EXPECT_EQ(motor.estadoDetalle(), 1);
    ui.preguntas.clear();
    ui.responde({mrNo});
    suelta(tecla::Escape);   // out of the lines
    ASSERT_EQ(ui.textos(), QStringList{kHuerfana});
    EXPECT_EQ(ui.preguntas[0].tipo, mtAviso);
    EXPECT_EQ(ui.preguntas[0].botones, boton(mbSi) | boton(mbNo));
    EXPECT_EQ(ui.preguntas[0].defecto, mbSi);
    EXPECT_EQ(campoPedido("00002", "NUMERO"), "no existe");
    EXPECT_EQ(campoPedido("00001", "NUMERO"), "00001");
    EXPECT_EQ(motor.estadoDetalle(), 5);
    EXPECT_EQ(motor.modo(), TMotor::Modo::Reposo);
    EXPECT_FALSE(menu.HayBotonActivo());
}

TEST_F(Lineas, UnaCabeceraSinLineasContestandoSiVuelveAUnaLineaNueva) {
    motor.CabecerasHuerfanas = true;
    anadePedido("P1");
    entraEnLineas("P1");
    ui.responde({mrSi});
    suelta(tecla::Escape);
    EXPECT_EQ(ui.textos(), QStringList{kHuerfana});
    EXPECT_EQ(motor.estadoDetalle(), 2);
    EXPECT_EQ(lineas().estado(), EstadoTabla::Insertar);
    EXPECT_EQ(lineas().texto("LINEA"), "001");
}

TEST_F(Lineas, LosEstadosMuestranYOcultanLosPaneles) {
    motor.PieDin = true;
    anadePedido("P1");
    anadeLineas("P1", 1);
    motor.Activar();
    EXPECT_EQ(motor.estadoDetalle(), 0);
    EXPECT_FALSE(vista.visible("MenuLineas"));
    menu.Pulsar("BtnDetalle");
    // 1: the grid, the lines bar, the navigator on the lines; the main bar hidden.
    EXPECT_TRUE(vista.habilitado("GridLineas"));
    EXPECT_EQ(vista.foco(), "GridLineas");
    EXPECT_TRUE(vista.visible("MenuLineas"));
    EXPECT_FALSE(vista.visible("MenuStandar1"));
    EXPECT_FALSE(menu.pulsado("BtnDetalle"));
    EXPECT_EQ(menu.titulo("BtnAltas"), "Altas");
    EXPECT_FALSE(vista.visible("PanelAltaLin"));
    EXPECT_FALSE(vista.visible("PanelPie"));
    EXPECT_TRUE(vista.visible("PanelPieLin"));
    EXPECT_FALSE(vista.habilitado("PanelPieLin"));
    EXPECT_FALSE(vista.cierreHabilitado);
    // 2: the line panel over the grid.
    menuLineas.Pulsar("BtnModificaciones");
    EXPECT_EQ(motor.estadoDetalle(), 2);
    EXPECT_FALSE(vista.habilitado("GridLineas"));
    EXPECT_TRUE(vista.visible("PanelAltaLin"));
    EXPECT_TRUE(vista.habilitado("PanelAltaLin"));
    EXPECT_TRUE(vista.habilitado("PanelPieLin"));
    EXPECT_EQ(vista.foco(), "EditArticulo");
    EXPECT_FALSE(vista.habilitado("Navegador1"));
    suelta(tecla::Escape);   // nothing changed: no question
    EXPECT_EQ(motor.estadoDetalle(), 1);
    // Out of the lines with the header idle: no footer to edit, browsing.
    suelta(tecla::Escape);
    EXPECT_EQ(motor.estadoDetalle(), 5);
    EXPECT_TRUE(vista.visible("MenuStandar1"));
    EXPECT_FALSE(vista.visible("MenuLineas"));
    EXPECT_TRUE(vista.habilitado("GridLineas"));
    EXPECT_EQ(pedidos().estado(), EstadoTabla::Navegar);
    EXPECT_TRUE(vista.cierreHabilitado);
    // "Pie": the footer in front, edited.
    menu.Pulsar("BtnPie");
    EXPECT_EQ(motor.estadoDetalle(), 3);
    EXPECT_TRUE(vista.visible("PanelPie"));
    EXPECT_TRUE(vista.habilitado("PanelPie"));
    EXPECT_FALSE(vista.visible("PanelPieLin"));
    EXPECT_EQ(vista.foco(), "DBEditObserva");
    EXPECT_TRUE(menu.pulsado("BtnModificaciones"));
    vista.escribe("DBEditObserva", "Urgente");
    ui.responde({mrSi});
    pulsa(tecla::Intro);
    EXPECT_EQ(campoPedido("P1", "OBSERVA"), "Urgente");
    EXPECT_EQ(motor.estadoDetalle(), 5);
    EXPECT_FALSE(vista.visible("PanelPie"));
    EXPECT_FALSE(menu.HayBotonActivo());
}

TEST_F(Lineas, UnDocumentoEnteroDesdeLaCabeceraHastaElPie) {
    motor.Activar();
    menu.Pulsar("BtnAltas");
    EXPECT_EQ(pedidos().texto("NUMERO"), "00001");
    vista.enfoca("DBEditNumero");
    pulsa(tecla::Intro);
    vista.escribe("DBEditCliente", "Ferreteria Lopez");
    vista.enfoca("DBEditCliente");
    ui.responde({mrSi});
    pulsa(tecla::Intro);
    ASSERT_EQ(motor.estadoDetalle(), 2);
    for (int i = 1; i <= 3; ++i) {
        ui.responde({mrSi});
        tecleaLinea(QStringLiteral("ART%1").arg(i), i, 100 * i);
    }
    EXPECT_EQ(motor.estadoDetalle(), 2);   // the fourth line waits
    suelta(tecla::Escape);
    suelta(tecla::Escape);
    EXPECT_EQ(motor.estadoDetalle(), 3);
    vista.escribe("DBEditObserva", "Entregar el lunes");
    vista.enfoca("DBEditObserva");
    ui.responde({mrSi, mrSi, mrSi, mrSi});
    pulsa(tecla::Intro);
    EXPECT_EQ(ui.textos(), QStringList(5, kDatosCorrectos));
    EXPECT_EQ(lineasDe("00001"), (QStringList{"001/ART1", "002/ART2", "003/ART3"}));
    EXPECT_EQ(campoPedido("00001", "TOTAL"), "600");
    EXPECT_EQ(campoPedido("00001", "OBSERVA"), "Entregar el lunes");
    EXPECT_EQ(campoPedido("00001", "CLIENTE"), "Ferreteria Lopez");
    // The next alta has begun, with the next number proposed.
    EXPECT_TRUE(motor.pidiendoClave());
    EXPECT_EQ(pedidos().texto("NUMERO"), "00002");
}

TEST_F(Lineas, BorrarUnDocumentoSeLlevaSusLineas) {
    anadePedido("P1");
    anadeLineas("P1", 3);
    anadePedido("P2");
    anadeLineas("P2", 2);
    motor.Activar();
    motor.IrAClaves({"P1"}, QString());
    ui.responde({mrSi});
    menu.Pulsar("BtnBajas");
    EXPECT_EQ(campoPedido("P1", "NUMERO"), "no existe");
    EXPECT_TRUE(lineasDe("P1").isEmpty());
    EXPECT_EQ(lineasDe("P2"), (QStringList{"001/A1", "002/A2"}));
}

TEST_F(Lineas, ConUnaLineaBloqueadaLaBajaDelDocumentoSeAborta) {
    anadePedido("P1");
    anadeLineas("P1", 3);
    // Another user holds line 2.
    TTabla otro;
    otro.fijaCarpeta(lineas().carpeta());
    otro.fijaFichero(lineas().fichero());
    ASSERT_TRUE(otro.abre());
    ASSERT_TRUE(otro.buscaClave({"P1", "002"}));
    ASSERT_TRUE(otro.edita());
    motor.Activar();
    motor.IrAClaves({"P1"}, QString());
    ui.responde({mrSi});
    menu.Pulsar("BtnBajas");
    EXPECT_EQ(ui.textos(), (QStringList{QStringLiteral("¿Quiere Eliminar esta Ficha?"),
                                        QStringLiteral("Baja de Abortada. Tablas Bloqueadas.")}));
    otro.cancela();
    // Nothing went: a document is deleted whole or not at all.
    EXPECT_EQ(lineasDe("P1"), (QStringList{"001/A1", "002/A2", "003/A3"}));
    EXPECT_EQ(campoPedido("P1", "NUMERO"), "P1");
    EXPECT_EQ(pedidos().estado(), EstadoTabla::Navegar);
}

} // namespace
