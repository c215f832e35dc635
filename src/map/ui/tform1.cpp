#include "tform1.h"

#include "ui_tform1.h"

#include "database/tdm.h"
#include "framework/tmotor.h"
#include "framework/ui/tmessageform.h"
#include "map/redondeo.h"
#include "map/tmapa.h"
#include "paginashex.h"
#include "pantallasmenu.h"
#include "reader/ui/ventanaayuda.h"
#include "startup/arranque.h"
#include "startup/tablasmapa.h"
#include "tbandazoom.h"
#include "thexmapcontrol.h"
#include "tindicador.h"
#include "tmovimientomapa.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QDateTime>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTextEdit>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kz {

namespace {

// Widths of the status panels 1 to 7; panel 0 takes what they leave.
const int kAnchos[] = {0, 100, 35, 75, 75, 65, 35, 65};
const char* const kEtiqueta = "Tag";
// A command with no window behind it yet: it stays disabled whatever the menu's state.
const char* const kSinPantalla = "SinPantalla";

// The kinds of control the focus highlight paints: edits (plain, masked and data-bound), check
// boxes and memos.
// The controls the player types into; a text only read (the help's page) keeps its colours.
bool resaltable(const QWidget* w) {
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return !t->isReadOnly();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return !t->isReadOnly();
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QCheckBox*>(w);
}

// "Resalto Color" is stored as 0x00BBGGRR.
QColor colorDeAjuste(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Trims the program's working memory, as far as this platform lets a program do it.
void recortaMemoria() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

QString claseDe(const QObject* o) {
    QString c = QString::fromLatin1(o->metaObject()->className());
    const int i = c.lastIndexOf(QLatin1String("::"));
    if (i >= 0) c = c.mid(i + 2);
    return c.toLower();
}

} // namespace

TForm1::TForm1(Sesion& sesion, TDM& dm, QWidget* padre)
    : QMainWindow(padre), ui_(std::make_unique<Ui::TForm1>()), sesion_(sesion), dm_(dm),
      mapa_(std::make_unique<TMapa>(dm, sesion.carpetaPrograma)) {
    ui_->setupUi(this);
    // Arial of 11 pixels, the program's font.
    QFont fuente(QStringLiteral("Arial"));
    fuente.setPixelSize(11);
    setFont(fuente);

    preparaMenu();
    preparaBarraEstado();
    preparaMapa();
    preparaSeleccion();
    preparaMovimiento();
    // The pages "Datos Hex" and "Buscar Pjs", owned by the window.
    new PaginasHex(*this, sesion_, dm_);
    activaMenus(false);
    setEnabled(false);

    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &TForm1::MostrarResalto);
    ControlFichas::fija(this);
    TMessageForm::alPedirAyuda() = [this](int contexto) { MuestraAyuda(QStringLiteral("tform1"), contexto); };
}

TForm1::~TForm1() {
    destruyendose_ = true;
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    qApp->removeEventFilter(this);
    if (ControlFichas::actual() == this) ControlFichas::fija(nullptr);
    TMessageForm::alPedirAyuda() = nullptr;
    if (resaltado_) {
        resaltado_->setPalette(paletaResaltado_);
        resaltado_->setAutoFillBackground(rellenoResaltado_);
    }
    // The controls that show the map's grids go before the map that owns them.
    delete hexMap1_;
    delete hexMap2_;
    delete zoom_;
}

// ---------------------------------------------------------------------------------------------
// Menu

void TForm1::preparaMenu() {
    QMenuBar* barra = ui_->MainMenu1;
    setMenuBar(barra);
    for (QAction* superior : barra->actions()) {
        QMenu* menu = superior->menu();
        if (!menu) continue;
        superior->setObjectName(menu->objectName() + QStringLiteral("Menu"));
        if (menu->property(kEtiqueta).toInt() == 3) etiqueta3_ << superior;
        const QList<QAction*> items = menu->actions();
        for (int i = 0; i < items.size(); ++i) {
            QAction* a = items[i];
            if (a->isSeparator()) {
                if (i > 0 && items[i - 1] == ui_->GeneradordeOrdenes1) separadorProgramas_ = a;
                continue;
            }
            acciones_.insert(a->text(), a);
            if (a->property(kEtiqueta).toInt() == 3) etiqueta3_ << a;
            // The last command chosen while the menu is enabled, remembered before it runs: a
            // screen it opens closes (and reopens the menu on it) before the command returns.
            connect(a, &QAction::triggered, this, [this, a] {
                if (menusActivos_) ultimoComando_ = a;
            });
        }
    }
    auto enMarcha = [this](auto f) {
        return [this, f] {
            if (sesion_.arranqueTerminado) f();
        };
    };
    ui_->Salir1->setShortcutContext(Qt::WindowShortcut);
    connect(ui_->Salir1, &QAction::triggered, this, [this] { close(); });
    connect(ui_->LectorKZ1, &QAction::triggered, this, enMarcha([this] { arrancaPrograma(QStringLiteral("lectorkz")); }));
    connect(ui_->GeneradordeOrdenes1, &QAction::triggered, this,
            enMarcha([this] { arrancaPrograma(QStringLiteral("editkz")); }));
    connect(ui_->Documentacin1, &QAction::triggered, this, [this] { MuestraAyuda(QStringLiteral("tform1"), 10); });
    connect(ui_->Sobre1, &QAction::triggered, this, [this] { acercaDe(); });

    const QList<QAction*> propias = {ui_->Salir1, ui_->LectorKZ1, ui_->GeneradordeOrdenes1, ui_->Documentacin1,
                                     ui_->Sobre1};
    for (QAction* a : std::as_const(acciones_)) {
        if (propias.contains(a)) continue;
        if (BuscaPantallaMenu(a->text())) {
            connect(a, &QAction::triggered, this, enMarcha([this, a] { ejecutaComando(a); }));
        } else {
            a->setProperty(kSinPantalla, true);
            a->setEnabled(false);
        }
    }
    muestraProgramas(false, false);
}

void TForm1::ejecutaComando(QAction* a) {
    const PantallaMenu* p = BuscaPantallaMenu(a->text());
    if (!p) return;
    switch (p->tipo) {
    case PantallaMenu::Ficha: ActivarForm(p->comando); break;
    case PantallaMenu::Referencia: abreReferencia(*p); break;
    case PantallaMenu::Orden:
        if (p->ejecuta) p->ejecuta(ContextoPantalla{dm_, dm_.interaccion(), sesion_, *this, *mapa_, arranque_, this});
        break;
    }
}

bool TForm1::EjecutaPantalla(const QString& comando) {
    const PantallaMenu* p = BuscaPantallaMenu(comando);
    if (!p) return false;
    switch (p->tipo) {
    case PantallaMenu::Ficha: ActivarForm(comando); break;
    case PantallaMenu::Referencia: abreReferencia(*p); break;
    case PantallaMenu::Orden:
        if (p->ejecuta) p->ejecuta(ContextoPantalla{dm_, dm_.interaccion(), sesion_, *this, *mapa_, arranque_, this});
        break;
    }
    return true;
}

// ActivarForm: a record screen of the game opened from the menu, modal, with the menu disabled
// until it closes (CloseFichas enables it again).
void TForm1::ActivarForm(const QString& comando) {
    const PantallaMenu* p = BuscaPantallaMenu(comando);
    if (!p || !p->crea) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DesactivarMenu();
    QPointer<QDialog>& pantalla = pantallas_[comando];
    if (!pantalla) pantalla = p->crea(ContextoPantalla{dm_, dm_.interaccion(), sesion_, *this, *mapa_, arranque_, this});
    QApplication::restoreOverrideCursor();
    if (pantalla) {
        pantalla->setAttribute(Qt::WA_DeleteOnClose, false);
        pantalla->exec();
        // Freed on close: the next command makes a fresh one.
        delete pantalla.data();
    }
    pantallas_.remove(comando);
    // A window that is not a record screen never told us it closed.
    if (!menusActivos_ && fichas_.isEmpty()) ActivarMenu();
}

void TForm1::abreReferencia(const PantallaMenu& p) {
    if (!p.crea || !dm_.Abrir(p.fuente, false, false)) return;
    std::unique_ptr<QDialog> ventana(
        p.crea(ContextoPantalla{dm_, dm_.interaccion(), sesion_, *this, *mapa_, arranque_, this}));
    if (ventana) ventana->exec();
    ventana.reset();
    dm_.Cerrar(p.fuente);
}

QList<QWidget*> TForm1::fichasAbiertas() const {
    QList<QWidget*> l;
    for (const QPointer<QWidget>& f : fichas_)
        if (f) l << f.data();
    return l;
}

bool TForm1::ShowFichas(QWidget* ficha, TMotor& motor, const std::function<void()>& activa) {
    fichas_ << ficha;
    if (!dm_.AbrirLista(motor.TablasAAbrir)) {
        // The data module has told the user why; the clock closes the screen shortly.
        fallida_ = ficha;
        ticksFallida_ = 0;
        ficha->setEnabled(false);
        return false;
    }
    if (!motor.MotorActivo()) activa();
    return true;
}

bool TForm1::CloseFichas(QWidget* ficha, TMotor& motor, const std::function<void()>& desactiva) {
    if (const TTabla* t = motor.tabla();
        t && (t->estado() == EstadoTabla::Editar || t->estado() == EstadoTabla::Insertar))
        return false;
    const int i = int(fichas_.indexOf(ficha));
    if (i >= 0) {
        if (i == 0) ActivarMenu();
        if (ficha != fallida_) {
            desactiva();
            dm_.CerrarLista(motor.TablasAAbrir);
        } else {
            fallida_ = nullptr;
            ticksFallida_ = 0;
        }
        fichas_.removeAt(i);
    }
    return true;
}

void TForm1::DesactivarMenu() {
    for (QAction* a : std::as_const(etiqueta3_)) a->setEnabled(false);
    menusActivos_ = false;
}

void TForm1::ActivarMenu() {
    for (QAction* a : std::as_const(etiqueta3_)) a->setEnabled(!a->property(kSinPantalla).toBool());
    menusActivos_ = true;
    if (ultimoComando_ && ultimoComando_ != ui_->Salir1) reabreMenu();
}

void TForm1::activaMenus(bool si) {
    if (si) {
        // The start-up's end: no command was chosen yet, nothing to reopen.
        for (QAction* a : std::as_const(etiqueta3_)) a->setEnabled(!a->property(kSinPantalla).toBool());
        menusActivos_ = true;
    } else {
        DesactivarMenu();
    }
}

// The path from the menu bar to a command: the top-level menu's action, then one action per
// level down to the command.
QList<QAction*> TForm1::camino(QAction* objetivo) const {
    std::function<bool(QMenu*, QList<QAction*>&)> busca = [&](QMenu* menu, QList<QAction*>& ruta) {
        for (QAction* a : menu->actions()) {
            if (a == objetivo) {
                ruta << a;
                return true;
            }
            if (a->menu()) {
                ruta << a;
                if (busca(a->menu(), ruta)) return true;
                ruta.removeLast();
            }
        }
        return false;
    };
    for (QAction* superior : ui_->MainMenu1->actions()) {
        QList<QAction*> ruta{superior};
        if (superior->menu() && busca(superior->menu(), ruta)) return ruta;
    }
    return {};
}

// The menu opens itself again on the last command, by the keys the user would type: F10, Right
// once for every item of the bar before the command's menu, Down to open it, then Down once for
// every item the keyboard stops on before the next item of the path, Right between levels.
void TForm1::reabreMenu() {
    const QList<QAction*> ruta = camino(ultimoComando_);
    if (ruta.isEmpty()) return;
    const bool inactivosSeleccionables = style()->styleHint(QStyle::SH_Menu_AllowActiveAndDisabled, nullptr, this);
    auto cuenta = [&](const QList<QAction*>& items, QAction* hasta, bool barra) {
        int n = 0;
        for (QAction* a : items) {
            if (a == hasta) break;
            if (!a->isVisible() || a->isSeparator()) continue;
            if (!barra && !a->isEnabled() && !inactivosSeleccionables) continue;
            ++n;
        }
        return n;
    };
    QList<int> teclas{Qt::Key_F10};
    for (int i = cuenta(ui_->MainMenu1->actions(), ruta[0], true); i > 0; --i) teclas << Qt::Key_Right;
    teclas << Qt::Key_Down;
    for (int nivel = 1; nivel < ruta.size(); ++nivel) {
        if (nivel > 1) teclas << Qt::Key_Right;
        for (int i = cuenta(ruta[nivel - 1]->menu()->actions(), ruta[nivel], false); i > 0; --i)
            teclas << Qt::Key_Down;
    }
    teclasPendientes_ = teclas;
    esperasReapertura_ = 0;
    QTimer::singleShot(0, this, [this] { enviaTeclas(); });
}

void TForm1::enviaTeclas() {
    if (teclasPendientes_.isEmpty() || destruyendose_) return;
    if (teclasPendientes_.first() == Qt::Key_F10) {
        // Only when the main window is the only window shown and has come back to the front:
        // the screen that closed may still be on its way out.
        bool sola = true;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != this && w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip) sola = false;
        // The screen that closed must be gone, not only hidden: its destruction moves the focus.
        if (QApplication::activeModalWidget() || !pantallas_.isEmpty()) sola = false;
        // Alone, it takes the keyboard back itself: not every platform gives it back at once.
        if (sola && !isActiveWindow()) activateWindow();
        if (!sola || !isActiveWindow()) {
            if (++esperasReapertura_ > 100) teclasPendientes_.clear();
            else QTimer::singleShot(10, this, [this] { enviaTeclas(); });
            return;
        }
    }
    const int tecla = teclasPendientes_.takeFirst();
    QWidget* destino = QApplication::activePopupWidget();
    if (!destino) destino = QApplication::focusWidget();
    if (!destino || destino->window() != this) destino = this;
    QKeyEvent pulsada(QEvent::KeyPress, tecla, Qt::NoModifier);
    QCoreApplication::sendEvent(destino, &pulsada);
    QKeyEvent soltada(QEvent::KeyRelease, tecla, Qt::NoModifier);
    QWidget* destinoSoltada = QApplication::activePopupWidget();
    if (!destinoSoltada) destinoSoltada = QApplication::focusWidget();
    if (!destinoSoltada || destinoSoltada->window() != this) destinoSoltada = this;
    QCoreApplication::sendEvent(destinoSoltada, &soltada);
    if (!teclasPendientes_.isEmpty()) {
        QTimer::singleShot(0, this, [this] { enviaTeclas(); });
        return;
    }
    // The keys have opened the menu; the command itself is marked directly, as the arrows sent
    // while the menu is still opening may reach it before it takes the keyboard.
    QTimer::singleShot(0, this, [this] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu && ultimoComando_ && menu->actions().contains(ultimoComando_) && ultimoComando_->isEnabled())
            menu->setActiveAction(ultimoComando_);
    });
}

// F10 puts the menu bar under the keyboard, its first menu marked, as the Alt key alone does.
void TForm1::abreMenuConTeclado() {
    if (!isActiveWindow()) activateWindow();
    // Already on the bar: the Alt key would take it off again.
    if (menuBar()->activeAction()) {
        menuBar()->setFocus(Qt::MenuBarFocusReason);
        return;
    }
    QKeyEvent previa(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(this, &previa);
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(this, &alt);
    QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &suelta);
    // The arrows that follow go to the bar, even from a window that had no control focused.
    if (menuBar()->activeAction() && !menuBar()->hasFocus()) menuBar()->setFocus(Qt::MenuBarFocusReason);
}

void TForm1::muestraProgramas(bool lector, bool editor) {
    ui_->LectorKZ1->setVisible(lector);
    ui_->GeneradordeOrdenes1->setVisible(editor);
    if (separadorProgramas_) separadorProgramas_->setVisible(lector || editor);
}

// ---------------------------------------------------------------------------------------------
// The message hook, the focus highlight, the clock

bool TForm1::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress || evento->type() == QEvent::KeyRelease) {
        if (controlMessage(objeto, evento)) return true;
    }
    return QMainWindow::eventFilter(objeto, evento);
}

// ControlMessage: keys the whole program answers, whatever window has the focus. A key event
// travels up from the focused control to its window; only its first receiver counts.
bool TForm1::controlMessage(QObject* objeto, QEvent* evento) {
    auto* w = qobject_cast<QWidget*>(objeto);
    if (!w || destruyendose_) return false;
    QWidget* primero = QApplication::activePopupWidget();
    if (!primero) primero = QApplication::focusWidget();
    if (primero ? w != primero : !w->isWindow()) return false;
    auto* k = static_cast<QKeyEvent*>(evento);
    if (k->isAutoRepeat()) return false;
    const Qt::KeyboardModifiers mods = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    if (evento->type() == QEvent::KeyRelease) {
        if (k->key() == Qt::Key_F8 && mods == (Qt::ControlModifier | Qt::AltModifier)) {
            // A way to recover a menu left disabled.
            if (sesion_.arranqueTerminado) ActivarMenu();
            return true;
        }
        if (k->key() == Qt::Key_F12 && mods == Qt::NoModifier) {
            if (calculadora_ && sesion_.arranqueTerminado && !calculadoraAbierta_) {
                calculadoraAbierta_ = true;
                EjecutaPantalla(kCalculadora);
                calculadoraAbierta_ = false;
            }
            return true;
        }
        return false;
    }
    if (k->key() == Qt::Key_F10 && mods == Qt::NoModifier && w->window() == this && !QApplication::activePopupWidget() &&
        isEnabled()) {
        abreMenuConTeclado();
        return true;
    }
    if (k->key() == Qt::Key_F1 && mods == Qt::NoModifier) {
        // Help at the page of the window in front.
        QWidget* ventana = QApplication::activeModalWidget();
        if (!ventana) ventana = w->window();
        if (ventana == ventanaAyuda_) return false;
        MuestraAyuda(claseDe(ventana), 0);
        return true;
    }
    return false;
}

// MostrarResalto: the control that gets the focus is painted with "Resalto Color"; the one that
// loses it gets its own colours back.
void TForm1::MostrarResalto(QWidget* anterior, QWidget* nuevo) {
    if (destruyendose_ || !sesion_.resaltoActivo) return;
    if (resaltado_) {
        resaltado_->setPalette(paletaResaltado_);
        resaltado_->setAutoFillBackground(rellenoResaltado_);
    }
    resaltado_ = nullptr;
    if (!nuevo || !resaltable(nuevo)) return;
    resaltado_ = nuevo;
    // A control without a palette of its own goes back to inheriting its window's.
    paletaResaltado_ = nuevo->testAttribute(Qt::WA_SetPalette) ? nuevo->palette() : QPalette();
    rellenoResaltado_ = nuevo->autoFillBackground();
    QPalette p = nuevo->palette();
    const QColor c = colorDeAjuste(sesion_.resaltoColor);
    if (qobject_cast<QCheckBox*>(nuevo)) {
        p.setColor(QPalette::Window, c);
        nuevo->setAutoFillBackground(true);
    } else {
        p.setColor(QPalette::Base, c);
    }
    nuevo->setPalette(p);
}

void TForm1::preparaBarraEstado() {
    QStatusBar* barra = ui_->StatusBar1;
    for (int i = 0; i < 8; ++i) {
        auto* l = new QLabel(barra);
        l->setObjectName(QStringLiteral("Panel%1").arg(i));
        l->setFrameStyle(QFrame::Panel | (i == 7 ? QFrame::Raised : QFrame::Sunken));
        if (i == 2 || i == 5 || i == 6) l->setAlignment(Qt::AlignCenter);
        if (i > 0) l->setFixedWidth(kAnchos[i]);
        barra->addPermanentWidget(l, i == 0 ? 1 : 0);
        paneles_ << l;
    }
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(1000);
    connect(timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });
    timer1_->start();
    Timer1Timer();
}

// Panel 7 keeps its 65 pixels; panel 0 stretches over what panels 1 to 7 leave (the bar's
// layout gives it the rest, so the window can still be made smaller).
void TForm1::StatusBar1Resize() { paneles_[7]->setFixedWidth(kAnchos[7]); }

void TForm1::Timer1Timer() {
    if (destruyendose_) return;
    const QDateTime ahora = QDateTime::currentDateTime();
    paneles_[5]->setText(QLocale().toString(ahora.date(), QLocale::ShortFormat));
    const QString minuto = ahora.toString(QStringLiteral("hh:mm"));
    if (minuto != paneles_[6]->text() && !paneles_[6]->text().isEmpty()) recortaMemoria();
    paneles_[6]->setText(minuto);
    // A screen whose tables did not open: closed on the second tick after it was shown.
    if (fallida_) {
        if (ticksFallida_ == 0) {
            ++ticksFallida_;
        } else {
            ticksFallida_ = 0;
            fallida_->close();
        }
    }
}

void TForm1::mensajeEstado(const QString& texto) {
    paneles_[0]->setText(texto);
    paneles_[0]->repaint();
}

VentanaAyuda* TForm1::ventanaAyuda() const { return ventanaAyuda_.data(); }

bool TForm1::MuestraAyuda(const QString& clase, int contexto) {
    const QString carpeta = sesion_.carpetaPrograma + QStringLiteral("/Help/GestorKZ/");
    QString pagina = carpeta + clase.toLower() + QStringLiteral(".html");
    // A window without a page of its own opens the main window's.
    if (!QFileInfo(pagina).isFile()) pagina = carpeta + QStringLiteral("tform1.html");
    // The help window belongs to the window in front: a screen shown modally blocks every other
    // window but its own, and a help window of the main one could not be read or closed.
    QWidget* dueno = QApplication::activeModalWidget();
    if (!dueno || dueno == ventanaAyuda_) dueno = this;
    if (ventanaAyuda_ && ventanaAyuda_->parentWidget() != dueno) {
        ventanaAyuda_->hide();
        ventanaAyuda_->setParent(dueno, ventanaAyuda_->windowFlags());
    }
    if (!ventanaAyuda_) {
        ventanaAyuda_ = new VentanaAyuda(dueno);
        ventanaAyuda_->setWindowTitle(QStringLiteral("Ayuda de GestorKZ"));
    }
    if (ventanaAyuda_->muestra(pagina, contexto)) return true;
    dm_.interaccion().aviso(QStringLiteral("No se ha encontrado la ayuda del programa (%1).").arg(pagina), mtAviso);
    return false;
}

void TForm1::acercaDe() {
    dm_.interaccion().pregunta(QStringLiteral("GestorKZ %1 - Gestor de VIRIZ\r\n\r\n"
                                              "Asistente para las partidas por correo de VIRIZ.\r\n"
                                              "Hecho por jugadores de VIRIZ para jugadores de VIRIZ.")
                                   .arg(QString::fromLatin1(Sesion::kVersionEstructura)),
                               mtPersonal, boton(mbOK), mbOK);
}

void TForm1::arrancaPrograma(const QString& nombre) {
    // Started shown and not waited for; nothing checks that it started.
    QProcess::startDetached(sesion_.carpetaPrograma + QLatin1Char('/') + nombre, {}, sesion_.carpetaPrograma);
}

void TForm1::muestraMaximizada() {
    // Sized to the working area before it is shown maximised: a window shown at its minimum
    // size first is taken by some window managers as one that does not want to be maximised.
    if (const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen())
        setGeometry(pantalla->availableGeometry());
    showMaximized();
    QApplication::processEvents();
}

void TForm1::habilita() {
    setEnabled(true);
    activateWindow();
    setFocus();
}

void TForm1::procesaEventos() { QApplication::processEvents(); }

void TForm1::closeEvent(QCloseEvent* e) {
    ultimoComando_ = nullptr;
    teclasPendientes_.clear();
    // Refused while the start-up runs, while a record screen is open (the menu is disabled) or
    // while another window is in front.
    QWidget* modal = QApplication::activeModalWidget();
    if (!sesion_.arranqueTerminado || !menusActivos_ || (modal && modal != this) || !arranque_) {
        e->ignore();
        return;
    }
    if (arranque_->preguntaSalir()) {
        if (ventanaAyuda_) ventanaAyuda_->close();
        e->accept();
    } else {
        e->ignore();
    }
}

void TForm1::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    StatusBar1Resize();
    SincronizaIndicador();
}

// ---------------------------------------------------------------------------------------------
// The map, the turn list and the selection

QComboBox* TForm1::cbTurno() const { return ui_->CBTurno; }
QPushButton* TForm1::botonRellenar() const { return ui_->Button1; }
QLineEdit* TForm1::editHex() const { return ui_->EditHex; }
QScrollArea* TForm1::scrollBox() const { return ui_->ScrollBox1; }
QWidget* TForm1::indicador() const { return indicador_; }
QString TForm1::hexSeleccionado() const { return ui_->EditHex->text(); }

void TForm1::preparaMapa() {
    hexMap1_ = new THexMapControl(mapa_->HexMap1);
    hexMap1_->setObjectName(QStringLiteral("HexMap1"));
    ui_->ScrollBox1->setWidget(hexMap1_);
    ui_->ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    hexMap2_ = new THexMapControl(mapa_->HexMap2, ui_->Panel16);
    hexMap2_->setObjectName(QStringLiteral("HexMap2"));
    hexMap2_->setCursor(Qt::CrossCursor);
    ui_->CapaPanel16->addWidget(hexMap2_, 0, Qt::AlignHCenter | Qt::AlignTop);
    indicador_ = new TIndicador(hexMap2_);
    indicador_->setGeometry(0, 0, 0, 0);

    zoom_ = new TBandaZoom(*mapa_, dm_.interaccion(), ui_->CoolBar1Zoom);
    ui_->CoolBar1Zoom->addWidget(zoom_);

    // Only the two movement bands may be dragged and docked elsewhere.
    for (QToolBar* b : {ui_->CoolBar1Turno, ui_->CoolBar1IrAHex, ui_->CoolBar1Zoom})
        b->setAllowedAreas(Qt::TopToolBarArea);
    for (QToolBar* b : {ui_->CoolBar1MovEjer, ui_->CoolBar1MovPjs}) b->setAllowedAreas(Qt::AllToolBarAreas);
    ui_->PanelMov->raise();
    ui_->PanelMovPer->raise();
    // The three pages' tabs fit the 247 pixels of the side panel without scroll arrows.
    ui_->PageControl1->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 5px; }"));
    ui_->PageControl1->setUsesScrollButtons(false);
}

void TForm1::preparaSeleccion() {
    // Only a choice of the user changes the turn; filling the list does not.
    connect(ui_->CBTurno, &QComboBox::activated, this, [this](int) {
        const QString t = ui_->CBTurno->currentText();
        if (t.isEmpty() || !sesion_.arranqueTerminado) return;
        sesion_.turno = t;
        RellenarMapa();
    });
    connect(ui_->Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(ui_->Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(ui_->EditHex, &QLineEdit::returnPressed, this, [this] { SeleccionaHexTexto(ui_->EditHex->text()); });

    connect(hexMap1_, &THexMapControl::MouseDown, this,
            [this](Qt::MouseButton boton, Qt::KeyboardModifiers, QPoint, QPoint hex) {
                if (boton != Qt::LeftButton || hex.isNull()) return;
                if (modoSeleccion && !modoSeleccion()) return;
                // The hex already selected is not selected again.
                if (THexMap::HexToStr(hex.x(), hex.y()) == ui_->EditHex->text()) return;
                SeleccionaHex(hex.x(), hex.y());
            });
    connect(hexMap1_, &THexMapControl::MouseMove, this, [this](Qt::KeyboardModifiers, QPoint, QPoint hex) {
        paneles_[1]->setText(hex.isNull() ? QString() : THexMap::HexToStr(hex.x(), hex.y()));
    });
    connect(hexMap2_, &THexMapControl::MouseDown, this, [this](Qt::MouseButton boton, Qt::KeyboardModifiers, QPoint p, QPoint) {
        if (boton == Qt::LeftButton) MueveIndicadorMapa(Emisor::HexMap2, p.x(), p.y());
    });
    connect(hexMap2_, &THexMapControl::MouseMove, this, [this](Qt::KeyboardModifiers, QPoint p, QPoint) {
        if (QApplication::mouseButtons() & Qt::LeftButton) MueveIndicadorMapa(Emisor::HexMap2, p.x(), p.y());
    });
    connect(indicador_, &TIndicador::MouseDown, this, [this](Qt::MouseButton boton, QPoint p) {
        if (boton == Qt::LeftButton) MueveIndicadorMapa(Emisor::Indicador, p.x(), p.y());
    });
    connect(indicador_, &TIndicador::MouseMove, this, [this](Qt::MouseButtons botones, QPoint p) {
        if (botones & Qt::LeftButton) MueveIndicadorMapa(Emisor::Indicador, p.x(), p.y());
    });
    for (QScrollBar* b : {ui_->ScrollBox1->horizontalScrollBar(), ui_->ScrollBox1->verticalScrollBar()})
        connect(b, &QScrollBar::valueChanged, this, [this] { SincronizaIndicador(); });

    // Edge scrolling: the first tick after 10 seconds, then every 500 ms, every 50 ms while it
    // scrolls.
    timer2_ = new QTimer(this);
    timer2_->setObjectName(QStringLiteral("Timer2"));
    timer2_->setInterval(10000);
    connect(timer2_, &QTimer::timeout, this, [this] { Timer2Timer(); });
    timer2_->start();
}

QList<QCheckBox*> TForm1::cajas(int grupo) const {
    // 0 "Caminos", 1 "Puentes", 2 "Rios", 3 "Riachuelos", 4 "Vados"; sides NE, E, SE, SO, O, NO.
    switch (grupo) {
    case 0: return {ui_->cbC1, ui_->cbC2, ui_->cbC3, ui_->cbC4, ui_->cbC5, ui_->cbC6};
    case 1: return {ui_->cbP1, ui_->cbP2, ui_->cbP3, ui_->cbP4, ui_->cbP5, ui_->cbP6};
    case 2: return {ui_->cbR1, ui_->cbR2, ui_->cbR3, ui_->cbR4, ui_->cbR5, ui_->cbR6};
    case 3: return {ui_->cbRA1, ui_->cbRa2, ui_->cbRA3, ui_->cbRA4, ui_->cbRA5, ui_->cbRA6};
    default: return {ui_->cbV1, ui_->cbV2, ui_->cbV3, ui_->cbV4, ui_->cbV5, ui_->cbV6};
    }
}

void TForm1::SeleccionaHex(int columna, int fila) {
    const QString codigo = THexMap::HexToStr(columna, fila);
    // The tree and the memo of "Datos Hex" first.
    if (alSeleccionarHex) alSeleccionarHex(codigo);
    THexMap& mapa = mapa_->HexMap1;
    if (columna >= 1 && fila >= 1 && columna <= mapa.HexColumns() && fila <= mapa.HexRows()) {
        const TRHex& d = mapa.Dato(columna - 1, fila - 1);
        const LadosHex lados[] = {d.Camino, d.Puente, d.Rio, d.Ria, d.Vado};
        for (int g = 0; g < 5; ++g) {
            const QList<QCheckBox*> c = cajas(g);
            for (int i = 0; i < 6; ++i) c[i]->setChecked(tieneLado(lados[g], Lado(i)));
        }
        bool ok = false;
        const int terreno = d.Terreno.toInt(&ok);
        ui_->cbTerreno->setCurrentIndex(ok && terreno >= 1 && terreno <= ui_->cbTerreno->count() ? terreno - 1 : -1);
    }
    ui_->EditHex->setText(codigo);
    mapa.ClearHighlights();
    mapa.HighlightHex(columna, fila);
}

bool TForm1::SeleccionaHexTexto(const QString& codigo) {
    const QString t = codigo.trimmed();
    const THexMap& mapa = mapa_->HexMap1;
    bool cifras = t.size() == 4;
    for (const QChar c : t) cifras = cifras && c.isDigit() && c.unicode() < 128;
    const QPoint hex = cifras ? THexMap::StrToHex(t) : QPoint();
    if (hex.x() < 1 || hex.y() < 1 || hex.x() > mapa.HexColumns() || hex.y() > mapa.HexRows()) {
        dm_.interaccion().aviso(QStringLiteral("\"%1\" no es un Hex del mapa. Escriba cuatro cifras: la columna "
                                               "(01 a %2) y la fila (01 a %3), por ejemplo 0512.")
                                    .arg(t)
                                    .arg(mapa.HexColumns())
                                    .arg(mapa.HexRows(), 2, 10, QLatin1Char('0')),
                                mtAviso);
        return false;
    }
    SeleccionaHex(hex.x(), hex.y());
    const QPoint centro = mapa_->HexMap2.HexToPixel(hex.x(), hex.y());
    MueveIndicadorMapa(Emisor::HexMap2, centro.x(), centro.y());
    return true;
}

void TForm1::Button3Click() {
    auto texto = [this](int grupo) {
        QString s;
        for (QCheckBox* c : cajas(grupo)) s += c->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    const QString camino = texto(0), puente = texto(1), rio = texto(2), ria = texto(3), vado = texto(4);
    const QString hex = ui_->EditHex->text();
    TTabla* t = dm_.tabla(QStringLiteral("THex"));
    Interaccion& ui = dm_.interaccion();
    if (t && t->activa()) {
        t->fijaIndice(QString());
    }
    if (!t || !t->activa() || hex.isEmpty() || !t->buscaClave({hex})) {
        ui.aviso(QStringLiteral("No se encontro el Hex seleccionado. Operacion Cancelada"), mtAviso);
        return;
    }
    if (!dm_.BloqueaFicha(*t)) return;
    const int terreno = ui_->cbTerreno->currentIndex() + 1;
    t->fija(QStringLiteral("CAMINO"), camino);
    t->fija(QStringLiteral("PUENTE"), puente);
    t->fija(QStringLiteral("RIO"), rio);
    t->fija(QStringLiteral("RIA"), ria);
    t->fija(QStringLiteral("VADO"), vado);
    t->fija(QStringLiteral("TERRENO"), QStringLiteral("%1").arg(terreno, 2, 10, QLatin1Char('0')));
    if (!t->graba()) {
        const QString error = t->mensajeError();
        t->cancela();
        ui.aviso(error, mtError);
        return;
    }
    actualizaRegistroHex(hex);
}

// The hex's record takes the row as stored, and the hex is drawn again.
void TForm1::actualizaRegistroHex(const QString& hex) {
    TTabla* t = dm_.tabla(QStringLiteral("THex"));
    mapa_->FijaHex(hex, t->texto(QStringLiteral("TERRENO")), t->texto(QStringLiteral("RIO")),
                   t->texto(QStringLiteral("RIA")), t->texto(QStringLiteral("PUENTE")), t->texto(QStringLiteral("VADO")),
                   t->texto(QStringLiteral("CAMINO")));
    mapa_->RedibujaHex(hex);
}

void TForm1::MueveIndicadorMapa(Emisor emisor, int x, int y) {
    if (emisor == Emisor::Indicador) {
        x += indicador_->x();
        y += indicador_->y();
    }
    const THexMap& m1 = mapa_->HexMap1;
    const THexMap& m2 = mapa_->HexMap2;
    const QPoint hex = m2.PixelToHex(x, y);
    if (hex.isNull()) return;
    const QPoint centro = m1.HexToPixel(hex.x(), hex.y());
    QScrollArea* caja = ui_->ScrollBox1;
    const QSize cliente = caja->viewport()->size();
    caja->horizontalScrollBar()->setValue(centro.x() - caja->width() / 2);
    caja->verticalScrollBar()->setValue(centro.y() - caja->height() / 2);
    const double r = double(m2.HexRadius()) / m1.HexRadius();
    const int ancho = redondea(cliente.width() * r), alto = redondea(cliente.height() * r);
    int arriba = y - alto / 2, izquierda = x - ancho / 2;
    // The indicator stays inside the minimap.
    if (arriba < 0) arriba = 0;
    if (izquierda < 0) izquierda = 0;
    if (arriba + alto > hexMap2_->height()) arriba = hexMap2_->height() - alto;
    if (izquierda + ancho > hexMap2_->width()) izquierda = hexMap2_->width() - ancho;
    indicador_->setGeometry(izquierda, arriba, ancho, alto);
}

void TForm1::SincronizaIndicador() {
    if (!indicador_ || destruyendose_) return;
    const THexMap& m1 = mapa_->HexMap1;
    const THexMap& m2 = mapa_->HexMap2;
    QScrollArea* caja = ui_->ScrollBox1;
    const QSize cliente = caja->viewport()->size();
    const double r = double(m2.HexRadius()) / m1.HexRadius();
    const double w = double(m2.MedioAncho()) / m1.MedioAncho();
    indicador_->setGeometry(redondea(caja->horizontalScrollBar()->value() * w),
                            redondea(caja->verticalScrollBar()->value() * r), redondea(cliente.width() * r),
                            redondea(cliente.height() * r));
}

void TForm1::Timer2Timer() {
    if (destruyendose_ || !isActiveWindow()) return;
    QWidget* cliente = ui_->ScrollBox1->viewport();
    const QPoint p = cliente->mapFromGlobal(QCursor::pos());
    const int ancho = cliente->width(), alto = cliente->height();
    if (!cliente->rect().contains(p)) {
        timer2_->setInterval(500);
        return;
    }
    QScrollBar* h = ui_->ScrollBox1->horizontalScrollBar();
    QScrollBar* v = ui_->ScrollBox1->verticalScrollBar();
    const int h0 = h->value(), v0 = v->value();
    if (p.x() > 0 && p.x() < 15) h->setValue(h->value() - 10);
    if (p.y() > 0 && p.y() < 15) v->setValue(v->value() - 10);
    if (p.x() > ancho - 15 && p.x() < ancho) h->setValue(h->value() + 10);
    if (p.y() > alto - 15 && p.y() < alto) v->setValue(v->value() + 10);
    if (h->value() != h0 || v->value() != v0) {
        SincronizaIndicador();
        timer2_->setInterval(50);
    } else {
        timer2_->setInterval(500);
    }
}

void TForm1::muestraPartida(const QString& codigo) { paneles_[2]->setText(codigo); }

void TForm1::muestraTurnos(const QStringList& turnos, const QString& actual) {
    ui_->CBTurno->clear();
    ui_->CBTurno->addItems(turnos);
    ui_->CBTurno->setCurrentIndex(int(turnos.indexOf(actual)));
}

void TForm1::muestraTurno(const QString& turno) {
    const int i = ui_->CBTurno->findText(turno);
    if (i >= 0) ui_->CBTurno->setCurrentIndex(i);
}

void TForm1::RellenaTurnos() { sesion_.turno = TablasMapa::rellenaTurnos(dm_, *this); }

void TForm1::dibujaMapa() {
    mapa_->FijaTurno(sesion_.turno);
    if (mapaArrancado_) {
        mapa_->RellenarMapa();
    } else {
        QString error;
        mapaArrancado_ = mapa_->Arranca(error);
        if (!mapaArrancado_) dm_.interaccion().aviso(error, mtError);
    }
    hexMap1_->update();
    hexMap2_->update();
    if (alDibujarMapa) alDibujarMapa();
}

void TForm1::RellenarMapa() { dibujaMapa(); }

// "Rellenar Mapa": the map tables closed and opened again, then the turn list (which makes the
// latest turn current) and the map. When they cannot be opened again the map stays as it was.
void TForm1::Button1Click() {
    if (!sesion_.arranqueTerminado) return;
    muestraPartida(sesion_.partida);
    muestraTurno(sesion_.turno);
    CerrarTablasMapa();
    if (!AbrirTablasMapa()) return;
    RellenaTurnos();
    RellenarMapa();
}

bool TForm1::AbrirTablasMapa() { return TablasMapa::abre(dm_); }

void TForm1::CerrarTablasMapa() { TablasMapa::cierra(dm_); }

// The movement bands go into their tool bar bands; the floating panels live over the map, in its
// pixels, where the mouse is, in place of the form's empty ones. While a movement mode is on, a
// click on the map is the mode's and selects nothing, except "Area", which selects the hex it
// draws the reach around.
void TForm1::preparaMovimiento() {
    movimiento_ = new TMovimientoMapa(*hexMap1_, &dm_, this);
    ui_->CapaPanel7->addWidget(movimiento_->PanelEjercito());
    ui_->CapaPanel6->addWidget(movimiento_->PanelPersonaje());
    delete ui_->PanelMov;
    ui_->PanelMov = movimiento_->PanelMov();
    delete ui_->PanelMovPer;
    ui_->PanelMovPer = movimiento_->PanelMovPer();
    movimiento_->alEstado = [this](const QString& texto) { mensajeEstado(texto); };
    movimiento_->alSeleccionar = [this](QPoint hex) { SeleccionaHex(hex.x(), hex.y()); };
    modoSeleccion = [this] { return movimiento_->SeleccionLibre(); };
}

} // namespace kz
