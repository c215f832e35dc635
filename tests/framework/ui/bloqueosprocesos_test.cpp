// Two processes on one game through the test screen: the test program starts a copy of itself
// whose screen holds a character in a change (and a country record in edit), and checks what
// this process's screen is told when it wants the same records.

#include "pantallaprueba.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <csignal>
#include <iostream>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

const char* const kModo = "KZ_AYUDANTE_FICHA";

// The other process: its test screen changing the only character, and country 07 in edit. A
// line "SUELTA" on its input cancels the change (its "¿Datos Correctos?" answered Cancelar) and
// keeps the country; it stays until killed or until its input closes.
void ejecutaAyudante(const QString& carpeta) {
    aplicacionVentanas();
    InteraccionGuion ui;
    TDM dm(ui);
    dm.fijaCarpetaPrograma(carpeta);
    dm.fijaCarpetaPartida(carpeta);
    if (!dm.Abrir(u("DSPjs"), false, false) || !dm.Abrir(u("DSPais"), false, false)) {
        std::cout << "FALLO" << std::endl;
        return;
    }
    TFPrueba ficha(dm, ui);
    ficha.show();
    QTest::mouseClick(ficha.findChild<QToolButton*>(u("BtnModificaciones")), Qt::LeftButton);
    TTabla& pais = *dm.tabla(u("DSPais"));
    pais.primero();
    if (ficha.motor().tabla()->estado() != EstadoTabla::Editar || !pais.edita()) {
        std::cout << "FALLO" << std::endl;
        return;
    }
    std::cout << "LISTO" << std::endl;
    std::string linea;
    while (std::getline(std::cin, linea)) {
        if (linea != "SUELTA") continue;
        ui.responde({mrCancelar});
        QTest::keyClick(ficha.focusWidget(), Qt::Key_Escape);
        std::cout << (ficha.motor().tabla()->estado() == EstadoTabla::Navegar ? "SUELTO" : "FALLO") << std::endl;
    }
}

class FichaEnOtroProceso : public PantallaPrueba {
protected:
    void SetUp() override {
        PantallaPrueba::SetUp();
        anadePj(u("001"), u("00001"), u("Ana"));
        TTabla& pjs = this->pjs();
        pjs.primero();
        ASSERT_TRUE(pjs.edita());
        pjs.fija(u("PAIS"), u("07"));
        ASSERT_TRUE(pjs.graba());
        TTabla& pais = *dm.tabla(u("DSPais"));
        ASSERT_TRUE(pais.anade());
        pais.fija(u("CODIGO"), u("07"));
        ASSERT_TRUE(pais.graba());

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kModo), carpeta.ruta());
        env.insert(u("QT_QPA_PLATFORM"), u("offscreen"));
        otro.setProcessEnvironment(env);
        otro.start(QFile::symLinkTarget(u("/proc/self/exe")), {u("--gtest_filter=AyudanteFicha.MantieneLaFichaEnEdicion")});
        ASSERT_TRUE(otro.waitForStarted(10000));
        ASSERT_TRUE(espera("LISTO"));
        muestra();
    }
    void TearDown() override {
        if (otro.state() != QProcess::NotRunning) {
            otro.kill();
            otro.waitForFinished(5000);
        }
        PantallaPrueba::TearDown();
    }
    bool espera(const char* marca) {
        while (!salida.contains(marca) && !salida.contains("FALLO") && otro.waitForReadyRead(20000))
            salida += otro.readAllStandardOutput();
        const bool ok = salida.contains(marca);
        if (!ok) ADD_FAILURE() << salida.toStdString();
        salida.clear();
        return ok;
    }
    void suelta() {
        otro.write("SUELTA\n");
        otro.waitForBytesWritten(5000);
        espera("SUELTO");
    }
    void mata() {
        // A process id of 0 would signal this whole process group.
        if (otro.state() == QProcess::NotRunning || otro.processId() <= 0) return;
        ::kill(pid_t(otro.processId()), SIGKILL);
        otro.waitForFinished(5000);
    }

    QProcess otro;
    QByteArray salida;
};

const QString kBloqueada = QStringLiteral("Ficha bloqueada. Vuelva a intentar la operacion o cancelela");

} // namespace

TEST(AyudanteFicha, MantieneLaFichaEnEdicion) {
    const QString carpeta = qEnvironmentVariable(kModo);
    if (carpeta.isEmpty()) GTEST_SKIP() << "sólo se ejecuta como el otro proceso de FichaEnOtroProceso";
    ejecutaAyudante(carpeta);
}

TEST_F(FichaEnOtroProceso, CancelarRechazaLaModificacion) {
    ui.responde({mrCancelar});
    pulsa("BtnModificaciones");
    ASSERT_EQ(ui.preguntas.size(), 1);
    EXPECT_EQ(ui.preguntas[0].texto, kBloqueada);
    EXPECT_EQ(ui.preguntas[0].tipo, mtAviso);
    EXPECT_EQ(ui.preguntas[0].botones, kz::boton(mbReintentar) | kz::boton(mbCancelar));
    EXPECT_EQ(ui.preguntas[0].defecto, mbReintentar);
    EXPECT_EQ(ficha->motor().modo(), TMotor::Modo::Reposo);
    EXPECT_EQ(pjs().estado(), EstadoTabla::Navegar);
    EXPECT_FALSE(boton("BtnModificaciones")->isChecked());
    EXPECT_TRUE(boton("BtnAltas")->isEnabled());
}

TEST_F(FichaEnOtroProceso, ReintentarFuncionaCuandoElOtroLaSuelta) {
    ui.responde({mrReintentar});
    ui.alPreguntar = [&](const Pregunta&) { suelta(); };
    pulsa("BtnModificaciones");
    EXPECT_EQ(ui.textos(), QStringList{kBloqueada});
    EXPECT_EQ(pjs().estado(), EstadoTabla::Editar);
    EXPECT_EQ(foco(), u("EditFNombre"));
    ui.alPreguntar = nullptr;
    ui.responde({mrSi});
    rellena(u("Ada"));
    rellena(u("0101"));
    EXPECT_EQ(filas(), QStringList{u("001/00001/Ada/0101")});
}

TEST_F(FichaEnOtroProceso, MatarAlOtroLiberaLaFichaAlMomento) {
    ui.responde({mrReintentar});
    ui.alPreguntar = [&](const Pregunta&) { mata(); };
    pulsa("BtnModificaciones");
    EXPECT_EQ(ui.textos(), QStringList{kBloqueada});
    EXPECT_EQ(pjs().estado(), EstadoTabla::Editar);
}

TEST_F(FichaEnOtroProceso, BajaDeUnaFichaBloqueadaNoBorraNada) {
    ui.responde({mrSi});
    pulsa("BtnBajas");
    EXPECT_EQ(ui.textos(), (QStringList{u("¿Quiere Eliminar esta Ficha?"), u("Operacion Cancelada. La Ficha esta bloqueada")}));
    EXPECT_EQ(filas().size(), 1);
    EXPECT_TRUE(boton("BtnBajas")->isEnabled());
}

TEST_F(FichaEnOtroProceso, FichaDeBloqueoRetenidaSeSueltaAlCancelar) {
    // The change of a character locks its country first; the other process holds it.
    suelta();   // the character itself is free, its country 07 stays in edit there
    ficha->motor().TablasABloquear = {u("PAIS,DSPais,CODIGO,CODIGO,NO")};
    int actualizaciones = 0;
    ficha->motor().Actualizaciones = [&](acAccion, int, bool&) { ++actualizaciones; };
    ui.responde({mrCancelar});
    pulsa("BtnModificaciones");
    EXPECT_EQ(ui.textos(), QStringList{kBloqueada});
    EXPECT_EQ(actualizaciones, 0);
    EXPECT_EQ(ficha->motor().modo(), TMotor::Modo::Reposo);
    EXPECT_EQ(pjs().estado(), EstadoTabla::Navegar);
    EXPECT_EQ(dm.tabla(u("DSPais"))->estado(), EstadoTabla::Navegar);
    EXPECT_TRUE(boton("BtnAltas")->isEnabled());
}
