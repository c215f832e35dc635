// Spanish for what Qt shows on its own: Qt's translation and the Spanish locale, installed at
// start by both programs.

#include "comun/aplicacionventanas.h"
#include "framework/ui/idioma.h"

#include <QAction>
#include <QDate>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kz;

namespace {

// Checks that the Spanish setup from InstalaEspanol reaches text that Qt produces itself: standard
// dialog buttons, a line edit's context menu, the default locale's number and time formats, and
// the folder dialog. The fixture installs it once for the whole run, and each test builds its
// widget and compares the visible strings.
QString u(const char* s) { return QString::fromUtf8(s); }

class Idioma : public ::testing::Test {
protected:
    void SetUp() override {
        // Because it is a function-local static, installation runs only in the first SetUp and
        // every later test reuses its result, so a failed install fails every test here.
        static const bool instalado = InstalaEspanol(prueba::aplicacionVentanas());
        ASSERT_TRUE(instalado) << "Falta la traducción de Qt al español (qt6-translations-l10n)";
    }
};

} // namespace

TEST_F(Idioma, BotonesEstandarEnEspanol) {
    struct Caso { QDialogButtonBox::StandardButton boton; const char* texto; };
    const Caso casos[] = {{QDialogButtonBox::Ok, "Aceptar"},       {QDialogButtonBox::Cancel, "Cancelar"},
                          {QDialogButtonBox::Yes, "&Sí"},          {QDialogButtonBox::No, "&No"},
                          {QDialogButtonBox::Save, "Guardar"},     {QDialogButtonBox::Open, "Abrir"},
                          {QDialogButtonBox::Close, "Cerrar"},     {QDialogButtonBox::Retry, "Reintentar"}};
    for (const auto& c : casos) {
        // A box built with only that standard button makes button() return it; a null result means
        // Qt did not create the button at all.
        QDialogButtonBox caja(c.boton);
        ASSERT_NE(caja.button(c.boton), nullptr) << c.texto;
        EXPECT_EQ(caja.button(c.boton)->text(), u(c.texto));
    }
}

TEST_F(Idioma, MenuContextualDeUnaCajaDeTexto) {
    QLineEdit e(u("texto"));
    // createStandardContextMenu hands back a new menu that the caller owns, so unique_ptr deletes
    // it at the end of the test.
    std::unique_ptr<QMenu> menu(e.createStandardContextMenu());
    QStringList textos;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) textos << a->text().section(QLatin1Char('\t'), 0, 0);
    EXPECT_EQ(textos, (QStringList{u("&Deshacer"), u("&Rehacer"), u("Cor&tar"), u("&Copiar"), u("&Pegar"), u("Borrar"),
                                   u("Seleccionar todo")}));
}

TEST_F(Idioma, FechasHorasYNumerosConLaConfiguracionEspanola) {
    // A default-constructed QLocale is the process default, so this checks what the installation
    // set.
    const QLocale l;
    EXPECT_EQ(l.name(), u("es_ES"));
    EXPECT_EQ(l.toString(QDate(2026, 12, 13), QLocale::ShortFormat), u("13/12/26"));
    EXPECT_EQ(l.toString(QTime(21, 5), QLocale::ShortFormat), u("21:05"));
    EXPECT_EQ(l.toString(12345.5, 'f', 2), u("12.345,50"));
    EXPECT_EQ(l.toString(1234.5, 'f', 1), u("1234,5"));   // four digits go without a separator in Spanish
}

TEST_F(Idioma, DialogoDeCarpetaEnEspanol) {
    QFileDialog d(nullptr, u("Carpeta"), QDir::tempPath());
    d.setFileMode(QFileDialog::Directory);
    d.setOption(QFileDialog::ShowDirsOnly);
    // Without the native dialog, Qt builds its own widgets, which findChildren and findChild can
    // then reach by type and object name.
    d.setOption(QFileDialog::DontUseNativeDialog);
    QStringList botones;
    for (auto* b : d.findChildren<QPushButton*>()) botones << b->text();
    EXPECT_TRUE(botones.contains(u("&Seleccionar"))) << botones.join(u(" | ")).toStdString();
    EXPECT_TRUE(botones.contains(u("Cancelar"))) << botones.join(u(" | ")).toStdString();
    auto* buscar = d.findChild<QLabel*>(u("lookInLabel"));
    ASSERT_NE(buscar, nullptr);
    EXPECT_EQ(buscar->text(), u("Ver en:"));
}
