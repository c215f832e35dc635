// The grid's model following the edits of the table it shows, as the windows over one table use
// it: the row being inserted shown last and then in its place under the index in use, the row
// in edit shown with what is typed under a filter, the row indicator, a stored change that keeps
// the grid's rows, and cells typed into (nothing changed, a change, a row that cannot be stored).

#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "database/tdm.h"
#include "database/ttabla.h"
#include "framework/modelorejilla.h"

#include <gtest/gtest.h>

namespace kz::prueba {
namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class RejillaEdicion : public ::testing::Test {
protected:
    void SetUp() override {
        dm.fijaCarpetaPrograma(carpeta.ruta());
        dm.fijaCarpetaPartida(carpeta.ruta());
        ASSERT_TRUE(dm.Abrir(u("DSPais"), false, false));
        pais(u("01"), u("Cardolan"), u("1"));
        pais(u("02"), u("Harad"), u("2"));
        pais(u("03"), u("Angmar"), u("2"));
        pais(u("04"), u("Rhudaur"), u("1"));
        t().primero();
        m.fijaTabla(&dm, u("DSPais"));
        m.fijaColumnas({u("CODIGO"), u("NOMBRE")});
        QObject::connect(&m, &QAbstractItemModel::modelReset, [this] { ++reinicios; });
    }
    TTabla& t() { return *dm.tabla(u("DSPais")); }
    void pais(const QString& codigo, const QString& nombre, const QString& bando) {
        ASSERT_TRUE(t().anade());
        t().fija(u("CODIGO"), codigo);
        t().fija(u("NOMBRE"), nombre);
        t().fija(u("BANDO"), bando);
        ASSERT_TRUE(t().graba());
    }
    QStringList nombres() {
        QStringList r;
        for (int f = 0; f < m.rowCount(); ++f) r << m.textoCelda(f, 1);
        return r;
    }
    QStringList indicador() {
        QStringList r;
        for (int f = 0; f < m.rowCount(); ++f) r << m.headerData(f, Qt::Vertical).toString();
        return r;
    }

    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    TDM dm{ui};
    ModeloRejilla m;
    int reinicios = 0;
};

} // namespace

TEST_F(RejillaEdicion, LaFilaNuevaSeVeLaUltimaYLuegoEnSuSitioDelIndice) {
    ASSERT_TRUE(t().fijaIndice(u("NOMBRE")));
    m.fijaSigueEdicion(true);
    ModeloRejilla consulta;   // a browse grid over the same table shows only the rows stored
    consulta.fijaTabla(&dm, u("DSPais"));
    consulta.fijaColumnas({u("CODIGO"), u("NOMBRE")});
    EXPECT_EQ(nombres(), QStringList({u("Angmar"), u("Cardolan"), u("Harad"), u("Rhudaur")}));

    ASSERT_TRUE(t().anade());
    t().fija(u("CODIGO"), u("05"));
    t().fija(u("NOMBRE"), u("Bree"));
    EXPECT_EQ(nombres(), QStringList({u("Angmar"), u("Cardolan"), u("Harad"), u("Rhudaur"), u("Bree")}));
    EXPECT_EQ(m.filaActual(), 4);
    EXPECT_EQ(m.texto(4, u("CODIGO")), u("05"));
    EXPECT_EQ(indicador(), QStringList({u(""), u(""), u(""), u(""), u("*")}));
    EXPECT_EQ(consulta.rowCount(), 4);

    // Stored: in its place by name, current, and the grid told of changed rows, not reset.
    const int antes = reinicios;
    ASSERT_TRUE(m.grabaPendiente());
    EXPECT_EQ(reinicios, antes);
    EXPECT_EQ(nombres(), QStringList({u("Angmar"), u("Bree"), u("Cardolan"), u("Harad"), u("Rhudaur")}));
    EXPECT_EQ(m.filaActual(), 1);
    EXPECT_EQ(indicador(), QStringList({u(""), u("►"), u(""), u(""), u("")}));
    EXPECT_EQ(consulta.rowCount(), 5);

    // An insert cancelled leaves the rows as they were.
    ASSERT_TRUE(t().anade());
    EXPECT_EQ(m.rowCount(), 6);
    t().cancela();
    EXPECT_EQ(m.rowCount(), 5);
    EXPECT_EQ(m.textoCelda(m.filaActual(), 1), u("Bree"));
}

TEST_F(RejillaEdicion, LaFilaEnEdicionSeVeConLoTecleadoBajoUnFiltro) {
    m.fijaSigueEdicion(true);
    t().fijaFiltro(u("BANDO = '2'"));
    t().fijaFiltrado(true);
    ASSERT_EQ(nombres(), QStringList({u("Harad"), u("Angmar")}));
    ASSERT_TRUE(m.irAFila(1));
    ASSERT_TRUE(t().edita());
    t().fija(u("NOMBRE"), u("Angmar del Norte"));
    EXPECT_EQ(nombres(), QStringList({u("Harad"), u("Angmar del Norte")}));
    EXPECT_EQ(indicador(), QStringList({u(""), u("I")}));
    ASSERT_TRUE(m.grabaPendiente());
    EXPECT_EQ(nombres(), QStringList({u("Harad"), u("Angmar del Norte")}));
    EXPECT_EQ(m.filaActual(), 1);
    // Without following the edits, the grid shows the stored row while it is typed.
    m.fijaSigueEdicion(false);
    ASSERT_TRUE(t().edita());
    t().fija(u("NOMBRE"), u("Otro"));
    EXPECT_EQ(m.textoCelda(1, 1), u("Angmar del Norte"));
    t().cancela();
}

TEST_F(RejillaEdicion, UnCambioQueDejaLasFilasNoReiniciaLaRejillaYUnBorradoSi) {
    m.fijaSigueEdicion(true);
    int repintadas = 0;
    QObject::connect(&m, &QAbstractItemModel::dataChanged, [&] { ++repintadas; });
    ASSERT_EQ(m.rowCount(), 4);
    reinicios = 0;
    ASSERT_TRUE(t().edita());
    t().fija(u("NOMBRE"), u("Cardolan Sur"));
    ASSERT_TRUE(t().graba());
    EXPECT_EQ(reinicios, 0);
    EXPECT_GT(repintadas, 0);
    EXPECT_EQ(m.textoCelda(0, 1), u("Cardolan Sur"));
    ASSERT_TRUE(t().borra());
    EXPECT_EQ(reinicios, 1);
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.textoCelda(0, 1), u("Harad"));
}

TEST_F(RejillaEdicion, CeldasTecleadas) {
    const QModelIndex nombre0 = m.index(0, 1);
    EXPECT_FALSE(m.flags(nombre0) & Qt::ItemIsEditable);   // a browse grid is read-only
    EXPECT_FALSE(m.setData(nombre0, u("X")));
    m.fijaEditable(true);
    EXPECT_TRUE(m.flags(nombre0) & Qt::ItemIsEditable);
    EXPECT_EQ(m.data(nombre0, Qt::EditRole).toString(), u("Cardolan"));

    // The same text: the row is not put in edit.
    EXPECT_TRUE(m.setData(nombre0, u("Cardolan")));
    EXPECT_EQ(t().estado(), EstadoTabla::Navegar);
    // A change puts it in edit, and the grid shows it.
    EXPECT_TRUE(m.setData(m.index(0, 0), u("02")));
    EXPECT_EQ(t().estado(), EstadoTabla::Editar);
    EXPECT_EQ(m.textoCelda(0, 0), u("02"));
    EXPECT_EQ(m.headerData(0, Qt::Vertical).toString(), u("I"));
    // Typing into another row stores this one first: a code already used cannot be stored, so
    // it is said, the row stays in edit and the table where it was.
    EXPECT_FALSE(m.setData(m.index(2, 1), u("Angmar II")));
    ASSERT_EQ(ui.preguntas.size(), 1);
    EXPECT_EQ(ui.preguntas[0].tipo, mtError);
    EXPECT_EQ(ui.preguntas[0].texto, u("Clave duplicada: ya existe una ficha con esa clave en Paises.DB"));
    EXPECT_EQ(t().estado(), EstadoTabla::Editar);
    EXPECT_EQ(m.filaActual(), 0);
    EXPECT_EQ(m.textoCelda(2, 1), u("Angmar"));
    // Corrected, the row is stored on moving and the typing goes to the other row.
    EXPECT_TRUE(m.setData(m.index(0, 0), u("01")));
    EXPECT_TRUE(m.setData(nombre0, u("Cardolan Sur")));
    EXPECT_TRUE(m.setData(m.index(2, 1), u("Angmar II")));
    EXPECT_EQ(t().estado(), EstadoTabla::Editar);
    EXPECT_EQ(t().texto(u("CODIGO")), u("03"));
    EXPECT_EQ(ui.preguntas.size(), 1);
    EXPECT_TRUE(m.mueveA(0));
    EXPECT_EQ(t().estado(), EstadoTabla::Navegar);
    EXPECT_EQ(t().texto(u("NOMBRE")), u("Cardolan Sur"));
    EXPECT_EQ(nombres(), QStringList({u("Cardolan Sur"), u("Harad"), u("Angmar II"), u("Rhudaur")}));
}

} // namespace kz::prueba
