// The page "Buscar Pjs" as a player uses it: a name typed and Enter, the character's turns, who
// stood with him, and "Mas Info..." asking for the characters screen.

#include "../fixturamapa.h"

#include "database/tconsulta.h"
#include "map/ui/paginabuscarpjs.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kz::prueba {
namespace {

void anadePj(TDM& dm, const char* turno, const char* codigo, const char* nombre, const char* hex, const char* vida,
             const char* origen) {
    TTabla* t = dm.tabla(QStringLiteral("TPjs"));
    ASSERT_TRUE(t->anade());
    t->fija(QStringLiteral("TURNO"), QString::fromLatin1(turno));
    t->fija(QStringLiteral("CODIGO"), QString::fromLatin1(codigo));
    t->fija(QStringLiteral("HEX"), QString::fromLatin1(hex));
    t->fija(QStringLiteral("NOMBRE"), QString::fromLatin1(nombre));
    t->fija(QStringLiteral("VIDA"), QString::fromLatin1(vida));
    t->fija(QStringLiteral("ORIGEN"), QString::fromLatin1(origen));
    t->fija(QStringLiteral("PAIS"), QStringLiteral("05"));
    ASSERT_TRUE(t->graba());
}

QStringList fila(QTableView* t, int f) {
    QStringList l;
    for (int c = 0; c < t->model()->columnCount(); ++c) l << t->model()->index(f, c).data().toString();
    return l;
}

QStringList titulos(QTableView* t) {
    QStringList l;
    for (int c = 0; c < t->model()->columnCount(); ++c) l << t->model()->headerData(c, Qt::Horizontal).toString();
    return l;
}

TEST(PaginaBuscarPjs, UnNombreTecleadoSusTurnosYQuienEstabaConEl) {
    FixturaMapa f;
    f.pais(QStringLiteral("05"), QStringLiteral("Noldor"), QStringLiteral("NO"), QStringLiteral("1"));
    anadePj(f.dm, "010", "aragn", "Aragorn", "0512", "0", "1");
    anadePj(f.dm, "011", "aragn", "Aragorn", "0513", "1", "1");
    anadePj(f.dm, "011", "boro", "Boromir", "0513", "", "2");
    anadePj(f.dm, "011", "gand", "Gandalf", "0101", "0", "1");
    for (const char* nombre : {"TPjs2", "TPjs3"}) {
        TTabla* t = f.dm.tabla(QString::fromLatin1(nombre));
        t->fijaIndice(QString::fromLatin1(nombre == QLatin1String("TPjs2") ? "ID" : "TURNOHEX"));
        ASSERT_TRUE(t->abre()) << t->mensajeError().toStdString();
    }
    ASSERT_TRUE(f.dm.consulta(QStringLiteral("QPjs"))->abre());

    PaginaBuscarPjs p(f.dm);
    p.resize(247, 600);
    p.show();
    p.refresca();
    QStringList pedidos;
    QObject::connect(&p, &PaginaBuscarPjs::abrePersonaje,
                     [&](const QString& turno, const QString& codigo) { pedidos << turno + QLatin1Char('/') + codigo; });

    EXPECT_EQ(titulos(p.DBGridPjs), (QStringList{"Nombre", "Cod.", "Pais"}));
    EXPECT_EQ(titulos(p.DBGridPjsTurnos), (QStringList{"Turno", "Hex", "", "Estado", "Cod", "Pais"}));
    EXPECT_EQ(titulos(p.DBGridPjsEnHex), (QStringList{"Nombre", "Cod", "Pais", "Fiable"}));

    p.Edit1->setFocus();
    QTest::keyClicks(p.Edit1, QStringLiteral("gA"));
    QTest::keyClick(p.Edit1, Qt::Key_Return);
    EXPECT_EQ(fila(p.DBGridPjs, p.DBGridPjs->currentIndex().row()), (QStringList{"Gandalf", "05", "Noldor"}));
    EXPECT_EQ(p.LabelPjs->text(), QStringLiteral("Gandalf"));

    p.Edit1->clear();
    QTest::keyClicks(p.Edit1, QStringLiteral("ara"));
    QTest::keyClick(p.Edit1, Qt::Key_Return);
    EXPECT_EQ(p.LabelPjs->text(), QStringLiteral("Aragorn"));
    ASSERT_EQ(p.DBGridPjsTurnos->model()->rowCount(), 2);
    EXPECT_EQ(fila(p.DBGridPjsTurnos, 0), (QStringList{"010", "0512", "0", "Vivo", "05", "Noldor"}));
    EXPECT_EQ(fila(p.DBGridPjsTurnos, 1), (QStringList{"011", "0513", "1", "Rehen", "05", "Noldor"}));

    // The second turn: who stood in 0513 that turn, reliable or not.
    p.DBGridPjsTurnos->setFocus();
    p.DBGridPjsTurnos->setCurrentIndex(p.DBGridPjsTurnos->model()->index(0, 0));
    QTest::keyClick(p.DBGridPjsTurnos, Qt::Key_Down);
    ASSERT_EQ(p.DBGridPjsEnHex->model()->rowCount(), 2);
    EXPECT_EQ(fila(p.DBGridPjsEnHex, 0), (QStringList{"Aragorn", "05", "Noldor", "Si"}));
    EXPECT_EQ(fila(p.DBGridPjsEnHex, 1), (QStringList{"Boromir", "05", "Noldor", "No"}));

    QTest::mouseClick(p.SBMas1, Qt::LeftButton);
    QTest::mouseClick(p.SBMas2, Qt::LeftButton);
    EXPECT_EQ(pedidos, (QStringList{"011/aragn", "011/aragn"}));

    // A name nobody has leaves the list where it was.
    p.Edit1->clear();
    QTest::keyClicks(p.Edit1, QStringLiteral("zz"));
    EXPECT_FALSE(p.buscaNombre(QStringLiteral("zz")));
    EXPECT_EQ(p.LabelPjs->text(), QStringLiteral("Aragorn"));
    f.dm.consulta(QStringLiteral("QPjs"))->cierra();
}

TEST(PaginaBuscarPjs, ElEstadoDeCadaVida) {
    // The texts come from the tree's helpers, used by both pages.
    FixturaMapa f;
    f.pais(QStringLiteral("05"), QStringLiteral("Noldor"), QStringLiteral("NO"), QStringLiteral("1"));
    const std::pair<const char*, const char*> casos[] = {
        {"0", "Vivo"}, {"1", "Rehen"}, {"2", "Muerto"}, {"", "Desconocido"}, {"9", "Desconocido"}};
    int n = 0;
    for (const auto& [vida, texto] : casos) {
        const QByteArray turno = QByteArray::number(100 + n++).right(3);
        anadePj(f.dm, turno.constData(), "aragn", "Aragorn", "0512", vida, "1");
    }
    TTabla* t = f.dm.tabla(QStringLiteral("TPjs2"));
    t->fijaIndice(QStringLiteral("ID"));
    ASSERT_TRUE(t->abre());
    TTabla* t3 = f.dm.tabla(QStringLiteral("TPjs3"));
    t3->fijaIndice(QStringLiteral("TURNOHEX"));
    ASSERT_TRUE(t3->abre());
    ASSERT_TRUE(f.dm.consulta(QStringLiteral("QPjs"))->abre());
    PaginaBuscarPjs p(f.dm);
    p.show();
    p.refresca();
    ASSERT_TRUE(p.buscaNombre(QStringLiteral("A")));
    ASSERT_EQ(p.DBGridPjsTurnos->model()->rowCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(p.DBGridPjsTurnos->model()->index(i, 3).data().toString(), QString::fromLatin1(casos[i].second));
    f.dm.consulta(QStringLiteral("QPjs"))->cierra();
}

} // namespace
} // namespace kz::prueba
