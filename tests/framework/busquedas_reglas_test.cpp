// The rules of the search pieces that need no window: the order caption, the query boxes'
// padding, the order chosen by a column, the values a search converts, and the grid's model
// over a table larger than what it holds.

#include "comun/carpetaprueba.h"
#include "comun/impresion.h"
#include "comun/interaccionguion.h"
#include "database/conexion.h"
#include "database/tdm.h"
#include "database/ttabla.h"
#include "framework/modelorejilla.h"
#include "framework/tbusquedas.h"
#include "framework/tecleorejilla.h"
#include "framework/tgrupomodconsulta.h"
#include "framework/tlistaorden.h"
#include "framework/tmoduloconsultas.h"

#include <gtest/gtest.h>

namespace kz::prueba {
namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

TEST(ListaOrden, ElTituloDiceElOrdenElegido) {
    struct Caso { const char* antes; const char* elemento; const char* despues; };
    const Caso casos[] = {
        {"Personajes - Ordenado por Turno -", "Hex", "Personajes - Ordenado por Hex -"},
        {"Personajes - Ordenado por Turno - (Filtro Activo) ", "Pais", "Personajes - Ordenado por Pais - (Filtro Activo) "},
        {"Personajes - Ordenado por Turno - (Enlace desde Centros)", "Id", "Personajes - Ordenado por Id - (Enlace desde Centros)"},
        {"Personajes", "Hex", "Personajes"},
    };
    for (const Caso& c : casos) EXPECT_EQ(TListaOrden::tituloOrdenado(u(c.antes), u(c.elemento)), u(c.despues)) << c.antes;
}

TEST(ModuloConsultas, RellenaPorLaIzquierda) {
    struct Caso { const char* texto; int maximo; const char* relleno; const char* esperado; };
    const Caso casos[] = {{"7", 3, "0", "007"}, {"123", 3, "0", "123"}, {"1234", 3, "0", "1234"},
                          {"", 3, "0", "000"}, {"7", 3, "", "7"}, {"ab", 5, " ", "   ab"}};
    for (const Caso& c : casos)
        EXPECT_EQ(TModuloConsultas::rellena(u(c.texto), c.maximo, u(c.relleno)), u(c.esperado)) << c.texto << "/" << c.relleno;
}

TEST(Rejilla, EspacioEligeElOrdenDeLaColumna) {
    const QStringList campos = {u("TURNO"), u("CODIGO"), u("HEX|TURNOHEX"), u("PAIS")};
    EXPECT_EQ(TecleoRejilla::ordenDeCampo(campos, u("HEX")), 2);
    EXPECT_EQ(TecleoRejilla::ordenDeCampo(campos, u("hex")), 2);
    EXPECT_EQ(TecleoRejilla::ordenDeCampo(campos, u("turno")), 0);
    EXPECT_EQ(TecleoRejilla::ordenDeCampo(campos, u("NOMBRE")), -1);
}

TEST(Busquedas, ConversionDelValorSegunElTipoDeCampo) {
    struct Caso { const char* texto; TipoBusqueda tipo; bool ok; QVariant valor; };
    const Caso casos[] = {
        {"abc", TipoBusqueda::Texto, true, u("abc")},
        {"12", TipoBusqueda::Numerico, true, 12.0},
        {"12,5", TipoBusqueda::Numerico, true, 12.5},
        {"doce", TipoBusqueda::Numerico, false, {}},
        {"", TipoBusqueda::Numerico, false, {}},
        {"S", TipoBusqueda::Logico, true, true},
        {"s", TipoBusqueda::Logico, true, true},
        {"N", TipoBusqueda::Logico, true, false},
        {"12/05/2004", TipoBusqueda::Fecha, true, u("12/05/2004")},
        {"31/04/2004", TipoBusqueda::Fecha, false, {}},
        {"12345678", TipoBusqueda::Fecha, false, {}},
        {"  /  /    ", TipoBusqueda::Fecha, false, {}},
    };
    for (const Caso& c : casos) {
        QVariant v;
        EXPECT_EQ(TBusquedas::convierte(u(c.texto), c.tipo, v), c.ok) << c.texto;
        if (c.ok) {
            EXPECT_EQ(v, c.valor) << c.texto;
        }
    }
}

class BusquedasPjs : public ::testing::Test {
protected:
    void SetUp() override {
        dm.fijaCarpetaPrograma(carpeta.ruta());
        dm.fijaCarpetaPartida(carpeta.ruta());
        ASSERT_TRUE(dm.Abrir(u("DSPjs"), false, false));
    }
    TTabla& pjs() { return *dm.tabla(u("DSPjs")); }
    void anade(int n) {
        TTabla& t = pjs();
        Transaccion tr(*t.conexion());
        for (int i = 0; i < n; ++i) {
            QVector<QVariant> v(t.campos().size());
            v[t.indiceCampo(u("TURNO"))] = QStringLiteral("%1").arg(i / 1000, 3, 10, QLatin1Char('0'));
            v[t.indiceCampo(u("CODIGO"))] = QStringLiteral("%1").arg(i % 1000, 5, 10, QLatin1Char('0'));
            v[t.indiceCampo(u("NOMBRE"))] = QStringLiteral("Pj %1").arg(i);
            v[t.indiceCampo(u("SALUD"))] = i % 100;
            ASSERT_TRUE(t.insertaFila(v));
        }
        ASSERT_TRUE(tr.confirma());
        t.refresca();
    }
    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    TDM dm{ui};
};

TEST_F(BusquedasPjs, UnValorQueNoEncajaDiceTiposDeDatosIncompatibles) {
    anade(3);
    TBusquedas b(dm, ui);
    b.DataSource = u("DSPjs");
    pjs().primero();
    EXPECT_FALSE(b.Buscar(u("SALUD"), u("mucha")));
    EXPECT_FALSE(b.Buscar(u("SALUD"), u("99999999999")));
    EXPECT_FALSE(b.Buscar(u("NOEXISTE"), u("1")));
    EXPECT_EQ(ui.textos(), (QStringList{u("Tipos de datos incompatibles"), u("Tipos de datos incompatibles"),
                                        u("Tipos de datos incompatibles")}));
    EXPECT_EQ(pjs().texto(u("CODIGO")), u("00000"));
    // A field without an index: the first whose value matches.
    EXPECT_TRUE(b.Buscar(u("SALUD"), u("2")));
    EXPECT_EQ(pjs().texto(u("CODIGO")), u("00002"));
    // Memos are not offered; every other field is, with its kind.
    bool salud = false;
    for (const CampoBusqueda& c : b.campos()) {
        EXPECT_NE(pjs().campos()[pjs().indiceCampo(c.nombre)].tipo, TipoCampo::Memo) << c.nombre.toStdString();
        if (c.nombre == u("SALUD")) salud = c.tipo == TipoBusqueda::Numerico;
    }
    EXPECT_TRUE(salud);
}

TEST_F(BusquedasPjs, ElModeloDeLaRejillaLeeSoloLoQuePinta) {
    anade(5000);
    ModeloRejilla::reiniciaContadores();
    ModeloRejilla m;
    m.fijaTabla(&dm, u("DSPjs"));
    m.fijaColumnas({u("TURNO"), u("CODIGO"), u("NOMBRE")});
    ASSERT_EQ(m.rowCount(), 5000);
    // Every row of the view, in index order, from the first and from the end backwards.
    for (int f = 0; f < 5000; f += 37) {
        ASSERT_EQ(m.textoCelda(f, 2), QStringLiteral("Pj %1").arg(f)) << f;
    }
    EXPECT_EQ(m.textoCelda(4999, 1), u("00999"));
    EXPECT_EQ(m.textoCelda(2500, 0), u("002"));
    for (int f = 4999; f >= 4000; --f) ASSERT_EQ(m.textoCelda(f, 2), QStringLiteral("Pj %1").arg(f)) << f;
    EXPECT_LE(ModeloRejilla::picoFilasRetenidas(), ModeloRejilla::kMaxFilas);
    // The table's current row is found without reading the table.
    pjs().buscaClave({u("003"), u("00456")});
    EXPECT_EQ(m.filaActual(), 3456);
    pjs().ultimo();
    EXPECT_EQ(m.filaActual(), 4999);
    EXPECT_TRUE(m.irAFila(1234));
    EXPECT_EQ(pjs().texto(u("NOMBRE")), u("Pj 1234"));
    // Another order: the rows follow it.
    pjs().fijaIndice(u("ID"));
    EXPECT_EQ(m.textoCelda(0, 1), u("00000"));
    EXPECT_EQ(m.textoCelda(1, 1), u("00000"));
    EXPECT_EQ(m.textoCelda(1, 0), u("001"));
    EXPECT_EQ(m.filaActual(), 1234 % 1000 * 5 + 1234 / 1000);
    // A filter: only its rows.
    pjs().fijaFiltro(u("SALUD = 7"));
    pjs().fijaFiltrado(true);
    EXPECT_EQ(m.rowCount(), 50);
    EXPECT_EQ(m.textoCelda(49, 2), u("Pj 4907"));
    // A filter with many rows: they are found as the grid needs them, not all at once.
    pjs().fijaFiltro(u("SALUD < 50"));
    EXPECT_EQ(m.rowCount(), 128);
    EXPECT_TRUE(m.canFetchMore({}));
    m.fetchMore({});
    EXPECT_EQ(m.rowCount(), 128 + ModeloRejilla::kMaxFilas);
    EXPECT_EQ(m.textoCelda(300, 2), u("Pj 110"));
    // The last row: found, with every row before it counted.
    pjs().ultimo();
    EXPECT_EQ(m.filaActual(), 2499);
    EXPECT_EQ(m.rowCount(), 2500);
    EXPECT_FALSE(m.canFetchMore({}));
    EXPECT_EQ(m.textoCelda(2499, 2), u("Pj 4949"));
    EXPECT_EQ(m.textoCelda(1300, 2), u("Pj 510"));
    EXPECT_TRUE(m.irAFila(1300));
    EXPECT_EQ(pjs().texto(u("NOMBRE")), u("Pj 510"));
    EXPECT_EQ(m.filaActual(), 1300);
    EXPECT_LE(ModeloRejilla::picoFilasRetenidas(), ModeloRejilla::kMaxFilas);
}

TEST_F(BusquedasPjs, ElGrupoPideElegirConSuTituloYCancelarTermina) {
    TGrupoModConsulta g;
    g.ListaTitulos = {u("Por Código"), u("Por Nombre")};
    QString titulo;
    QStringList lineas;
    g.eligeLinea = [&](const QString& t, const QStringList& l) {
        titulo = t;
        lineas = l;
        return -1;
    };
    g.Elegir();
    EXPECT_EQ(titulo, u("Seleccione Metodo Consutla"));
    EXPECT_EQ(lineas, g.ListaTitulos);
    EXPECT_EQ(g.ModuloActivo(), 0);
}

} // namespace
} // namespace kz::prueba
