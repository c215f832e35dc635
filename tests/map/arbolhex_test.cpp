// The hex information tree: what it shows of a hex in a turn, and what a double click opens.

#include "fixturamapa.h"

#include "exchange/herencia.h"
#include "map/arbolhex.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace kz::prueba {
namespace {

using Campos = std::initializer_list<std::pair<const char*, QVariant>>;

void anade(TDM& dm, const char* componente, Campos campos) {
    TTabla* t = dm.tabla(QString::fromLatin1(componente));
    ASSERT_TRUE(t && t->activa()) << componente;
    ASSERT_TRUE(t->anade());
    for (const auto& [campo, valor] : campos) ASSERT_TRUE(t->fija(QString::fromLatin1(campo), valor)) << campo;
    ASSERT_TRUE(t->graba()) << t->mensajeError().toStdString();
}

// The tree as indented lines ("  " per level); pictures other than none as "[n]".
void escribe(const NodoArbol& n, int nivel, QStringList& out) {
    QString l = QString(nivel * 2, QLatin1Char(' ')) + n.texto;
    if (n.imagen >= 0 && nivel > 0) l += QStringLiteral(" [%1]").arg(n.imagen);
    out << l;
    for (const NodoArbol& h : n.hijos) escribe(h, nivel + 1, out);
}

QStringList lineas(const ArbolHex& a) {
    QStringList out;
    for (const NodoArbol& r : a.raices()) escribe(r, 0, out);
    return out;
}

class ArbolHexTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.pais(QStringLiteral("05"), QStringLiteral("Noldor"), QStringLiteral("NO"), QStringLiteral("1"));
        f.pais(QStringLiteral("12"), QStringLiteral("Dragones"), QStringLiteral("DR"), QStringLiteral("2"));
        anade(f.dm, "TTipoCP", {{"CODIGO", "4"}, {"NOMBRE", "Ciudad"}});
        anade(f.dm, "TFortifica", {{"CODIGO", "2"}, {"NOMBRE", "Castillo"}});
        anade(f.dm, "TMuelles", {{"CODIGO", "1"}, {"NOMBRE", "Puerto"}});
    }
    void pj(const char* codigo, const char* nombre, const char* vida, const char* origen, const char* pais,
            const char* mando = "", const char* mago = "") {
        anade(f.dm, "TPjs",
              {{"TURNO", "011"}, {"CODIGO", codigo}, {"HEX", "0512"}, {"NOMBRE", nombre}, {"VIDA", vida},
               {"ORIGEN", origen}, {"PAIS", pais}, {"GNMANDO", mando}, {"GNMAGO", mago}});
    }
    QStringList arbol(const QString& hex = QStringLiteral("0512"), const QString& turno = QStringLiteral("011")) {
        QString error;
        EXPECT_TRUE(a.ActualizaArbol(hex, turno, error)) << error.toStdString();
        return lineas(a);
    }

    FixturaMapa f;
    ArbolHex a{f.dm};
};

TEST_F(ArbolHexTest, UnHexConCentroPersonajesEjercitosYAvistamientos) {
    anade(f.dm, "TCenPob",
          {{"TURNO", "011"}, {"HEX", "0512"}, {"NOMBRE", "Minas Tirith"}, {"CAPITAL", true}, {"PAIS", "05"},
           {"TIPOCP", "4"}, {"FORTIFICA", "2"}, {"LEALTAD", "80"}, {"OCULTO", true}, {"ASEDIADO", true},
           {"MUELLES", "1"}});
    pj("aragn", "Aragorn", "0", "1", "05", "60", "");
    pj("boro", "Boromir", "1", "1", "05");
    pj("fara", "Faramir", "2", "0", "05");
    pj("goll", "Gollum", "0", "2", "99");
    pj("saru", "Saruman", "1", "2", "12");
    anade(f.dm, "TEjer",
          {{"TURNO", "011"}, {"HEX", "0512"}, {"CODIGO", "aragn"}, {"BANDO", "1"}, {"NOMBRE", "Aragorn"},
           {"DESCRIPCION", "guardia blanca"}, {"PAIS", "05"}, {"CP", 120}, {"CPEN", 50}, {"CPAR", 20}, {"CPAD", 10},
           {"AR", 30}, {"AREN", 1}, {"ARAR", 2}, {"ARAD", 3}});
    anade(f.dm, "TEjer",
          {{"TURNO", "011"}, {"HEX", "0512"}, {"CODIGO", "saru"}, {"BANDO", "2"}, {"NOMBRE", "Saruman"},
           {"FLOTA", true}, {"PAIS", "12"}});
    anade(f.dm, "TUbiArtef",
          {{"CODIGO", "0001"}, {"HEX", "0512"}, {"TURNO", "004"}, {"ORIGEN", "1"}, {"NOMBRE", "Anillo"}});
    anade(f.dm, "TUbiArtef",
          {{"CODIGO", "0002"}, {"HEX", "0512"}, {"TURNO", "009"}, {"ORIGEN", "2"}, {"NOMBRE", "Espada"},
           {"ARTEF", "017"}});
    anade(f.dm, "TUbiArtef", {{"CODIGO", "0003"}, {"HEX", "0512"}, {"TURNO", "010"}, {"ORIGEN", "3"}});
    anade(f.dm, "TUbiArtef", {{"CODIGO", "0004"}, {"HEX", "0512"}, {"TURNO", "012"}, {"ORIGEN", "1"}});

    EXPECT_EQ(arbol(), (QStringList{
                           "Centro Poblacion",
                           "  Minas Tirith, Capital de 05 Noldor",
                           "    Ciudad Castillo",
                           "    Lealtad 80",
                           "    Oculta",
                           "    Bajo Asedio",
                           "    Puerto",
                           "Personajes",
                           "  Aragorn Md: 60 de 05 Noldor",
                           "  Rehenes: [6]",
                           "    Boromir de 05 Noldor",
                           "  Cadaveres: [5]",
                           "    Faramir de 05 Noldor",
                           "Personajes (No fiable)",
                           "  Gollum de país desconocido",
                           "  Rehenes: [6]",
                           "    Saruman de 12 Dragones",
                           "Ejercitos",
                           "  Guardia blanca Libre: Aragorn de 05 Noldor",
                           "    CP 120 En 50 Ar 20 Ad 10",
                           "    AR 30 En 1 Ar 2 Ad 3",
                           "  Flota Oscuro: Saruman de 12 Dragones",
                           "Artefactos",
                           "  Rumor de Encuentro de Anillo el turno 004",
                           "  017 Espada localizado el turno 009",
                           "  Cueva/Senda a investigar en el turno 010",
                       }));
    // Characters and sightings carry their codes; armies their position in the hex.
    EXPECT_EQ(a.nodo({1, 0})->clave, QStringLiteral("aragn"));
    EXPECT_EQ(a.nodo({1, 1, 0})->clave, QStringLiteral("boro"));
    EXPECT_EQ(a.nodo({3, 1})->clave, QStringLiteral("2"));
    EXPECT_EQ(a.nodo({4, 2})->clave, QStringLiteral("0003"));
    // The five roots keep their pictures.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.raices()[i].imagen, i);
}

TEST_F(ArbolHexTest, LosGradosSoloCuandoElPersonajeLosTiene) {
    struct Caso {
        const char* mando;
        const char* mago;
        const char* linea;
    };
    const Caso casos[] = {
        {"0", "3", "  Pj Mg: 3 de 05 Noldor"},
        {"", "", "  Pj de 05 Noldor"},
        {"20", "0", "  Pj Md: 20 de 05 Noldor"},
    };
    for (const Caso& c : casos) {
        TTabla* t = f.dm.tabla(QStringLiteral("TPjs"));
        while (!t->vacia()) {
            t->primero();
            t->borra();
        }
        pj("pj001", "Pj", "0", "1", "05", c.mando, c.mago);
        EXPECT_EQ(arbol()[2], QString::fromUtf8(c.linea)) << c.mando << "/" << c.mago;
    }
}

TEST_F(ArbolHexTest, UnCentroSinNombreNiReferenciasYHeredado) {
    anade(f.dm, "TCenPob", {{"TURNO", "003"}, {"HEX", "0512"}, {"HEREDADO", false}, {"PAIS", "05"}});
    anade(f.dm, "TCenPob", {{"TURNO", "007"}, {"HEX", "0512"}, {"HEREDADO", true}, {"PAIS", "05"}});
    anade(f.dm, "TCenPob",
          {{"TURNO", "011"}, {"HEX", "0512"}, {"HEREDADO", true}, {"PAIS", "44"}, {"TIPOCP", "9"}});
    const QStringList l = arbol();
    EXPECT_EQ(l[1], QStringLiteral("  Nombre Desconocido, (desde 003),  de país desconocido"));
    // The detail line stays when both size and fortification are unknown.
    EXPECT_EQ(l[2], QStringLiteral("    "));
    EXPECT_EQ(l[3], QStringLiteral("Personajes"));

    // The same turn the inheriting finds for the row.
    TTabla* c = f.dm.tabla(QStringLiteral("TCenPob"));
    ASSERT_TRUE(c->buscaClave({QStringLiteral("011"), QStringLiteral("0512")}));
    EXPECT_EQ(Herencia::turnoObservado(*c), QStringLiteral("003"));
}

TEST_F(ArbolHexTest, UnAvistamientoPosteriorNoSeVe) {
    anade(f.dm, "TUbiArtef", {{"CODIGO", "0009"}, {"HEX", "0512"}, {"TURNO", "012"}, {"ORIGEN", "3"}});
    anade(f.dm, "TUbiArtef", {{"CODIGO", "0008"}, {"HEX", "0512"}, {"ORIGEN", "3"}});
    const QStringList l = arbol();
    EXPECT_EQ(l.mid(l.indexOf(QStringLiteral("Artefactos"))),
              (QStringList{"Artefactos", "  Cueva/Senda a investigar en el turno "}));
}

TEST_F(ArbolHexTest, ElDobleClickAbreLaFichaQueToca) {
    pj("aragn", "Aragorn", "0", "1", "05");
    pj("boro", "Boromir", "1", "1", "05");
    anade(f.dm, "TEjer", {{"TURNO", "011"}, {"HEX", "0512"}, {"CODIGO", "aragn"}, {"BANDO", "1"}, {"CP", 5}});
    anade(f.dm, "TEjer", {{"TURNO", "011"}, {"HEX", "0512"}, {"CODIGO", "aragn"}, {"BANDO", "3"}, {"CP", 7}});
    anade(f.dm, "TUbiArtef", {{"CODIGO", "0001"}, {"HEX", "0512"}, {"TURNO", "004"}, {"ORIGEN", "3"}});
    arbol();

    using P = AperturaArbol::Pantalla;
    struct Caso {
        QList<int> camino;
        P pantalla;
        const char* indice;
        QVariantList clave;
        bool nuevo;
        const char* claveNueva;
        const char* hexNuevo;
    };
    const Caso casos[] = {
        {{0}, P::CentrosPoblacion, "TURNO", {}, true, "011|0512", ""},
        {{1}, P::Personajes, "TURNO", {}, true, "011", "0512"},
        {{2}, P::Personajes, "TURNO", {}, true, "011", "0512"},
        {{3}, P::Ejercitos, "TURNOHEX", {}, true, "011|0512", ""},
        {{4}, P::Avistamientos, "CODIGO", {}, true, "011", "0512"},
        {{1, 0}, P::Personajes, "TURNO", {"011", "aragn"}, false, "", ""},
        {{1, 1, 0}, P::Personajes, "TURNO", {"011", "boro"}, false, "", ""},
        {{1, 1}, P::Ninguna, "", {}, false, "", ""},
        {{3, 1}, P::Ejercitos, "CODIGO", {"011", "0512", "aragn", "3"}, false, "", ""},
        {{3, 1, 0}, P::Ejercitos, "CODIGO", {"011", "0512", "aragn", "3"}, false, "", ""},
        {{4, 0}, P::Avistamientos, "CODIGO", {"0001"}, false, "", ""},
    };
    for (const Caso& c : casos) {
        QString error;
        const AperturaArbol r = a.TreeView1DblClick(c.camino, error);
        SCOPED_TRACE(a.nodo(c.camino)->texto.toStdString());
        EXPECT_EQ(r.pantalla, c.pantalla);
        EXPECT_EQ(r.indice, QString::fromLatin1(c.indice));
        EXPECT_EQ(r.clave, c.clave);
        EXPECT_EQ(r.nuevo, c.nuevo);
        EXPECT_EQ(r.claveNueva, QString::fromLatin1(c.claveNueva));
        EXPECT_EQ(r.hexNuevo, QString::fromLatin1(c.hexNuevo));
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
}

TEST_F(ArbolHexTest, ConCentroElDobleClickEnLaRaizAbreElCentro) {
    anade(f.dm, "TCenPob", {{"TURNO", "011"}, {"HEX", "0512"}, {"NOMBRE", "Bree"}});
    arbol();
    QString error;
    for (const QList<int>& camino : {QList<int>{0}, QList<int>{0, 0}, QList<int>{0, 0, 0}}) {
        const AperturaArbol r = a.TreeView1DblClick(camino, error);
        EXPECT_EQ(r.pantalla, AperturaArbol::Pantalla::CentrosPoblacion);
        EXPECT_FALSE(r.nuevo);
        EXPECT_EQ(r.clave, (QVariantList{"011", "0512"}));
    }
}

TEST_F(ArbolHexTest, LaNotaSeGuardaSoloEnElHexQueTieneFila) {
    f.hex(FilaHex(QStringLiteral("0512"), QStringLiteral("04"), {}, {}, {}, {}, {}, QStringLiteral("vieja")));
    arbol();
    EXPECT_TRUE(a.hexConFila());
    EXPECT_EQ(a.memo(), QStringLiteral("vieja"));
    QString error;
    ASSERT_TRUE(a.MemoChange(QStringLiteral("Orcos al norte"), error)) << error.toStdString();
    TTabla* h = f.dm.tabla(QStringLiteral("THex"));
    ASSERT_TRUE(h->buscaClave({QStringLiteral("0512")}));
    EXPECT_EQ(h->texto(QStringLiteral("DATOS")), QStringLiteral("Orcos al norte"));

    // A hex outside the table: an empty memo, and typing stores nothing anywhere.
    ASSERT_TRUE(h->buscaClave({QStringLiteral("0512")}));
    ASSERT_TRUE(h->borra());
    arbol();
    EXPECT_FALSE(a.hexConFila());
    EXPECT_EQ(a.memo(), QString());
    EXPECT_TRUE(a.MemoChange(QStringLiteral("nada"), error));
    EXPECT_FALSE(h->buscaClave({QStringLiteral("0512")}));
}

TEST(ArbolHexTextos, EstadoYFiableDeLaBusquedaDePersonajes) {
    const std::pair<const char*, const char*> estados[] = {
        {"0", "Vivo"}, {"1", "Rehen"}, {"2", "Muerto"}, {"", "Desconocido"}, {"7", "Desconocido"}};
    for (const auto& [vida, texto] : estados) EXPECT_EQ(ArbolHex::textoEstado(QString::fromLatin1(vida)), texto);
    EXPECT_EQ(ArbolHex::textoFiable(QStringLiteral("1")), QStringLiteral("Si"));
    EXPECT_EQ(ArbolHex::textoFiable(QStringLiteral("2")), QStringLiteral("No"));
    EXPECT_EQ(ArbolHex::textoFiable(QString()), QStringLiteral("No"));
}

} // namespace
} // namespace kz::prueba
