// The page "Datos Hex" as a player uses it: the tree of the selected hex, a double click that
// asks for a screen, and notes stored while they are typed.

#include "../fixturamapa.h"

#include "map/ui/paginadatoshex.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace kz::prueba {
namespace {

void anadePj(TDM& dm, const char* codigo, const char* nombre, const char* vida) {
    TTabla* t = dm.tabla(QStringLiteral("TPjs"));
    ASSERT_TRUE(t->anade());
    t->fija(QStringLiteral("TURNO"), QStringLiteral("011"));
    t->fija(QStringLiteral("CODIGO"), QString::fromLatin1(codigo));
    t->fija(QStringLiteral("HEX"), QStringLiteral("0512"));
    t->fija(QStringLiteral("NOMBRE"), QString::fromLatin1(nombre));
    t->fija(QStringLiteral("VIDA"), QString::fromLatin1(vida));
    t->fija(QStringLiteral("ORIGEN"), QStringLiteral("1"));
    ASSERT_TRUE(t->graba());
}

QStringList hijos(QTreeWidgetItem* i) {
    QStringList l;
    for (int k = 0; k < i->childCount(); ++k) l << i->child(k)->text(0);
    return l;
}

void dobleClick(QTreeWidget* t, QTreeWidgetItem* i) {
    const QPoint p = t->visualItemRect(i).center();
    // A double click is a press, a release and the second press, as a player's hand makes it.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, p);
}

TEST(PaginaDatosHex, MuestraElHexYPideLaFichaDeLaLineaPulsada) {
    FixturaMapa f;
    anadePj(f.dm, "aragn", "Aragorn", "0");
    anadePj(f.dm, "boro", "Boromir", "1");
    PaginaDatosHex p(f.dm, f.ui, f.programa() + QStringLiteral("/Bitmap"));
    p.resize(247, 500);
    p.show();
    QList<AperturaArbol> pedidas;
    QObject::connect(&p, &PaginaDatosHex::abreFicha, [&](const AperturaArbol& a) { pedidas << a; });

    p.ActualizaArbol(QStringLiteral("0512"), QStringLiteral("011"));
    QTreeWidget* t = p.TreeView1;
    ASSERT_EQ(t->topLevelItemCount(), 5);
    QTreeWidgetItem* personajes = t->topLevelItem(1);
    EXPECT_EQ(personajes->text(0), QStringLiteral("Personajes"));
    EXPECT_EQ(hijos(personajes), (QStringList{"Aragorn de país desconocido", "Rehenes:"}));
    EXPECT_TRUE(personajes->child(1)->isExpanded());
    EXPECT_EQ(hijos(personajes->child(1)), QStringList{"Boromir de país desconocido"});

    dobleClick(t, personajes->child(1)->child(0));
    ASSERT_EQ(pedidas.size(), 1);
    EXPECT_EQ(pedidas[0].pantalla, AperturaArbol::Pantalla::Personajes);
    EXPECT_EQ(pedidas[0].clave, (QVariantList{"011", "boro"}));

    // The group line carries no character: nothing is asked.
    dobleClick(t, personajes->child(1));
    EXPECT_EQ(pedidas.size(), 1);

    dobleClick(t, t->topLevelItem(3));
    ASSERT_EQ(pedidas.size(), 2);
    EXPECT_TRUE(pedidas[1].nuevo);
    EXPECT_EQ(pedidas[1].claveNueva, QStringLiteral("011|0512"));

    // Another hex empties the branches.
    p.ActualizaArbol(QStringLiteral("0101"), QStringLiteral("011"));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(t->topLevelItem(i)->childCount(), 0);
}

TEST(PaginaDatosHex, LaNotaSeGuardaMientrasSeEscribe) {
    FixturaMapa f;
    f.hex(FilaHex(QStringLiteral("0512")));
    PaginaDatosHex p(f.dm, f.ui, f.programa() + QStringLiteral("/Bitmap"));
    p.show();
    p.ActualizaArbol(QStringLiteral("0512"), QStringLiteral("011"));
    p.Memo->setFocus();
    QTest::keyClicks(p.Memo, QStringLiteral("Orcos"));
    TTabla* h = f.dm.tabla(QStringLiteral("THex"));
    ASSERT_TRUE(h->buscaClave({QStringLiteral("0512")}));
    EXPECT_EQ(h->texto(QStringLiteral("DATOS")), QStringLiteral("Orcos"));

    // Showing another hex does not write its notes over the first.
    f.hex(FilaHex(QStringLiteral("0513"), QStringLiteral("04"), {}, {}, {}, {}, {}, QStringLiteral("Bosque")));
    p.ActualizaArbol(QStringLiteral("0513"), QStringLiteral("011"));
    EXPECT_EQ(p.Memo->toPlainText(), QStringLiteral("Bosque"));
    ASSERT_TRUE(h->buscaClave({QStringLiteral("0512")}));
    EXPECT_EQ(h->texto(QStringLiteral("DATOS")), QStringLiteral("Orcos"));
    EXPECT_TRUE(f.ui.textos().isEmpty()) << f.ui.textos().join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace kz::prueba
