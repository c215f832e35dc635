#pragma once
// The main window of GestorKZ (form tform1.ui): the tool bar bands "Turno", "Ir a Hex:", "Zoom"
// and the two movement panels, the map in ScrollBox1, the side panel Panel4 with the pages "Datos
// Hex", "Buscar Pjs" and "Elementos Fijos" over the minimap, the status bar with its eight panels
// and the main menu. The start-up creates it disabled and drives it through VentanaPrincipal;
// closing it asks first and stores the game and the turn whatever the answer.
//
// State and invariants:
// - Menu: disabled until the start-up ends; enabled -> disabled while a record screen opened from
//   the menu is up (DesactivarMenu) -> enabled when the first open screen closes, or on
//   Ctrl+Alt+F8 (ActivarMenu). Only the items tagged 3 follow it; a command whose window does not
//   exist yet (no line in pantallasmenu) stays disabled whatever the state.
// - Open screens: every screen shown through ShowFichas, in the order shown, until CloseFichas.
//   A screen whose tables failed to open is remembered (fallida_) and closed by the clock on its
//   second tick; its tables are not closed, as they were never opened.
// - Last command: the last menu command chosen while the menu was enabled; ActivarMenu opens the
//   menu again on it (keys sent one at a time, as the user would type them) unless it is "Salir".
// - Highlight: the control that has the focus, painted with "Resalto Color" while "Resalto
//   Activo" holds; its own palette is kept and given back when the focus leaves it.
// - Selected hex: the one in EditHex; it stays selected across turn changes.
//
// The hex tree of "Datos Hex" plugs in through alSeleccionarHex (called first whenever a hex is
// selected) and the movement panels through modoSeleccion and their containers Panel7 and Panel6.

#include "framework/ui/controlfichas.h"
#include "startup/sesion.h"
#include "startup/ventanaprincipal.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPalette>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QTimer;

namespace Ui {
class TForm1;
}

namespace kz {

class Arranque;
class TBandaZoom;
class TDM;
class THexMapControl;
class TIndicador;
class TMovimientoMapa;
class TMapa;
class VentanaAyuda;
struct PantallaMenu;

class TForm1 : public QMainWindow, public VentanaPrincipal, public ControlFichas {
    Q_OBJECT
public:
    TForm1(Sesion& sesion, TDM& dm, QWidget* padre = nullptr);
    ~TForm1() override;

    void fijaArranque(Arranque* a) { arranque_ = a; }
    // Shown maximised over the screen's working area, as on every start.
    void muestraMaximizada();
    Ui::TForm1& ui() const { return *ui_; }
    TMapa& mapa() const { return *mapa_; }

    // VentanaPrincipal.
    void muestraProgramas(bool lector, bool editor) override;
    void activaMenus(bool si) override;
    void aplicaAyuda(bool si) override { ayuda_ = si; }
    void activaCalculadora() override { calculadora_ = true; }
    void muestraPartida(const QString& codigo) override;
    void muestraTurnos(const QStringList& turnos, const QString& actual) override;
    void muestraTurno(const QString& turno) override;
    void dibujaMapa() override;
    void colocaIndicador() override { SincronizaIndicador(); }
    void habilita() override;
    void procesaEventos() override;

    // ControlFichas.
    bool ShowFichas(QWidget* ficha, TMotor& motor, const std::function<void()>& activa) override;
    bool CloseFichas(QWidget* ficha, TMotor& motor, const std::function<void()>& desactiva) override;

    // The menu.
    void ActivarForm(const QString& comando);
    void DesactivarMenu();
    void ActivarMenu();
    bool menusActivos() const { return menusActivos_; }
    QAction* accion(const QString& texto) const { return acciones_.value(texto, nullptr); }
    QAction* separadorProgramas() const { return separadorProgramas_; }
    QAction* ultimoComando() const { return ultimoComando_; }
    // Opens a command's window outside the menu (F12 for the calculator); false when the program
    // has no such window.
    bool EjecutaPantalla(const QString& comando);
    QList<QWidget*> fichasAbiertas() const;

    // MensajeEstado: first panel, repainted at once; an empty text clears it.
    void mensajeEstado(const QString& texto);
    QLabel* panel(int i) const { return paneles_.value(i, nullptr); }
    void Timer1Timer();
    // The help page of a window (data/Help/GestorKZ/<class in lower case>.html) at a context.
    bool MuestraAyuda(const QString& clase, int contexto);
    VentanaAyuda* ventanaAyuda() const;

    // Selection, navigation and turn choice.
    void SeleccionaHex(int columna, int fila);
    bool SeleccionaHexTexto(const QString& codigo);   // EditHex + Enter
    void Button3Click();                              // "Guardar y Aplicar"
    enum class Emisor { HexMap2, Indicador };
    void MueveIndicadorMapa(Emisor emisor, int x, int y);
    void SincronizaIndicador();
    void Timer2Timer();
    void RellenaTurnos();
    void RellenarMapa();                              // the map of the current turn filled again
    void Button1Click();                              // "Rellenar Mapa"
    bool AbrirTablasMapa();
    void CerrarTablasMapa();
    QString hexSeleccionado() const;

    QComboBox* cbTurno() const;
    QPushButton* botonRellenar() const;
    QLineEdit* editHex() const;
    QScrollArea* scrollBox() const;
    THexMapControl* hexMap1() const { return hexMap1_; }
    THexMapControl* hexMap2() const { return hexMap2_; }
    QWidget* indicador() const;
    TBandaZoom* bandaZoom() const { return zoom_; }
    // Routes, reach areas and the order text (the bands in Panel7 and Panel6).
    TMovimientoMapa* movimiento() const { return movimiento_; }
    QTimer* timer1() const { return timer1_; }
    QTimer* timer2() const { return timer2_; }

    // Hooks: the hex tree (rebuilt for the selected hex), the movement panels (false while a
    // movement mode takes the clicks on the map) and whoever follows the map's redraws.
    std::function<void(const QString& hex)> alSeleccionarHex;
    std::function<bool()> modoSeleccion;
    std::function<void()> alDibujarMapa;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void preparaMenu();
    void preparaBarraEstado();
    void preparaMapa();
    void preparaSeleccion();
    void ejecutaComando(QAction* a);
    void abreFicha(const PantallaMenu& p);
    void abreReferencia(const PantallaMenu& p);
    void reabreMenu();
    void enviaTeclas();
    QList<QAction*> camino(QAction* a) const;
    bool controlMessage(QObject* objeto, QEvent* evento);
    void abreMenuConTeclado();
    void MostrarResalto(QWidget* anterior, QWidget* nuevo);
    void arrancaPrograma(const QString& nombre);
    void acercaDe();
    void StatusBar1Resize();
    QList<QCheckBox*> cajas(int grupo) const;
    void actualizaRegistroHex(const QString& hex);

    std::unique_ptr<Ui::TForm1> ui_;
    Sesion& sesion_;
    TDM& dm_;
    std::unique_ptr<TMapa> mapa_;
    Arranque* arranque_ = nullptr;
    bool ayuda_ = false;
    bool calculadora_ = false;
    bool calculadoraAbierta_ = false;
    bool mapaArrancado_ = false;

    // Menu.
    bool menusActivos_ = false;
    QHash<QString, QAction*> acciones_;        // by menu text
    QList<QAction*> etiqueta3_;                // items tagged 3, the top-level menus among them
    QAction* separadorProgramas_ = nullptr;
    QPointer<QAction> ultimoComando_;
    QList<int> teclasPendientes_;              // the menu reopening's keys not sent yet
    int esperasReapertura_ = 0;
    QHash<QString, QPointer<QDialog>> pantallas_;   // record screens opened from the menu

    // Open record screens and the one waiting to be closed.
    QList<QPointer<QWidget>> fichas_;
    QPointer<QWidget> fallida_;
    int ticksFallida_ = 0;

    // Focus highlight.
    QPointer<QWidget> resaltado_;
    QPalette paletaResaltado_;
    bool rellenoResaltado_ = false;

    QList<QLabel*> paneles_;
    QTimer* timer1_ = nullptr;
    QTimer* timer2_ = nullptr;
    QString minutoMostrado_;
    QPointer<VentanaAyuda> ventanaAyuda_;   // gone with the screen it was opened over
    bool destruyendose_ = false;

    // The map.
    THexMapControl* hexMap1_ = nullptr;
    THexMapControl* hexMap2_ = nullptr;
    TIndicador* indicador_ = nullptr;
    TBandaZoom* zoom_ = nullptr;

    // Movement.
    void preparaMovimiento();
    TMovimientoMapa* movimiento_ = nullptr;
};

} // namespace kz
