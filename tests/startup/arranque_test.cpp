// The start-up sequence of GestorKZ and its closing question, with scripted answers.

#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "database/diccionario.h"
#include "guionesarranque.h"
#include "startup/ajustes.h"
#include "startup/arranque.h"
#include "startup/lineaordenes.h"
#include "startup/ordenajustes.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

using namespace kz;
using namespace kz::prueba;

namespace {

const QString kPreguntaVersion = QStringLiteral(
    "Detectado CAMBIO de VERSION DEL PROGRAMA.\rPara un correcto funcionamiento debe realizarse un proceso que revisa "
    "las estructuras de las tablas y las reconstruye. \rEn este proceso se MANIPULAN DATOS, por lo tanto es "
    "recomendable realizar una copia de seguridad de los mismos antes de realizarlo. \r¿Desea Continuar?");
const QString kPreguntaPedida = QStringLiteral(
    "Esta opción revisa las estructuras de las tablas y las reconstruye. \rEn este proceso se MANIPULAN DATOS, por "
    "lo tanto es recomendable realizar una copia de seguridad de los mismos antes de realizarlo. \r¿Desea Continuar?");

const QString kAvisoReconstruida = QStringLiteral(
    "El proceso de Reconstruccion de Tablas se ha relizado correctamente.\r\nPara finalizar el proceso debe SALIR DE "
    "LA APLICACION y volver a ejercutarla.\r\n\r\nPulse OK para Salir de la Aplicacion.");
const QString kAvisoNoExiste = QStringLiteral("La partida predeterminada ya no existe. Cree o Seleccione una.");
const QString kAvisoSinCarpeta =
    QStringLiteral("No se ha encontrado el direcctorio de la Partida predeterminada. Cree o Seleccione una.");
const QString kPreguntaSalir = QStringLiteral("¿Quiere Salir de la Aplicación?");

class Inicio : public ::testing::Test {
protected:
    QString ini() const { return carpeta.fichero(QStringLiteral("config/Varnel/GestorVIRIZ.ini")); }
    QString programa() const { return carpeta.fichero(QStringLiteral("programa")); }

    void SetUp() override {
        QDir().mkpath(programa());
        sesion.carpetaPrograma = programa();
    }

    // Settings of a machine that already ran this version.
    void ajustesVistos(const QString& partida, const QString& turno = QStringLiteral("099")) {
        QDir().mkpath(QFileInfo(ini()).absolutePath());
        QSettings s(ini(), QSettings::IniFormat);
        s.setValue(QStringLiteral("Ayuda Emergente"), 0);
        s.setValue(QStringLiteral("Busqueda Estandar"), 1);
        s.setValue(QStringLiteral("Resalto Activo"), 1);
        s.setValue(QStringLiteral("Resalto Color"), 255);
        s.setValue(QStringLiteral("Partida Predeterminada"), partida);
        s.setValue(QStringLiteral("Turno"), turno);
        s.setValue(QStringLiteral("Version"), QStringLiteral("2.3"));
    }

    // A game in the catalogue, optionally with its folder and centres up to a turn.
    void partida(const QString& codigo, const QString& turno, bool conCarpeta, int ultimoTurno = -1) {
        InteraccionGuion ui2;
        TDM dm2(ui2);
        dm2.fijaCarpetaPrograma(programa());
        ASSERT_TRUE(dm2.Abrir(QStringLiteral("DSPartidas"), false, false));
        TTabla& t = *dm2.tabla(QStringLiteral("TPartidas"));
        ASSERT_TRUE(t.insertaFila({codigo, QStringLiteral("Partida ") + codigo, codigo.left(1), turno}));
        dm2.Cerrar(QStringLiteral("DSPartidas"));
        if (!conCarpeta) return;
        const QString c = QDir(programa()).filePath(codigo);
        QDir().mkpath(c);
        dm2.fijaCarpetaPartida(c);
        ASSERT_TRUE(dm2.Abrir(QStringLiteral("DSCenPob"), false, false));
        for (int i = 0; i <= ultimoTurno; ++i)
            ASSERT_TRUE(dm2.tabla(QStringLiteral("TCenPob"))->insertaFila({QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("0101")}));
        dm2.CerrarTodas();
    }

    // The settings as kzdb ajustes prepares them, with a data module of its own; the latest turn
    // it found. It must ask nothing.
    QString preparaPara(const QString& codigo) {
        InteraccionGuion ui2;
        TDM dm2(ui2);
        Ajustes ajustes(ini());
        QString turno, error;
        EXPECT_TRUE(preparaAjustes(dm2, programa(), codigo, ajustes, turno, error)) << error.toStdString();
        EXPECT_TRUE(ui2.preguntas.isEmpty());
        return turno;
    }

    QVariant valor(const QString& nombre) { return QSettings(ini(), QSettings::IniFormat).value(nombre); }

    Arranque::Fin arranca(const QStringList& args) {
        Ajustes ajustes(ini());
        Arranque a(dm, sesion, ajustes, ventana, ventanas);
        return a.ejecuta(args);
    }

    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    TDM dm{ui};
    Sesion sesion;
    VentanaGrabada ventana;
    VentanasGuion ventanas;
};

} // namespace

TEST(LineaOrdenesGestor, TablaDeArgumentos) {
    struct Caso { QStringList args; bool reconstruir; const char* partida; };
    const Caso casos[] = {
        {{}, false, ""},
        {{"RTABLAS"}, true, ""},
        {{"rtablas"}, true, ""},
        {{"T012"}, false, "T012"},
        {{"t012"}, false, "t012"},
        {{"RTABLAS", "T012"}, true, "T012"},
        {{"T012", "RTABLAS"}, false, ""},
        {{"RTABLAS", "T012", "x"}, false, ""},
    };
    for (const auto& c : casos) {
        LineaOrdenes l(c.args);
        EXPECT_EQ(l.reconstruir(), c.reconstruir) << c.args.join(' ').toStdString();
        EXPECT_EQ(l.partida(), QString::fromLatin1(c.partida)) << c.args.join(' ').toStdString();
    }
}

TEST_F(Inicio, PrimeraEjecucionEscribeDefectosYReconstruye) {
    ui.responde({mrSi});
    EXPECT_EQ(arranca({}), Arranque::Fin::Terminar);
    ASSERT_EQ(ui.textos(), QStringList({kPreguntaVersion, kAvisoReconstruida}));
    EXPECT_EQ(ui.preguntas[1].tipo, mtPersonal);
    EXPECT_EQ(ui.preguntas[1].botones, boton(mbOK));
    EXPECT_EQ(valor(QStringLiteral("Ayuda Emergente")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("Busqueda Estandar")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("Resalto Activo")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("Resalto Color")).toInt(), 4227327);
    EXPECT_EQ(valor(QStringLiteral("Partida Predeterminada")).toString(), QString());
    EXPECT_EQ(valor(QStringLiteral("Turno")).toString(), QString());
    EXPECT_EQ(valor(QStringLiteral("Version")).toString(), QStringLiteral("2.3"));
    EXPECT_TRUE(QFileInfo::exists(QDir(programa()).filePath(QStringLiteral("Partidas.DB"))));
    EXPECT_FALSE(ventana.habilitada);
}

TEST_F(Inicio, ReconstruccionRechazadaNoEscribeVersionYSeVuelveAPreguntar) {
    ui.responde({mrNo, mrNo});
    EXPECT_EQ(arranca({}), Arranque::Fin::Terminar);
    EXPECT_EQ(arranca({}), Arranque::Fin::Terminar);
    EXPECT_EQ(ui.textos(), QStringList({kPreguntaVersion, kPreguntaVersion}));
    EXPECT_EQ(valor(QStringLiteral("Version")).toString(), QString());
    EXPECT_FALSE(ventana.habilitada);
}

TEST_F(Inicio, RtablasConVersionAlDiaUsaElTextoPedido) {
    for (const char* arg : {"RTABLAS", "rtablas"}) {
        ajustesVistos(QStringLiteral("T001"));
        ui.preguntas.clear();
        ui.responde({mrSi});
        EXPECT_EQ(arranca({QString::fromLatin1(arg)}), Arranque::Fin::Terminar) << arg;
        EXPECT_EQ(ui.textos(), QStringList({kPreguntaPedida, kAvisoReconstruida})) << arg;
        EXPECT_EQ(valor(QStringLiteral("Version")).toString(), QStringLiteral("2.3"));
    }
}

TEST_F(Inicio, RtablasConPartidaCambiaLaPredeterminadaYReconstruyeTodas) {
    ajustesVistos(QStringLiteral("T001"));
    partida(QStringLiteral("T001"), QStringLiteral("000"), true);
    partida(QStringLiteral("T012"), QStringLiteral("000"), true);
    ui.responde({mrSi});
    EXPECT_EQ(arranca({QStringLiteral("RTABLAS"), QStringLiteral("T012")}), Arranque::Fin::Terminar);
    EXPECT_EQ(sesion.partida, QStringLiteral("T012"));
    for (const char* c : {"T001", "T012"})
        EXPECT_TRUE(QFileInfo::exists(QDir(programa()).filePath(QString::fromLatin1(c) + "/Hex.DB"))) << c;
    EXPECT_EQ(valor(QStringLiteral("Partida Predeterminada")).toString(), QStringLiteral("T001"));
}

TEST_F(Inicio, ArranqueNormalDejaLaVentanaLista) {
    ajustesVistos(QStringLiteral("T001"), QStringLiteral("099"));
    partida(QStringLiteral("T001"), QStringLiteral("004"), true, 12);
    QFile f(QDir(programa()).filePath(QStringLiteral("lectorkz")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(arranca({}), Arranque::Fin::Normal);
    EXPECT_TRUE(ui.preguntas.isEmpty());
    EXPECT_TRUE(ventana.lector);
    EXPECT_FALSE(ventana.editor);
    EXPECT_EQ(ventana.panelPartida, QStringLiteral("T001"));
    EXPECT_EQ(ventana.turnos.size(), 13);
    EXPECT_EQ(ventana.turnos.first(), QStringLiteral("000"));
    EXPECT_EQ(ventana.turnoActual, QStringLiteral("012"));
    EXPECT_EQ(sesion.turno, QStringLiteral("012"));   // neither the stored 099 nor the catalogue's 004
    EXPECT_EQ(ventana.ayuda, QList<bool>({false, true}));
    EXPECT_EQ(ventana.menus, QList<bool>({true}));
    EXPECT_TRUE(ventana.llamadas.contains(QStringLiteral("mapa")));
    EXPECT_TRUE(ventana.habilitada);
    EXPECT_TRUE(sesion.arranqueTerminado);
    EXPECT_EQ(sesion.resaltoColor, 255);
    for (const QString& f : Diccionario::grupoReferencia() + Diccionario::grupoPartida())
        EXPECT_TRUE(dm.tabla(f)->activa()) << f.toStdString();
    EXPECT_TRUE(dm.tabla(QStringLiteral("TPjs2"))->activa());
    EXPECT_EQ(dm.tabla(QStringLiteral("TPjs3"))->nombreIndice(), QStringLiteral("TURNOHEX"));
    EXPECT_EQ(dm.tabla(QStringLiteral("TCenPob"))->carpeta(), QDir(programa()).filePath(QStringLiteral("T001")));
    EXPECT_FALSE(dm.tabla(QStringLiteral("TPartidas"))->activa());
}

TEST_F(Inicio, JuegoVacioTieneLosTurnosCeroYUno) {
    ajustesVistos(QStringLiteral("T001"));
    partida(QStringLiteral("T001"), QStringLiteral("000"), true);
    EXPECT_EQ(arranca({}), Arranque::Fin::Normal);
    EXPECT_EQ(ventana.turnos, QStringList({"000", "001"}));
    EXPECT_EQ(sesion.turno, QStringLiteral("001"));
}

TEST_F(Inicio, CodigoEnOtraCajaNoSeEncuentra) {
    ajustesVistos(QStringLiteral("T001"));
    partida(QStringLiteral("T001"), QStringLiteral("000"), true);
    EXPECT_EQ(arranca({QStringLiteral("t001")}), Arranque::Fin::Terminar);
    EXPECT_EQ(ui.textos(), QStringList{kAvisoNoExiste});
    EXPECT_EQ(ui.preguntas[0].tipo, mtAviso);
    EXPECT_EQ(ventanas.elecciones, 1);
    EXPECT_FALSE(ventana.habilitada);
}

TEST_F(Inicio, CarpetaBorradaAMano) {
    ajustesVistos(QStringLiteral("T001"));
    partida(QStringLiteral("T001"), QStringLiteral("000"), false);
    partida(QStringLiteral("T002"), QStringLiteral("003"), true, 3);
    ventanas.eleccion = eligeFila(QStringLiteral("T002"));
    EXPECT_EQ(arranca({}), Arranque::Fin::Normal);
    EXPECT_EQ(ui.textos(), QStringList{kAvisoSinCarpeta});
    EXPECT_EQ(sesion.partida, QStringLiteral("T002"));
    EXPECT_EQ(valor(QStringLiteral("Partida Predeterminada")).toString(), QStringLiteral("T002"));
    EXPECT_EQ(ventana.panelPartida, QStringLiteral("T002"));
    EXPECT_TRUE(ventana.habilitada);
}

TEST_F(Inicio, AjustesDeSoloLecturaSonComoUnaClaveInaccesible) {
    ajustesVistos(QStringLiteral("T001"));
    partida(QStringLiteral("T001"), QStringLiteral("000"), true);
    QFile::setPermissions(ini(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const QByteArray antes = [&] { QFile f(ini()); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    EXPECT_EQ(arranca({}), Arranque::Fin::Terminar);
    // Nothing read: no default game, so it "no longer exists"; no version rebuild either.
    EXPECT_EQ(ui.textos(), QStringList{kAvisoNoExiste});
    EXPECT_FALSE(sesion.resaltoActivo);
    EXPECT_EQ(sesion.resaltoColor, 0);
    QFile f(ini());
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), antes);
}

TEST_F(Inicio, ClaveInaccesibleConPartidaEnLaLinea) {
    // The settings' folder is a file: the key can never be opened.
    QFile bloqueo(carpeta.fichero(QStringLiteral("config")));
    ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
    bloqueo.close();
    partida(QStringLiteral("T001"), QStringLiteral("000"), true);
    EXPECT_EQ(arranca({QStringLiteral("T001")}), Arranque::Fin::Normal);
    EXPECT_TRUE(ui.preguntas.isEmpty());
    EXPECT_EQ(sesion.partida, QStringLiteral("T001"));
}

TEST_F(Inicio, PreguntaDeSalidaGuardaPartidaYTurnoSiempre) {
    ajustesVistos(QString());
    partida(QStringLiteral("T001"), QStringLiteral("000"), true, 5);
    Ajustes ajustes(ini());
    Arranque a(dm, sesion, ajustes, ventana, ventanas);
    ASSERT_EQ(a.ejecuta({QStringLiteral("T001")}), Arranque::Fin::Normal);
    sesion.turno = QStringLiteral("003");
    ui.responde({mrNo});
    EXPECT_FALSE(a.preguntaSalir());
    EXPECT_EQ(ui.preguntas.last().texto, kPreguntaSalir);
    EXPECT_EQ(ui.preguntas.last().tipo, mtConfirmacion);
    EXPECT_EQ(ui.preguntas.last().defecto, mbNo);
    EXPECT_EQ(valor(QStringLiteral("Partida Predeterminada")).toString(), QStringLiteral("T001"));
    EXPECT_EQ(valor(QStringLiteral("Turno")).toString(), QStringLiteral("003"));
    EXPECT_TRUE(dm.tabla(QStringLiteral("THex"))->activa());

    sesion.turno = QStringLiteral("004");
    ui.responde({mrSi});
    EXPECT_TRUE(a.preguntaSalir());
    EXPECT_EQ(valor(QStringLiteral("Turno")).toString(), QStringLiteral("004"));
    EXPECT_FALSE(dm.tabla(QStringLiteral("THex"))->activa());
    EXPECT_FALSE(dm.tabla(QStringLiteral("TTerreno"))->activa());
}

TEST_F(Inicio, AjustesPreparadosArrancanEnLaPartidaSinPreguntarNada) {
    // A program folder that was never started, as the demo's: there is no settings file yet.
    partida(QStringLiteral("T001"), QStringLiteral("000"), true, 7);
    EXPECT_EQ(preparaPara(QStringLiteral("T001")), QStringLiteral("007"));
    EXPECT_EQ(valor(QStringLiteral("Version")).toString(), QStringLiteral("2.3"));
    EXPECT_EQ(valor(QStringLiteral("Partida Predeterminada")).toString(), QStringLiteral("T001"));
    EXPECT_EQ(valor(QStringLiteral("Turno")).toString(), QStringLiteral("007"));
    EXPECT_EQ(valor(QStringLiteral("Ayuda Emergente")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("Resalto Color")).toInt(), 4227327);

    EXPECT_EQ(arranca({}), Arranque::Fin::Normal);
    EXPECT_EQ(ui.textos(), QStringList());
    EXPECT_EQ(ventanas.elecciones, 0);
    EXPECT_EQ(ventana.panelPartida, QStringLiteral("T001"));
    EXPECT_EQ(ventana.turnoActual, QStringLiteral("007"));
    EXPECT_TRUE(ventana.habilitada);
}

TEST_F(Inicio, AjustesPreparadosConservanLasPreferenciasDelJugador) {
    ajustesVistos(QStringLiteral("T002"), QStringLiteral("003"));
    QSettings(ini(), QSettings::IniFormat).setValue(QStringLiteral("Version"), QStringLiteral("2.2"));
    partida(QStringLiteral("T001"), QStringLiteral("000"), true, 4);
    EXPECT_EQ(preparaPara(QStringLiteral("T001")), QStringLiteral("004"));
    EXPECT_EQ(valor(QStringLiteral("Ayuda Emergente")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("Resalto Color")).toInt(), 255);
    EXPECT_EQ(valor(QStringLiteral("Version")).toString(), QStringLiteral("2.3"));
    EXPECT_EQ(valor(QStringLiteral("Partida Predeterminada")).toString(), QStringLiteral("T001"));
    EXPECT_EQ(valor(QStringLiteral("Turno")).toString(), QStringLiteral("004"));
}

TEST_F(Inicio, AjustesNoSePreparanParaUnaPartidaInutilizable) {
    struct Caso { const char* partida; bool conCatalogo; const char* error; };
    const Caso casos[] = {
        {"T001", false, "No hay catálogo de partidas en %1"},
        {"T009", true, "La partida T009 no está en el catálogo"},
        {"T002", true, "No existe la carpeta de la partida %1/T002"},
    };
    for (const auto& c : casos) {
        CarpetaPrueba otra;
        const QString prog = otra.fichero(QStringLiteral("programa"));
        QDir().mkpath(prog);
        if (c.conCatalogo) {
            InteraccionGuion ui2;
            TDM dm2(ui2);
            dm2.fijaCarpetaPrograma(prog);
            ASSERT_TRUE(dm2.Abrir(QStringLiteral("DSPartidas"), false, false));
            ASSERT_TRUE(dm2.tabla(QStringLiteral("TPartidas"))->insertaFila({"T002", "Sin carpeta", "T", "000"}));
            dm2.CerrarTodas();
        }
        InteraccionGuion ui2;
        TDM dm2(ui2);
        Ajustes ajustes(otra.fichero(QStringLiteral("GestorVIRIZ.ini")));
        QString turno, error;
        EXPECT_FALSE(preparaAjustes(dm2, prog, QString::fromLatin1(c.partida), ajustes, turno, error)) << c.partida;
        const QString esperado = QString::fromUtf8(c.error);
        EXPECT_EQ(error, esperado.contains(u"%1") ? esperado.arg(prog) : esperado) << c.partida;
        EXPECT_FALSE(QFile::exists(otra.fichero(QStringLiteral("GestorVIRIZ.ini")))) << c.partida;
        EXPECT_TRUE(ui2.preguntas.isEmpty()) << c.partida;
    }
}
