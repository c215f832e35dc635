// Pictures of the three game screens for review: browsing, during an alta and in the list view.
// Written only when KZ_CAPTURAS names a folder.

#include "pantallajuego.h"

#include "screens/ui/tfcenpob.h"
#include "screens/ui/tfejercitos.h"
#include "screens/ui/tfpjs.h"

#include <QDir>

using namespace kz;
using namespace kz::prueba;

namespace {

void captura(QWidget* w, const QString& nombre) {
    const QString carpeta = qEnvironmentVariable("KZ_CAPTURAS");
    QDir().mkpath(carpeta);
    QTest::qWait(20);
    w->grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
}

template <class P>
class Capturas : public PantallaJuego<P> {
protected:
    void SetUp() override {
        if (qEnvironmentVariable("KZ_CAPTURAS").isEmpty()) GTEST_SKIP() << "sin KZ_CAPTURAS";
        PantallaJuego<P>::SetUp();
        this->pais("03", "Gondor", "1");
        this->pais("07", "Mordor", "2");
        this->pais("09", "Dunland", "3");
    }
    // Browsing, an alta with the second field of its key typed, and the list view filtered on
    // its name column (the column `columnaNombre`) by a typed "*" text.
    void tres(const char* nombre, const QString& clave, int columnaNombre, const QString& filtro) {
        this->muestra();
        const QString n = QString::fromLatin1(nombre);
        captura(this->ficha.get(), n + QStringLiteral("_navegando"));
        this->pulsa("BtnAltas");
        this->tecla(Qt::Key_Return);
        this->teclea(clave);
        captura(this->ficha.get(), n + QStringLiteral("_alta"));
        this->tecla(Qt::Key_Escape);
        this->atajo(Qt::Key_L);
        for (int i = 0; i < columnaNombre; ++i) this->tecla(Qt::Key_Right);
        this->teclea(QLatin1Char('*') + filtro);
        this->tecla(Qt::Key_Return);
        captura(this->ficha.get(), n + QStringLiteral("_lista_filtro"));
        this->tecla(Qt::Key_Escape);
    }
};

} // namespace

using CapturaPjs = Capturas<TFPjs>;
using CapturaCenPob = Capturas<TFCenPob>;
using CapturaEjercitos = Capturas<TFEjercitos>;

TEST_F(CapturaPjs, Pantallas) {
    anade("DSArtef", {{"CODIGO", u("012")}, {"NOMBRE", u("Vara de Saruman")}, {"TIPO", u("5")}, {"BONO", 10},
                      {"ALINEAMIENTO", u("2")}});
    anade("DSArtef", {{"CODIGO", u("031")}, {"NOMBRE", u("Anillo de Barahir")}, {"TIPO", u("1")}, {"BONO", 20},
                      {"ALINEAMIENTO", u("1")}});
    const struct { const char* cod; const char* nombre; const char* hex; const char* pais; const char* vida; } pjs[] = {
        {"00101", "Aragorn", "2014", "03", "0"}, {"00102", "Boromir", "2116", "03", "2"},
        {"00201", "Gothmog", "2820", "07", "0"}, {"00202", "Boca de Sauron", "2921", "07", "1"},
        {"00301", "Wulf", "1409", "09", "0"}};
    for (const auto& p : pjs)
        anade("DSPjs", {{"TURNO", u("012")}, {"CODIGO", u(p.cod)}, {"NOMBRE", u(p.nombre)}, {"HEX", u(p.hex)},
                        {"PAIS", u(p.pais)}, {"VIDA", u(p.vida)}, {"SEXO", u("M")}, {"ORIGEN", u("1")},
                        {"GNMANDO", 60}, {"GNAGENTE", 0}, {"GNEMISARIO", 20}, {"GNMAGO", 10}, {"GNSIGILO", 0},
                        {"SALUD", 100}, {"DUELO", 45}, {"ART1", u("031")}, {"ART2", u("012")}});
    tres("tfpjs", u("00401"), 3, u("or"));
}

TEST_F(CapturaCenPob, Pantallas) {
    anade("DSTerreno", {{"CODIGO", u("03")}, {"NOMBRE", u("Bosque")}});
    anade("DSTerreno", {{"CODIGO", u("05")}, {"NOMBRE", u("Llanura")}});
    const struct { const char* hex; const char* nombre; const char* pais; const char* terreno; bool capital; } cps[] = {
        {"2014", "Minas Tirith", "03", "05", true}, {"2116", "Osgiliath", "03", "05", false},
        {"2820", "Barad-dur", "07", "03", true}, {"1409", "Tharbad", "09", "03", false}};
    for (const auto& c : cps)
        anade("DSCenPob", {{"TURNO", u("012")}, {"HEX", u(c.hex)}, {"NOMBRE", u(c.nombre)}, {"PAIS", u(c.pais)},
                           {"TERRENO", u(c.terreno)}, {"CAPITAL", c.capital}, {"OCULTO", false}, {"ASEDIADO", false},
                           {"HEREDADO", false}, {"LEALTAD", 80}, {"PROCU", 200}, {"PROCO", 1500}, {"PROOR", 3000},
                           {"ALMCO", 12000}});
    tres("tfcenpob", u("0912"), 2, u("i"));
}

TEST_F(CapturaEjercitos, Pantallas) {
    const struct { const char* hex; const char* cod; const char* bando; const char* nombre; const char* pais; int cp; } ejs[] = {
        {"2014", "00101", "1", "Aragorn", "03", 1200}, {"2820", "00201", "2", "Gothmog", "07", 3500},
        {"2820", "00201", "3", "Gothmog", "07", 0}, {"1409", "00301", "3", "Wulf", "09", 400}};
    for (const auto& e : ejs)
        anade("DSEjer", {{"TURNO", u("012")}, {"HEX", u(e.hex)}, {"CODIGO", u(e.cod)}, {"BANDO", u(e.bando)},
                         {"NOMBRE", u(e.nombre)}, {"PAIS", u(e.pais)}, {"DESCRIPCION", u("Ejercito")},
                         {"MORAL", e.cp ? 70 : 0}, {"CP", e.cp}, {"CPEN", 40}, {"IP", 2500}, {"COMIDA", 9000}});
    tres("tfejercitos", u("0912"), 3, u("o"));
}
