#include "tdbgridbq.h"

#include "framework/tbusquedas.h"
#include "framework/tlistaorden.h"

#include "database/ttabla.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTemporaryFile>
#include <QUrl>

namespace kz {
namespace {

const QString kAyuda = QStringLiteral("Pulse <Return> para desplegar Busquedas.\r\nPulse <Barra Espaciadora> para cambiar el Orden.");

// Paints through the screen's AlPintarCelda when it has one.
class PintorCeldas : public QStyledItemDelegate {
public:
    explicit PintorCeldas(TDBGridBq& rejilla) : QStyledItemDelegate(&rejilla), r_(rejilla) {}

    void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& i) const override {
        if (!r_.AlPintarCelda) {
            QStyledItemDelegate::paint(p, opcion, i);
            return;
        }
        QString texto = r_.modelo()->textoCampo(i.row(), i.column());
        const int alineacion = i.data(Qt::TextAlignmentRole).toInt();
        Justificacion j = (alineacion & Qt::AlignRight) ? Justificacion::Derecha
                          : (alineacion & Qt::AlignHCenter) ? Justificacion::Centro : Justificacion::Izquierda;
        QFont fuente = opcion.font;
        bool cambiar = false;
        r_.AlPintarCelda(i.column(), opcion.state, texto, j, fuente, cambiar);
        if (!cambiar) {
            QStyledItemDelegate::paint(p, opcion, i);
            return;
        }
        const bool seleccionada = (opcion.state & QStyle::State_Selected) && r_.hasFocus();
        p->save();
        p->fillRect(opcion.rect, seleccionada ? opcion.palette.highlight() : opcion.palette.base());
        p->setFont(fuente);
        p->setPen(seleccionada ? opcion.palette.highlightedText().color() : opcion.palette.text().color());
        const QRect c = opcion.rect;
        const int ancho = QFontMetrics(fuente).horizontalAdvance(texto);
        int x = c.left() + 2;
        if (j == Justificacion::Derecha) x = c.right() - ancho - 2;
        else if (j == Justificacion::Centro) x = c.left() + (c.width() - ancho) / 2;
        p->setClipRect(c.adjusted(0, 0, -1, 0));
        p->drawText(QRect(x, c.top(), c.right() - x, c.height()), Qt::AlignLeft | Qt::AlignVCenter, texto);
        p->restore();
    }

private:
    TDBGridBq& r_;
};

bool esNavegacion(int k) {
    switch (k) {
    case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_End: case Qt::Key_Home:
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

} // namespace

TDBGridBq::TDBGridBq(QWidget* padre) : QTableView(padre), modelo_(new ModeloRejilla(this)), tecleo_(*modelo_) {
    setModel(modelo_);
    setItemDelegate(new PintorCeldas(*this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setFixedWidth(12);
    setProperty("tipoControl", QStringLiteral("Rejilla"));
    if (toolTip().isEmpty()) setToolTip(kAyuda);
    auto* exportar = new QAction(QStringLiteral("Exportar a Excel"), this);
    exportar->setObjectName(QStringLiteral("ExportarExcel"));
    connect(exportar, &QAction::triggered, this, [this] { ExportarExcel(); });
    addAction(exportar);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    abreHoja = [](const QString& ruta) { QDesktopServices::openUrl(QUrl::fromLocalFile(ruta)); };
    connect(modelo_, &ModeloRejilla::filaActualCambiada, this, &TDBGridBq::sigueTabla);
    connect(modelo_, &QAbstractItemModel::modelReset, this, [this] {
        if (modelo_->tabla() && modelo_->tabla()->activa()) sigueTabla(modelo_->filaActual());
    });
}

TDBGridBq::~TDBGridBq() = default;

void TDBGridBq::fijaTabla(TDM* dm, const QString& dataSource) {
    dm_ = dm;
    fuente_ = dataSource;
    modelo_->fijaTabla(dm, dataSource);
    modelo_->fijaColumnas(columnas_);
    sigueTabla(modelo_->filaActual());
}

void TDBGridBq::fijaDM(TDM* dm) { fijaTabla(dm, fuente_); }

void TDBGridBq::setDataSource(const QString& n) {
    fuente_ = n;
    if (dm_) fijaTabla(dm_, n);
}

void TDBGridBq::setColumnas(const QStringList& c) {
    columnas_ = c;
    modelo_->fijaColumnas(c);
}

QString TDBGridBq::campoSeleccionado() const {
    const int c = currentIndex().isValid() ? currentIndex().column() : -1;
    return c >= 0 ? modelo_->columnas().value(c).campo : QString();
}

void TDBGridBq::sigueTabla(int fila) {
    if (siguiendo_) return;
    siguiendo_ = true;
    if (fila < 0) {
        // Nothing current: keep the column the user is in.
    } else {
        const int columna = currentIndex().isValid() ? currentIndex().column() : 0;
        const QModelIndex i = modelo_->index(fila, columna);
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
        scrollTo(i);
    }
    siguiendo_ = false;
}

void TDBGridBq::currentChanged(const QModelIndex& actual, const QModelIndex& previo) {
    QTableView::currentChanged(actual, previo);
    if (siguiendo_ || !actual.isValid() || actual.row() == previo.row()) return;
    siguiendo_ = true;
    if (!modelo_->irAFila(actual.row())) {
        // The table could not move (a record in edit): the grid goes back to it.
        const int f = modelo_->filaActual();
        if (f >= 0) selectionModel()->setCurrentIndex(modelo_->index(f, actual.column()), QItemSelectionModel::ClearAndSelect);
    }
    siguiendo_ = false;
}

void TDBGridBq::muestraTecleado() {
    modelo_->fijaTituloTecleado(tecleo_.columna(), tecleo_.texto());
}

void TDBGridBq::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    if (k == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier)) {
        e->accept();   // no deletion from the grid
        return;
    }
    if (esNavegacion(k)) {
        tecleo_.navegacion();
        muestraTecleado();
        if (k == Qt::Key_Down && e->modifiers() == Qt::NoModifier) {
            // The next record, never a new one past the last.
            if (TTabla* t = modelo_->tabla(); t && t->activa() && t->estado() == EstadoTabla::Navegar) t->siguiente();
            e->accept();
            return;
        }
        QTableView::keyPressEvent(e);
        return;
    }
    if (k == Qt::Key_Escape) {
        tecleo_.escape();
        muestraTecleado();
        e->ignore();
        return;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) {
        e->accept();   // acted on at key-up
        return;
    }
    const bool retroceso = k == Qt::Key_Backspace;
    if ((retroceso || (!e->text().isEmpty() && e->text().at(0).isPrint()))
        && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const int columna = currentIndex().isValid() ? currentIndex().column() : -1;
        if (tecleo_.tecla(columna, e->text(), retroceso)) {
            muestraTecleado();
            e->accept();
            return;
        }
    }
    QTableView::keyPressEvent(e);
}

void TDBGridBq::keyReleaseEvent(QKeyEvent* e) {
    if (e->isAutoRepeat()) {
        QTableView::keyReleaseEvent(e);
        return;
    }
    const int k = e->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        e->accept();
        if (tecleo_.filtro()) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            tecleo_.intro();
            QApplication::restoreOverrideCursor();
        } else {
            abreBusquedas();
        }
        return;
    }
    if (k == Qt::Key_Space) {
        e->accept();
        eligeOrden();
        return;
    }
    QTableView::keyReleaseEvent(e);
}

void TDBGridBq::focusOutEvent(QFocusEvent* e) {
    QTableView::focusOutEvent(e);
    // Another window coming to the front (the search dialog) or a pop-up menu is not leaving.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    tecleo_.sale();
    muestraTecleado();
}

void TDBGridBq::mouseDoubleClickEvent(QMouseEvent* e) {
    QTableView::mouseDoubleClickEvent(e);
    abreBusquedas();
}

void TDBGridBq::abreBusquedas() {
    if (!Busquedas) return;
    Busquedas->ModoConsulta = false;
    if (!Busquedas->abierta()) Busquedas->Abrir();
    Busquedas->SeleccionaCampo(campoSeleccionado());
}

void TDBGridBq::eligeOrden() {
    const QString campo = campoSeleccionado();
    if (!ListaOrden || campo.isEmpty()) return;
    const int i = TecleoRejilla::ordenDeCampo(CamposIndice, campo);
    if (i >= 0 && i < ListaOrden->Indices.size()) ListaOrden->SeleccionaOrden(ListaOrden->Indices[i]);
}

QString TDBGridBq::ExportarExcel() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QTemporaryFile f(QDir::tempPath() + QStringLiteral("/gKZXXXXXX.csv"));
    f.setAutoRemove(false);
    QString ruta;
    if (f.open()) {
        ruta = f.fileName();
        f.close();
        QList<int> visibles;
        for (int v = 0; v < horizontalHeader()->count(); ++v) {
            const int c = horizontalHeader()->logicalIndex(v);
            if (!isColumnHidden(c)) visibles << c;
        }
        QString error;
        if (!modelo_->exporta(ruta, error, visibles)) ruta.clear();
    }
    QApplication::restoreOverrideCursor();
    // With no program for the file there is nothing more to do: the file stays.
    if (!ruta.isEmpty() && QFile::exists(ruta) && abreHoja) abreHoja(ruta);
    return ruta;
}

} // namespace kz
