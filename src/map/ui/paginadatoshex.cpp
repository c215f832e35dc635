#include "paginadatoshex.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kz {

namespace {

// The tree's pictures by index: the five roots, then "Cadaveres:" and "Rehenes:".
const char* const kImagenes[] = {"CP3.bmp", "Per1.bmp", "Per3.bmp", "Ejer1.bmp", "Enc.bmp", "Per2.bmp", "Per.bmp"};

// Positions from the root down to the item, as ArbolHex counts them.
QList<int> camino(QTreeWidgetItem* item) {
    QList<int> c;
    for (; item; item = item->parent()) {
        QTreeWidgetItem* padre = item->parent();
        c.prepend(padre ? padre->indexOfChild(item) : item->treeWidget()->indexOfTopLevelItem(item));
    }
    return c;
}

} // namespace

PaginaDatosHex::PaginaDatosHex(TDM& dm, Interaccion& ui, const QString& bitmaps, QWidget* padre)
    : QWidget(padre), arbol_(dm), ui_(ui), bitmaps_(bitmaps) {
    setObjectName(QStringLiteral("TabSheet1"));
    auto* caja = new QVBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(2);

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setExpandsOnDoubleClick(false);
    caja->addWidget(TreeView1, 3);

    Panel15 = new QLabel(QStringLiteral("Doble click en los Items para Mas Info o Nuevo"), this);
    Panel15->setObjectName(QStringLiteral("Panel15"));
    Panel15->setAlignment(Qt::AlignCenter);
    Panel15->setFrameShape(QFrame::Panel);
    Panel15->setFrameShadow(QFrame::Raised);
    Panel15->setWordWrap(true);
    caja->addWidget(Panel15);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* cajaMemo = new QVBoxLayout(Panel1);
    cajaMemo->setContentsMargins(0, 0, 0, 0);
    auto* etiqueta = new QLabel(QStringLiteral("Obersvaciones"), Panel1);
    etiqueta->setObjectName(QStringLiteral("Label1"));
    cajaMemo->addWidget(etiqueta);
    Memo = new QPlainTextEdit(Panel1);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    etiqueta->setBuddy(Memo);
    cajaMemo->addWidget(Memo);
    caja->addWidget(Panel1, 1);

    for (const NodoArbol& r : arbol_.raices()) anade(nullptr, r);
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* i) { TreeView1DblClick(i); });
    connect(Memo, &QPlainTextEdit::textChanged, this, &PaginaDatosHex::MemoChange);
}

void PaginaDatosHex::anade(QTreeWidgetItem* padre, const NodoArbol& n) {
    auto* item = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(TreeView1);
    item->setText(0, n.texto);
    if (n.imagen >= 0 && n.imagen < int(std::size(kImagenes)))
        item->setIcon(0, QIcon(bitmaps_ + QLatin1Char('/') + QLatin1String(kImagenes[n.imagen])));
    for (const NodoArbol& h : n.hijos) anade(item, h);
}

void PaginaDatosHex::ActualizaArbol(const QString& hex, const QString& turno) {
    QString error;
    const bool bien = arbol_.ActualizaArbol(hex, turno, error);
    rellenando_ = true;
    TreeView1->setUpdatesEnabled(false);
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* raiz = TreeView1->topLevelItem(i);
        qDeleteAll(raiz->takeChildren());
        for (const NodoArbol& h : arbol_.raices()[i].hijos) anade(raiz, h);
    }
    TreeView1->expandAll();
    TreeView1->setUpdatesEnabled(true);
    Memo->setEnabled(true);
    Memo->setPlainText(arbol_.memo());
    rellenando_ = false;
    if (!bien) ui_.aviso(error, mtError);
}

void PaginaDatosHex::TreeView1DblClick(QTreeWidgetItem* item) {
    if (!item) return;
    QString error;
    const AperturaArbol a = arbol_.TreeView1DblClick(camino(item), error);
    if (!error.isEmpty()) ui_.aviso(error, mtError);
    if (a.pantalla != AperturaArbol::Pantalla::Ninguna) emit abreFicha(a);
}

void PaginaDatosHex::MemoChange() {
    if (rellenando_) return;
    QString error;
    if (!arbol_.MemoChange(Memo->toPlainText(), error)) ui_.aviso(error, mtError);
}

} // namespace kz
