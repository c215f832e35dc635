#include "tflistareferencia.h"

#include "ui_tflistareferencia.h"

#include "database/tdm.h"
#include "framework/modelorejilla.h"
#include "framework/ui/enlacerejilla.h"
#include "screens/celdasreferencia.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace kz {

namespace {

// Paints each cell as usual, then what its column draws over the text.
class DelegadoReferencia : public QStyledItemDelegate {
public:
    DelegadoReferencia(const TFListaReferencia& lista, QObject* padre) : QStyledItemDelegate(padre), lista_(lista) {}

    void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& i) const override {
        QStyledItemDelegate::paint(p, opcion, i);
        const TFListaReferencia::Celda c = lista_.celda(i.column());
        if (c == TFListaReferencia::Celda::Texto) return;
        const QString valor = i.data().toString();
        p->save();
        switch (c) {
        case TFListaReferencia::Celda::Dibujo: PintaCeldaDibujo(*p, opcion.rect, lista_.carpetaPrograma(), valor); break;
        case TFListaReferencia::Celda::Color: PintaCeldaColor(*p, opcion.rect, valor); break;
        case TFListaReferencia::Celda::Textura: PintaCeldaTextura(*p, opcion.rect, lista_.carpetaPrograma(), valor); break;
        case TFListaReferencia::Celda::Texto: break;
        }
        p->restore();
    }

private:
    const TFListaReferencia& lista_;
};

} // namespace

TFListaReferencia::TFListaReferencia(TDM& dm, Interaccion& ui, const QString& fuente, const QString& nombre,
                                     const QString& titulo, const QList<Columna>& columnas, QWidget* padre)
    : QDialog(padre), ui_(std::make_unique<Ui::TFListaReferencia>()), fuente_(fuente),
      carpeta_(dm.carpetaPrograma()), columnas_(columnas) {
    ui_->setupUi(this);
    setObjectName(nombre);
    setWindowTitle(titulo);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    const DefTabla* def = dm.definicion(fuente);
    QList<ColumnaRejilla> cc;
    for (const Columna& c : columnas) {
        const QString campo = QString::fromLatin1(c.campo);
        QString t = c.titulo ? QString::fromUtf8(c.titulo) : campo;
        if (!c.titulo && def)
            for (const DefCampo& f : def->campos)
                if (f.nombre.compare(campo, Qt::CaseInsensitive) == 0) t = f.etiqueta;
        cc << ColumnaRejilla{campo, t};
    }
    modelo_ = new ModeloRejilla(this);
    modelo_->fijaTabla(&dm, fuente);
    modelo_->fijaColumnas(cc);
    // The row indicator follows the table's row, as in the other windows over one table.
    modelo_->fijaSigueEdicion(true);
    QTableView* g = ui_->DBGrid1;
    new EnlaceRejilla(*modelo_, g);
    g->setItemDelegate(new DelegadoReferencia(*this, g));
    g->verticalHeader()->setDefaultSectionSize(22);
    g->verticalHeader()->setFixedWidth(14);
    // Columns as wide as their titles and values, unless the list says otherwise.
    g->resizeColumnsToContents();
    for (int i = 0; i < columnas.size(); ++i)
        g->setColumnWidth(i, columnas[i].ancho > 0 ? columnas[i].ancho : g->columnWidth(i) + 8);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

TFListaReferencia::~TFListaReferencia() = default;

QTableView* TFListaReferencia::rejilla() const { return ui_->DBGrid1; }
QLabel* TFListaReferencia::cabecera() const { return ui_->LabelCabecera; }

} // namespace kz
