#include "paginashex.h"

#include "database/tdm.h"
#include "framework/ui/contextocontrol.h"
#include "framework/ui/formularioficha.h"
#include "framework/ui/gestorfichasventana.h"
#include "paginabuscarpjs.h"
#include "paginadatoshex.h"
#include "pantallasmenu.h"
#include "screens/fichasarbol.h"
#include "startup/sesion.h"
#include "tform1.h"
#include "ui_tform1.h"

#include <QLineEdit>
#include <QTabWidget>

namespace kz {

namespace {

struct Ficha {
    AperturaArbol::Pantalla pantalla;
    const char* clase;
    const char* comando;   // the menu command that opens the same screen
};

const Ficha kFichas[] = {
    {AperturaArbol::Pantalla::CentrosPoblacion, "TFCenPob", "Centros Poblacion"},
    {AperturaArbol::Pantalla::Personajes, "TFPjs", "Personajes"},
    {AperturaArbol::Pantalla::Ejercitos, "TFEjercitos", "Ejercitos"},
    {AperturaArbol::Pantalla::Avistamientos, "TFUbiArtef", "Ubicacion Artefactos"},
    // Not reached from the tree, but from code fields that refer to artefacts.
    {AperturaArbol::Pantalla::Ninguna, "TFArtef", "Artefactos"},
};

const Ficha* fichaDe(AperturaArbol::Pantalla p) {
    if (p == AperturaArbol::Pantalla::Ninguna) return nullptr;
    for (const Ficha& f : kFichas)
        if (f.pantalla == p) return &f;
    return nullptr;
}

} // namespace

PaginasHex::PaginasHex(TForm1& ventana, Sesion& sesion, TDM& dm)
    : QObject(&ventana), ventana_(ventana), sesion_(sesion), dm_(dm), fichas_(std::make_unique<GestorFichasVentana>()) {
    Ui::TForm1& ui = ventana_.ui();
    datos_ = new PaginaDatosHex(dm_, dm_.interaccion(), sesion_.carpetaPrograma + QStringLiteral("/Bitmap"),
                                ui.TabDatosHex);
    ui.CapaTabDatosHex->addWidget(datos_);
    buscar_ = new PaginaBuscarPjs(dm_, ui.TabBuscarPjs);
    ui.CapaTabBuscarPjs->addWidget(buscar_);
    registraFichas();
    // The same manager opens the screen a code field refers to, for a code that does not exist.
    ContextoControl::fijaGestorFichas(fichas_.get());

    ventana_.alSeleccionarHex = [this](const QString& hex) { datos_->ActualizaArbol(hex, sesion_.turno); };
    connect(datos_, &PaginaDatosHex::abreFicha, this, [this](const AperturaArbol& a) { abre(a); });
    connect(buscar_, &PaginaBuscarPjs::abrePersonaje, this,
            [this](const QString& turno, const QString& codigo) { abrePersonaje(turno, codigo); });
    // "Buscar Pjs" shown: the list read again if its tables changed, the focus to the name.
    connect(ui.PageControl1, &QTabWidget::currentChanged, this, [this, &ui](int pagina) {
        if (ui.PageControl1->widget(pagina) != ui.TabBuscarPjs) return;
        buscar_->refresca();
        buscar_->Edit1->setFocus();
    });
}

PaginasHex::~PaginasHex() {
    if (ContextoControl::gestorFichas() == fichas_.get()) ContextoControl::fijaGestorFichas(nullptr);
}

void PaginasHex::registraFichas() {
    for (const Ficha& f : kFichas) {
        const QString comando = QString::fromLatin1(f.comando);
        fichas_->registra(QString::fromLatin1(f.clase), [this, comando]() -> std::unique_ptr<FormularioFicha> {
            const PantallaMenu* p = BuscaPantallaMenu(comando);
            if (!p || !p->crea) return nullptr;
            const ContextoPantalla c{dm_, dm_.interaccion(), sesion_, ventana_, ventana_.mapa(), nullptr, &ventana_};
            QDialog* d = p->crea(c);
            auto* ficha = qobject_cast<FormularioFicha*>(d);
            if (!ficha) {
                delete d;
                return nullptr;
            }
            return std::unique_ptr<FormularioFicha>(ficha);
        });
    }
}

bool PaginasHex::abre(const AperturaArbol& a) {
    const Ficha* f = fichaDe(a.pantalla);
    if (!f) return false;
    const PantallaMenu* p = BuscaPantallaMenu(QString::fromLatin1(f->comando));
    if (!p || !p->crea) return false;
    const QString hex = datos_->arbol().hex();
    AbreFichaArbol(*fichas_, sesion_, a, ventana_.objectName());
    // The hex selected again: the tree shows what the screen left.
    if (!hex.isEmpty()) ventana_.SeleccionaHexTexto(hex);
    return true;
}

bool PaginasHex::abrePersonaje(const QString& turno, const QString& codigo) {
    AperturaArbol a;
    a.pantalla = AperturaArbol::Pantalla::Personajes;
    a.indice = QStringLiteral("TURNO");
    a.clave = {turno, codigo};
    return abre(a);
}

} // namespace kz
