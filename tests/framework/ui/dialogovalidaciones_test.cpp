// The validation dialog over the orders test screen, offscreen: opened by "Validar", filled
// again when the record moves, a line signed off with the password typed into PedirTexto (and
// refused with a wrong one), closed with Escape, a validated order refused a change, and a
// picture of the dialog.

#include "comun/aplicacionventanas.h"
#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "framework/documentopedidos.h"
#include "framework/ui/tfpedirtexto.h"
#include "tfordenes.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

void captura(QWidget* w, const char* nombre) {
    const QString carpeta = qEnvironmentVariable("KZ_CAPTURAS");
    if (carpeta.isEmpty()) return;
    QDir().mkpath(carpeta);
    w->grab().save(QDir(carpeta).filePath(QString::fromLatin1(nombre) + QStringLiteral(".png")));
}

class PantallaOrdenes : public ::testing::Test {
protected:
    void SetUp() override {
        aplicacionVentanas();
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
        anade("DSValDef", {"TFOrdenes", "0001", true, "Precios revisados", "Jefe de compras", "compras1"});
        anade("DSValDef", {"TFOrdenes", "0002", true, "Pago aprobado", "Director", "dir2026"});
        anade("DSOrdenes", {"00001", "Tornillos", 1});
        anade("DSOrdenes", {"00002", "Tuercas", 2});
        anade("DSValidaciones", {"TFOrdenes", 1, "0001", true, "10/11/2026"});
        anade("DSValidaciones", {"TFOrdenes", 1, "0002", false, QVariant()});
        anade("DSValidaciones", {"TFOrdenes", 2, "0001", false, QVariant()});
        anade("DSValidaciones", {"TFOrdenes", 2, "0002", false, QVariant()});
        TMotor::continuar() = true;
    }
    void TearDown() override {
        for (const char* f : {"DSOrdenes", "DSValDef", "DSValidaciones"}) dm.tabla(u(f))->cancela();
        ficha.reset();
    }
    void anade(const char* fuente, const QVariantList& valores) {
        TTabla& t = *dm.tabla(QString::fromLatin1(fuente));
        ASSERT_TRUE(t.anade());
        for (int i = 0; i < valores.size(); ++i) t.fija(i, valores[i]);
        ASSERT_TRUE(t.graba()) << t.mensajeError().toStdString();
    }
    void muestra() {
        ficha = std::make_unique<TFOrdenes>(dm, ui);
        ficha->show();
        ficha->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(ficha.get()));
    }
    void pulsa(const char* boton) {
        auto* b = ficha->findChild<QWidget*>("MenuStandar1")->findChild<QToolButton*>(u(boton));
        ASSERT_NE(b, nullptr) << boton;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    TFVal* dialogo() { return ficha->validaciones().dialogo(); }
    QStringList filas() {
        QStringList l;
        QTableWidget* t = dialogo()->lista();
        for (int i = 0; i < t->rowCount(); ++i)
            l << QStringList{t->item(i, 0)->data(Qt::UserRole).toBool() ? "S" : "N", t->item(i, 1)->text(),
                             t->item(i, 2)->text(), t->item(i, 3)->text()}
                     .join('/');
        return l;
    }
    // Answers the next PedirTexto with `clave` typed in its entry and Enter, recording what it showed.
    void tecleaClave(const QString& clave) {
        pedida.clear();
        auto* reloj = new QTimer(ficha.get());
        reloj->setInterval(5);
        QObject::connect(reloj, &QTimer::timeout, reloj, [this, clave, reloj] {
            auto* d = qobject_cast<TFPedirTexto*>(QApplication::activeModalWidget());
            if (!d) return;
            reloj->stop();
            reloj->deleteLater();
            pedida = d->windowTitle() + "|" + d->indicacion()->text() + "|"
                     + (d->entrada()->echoMode() == QLineEdit::Password ? "oculta" : "visible");
            QTest::keyClicks(d->entrada(), clave);
            QTest::keyClick(d->entrada(), Qt::Key_Return);
        });
        reloj->start();
    }
    // "FICHA/CODIGO/NLINEA" -> "VALIDADO/FECHA" of one validation record, read apart.
    QString registro(int codigo, const char* linea) {
        TTabla t;
        t.fijaCarpeta(carpeta.ruta());
        t.fijaFichero("Validaciones.DB");
        if (!t.abre() || !t.buscaClave({"TFOrdenes", codigo, QString::fromLatin1(linea)})) return "no existe";
        return QString(t.logico("VALIDADO") ? "S" : "N") + "/" + t.texto("FECHA");
    }

    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    TDM dm{ui};
    std::unique_ptr<TFOrdenes> ficha;
    QString pedida;
};

TEST_F(PantallaOrdenes, ValidarAbreElDialogoQueSigueAlRegistro) {
    muestra();
    pulsa("BtnValidar");
    ASSERT_NE(dialogo(), nullptr);
    EXPECT_TRUE(dialogo()->isVisible());
    EXPECT_EQ(dialogo()->windowTitle(), "Estado de Validaciones");
    EXPECT_TRUE(dialogo()->windowFlags() & Qt::WindowStaysOnTopHint);
    QTableWidget* l = dialogo()->lista();
    EXPECT_EQ(l->horizontalHeaderItem(1)->text(), "Concepto");
    EXPECT_EQ(l->horizontalHeaderItem(2)->text(), "Responsable");
    EXPECT_EQ(l->horizontalHeaderItem(3)->text(), "Fecha");
    // The screen opens on its last order.
    EXPECT_EQ(filas(), (QStringList{"N/Precios revisados/Jefe de compras/", "N/Pago aprobado/Director/"}));
    // The arrows of the screen move the record and the dialog follows.
    QTest::keyClick(ficha.get(), Qt::Key_Up);
    EXPECT_EQ(dm.tabla("DSOrdenes")->texto("CODIGO"), "00001");
    EXPECT_EQ(filas(), (QStringList{"S/Precios revisados/Jefe de compras/10/11/2026", "N/Pago aprobado/Director/"}));
    EXPECT_FALSE(l->item(0, 0)->icon().isNull());
    EXPECT_TRUE(l->item(1, 0)->icon().isNull());
    captura(dialogo(), "validaciones");
    // Escape closes it: validation mode ends with the bar's operation.
    QTest::keyClick(l, Qt::Key_Escape);
    QTest::qWait(1);
    EXPECT_EQ(dialogo(), nullptr);
    EXPECT_FALSE(ficha->motor().modoValidacion());
    EXPECT_FALSE(ficha->menu().HayBotonActivo());
}

TEST_F(PantallaOrdenes, UnaLineaSeFirmaConLaClaveTecleadaYNoConOtra) {
    muestra();
    pulsa("BtnValidar");
    ASSERT_NE(dialogo(), nullptr);
    QTableWidget* l = dialogo()->lista();
    l->setCurrentCell(1, 1);
    // A wrong password: the message, and the line as it was.
    tecleaClave("dir2025");
    QTest::keyClick(l, Qt::Key_Return);
    EXPECT_EQ(pedida, u("Validación del Documento|Clave del Gargo|oculta"));
    EXPECT_EQ(ui.textos(), QStringList{"Clave Incorrecta."});
    EXPECT_EQ(registro(2, "0002"), "N/");
    EXPECT_EQ(filas().value(1), "N/Pago aprobado/Director/");
    // The right one, by double click.
    const QString hoy = QDate::currentDate().toString("dd/MM/yyyy");
    tecleaClave("dir2026");
    const QRect celda = l->visualItemRect(l->item(1, 1));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, celda.center());
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, celda.center());
    EXPECT_EQ(registro(2, "0002"), "S/" + hoy);
    EXPECT_EQ(filas().value(1), "S/Pago aprobado/Director/" + hoy);
    // No password reached a message.
    for (const QString& t : ui.textos()) EXPECT_FALSE(t.contains("dir202"));
    // Withdrawing it again asks for the withdrawal.
    tecleaClave("dir2026");
    QTest::keyClick(l, Qt::Key_Return);
    EXPECT_EQ(pedida, u("Desvalidación del Documento|Clave del Gargo|oculta"));
    EXPECT_EQ(registro(2, "0002"), "N/" + hoy);
}

TEST_F(PantallaOrdenes, UnaOrdenValidadaNoSePuedeModificar) {
    muestra();
    QTest::keyClick(ficha.get(), Qt::Key_Up);   // order 00001, validated
    ASSERT_EQ(dm.tabla("DSOrdenes")->texto("CODIGO"), "00001");
    pulsa("BtnModificaciones");
    EXPECT_EQ(ui.textos(), QStringList{u("Opción no disponible. El documento esta Validado.")});
    EXPECT_EQ(dm.tabla("DSOrdenes")->estado(), EstadoTabla::Navegar);
    EXPECT_FALSE(ficha->menu().HayBotonActivo());
}

} // namespace
