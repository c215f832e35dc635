#pragma once
// A headless order sheet: a document of header and lines over two tables of its own made in the
// test's folder. Pedidos (NUMERO, CLIENTE, OBSERVA, TOTAL) is the header; LinPed (NUMERO,
// LINEA CHAR(3), ARTICULO, CANTIDAD, IMPORTE, CLIENTE) holds its numbered lines. The header's
// client is copied into each line and the lines' amounts are totalled into the header.

#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "database/tdm.h"
#include "framework/tlineasmotor.h"
#include "framework/tmotor.h"
#include "vistagrabada.h"

#include <QDir>
#include <gtest/gtest.h>

namespace kz::prueba {

inline QStringList creacionTabla(const QString& ruta, const QStringList& campos, const QString& clave) {
    QStringList l{QStringLiteral("CREATE TABLE \"%1\"").arg(ruta), QStringLiteral("(")};
    for (int i = 0; i < campos.size(); ++i) l << campos[i] + (i + 1 < campos.size() ? QStringLiteral(",") : QString());
    l << QStringLiteral(",PRIMARY KEY(%1)").arg(clave) << QStringLiteral(")");
    return l;
}

// A table of the screen's own, made in `carpeta` and registered in the data module, open.
inline TTabla* tablaPropia(TDM& dm, const QString& carpeta, const QString& componente, const QString& fuente,
                           const QString& fichero, const QStringList& campos, const QString& clave,
                           const DefIndice& indice = {}) {
    const QString ruta = QDir(carpeta).filePath(fichero);
    QString error;
    if (!QFileInfo::exists(ruta) && !TDM::EjecutaCreacion(creacionTabla(ruta, campos, clave), error)) {
        ADD_FAILURE() << error.toStdString();
        return nullptr;
    }
    TTabla* t = dm.tabla(componente);
    if (!t) t = dm.agregaTabla(componente, fuente);
    if (!t) return nullptr;
    t->fijaCarpeta(carpeta);
    t->fijaFichero(fichero);
    if (!indice.nombre.isEmpty() && !t->abre()) return nullptr;
    if (!indice.nombre.isEmpty() && !t->tieneIndice(indice.nombre)) {
        t->cierra();
        t->fijaExclusiva(true);
        if (!t->abre() || !t->anadeIndice(indice)) ADD_FAILURE() << t->mensajeError().toStdString();
        t->cierra();
        t->fijaExclusiva(false);
    }
    if (!t->activa() && !t->abre()) ADD_FAILURE() << t->mensajeError().toStdString();
    return t;
}

class DocumentoPedidos : public ::testing::Test {
protected:
    void SetUp() override {
        const QString c = carpetaDatos();
        ASSERT_NE(tablaPropia(dm, c, "TPedidos", "DSPedidos", "Pedidos.DB",
                              {"NUMERO CHAR(5)", "CLIENTE CHAR(20)", "OBSERVA CHAR(30)", "TOTAL INTEGER",
                               "VALIDAR INTEGER"},
                              "NUMERO"),
                  nullptr);
        ASSERT_NE(tablaPropia(dm, c, "TLinPed", "DSLinPed", "LinPed.DB",
                              {"NUMERO CHAR(5)", "LINEA CHAR(3)", "ARTICULO CHAR(10)", "CANTIDAD INTEGER",
                               "IMPORTE INTEGER", "CLIENTE CHAR(20)"},
                              "NUMERO, LINEA"),
                  nullptr);

        vista.nombreFicha = QStringLiteral("TFPedidos");
        vista.tabla = [this] { return &pedidos(); };
        vista.agrega("MenuStandar1", TipoControl::Panel);
        vista.agrega("MenuLineas", TipoControl::Panel);
        vista.agrega("Navegador1", TipoControl::Otro);
        vista.agrega("Panel1", TipoControl::Panel);
        vista.agrega("DBEditNumero", TipoControl::Edicion, "NUMERO");
        vista.agrega("DBEditCliente", TipoControl::Edicion, "CLIENTE");
        vista.agrega("GridLineas", TipoControl::Rejilla);
        vista.agrega("PanelAltaLin", TipoControl::Panel);
        vista.agrega("EditArticulo", TipoControl::Edicion);
        vista.agrega("EditCantidad", TipoControl::Edicion);
        vista.agrega("EditImporte", TipoControl::Edicion);
        vista.agrega("PanelPieLin", TipoControl::Panel);
        vista.agrega("PanelPie", TipoControl::Panel);
        vista.agrega("DBEditObserva", TipoControl::Edicion, "OBSERVA");

        menu.fijaTipo(mnCabecera);
        menu.Motor = &motor;
        menuLineas.fijaTipo(mnDetalle);
        menuLineas.Motor = &motor;
        motor.DataSource = "DSPedidos";
        motor.Codigo = "NUMERO";
        motor.CodLong = 5;
        motor.CodChar = "0";
        motor.CodAltaUlt = true;
        motor.CamposAlta = {"DBEditNumero,R"};
        motor.CamposIniciales = {"DBEditCliente", "EditArticulo", "DBEditObserva"};
        motor.CamposFinales = {"DBEditCliente", "EditImporte", "DBEditObserva"};
        motor.PanelFicha = "Panel1";
        motor.Navegador = "Navegador1";
        motor.Menu = &menu;
        motor.Titulo = "Pedidos";
        motor.CabLin = true;
        motor.LinMenu = &menuLineas;
        motor.LinGrid = "GridLineas";
        motor.LinDataSource = "DSLinPed";
        motor.LinCodigo = "NUMERO";
        motor.LinOrden = "LINEA";
        motor.PanelAltaLin = "PanelAltaLin";
        motor.PanelPieLin = "PanelPieLin";
        motor.PanelPie = "PanelPie";
        motor.RelaCabLin = {"TPedidosCLIENTE -> TLinPedCLIENTE"};
        motor.Totales = {"TLinPedIMPORTE -> TPedidosTOTAL"};
        TMotor::continuar() = true;
    }
    void TearDown() override {
        for (const char* f : {"DSLinPed", "DSPedidos"})
            if (TTabla* t = dm.tabla(QString::fromLatin1(f)); t && t->activa()) t->cancela();
    }
    virtual QString carpetaDatos() { return carpeta.ruta(); }

    TTabla& pedidos() { return *dm.tabla(QStringLiteral("DSPedidos")); }
    TTabla& lineas() { return *dm.tabla(QStringLiteral("DSLinPed")); }

    void anadePedido(const QString& numero, const QString& cliente = {}) {
        TTabla& t = pedidos();
        ASSERT_TRUE(t.anade());
        t.fija("NUMERO", numero);
        t.fija("CLIENTE", cliente);
        ASSERT_TRUE(t.graba()) << t.mensajeError().toStdString();
    }
    // Lines "001".."n" of a header, articles A1..An, amounts 10, 20, ...
    void anadeLineas(const QString& numero, int n, const QString& cliente = {}) {
        TTabla& t = lineas();
        for (int i = 1; i <= n; ++i) {
            ASSERT_TRUE(t.anade());
            t.fija("NUMERO", numero);
            t.fija("LINEA", QString::number(i).rightJustified(3, QLatin1Char('0')));
            t.fija("ARTICULO", QStringLiteral("A%1").arg(i));
            t.fija("CANTIDAD", 1);
            t.fija("IMPORTE", 10 * i);
            t.fija("CLIENTE", cliente);
            ASSERT_TRUE(t.graba()) << t.mensajeError().toStdString();
        }
    }
    // The lines of a header as "LINEA/ARTICULO", in number order, read through a cursor of its own.
    QStringList lineasDe(const QString& numero) {
        TTabla t;
        t.fijaCarpeta(lineas().carpeta());
        t.fijaFichero(lineas().fichero());
        if (!t.abre()) return {QStringLiteral("no se abre")};
        QStringList l;
        t.fijaRango({numero}, {numero});
        for (t.primero(); !t.eof(); t.siguiente())
            l << t.texto("LINEA") + "/" + t.texto("ARTICULO");
        return l;
    }
    QString campoPedido(const QString& numero, const QString& campo) {
        TTabla t;
        t.fijaCarpeta(pedidos().carpeta());
        t.fijaFichero(pedidos().fichero());
        if (!t.abre()) return QStringLiteral("no se abre");
        if (!t.buscaClave({numero})) return QStringLiteral("no existe");
        return t.texto(campo);
    }

    int pulsa(int tecla) {
        motor.AlPulsarTecla(tecla, 0);
        return tecla;
    }
    int suelta(int tecla) {
        motor.AlSoltarTecla(tecla, 0);
        return tecla;
    }
    // Browsing the document `numero`, then into its lines.
    void entraEnLineas(const QString& numero) {
        motor.Activar();
        motor.IrAClaves({numero}, QString());
        menu.Pulsar("BtnDetalle");
        ASSERT_EQ(motor.estadoDetalle(), 1);
    }
    // Types a line in the line panel and finishes it with Enter in its last field.
    void tecleaLinea(const QString& articulo, int cantidad, int importe) {
        lineas().fija("ARTICULO", articulo);
        lineas().fija("CANTIDAD", cantidad);
        lineas().fija("IMPORTE", importe);
        vista.enfoca("EditImporte");
        pulsa(tecla::Intro);
    }

    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    TDM dm{ui};
    VistaGrabada vista;
    TMenuStandar menu{vista};
    TMenuStandar menuLineas{vista, QStringLiteral("MenuLineas")};
    TMotor motor{dm, vista, ui};
};

} // namespace kz::prueba
