/*
 * Builds and runs the reader's main window. The constructor sets up the data module, reader,
 * per-file process and game list on one interaction. It fills replaceable function members for
 * dialogs and file actions, builds the menus, toolbar, two stacked pages and status bar, then
 * loads the games. Choosing a game fills the file list from its folder. Leer runs the process over
 * the selected files in list order, and IniciarProceso reads pasted text; both run between
 * empiezaTrabajo and terminaTrabajo, which lock the window and send the reader's log to one memo.
 * A close during a run waits until the run ends.
 */
#include "tform1.h"

#include "database/restostrabajo.h"
#include "framework/ui/interaccionventana.h"
#include "reader/catalogolector.h"
#include "reader/textoinforme.h"
#include "ventanaayuda.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStorageInfo>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace kz {

namespace {

// Column indexes of the file list.
enum ColumnaFichero { cNombre = 0, cEstado = 1, cFecha = 2, cTamano = 3 };
// Item data roles on column 0, from Qt::UserRole up: the file's path, its size in bytes, its date
// and its EstadoPdf as int. Sorting, selection and reading use these values, not the shown text.
enum DatoFichero { dRuta = Qt::UserRole, dBytes, dFecha, dEstado };

// Least width of the date column in pixels; RellenaFicheros fits the column to its contents but
// never goes below this.
constexpr int kAnchoFecha = 125;
// Page indexes in paneles_, matching the order the pages are added.
constexpr int kPanelAutomatico = 0;
constexpr int kPanelManual = 1;

// The two state pictures of the file list: 0 read, 1 error.
QIcon iconoEstado(int icono) {
    // A 16x16 transparent pixmap: a green disc with a tick for 0, and a red disc with a cross for
    // any other value.
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(icono == 0 ? QColor(0x2e, 0x9d, 0x3a) : QColor(0xd0, 0x2b, 0x2b));
    g.drawEllipse(QRectF(1, 1, 14, 14));
    g.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (icono == 0) {
        g.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5)}));
    } else {
        g.drawLine(QPointF(5, 5), QPointF(11, 11));
        g.drawLine(QPointF(11, 5), QPointF(5, 11));
    }
    return QIcon(p);
}

// A row of the file list, sorted by the column the header says: names without regard to case,
// states as text, dates as dates and sizes as kilobytes.
class ItemFichero : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // The sort column is read from the tree; an item not yet in a tree sorts by name. Sizes
    // compare as rounded kilobytes, so two files of the same shown size compare equal.
    bool operator<(const QTreeWidgetItem& otro) const override {
        const int columna = treeWidget() ? treeWidget()->sortColumn() : cNombre;
        switch (columna) {
        case cEstado: return text(cEstado) < otro.text(cEstado);
        // Dates compare on the stored QDateTime, not on the shown text, whose format can vary.
        case cFecha: return data(0, dFecha).toDateTime() < otro.data(0, dFecha).toDateTime();
        case cTamano:
            return CarpetaPdfs::Kilobytes(data(0, dBytes).toLongLong()) <
                   CarpetaPdfs::Kilobytes(otro.data(0, dBytes).toLongLong());
        default: return text(cNombre).compare(otro.text(cNombre), Qt::CaseInsensitive) < 0;
        }
    }
};

// Adds a '/' unless the folder already ends in one, so every folder kept in carpetaPdf_ ends in
// '/'.
QString conBarra(const QString& carpeta) {
    return carpeta.endsWith(QLatin1Char('/')) ? carpeta : carpeta + QLatin1Char('/');
}

} // namespace

namespace lector {

const QString TForm1::kTitulo = QStringLiteral("LectorKZ v2.3.1 - Lector  de Turnos ");

// With no interaction given, the window owns an InteraccionVentana and ui_ refers to it. ui_ binds
// to *propia_, so propia_ has to be declared before ui_ in the class.
TForm1::TForm1(const QString& carpetaPrograma, Interaccion* interaccion, QWidget* padre)
    : QMainWindow(padre),
      propia_(interaccion ? nullptr : std::make_unique<InteraccionVentana>()),
      ui_(interaccion ? *interaccion : *propia_),
      base_(carpetaPrograma),
      dm_(ui_),
      lector_(dm_, carpetaPrograma),
      proceso_(lector_, carpetaPrograma, ui_),
      lista_(carpetaPrograma) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kTitulo);
    // The data module gets the program folder before RestosTrabajo::limpia runs on it, once per
    // window and before any reading.
    dm_.fijaCarpetaPrograma(base_);
    RestosTrabajo::limpia(base_);
    // From here on every log line of the reader goes through anadeLog.
    lector_.alAnadirLog = [this](const QString& t) { anadeLog(t); };

    // Dialogs and file actions are held in function members; these are the defaults, built on Qt's
    // dialogs, the desktop opener and the trash.
    eligeCarpeta = [this](const QString& titulo, const QString& inicial) {
        return QFileDialog::getExistingDirectory(this, titulo, inicial);
    };
    eligeFicheroLog = [this](const QString& titulo, const QString& nombre) {
        // The save dialog proposes nombre and adds .txt when no suffix is typed; an empty string
        // means the dialog was cancelled.
        QFileDialog d(this, titulo, QString(), QStringLiteral("Ficheros de texto (*.txt);;Todos los ficheros (*)"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(QStringLiteral("txt"));
        d.selectFile(nombre);
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };
    abreFichero = [](const QString& ruta) { return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta)); };
    // QFile::moveToTrash returns false when the move fails or the platform has no trash.
    aPapelera = [](const QString& ruta) { return QFile::moveToTrash(ruta); };

    creaMenus();
    creaBarra();
    paneles_ = new QStackedWidget(this);
    paneles_->setObjectName(QStringLiteral("Paneles"));
    paneles_->addWidget(creaPanelAutomatico());
    paneles_->addWidget(creaPanelManual());
    setCentralWidget(paneles_);
    creaBarraEstado();
    resize(900, 620);

    // Games are loaded only after every widget exists, because selecting the first game fills the
    // file list and the status bar.
    CargarPartidas();
    // Shows the automatic page and checks every section box.
    MuestraAutomatico();
}

TForm1::~TForm1() { dm_.CerrarTodas(); }

// ---------------------------------------------------------------- construction

void TForm1::creaMenus() {
    QMenu* aplicacion = menuBar()->addMenu(QStringLiteral("&Aplicacion"));
    aplicacion->setObjectName(QStringLiteral("Aplicacion1"));
    QAction* salir = aplicacion->addAction(QStringLiteral("&Salir"), this, &QWidget::close);
    salir->setObjectName(QStringLiteral("Salir1"));

    QMenu* ayuda = menuBar()->addMenu(QStringLiteral("A&yuda"));
    ayuda->setObjectName(QStringLiteral("Ayuda1"));
    QAction* verAyuda = ayuda->addAction(QStringLiteral("&Ayuda"), this, &TForm1::MuestraAyuda);
    verAyuda->setObjectName(QStringLiteral("Ayuda2"));
    verAyuda->setShortcut(QKeySequence::HelpContents);
    QAction* sobre = ayuda->addAction(QStringLiteral("&Sobre..."), this, &TForm1::MuestraSobre);
    sobre->setObjectName(QStringLiteral("Sobre1"));
}

// Buttons are parented to barra_, so creaBarra must create barra_ before the first call.
QToolButton* TForm1::botonBarra(const QString& nombre, const QString& texto) {
    auto* b = new QToolButton(barra_);
    b->setObjectName(nombre);
    b->setText(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barra_->addWidget(b);
    return b;
}

QPushButton* TForm1::boton(const QString& nombre, const QString& texto) {
    // Created without a parent; the layout that places the button takes ownership.
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    return b;
}

void TForm1::creaBarra() {
    barra_ = addToolBar(QStringLiteral("Herramientas"));
    barra_->setObjectName(QStringLiteral("ToolBar1"));
    barra_->setMovable(false);
    // Selection buttons: files not read, files read, or both.
    connect(botonBarra(QStringLiteral("ToolButtonSelNL"), QStringLiteral("No Leidos")), &QToolButton::clicked, this,
            [this] { SeleccionaPorEstado(true, false); });
    connect(botonBarra(QStringLiteral("ToolButtonSelL"), QStringLiteral("Leidos")), &QToolButton::clicked, this,
            [this] { SeleccionaPorEstado(false, true); });
    connect(botonBarra(QStringLiteral("ToolButtonSelT"), QStringLiteral("Todos")), &QToolButton::clicked, this,
            [this] { SeleccionaPorEstado(true, true); });
    botonBarra(QStringLiteral("ToolButton4"), QStringLiteral("Erroneos"));   // has no action
    barra_->addSeparator();
    connect(botonBarra(QStringLiteral("ToolButtonEjercutar"), QStringLiteral("Leer")), &QToolButton::clicked, this,
            &TForm1::Leer);
    // Leer copies this box into proceso_.regenerarTxt at the start of each run.
    regenerar_ = new QCheckBox(QStringLiteral("Regenerar TXT"), barra_);
    regenerar_->setObjectName(QStringLiteral("cbRegenerarTXT"));
    barra_->addWidget(regenerar_);
    barra_->addSeparator();
    connect(botonBarra(QStringLiteral("ToolButton3"), QStringLiteral("Path")), &QToolButton::clicked, this,
            &TForm1::CambiaPath);
    connect(botonBarra(QStringLiteral("ToolButton6"), QStringLiteral("Manual")), &QToolButton::clicked, this,
            &TForm1::MuestraManual);
}

QWidget* TForm1::creaPanelAutomatico() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("PanelAutomatico"));

    partidas_ = new QTreeWidget;
    partidas_->setObjectName(QStringLiteral("LVPartidas"));
    partidas_->setHeaderLabels({QStringLiteral("Partida"), QStringLiteral("Path")});
    partidas_->setRootIsDecorated(false);
    partidas_->setColumnWidth(0, 60);
    connect(partidas_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* actual, QTreeWidgetItem*) { seleccionaPartida(actual); });
    // Double-clicking a game opens the folder dialog, as the Path button does.
    connect(partidas_, &QTreeWidget::itemDoubleClicked, this, [this] { CambiaPath(); });

    ficheros_ = new QTreeWidget;
    ficheros_->setObjectName(QStringLiteral("ListView"));
    ficheros_->setRootIsDecorated(false);
    // Extended selection lets Leer and the Delete key act on several files at once.
    ficheros_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ficheros_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ficheros_->setHeaderLabels({QStringLiteral("Nombre"), QStringLiteral("Estado"), QStringLiteral("Fecha"),
                                QString::fromUtf8("Tamaño")});
    for (auto [columna, ancho] : {std::pair{cNombre, 165}, {cEstado, 75}, {cFecha, kAnchoFecha}, {cTamano, 75}})
        ficheros_->setColumnWidth(columna, ancho);
    ficheros_->header()->setStretchLastSection(false);
    ficheros_->headerItem()->setTextAlignment(cTamano, Qt::AlignRight | Qt::AlignVCenter);
    // Sorting starts by name, ascending; RellenaFicheros keeps whatever column and order the user
    // chose later.
    ficheros_->setSortingEnabled(true);
    ficheros_->sortByColumn(cNombre, Qt::AscendingOrder);
    // The filter lets eventFilter take the list's keys before the tree sees them.
    ficheros_->installEventFilter(this);
    // Each change of selection refreshes the counts, sizes and free space in the status bar.
    connect(ficheros_, &QTreeWidget::itemSelectionChanged, this, &TForm1::ActualizaBarraEstado);
    connect(ficheros_, &QTreeWidget::itemDoubleClicked, this, [this] { AbreFicheroActual(); });

    memoLog_ = new QPlainTextEdit;
    memoLog_->setObjectName(QStringLiteral("MemoLog"));
    memoLog_->setReadOnly(true);
    memoLog_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPushButton* guardar = boton(QStringLiteral("BitBtn1"), QStringLiteral("Guardar Log"));
    connect(guardar, &QPushButton::clicked, this, &TForm1::GuardarLog);

    auto* cajaLog = new QWidget;
    auto* capaLog = new QVBoxLayout(cajaLog);
    capaLog->setContentsMargins(0, 0, 0, 0);
    capaLog->addWidget(memoLog_);
    auto* filaBoton = new QHBoxLayout;
    filaBoton->addStretch();
    filaBoton->addWidget(guardar);
    capaLog->addLayout(filaBoton);

    auto* derecha = new QSplitter(Qt::Vertical);
    derecha->addWidget(ficheros_);
    derecha->addWidget(cajaLog);
    derecha->setStretchFactor(0, 3);
    derecha->setStretchFactor(1, 2);
    auto* division = new QSplitter(Qt::Horizontal);
    division->addWidget(partidas_);
    division->addWidget(derecha);
    division->setStretchFactor(1, 1);
    // Starting widths in pixels for the games and the rest; extra width goes to the right side.
    division->setSizes({240, 660});

    auto* capa = new QVBoxLayout(panel);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->addWidget(division);
    return panel;
}

QWidget* TForm1::creaPanelManual() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("PanelManual"));

    texto_ = new QPlainTextEdit;
    texto_->setObjectName(QStringLiteral("MemoTurno"));
    texto_->setLineWrapMode(QPlainTextEdit::NoWrap);
    texto_->setPlaceholderText(QStringLiteral("Pegue aquí el texto del informe de turno"));
    // The context menu belongs to texto_ and opens at the click point, mapped to screen
    // coordinates.
    menuTexto_ = new QMenu(texto_);
    menuTexto_->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* cortar = menuTexto_->addAction(QStringLiteral("Cor&tar"), texto_, &QPlainTextEdit::cut);
    cortar->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    QAction* copiar = menuTexto_->addAction(QStringLiteral("&Copiar"), texto_, &QPlainTextEdit::copy);
    copiar->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    QAction* pegar = menuTexto_->addAction(QStringLiteral("&Pegar"), texto_, &QPlainTextEdit::paste);
    pegar->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
    menuTexto_->addAction(QStringLiteral("Seleccionar todo"), texto_, &QPlainTextEdit::selectAll);
    texto_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(texto_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& punto) { menuTexto_->popup(texto_->mapToGlobal(punto)); });

    QPushButton* pegarBoton = boton(QStringLiteral("Button1"), QStringLiteral("Pegar del CortaPapeles"));
    connect(pegarBoton, &QPushButton::clicked, this, &TForm1::PegarDelCortaPapeles);
    QPushButton* vaciar = boton(QStringLiteral("Button3"), QStringLiteral("Vaciar el Texto"));
    connect(vaciar, &QPushButton::clicked, this, &TForm1::VaciarTexto);

    auto* secciones = new QGroupBox(QStringLiteral("Secciones"));
    auto* capaSecciones = new QVBoxLayout(secciones);
    // Each section box starts checked and is added to the group in the order aplicaSecciones reads
    // them.
    auto casilla = [&](QCheckBox*& c, const char* nombre, const char* texto) {
        c = new QCheckBox(QString::fromUtf8(texto));
        c->setObjectName(QString::fromLatin1(nombre));
        c->setChecked(true);
        capaSecciones->addWidget(c);
    };
    casilla(cbPaises_, "CBPaises", "Paises");
    casilla(cbCenPob_, "CBCenPob", "Centros de Población");
    casilla(cbPjs_, "CBPjs", "Personajes");
    casilla(cbEjercitos_, "CBEjercitos", "Ejercitos");
    casilla(cbMensajes_, "CBMensajes", "Mensajes Internos");

    QPushButton* iniciar = boton(QStringLiteral("BitBtn5"), QStringLiteral("Iniciar Proceso"));
    connect(iniciar, &QPushButton::clicked, this, &TForm1::IniciarProceso);
    QPushButton* automatico = boton(QStringLiteral("BitBtn4"), QStringLiteral("Automatico"));
    connect(automatico, &QPushButton::clicked, this, &TForm1::MuestraAutomatico);

    auto* columna = new QVBoxLayout;
    columna->addWidget(pegarBoton);
    columna->addWidget(vaciar);
    columna->addWidget(secciones);
    columna->addStretch();
    columna->addWidget(iniciar);
    columna->addWidget(automatico);

    memoLog2_ = new QPlainTextEdit;
    memoLog2_->setObjectName(QStringLiteral("MemoLog2"));
    memoLog2_->setReadOnly(true);
    memoLog2_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPushButton* guardar = boton(QStringLiteral("BitBtn2"), QStringLiteral("Guardar Log"));
    connect(guardar, &QPushButton::clicked, this, &TForm1::GuardarLog);

    auto* arriba = new QWidget;
    auto* capaArriba = new QHBoxLayout(arriba);
    capaArriba->setContentsMargins(0, 0, 0, 0);
    capaArriba->addWidget(texto_, 1);
    capaArriba->addLayout(columna);
    auto* abajo = new QWidget;
    auto* capaAbajo = new QVBoxLayout(abajo);
    capaAbajo->setContentsMargins(0, 0, 0, 0);
    capaAbajo->addWidget(memoLog2_);
    auto* filaBoton = new QHBoxLayout;
    filaBoton->addStretch();
    filaBoton->addWidget(guardar);
    capaAbajo->addLayout(filaBoton);

    auto* division = new QSplitter(Qt::Vertical);
    division->addWidget(arriba);
    division->addWidget(abajo);
    division->setStretchFactor(0, 3);
    division->setStretchFactor(1, 2);
    auto* capa = new QVBoxLayout(panel);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->addWidget(division);
    return panel;
}

void TForm1::creaBarraEstado() {
    panel1_ = new QLabel;
    panel1_->setObjectName(QStringLiteral("StatusBarPanel1"));
    panel1_->setMinimumWidth(260);
    panel2_ = new QLabel;
    panel2_->setObjectName(QStringLiteral("StatusBarPanel2"));
    progreso_ = new QProgressBar;
    progreso_->setObjectName(QStringLiteral("ProgressBar1"));
    progreso_->setMaximumWidth(160);
    // Hidden until a run of more than one file.
    progreso_->setVisible(false);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(panel1_);
    statusBar()->addWidget(panel2_, 1);
    statusBar()->addPermanentWidget(progreso_);
}

// ---------------------------------------------------------------- games and files

void TForm1::CargarPartidas() {
    QString error;
    // A failed load of the game list is reported, and the games are still loaded with whatever
    // lista_ holds.
    if (!lista_.carga(error)) ui_.aviso(error, mtError);
    partidas_->clear();
    for (const PartidaLector& p : CatalogoLector::CargarPartidas(dm_, base_, lista_))
        new QTreeWidgetItem(partidas_, {p.codigo, p.carpeta});
    // The full path goes into a tooltip as well, since the Path column may be too narrow to show
    // it.
    for (int i = 0; i < partidas_->topLevelItemCount(); ++i)
        partidas_->topLevelItem(i)->setToolTip(1, partidas_->topLevelItem(i)->text(1));
    // Selecting the first game fires currentItemChanged, and that fills the file list.
    if (!partidas_->currentItem() && partidas_->topLevelItemCount() > 0)
        partidas_->setCurrentItem(partidas_->topLevelItem(0));
}

QString TForm1::partidaSeleccionada() const {
    return partidas_->currentItem() ? partidas_->currentItem()->text(0) : QString();
}

void TForm1::seleccionaPartida(QTreeWidgetItem* item) {
    // With no game, the folder is cleared and the file list is emptied.
    if (!item) {
        carpetaPdf_.clear();
        RellenaFicheros();
        return;
    }
    carpetaPdf_ = conBarra(item->text(1));
    // mkpath also returns true when the folder already exists; a failure is reported, and the list
    // is still refilled.
    if (!QDir().mkpath(carpetaPdf_))
        ui_.aviso(QStringLiteral("No se puede crear la carpeta ") + carpetaPdf_ + QLatin1Char('.'), mtError);
    // The process's game code follows the selection; Leer sets it again before each run.
    proceso_.codigoPartida = item->text(0);
    RellenaFicheros();
}

void TForm1::RellenaFicheros() {
    // The user's sort column and order are saved and sorting is turned off while items are added,
    // then both are restored.
    const int columna = ficheros_->sortColumn();
    const Qt::SortOrder orden = ficheros_->header()->sortIndicatorOrder();
    ficheros_->setSortingEnabled(false);
    ficheros_->clear();
    if (!carpetaPdf_.isEmpty()) {
        // Each file's state comes from CarpetaPdfs::Lista, given the game folder and the process's
        // output folder.
        for (const FicheroPdf& f : CarpetaPdfs::Lista(carpetaPdf_, proceso_.carpetaSalida())) {
            auto* item = new ItemFichero(ficheros_);
            item->setText(cNombre, f.nombre);
            item->setText(cFecha, CarpetaPdfs::TextoFecha(f.fecha));
            item->setText(cTamano, CarpetaPdfs::TextoTamano(f.bytes));
            item->setTextAlignment(cTamano, Qt::AlignRight | Qt::AlignVCenter);
            item->setData(0, dRuta, f.ruta);
            item->setData(0, dBytes, f.bytes);
            item->setData(0, dFecha, f.fecha);
            ponEstado(item, f.estado);
        }
    }
    ficheros_->setSortingEnabled(true);
    ficheros_->sortByColumn(columna, orden);
    // The date and time must be readable whatever the font and the time format.
    ficheros_->resizeColumnToContents(cFecha);
    if (ficheros_->columnWidth(cFecha) < kAnchoFecha) ficheros_->setColumnWidth(cFecha, kAnchoFecha);
    // When the new list has no selection, the first row becomes current and selected.
    if (ficheros_->topLevelItemCount() > 0 && ficheros_->selectedItems().isEmpty()) {
        ficheros_->setCurrentItem(ficheros_->topLevelItem(0));
        ficheros_->topLevelItem(0)->setSelected(true);
    }
    ActualizaBarraEstado();
    // Lets the window repaint after the list is refilled.
    ui_.procesaEventos();
}

void TForm1::ponEstado(QTreeWidgetItem* item, EstadoPdf estado) {
    item->setText(cEstado, FicherosInforme::textoEstado(estado));
    item->setData(0, dEstado, int(estado));
    const int icono = FicherosInforme::icono(estado);
    // A negative icon index means no picture; iconoEstado draws the others.
    item->setIcon(cNombre, icono < 0 ? QIcon() : iconoEstado(icono));
}

void TForm1::ActualizaBarraEstado() {
    const int total = ficheros_->topLevelItemCount();
    const QList<QTreeWidgetItem*> sel = ficheros_->selectedItems();
    qint64 bytes = 0;
    // Bytes are summed over the selected rows only, from dBytes.
    for (const QTreeWidgetItem* i : sel) bytes += i->data(0, dBytes).toLongLong();
    panel1_->setText(CarpetaPdfs::TextoObjetos(total, int(sel.size())));
    // With no folder, free space is given as 0.
    const qint64 libres = carpetaPdf_.isEmpty() ? 0 : QStorageInfo(carpetaPdf_).bytesAvailable();
    panel2_->setText(CarpetaPdfs::TextoEspacio(int(sel.size()), bytes, libres));
}

void TForm1::SeleccionaPorEstado(bool noLeidos, bool leidos) {
    for (int i = 0; i < ficheros_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ficheros_->topLevelItem(i);
        // Every row is set selected or not, so rows of any state that was not asked for, or of any
        // other EstadoPdf value, end up deselected.
        const auto estado = EstadoPdf(item->data(0, dEstado).toInt());
        item->setSelected((noLeidos && estado == EstadoPdf::NoLeido) || (leidos && estado == EstadoPdf::Leido));
    }
    ActualizaBarraEstado();
}

// Rows come in display order, not in the order they were picked, so Leer goes through the list top
// to bottom as it is sorted.
QList<QTreeWidgetItem*> TForm1::seleccionadosEnOrden() const {
    QList<QTreeWidgetItem*> r;
    for (int i = 0; i < ficheros_->topLevelItemCount(); ++i)
        if (ficheros_->topLevelItem(i)->isSelected()) r << ficheros_->topLevelItem(i);
    return r;
}

void TForm1::CambiaPath() {
    // Ignored during a run, including the double-click on a game.
    if (ejecutando_) return;
    QTreeWidgetItem* item = partidas_->currentItem();
    if (!item) {
        ui_.aviso(QStringLiteral("Debe selecionar una partida."), mtAviso);
        return;
    }
    const QString elegida = eligeCarpeta(QStringLiteral("Seleccione el Diretorio donde estan los Ficheros .pdf"), item->text(1));
    if (elegida.isEmpty()) return;
    // cleanPath normalizes separators and drops a trailing slash before the folder is stored;
    // seleccionaPartida adds the slash back for carpetaPdf_.
    const QString carpeta = QDir::cleanPath(elegida);
    item->setText(1, carpeta);
    item->setToolTip(1, carpeta);
    // The new folder is saved at once. A failed save is reported, and the window still uses the
    // new folder.
    lista_.fija(item->text(0), carpeta);
    QString error;
    if (!lista_.guarda(error)) ui_.aviso(error, mtError);
    seleccionaPartida(item);
}

// ---------------------------------------------------------------- reading

void TForm1::aplicaSecciones() {
    // Copied into the reader at the start of every run. Automatic runs get every section, because
    // MuestraAutomatico checks every box.
    lector_.secciones = SeccionesLectura{cbPaises_->isChecked(), cbCenPob_->isChecked(), cbPjs_->isChecked(),
                                         cbEjercitos_->isChecked(), cbMensajes_->isChecked()};
}

void TForm1::anadeLog(const QString& texto) {
    // Outside a run logActivo_ is null and the line is dropped. Events are still processed, so the
    // window repaints during long reads.
    if (logActivo_) logActivo_->appendPlainText(texto);
    ui_.procesaEventos();
}

void TForm1::empiezaTrabajo(QPlainTextEdit* log, int total) {
    ejecutando_ = true;
    // A run starts with no close pending.
    cerrarAlTerminar_ = false;
    logActivo_ = log;
    aplicaSecciones();
    barra_->setEnabled(false);
    menuBar()->setEnabled(false);
    // Toolbar, menus and pages are disabled, but a close can still arrive; closeEvent defers it.
    paneles_->setEnabled(false);
    progreso_->setRange(0, total);
    progreso_->setValue(0);
    // The bar shows only for more than one step: Leer passes the selection size, IniciarProceso
    // passes 1.
    progreso_->setVisible(total > 1);
}

void TForm1::terminaTrabajo() {
    ejecutando_ = false;
    logActivo_ = nullptr;
    barra_->setEnabled(true);
    menuBar()->setEnabled(true);
    paneles_->setEnabled(true);
    progreso_->setVisible(false);
    // close() enters closeEvent again, and it now goes through because ejecutando_ is false.
    if (cerrarAlTerminar_) close();
}

void TForm1::Leer() {
    if (ejecutando_) return;
    const QList<QTreeWidgetItem*> seleccion = seleccionadosEnOrden();
    if (seleccion.isEmpty()) {
        ui_.aviso(QStringLiteral("No hay ningun fichero seleccionado."), mtAviso);
        return;
    }
    // Leer logs to the automatic page's memo.
    empiezaTrabajo(memoLog_, int(seleccion.size()));
    proceso_.codigoPartida = partidaSeleccionada();
    proceso_.regenerarTxt = regenerar_->isChecked();
    int hechos = 0;
    for (QTreeWidgetItem* item : seleccion) {
        // A close asked for during the run stops the loop before the next file; the current file
        // is finished first.
        if (cerrarAlTerminar_) break;
        ficheros_->scrollToItem(item);
        panel1_->setText(QStringLiteral("Leyendo %1 (%2 de %3)...").arg(item->text(cNombre)).arg(hechos + 1).arg(seleccion.size()));
        // Events are processed so the progress text paints before the file is read.
        ui_.procesaEventos();
        // ProcesaItem returns the file's new state, which is shown on its row at once.
        ponEstado(item, proceso_.ProcesaItem(item->data(0, dRuta).toString()));
        progreso_->setValue(++hechos);
    }
    terminaTrabajo();
    // Refreshed after the run because the progress text had replaced the counts in the first
    // panel.
    ActualizaBarraEstado();
}

void TForm1::IniciarProceso() {
    if (ejecutando_) return;
    empiezaTrabajo(memoLog2_, 1);
    // The pasted text goes through the same line splitting and character replacement as a file.
    lector_.LeeTurnoLista(LineasDeTexto(texto_->toPlainText()));
    terminaTrabajo();
    ui_.aviso(QStringLiteral("Fin del Proceso"), mtInformacion);
    // The text is cleared after the run, whatever the result.
    texto_->clear();
}

void TForm1::MuestraManual() {
    paneles_->setCurrentIndex(kPanelManual);
    // The toolbar is hidden on the manual page, and MuestraAutomatico shows it again.
    barra_->setVisible(false);
}

void TForm1::MuestraAutomatico() {
    paneles_->setCurrentIndex(kPanelAutomatico);
    barra_->setVisible(true);
    // Coming back resets every section to checked, so section choices apply only to pasted text.
    for (QCheckBox* c : {cbPaises_, cbCenPob_, cbPjs_, cbEjercitos_, cbMensajes_}) c->setChecked(true);
}

void TForm1::PegarDelCortaPapeles() { texto_->paste(); }

void TForm1::VaciarTexto() { texto_->clear(); }

QPlainTextEdit* TForm1::logVisible() const {
    // Guardar Log saves the memo of the page that is shown.
    return paneles_->currentIndex() == kPanelManual ? memoLog2_ : memoLog_;
}

void TForm1::GuardarLog() {
    const QString ruta = eligeFicheroLog(QStringLiteral("Guardar Fichero de Log"), QStringLiteral("LectorLog"));
    if (ruta.isEmpty()) return;
    QString texto = logVisible()->toPlainText();
    // A final newline is added only to text that is not empty.
    if (!texto.isEmpty()) texto += QLatin1Char('\n');
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file as it was.
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(texto.toUtf8()) < 0 || !f.commit())
        ui_.aviso(QStringLiteral("No se puede guardar el fichero %1: %2").arg(ruta, f.errorString()), mtError);
}

// ---------------------------------------------------------------- file list keys

void TForm1::AbreFicheroActual() {
    QTreeWidgetItem* item = ficheros_->currentItem();
    if (!item) return;
    // Opens the path with the desktop's default program for that file type.
    if (!abreFichero(item->data(0, dRuta).toString()))
        ui_.aviso(QStringLiteral("ERROR - No se puede ") + QStringLiteral("Open") + QStringLiteral(" el fichero ") +
                      item->text(cNombre),
                  mtError);
}

void TForm1::EnviaAPapelera() {
    const QList<QTreeWidgetItem*> seleccion = seleccionadosEnOrden();
    if (seleccion.isEmpty()) return;
    const QString pregunta =
        seleccion.size() == 1
            ? QStringLiteral("¿Está seguro de que desea enviar \"%1\" a la Papelera de reciclaje?").arg(seleccion.first()->text(cNombre))
            : QStringLiteral("¿Está seguro de que desea enviar estos %1 elementos a la Papelera de reciclaje?").arg(seleccion.size());
    // Nothing is moved unless the answer is Yes, which is the default button.
    if (ui_.pregunta(pregunta, mtConfirmacion, kz::boton(mbSi) | kz::boton(mbNo), mbSi) != mrSi) return;
    // Every file is tried even after one fails, and the names that failed are reported together.
    QStringList fallidos;
    for (QTreeWidgetItem* item : seleccion)
        if (!aPapelera(item->data(0, dRuta).toString())) fallidos << item->text(cNombre);
    if (!fallidos.isEmpty())
        ui_.aviso(QStringLiteral("No se pudo enviar a la Papelera de reciclaje: ") + fallidos.join(QStringLiteral(", ")), mtError);
    // The list is refilled from disk, so moved files disappear and files that failed to move stay.
    RellenaFicheros();
}

bool TForm1::eventFilter(QObject* objeto, QEvent* evento) {
    // Keys are handled only on the file list and not during a run; any key not handled here goes
    // on to the tree.
    if (objeto == ficheros_ && evento->type() == QEvent::KeyPress && !ejecutando_) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // O and A act only with Control; without it the key passes on to the tree.
        const bool control = tecla->modifiers() & Qt::ControlModifier;
        switch (tecla->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: AbreFicheroActual(); return true;
        case Qt::Key_O:
            if (!control) break;
            AbreFicheroActual();
            return true;
        case Qt::Key_A:
            if (!control) break;
            ficheros_->selectAll();
            return true;
        case Qt::Key_Delete: EnviaAPapelera(); return true;
        // F2 only shows a read-only notice.
        case Qt::Key_F2: ui_.aviso(QString::fromUtf8("Es de sólo lectura"), mtInformacion); return true;
        default: break;
        }
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void TForm1::closeEvent(QCloseEvent* evento) {
    if (ejecutando_) {
        // The file being read is read to its end; the window closes when the run stops.
        cerrarAlTerminar_ = true;
        evento->ignore();
        return;
    }
    // The help window closes with the main one.
    if (ayuda_) ayuda_->close();
    QMainWindow::closeEvent(evento);
}

// ---------------------------------------------------------------- help

void TForm1::MuestraAyuda() {
    // The help window is created once, as a child of this window, and reused.
    if (!ayuda_) ayuda_ = new VentanaAyuda(this);
    const QString pagina = base_ + QStringLiteral("/Help/LectorKZ.html");
    // The page is the program folder plus /Help/LectorKZ.html; a false result from muestra is
    // reported as the file not being found.
    if (!ayuda_->muestra(pagina, 1))
        ui_.aviso(QStringLiteral("No se encuentra el fichero de ayuda ") + pagina + QLatin1Char('.'), mtError);
}

void TForm1::MuestraSobre() {
    // "\r\r" separates the paragraphs of the message.
    ui_.aviso(QStringLiteral("LectorKZ v2.3.1 - Lector de Turnos") + QStringLiteral("\r\r") +
                  QStringLiteral("Lee los informes de turno en PDF (convertidos con Ghostscript) o pegados como texto "
                                 "y guarda sus datos en las tablas de la partida de GestorKZ.") +
                  QStringLiteral("\r\r") + QStringLiteral("Carpeta del programa: ") + base_,
              mtInformacion);
}

} // namespace lector
} // namespace kz
