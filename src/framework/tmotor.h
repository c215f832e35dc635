#pragma once
// The record engine of a data screen: browsing, Altas (a new record whose key is asked first),
// Modificaciones, Bajas, the locks of related records, Actualizaciones, validations, moving and
// synchronising, and the keyboard of every screen. It reaches the screen only through its view
// (controls by component name), the user only through Interaccion and the tables only through
// the data module, so every rule runs headless.
//
// State machine: Inactive -(Activar)-> Browsing. Browsing -(BtnAltas)-> Key entry -(key accepted)->
// Editing an alta -(Terminar: Yes or Cancel)-> Key entry again (maPermanecer) or closed (maSalir);
// Key entry -(abandoned)-> Browsing (or closed with maSalir). Browsing -(BtnModificaciones,
// allowed)-> Editing a change -(Terminar: Yes or Cancel)-> Browsing. Browsing -(BtnBajas)->
// Deleting -> Browsing. "No" to "¿Datos Correctos?" keeps editing. Any -(Desactivar)-> Inactive.
//
// Invariants: the key-entry flag is set exactly while a blank appended record waits for its key,
// and then the controls it disabled are listed in deshabilitados_; a button of the bar is down
// exactly while an operation runs; the locks of TablasABloquear marked in bloqueados_ are the
// ones taken since the last take; Terminar does nothing until the engine is armed. The one
// Continuar Boolean is shared by every event of every engine: an event the table marks "not
// reset" sees the value the previous step left.

#include "busquedasmotor.h"
#include "consultasmotor.h"
#include "tiposmotor.h"
#include "tmenustandar.h"
#include "validacionesmotor.h"
#include "vistaficha.h"

#include "database/tdm.h"

#include <QStringList>
#include <functional>

namespace kz {

class TMotor {
public:
    TMotor(TDM& dm, VistaFicha& vista, Interaccion& ui);

    // ---- Settings (the screen's design).
    QString DataSource;
    QString Codigo;
    int CodLong = 0;
    QString CodChar;
    bool CodNum = false;           // kept with the screen; the engine does not read it
    QString IndiceAlta;
    bool CodAltaUlt = false;
    QStringList CamposAlta;        // "Component" or "Component,R" (required)
    QStringList CamposIniciales;   // per page: the field focused when a page is entered
    QStringList CamposFinales;     // per page: the last field of the page
    QString DBEditCodigo;
    QString PanelFicha;
    QString PaginaControl;
    QString PanelListado;
    QString GridListado;
    TMenuStandar* Menu = nullptr;
    QString Navegador;
    BusquedasMotor* Busquedas = nullptr;
    QString ListaOrden;
    ConsultasMotor* ModuloConsultas = nullptr;
    ConsultasMotor* GrupoModCon = nullptr;
    ValidacionesMotor* DialogoValidaciones = nullptr;
    QString MenuOpciones;
    QString Titulo;
    QStringList TablasAAbrir;
    QStringList TablasABloquear;   // "source+fields,table,index,target+fields,SI|NO|IG"
    QString DataSourceChild;
    QString CodigoChild;
    TModoAcceso ModoAcceso = maPermanecer;
    bool SoloLectura = false;
    QString PantallaAlta;
    bool ValDejarModificar = false;
    QString ValidarDefDS;
    QString ValidarDS;
    bool DtsCtosEvent = false;
    acDepAccion TipoDependencias = adModificacion;
    int TAjusAlta = 0, LAjusAlta = 0;   // kept with the screen; the engine does not read them

    bool Validar() const { return validar_; }
    void fijaValidar(bool si);
    bool MotorActivo() const { return activo_; }

    // Default key of the next alta: the alta fields' values joined by "|".
    QString ClaveAlta;

    // ---- Events. Each is optional; `continuar` is the shared Boolean.
    std::function<void(bool& continuar)> AntesPedirClave;
    std::function<void(QStringList& codigos, bool& continuar)> DespuesPedirClave;
    std::function<void()> AntesEditar;
    std::function<void(bool& continuar)> AntesSalvar;
    std::function<void(bool& continuar)> DespuesSalvar;
    std::function<void(qint8& respuesta)> AlDatosCorrectos;
    std::function<void(bool& continuar)> DespuesDtsC;
    std::function<void(bool& continuar)> AntesBorrar;
    std::function<void(bool& continuar)> AlBorrar;
    std::function<void(bool& continuar)> DespuesBorrar;
    std::function<void(acAccion accion, int tipo, bool& continuar)> Actualizaciones;
    std::function<void(acAccion accion, bool& continuar)> AlBloquear;
    std::function<void(acDepAccion accion, bool& continuar)> Dependencias;
    std::function<void(TMovimiento irA, bool& continuar)> AntesMover;
    std::function<void(TMovimiento irA, bool& continuar)> DespuesMover;
    std::function<void()> Sincronizar;
    std::function<void()> ProcesoAlCierre;

    // ---- Operations.
    void Activar();
    void Desactivar();
    void AlPulsarTecla(int& tecla, unsigned mayusculas);
    void AlSoltarTecla(int& tecla, unsigned mayusculas);
    void BotonPulsado(TMenuStandar& barra, const QString& boton);
    void Mover(TMovimiento irA);
    void Terminar();
    // Goes to the record nearest to `claves` in the index `indice` (as many values as the index
    // has fields), synchronises and selects the previous index again.
    void IrAClaves(const QVariantList& claves, const QString& indice);
    // Starts an alta whose key is passed in ("|" between the alta fields' values), as a code
    // field does when it creates an unknown code through this screen.
    void AltaConClave(const QString& clave);
    // Arms the engine: a control that changed the record lets the next Terminar act.
    void Armar() { armado_ = true; }

    // The main table and the child table (null when not set or unknown).
    TTabla* tabla() const;
    TTabla* tablaHija() const;
    VistaFicha& vista() const { return vista_; }

    // ---- Working state, for the window and the tests.
    enum class Modo { Reposo, Alta, Modificacion, Baja };
    Modo modo() const { return modo_; }
    bool pidiendoClave() const { return pidiendoClave_; }
    bool claveBusqueda() const { return claveBusqueda_; }
    bool edicionPermitida() const { return edicionPermitida_; }
    bool modoValidacion() const { return modoValidacion_; }
    int definicionesValidacion() const { return numDefValidacion_; }
    // The control that opened the screen from elsewhere (kept, not used further).
    QString llamante;
    // The engine of the screen that opened this one through AbrirFicha.
    TMotor* motorLlamante = nullptr;

    // The shared Boolean of every event.
    static bool& continuar();

private:
    // Altas and the key entry.
    void Altas(const QString& clavePasada = {});
    QString propuestaCodigo();
    void entraClave(const QString& clave);
    void aceptaClave();
    void claveAceptada();
    void abandonaClave();
    bool requeridoVacio(const QString& control) const;

    void Modificaciones();
    void Bajas();
    void finBaja();
    bool editaConReintento();
    void deshazAlta();

    enum class Respuesta { Si, No, Cancelar };
    Respuesta datosCorrectos();

    // Locks.
    bool bloquea();
    bool desbloquea();
    bool tomaBloqueos();
    void liberaBloqueos();

    // Validations.
    int cuentaDefiniciones();
    bool validado();
    void creaValidaciones();
    void borraValidaciones(int numero);

    void sincroniza();
    void marcaFiltro();
    void cierraFicha();

    // Operations of other buttons.
    void consultasEmpiezan();
    void busquedasEmpiezan();
    void ordenarEmpieza();
    void listadosEmpiezan();
    void opciones();
    void validarEmpieza();
    void empiezaOperacion(const QString& boton);

    // Controls.
    QString textoControl(const QString& control) const;
    void fijaTextoControl(const QString& control, const QString& texto);
    QString campoInicial() const;
    void muestraPrimeraPagina();
    void habilitaPaginas(bool si);
    void habilitaNavegador();
    bool antesDeSalvar();
    void actualizaConsultas();
    ConsultasMotor* consultas() const;
    bool esUltimaPagina() const;
    int paginaDe(const QStringList& lista, const QString& control) const;
    bool mueveTeclas(int& tecla);

    TDM& dm_;
    VistaFicha& vista_;
    Interaccion& ui_;

    bool activo_ = false;
    bool cerrando_ = false;      // Desactivar is finishing an operation of a closing screen
    bool validar_ = false;
    Modo modo_ = Modo::Reposo;
    bool pidiendoClave_ = false;
    Marcador marcaAlta_;
    QStringList deshabilitados_;
    QStringList camposAltaNombres_;
    QList<bool> requeridos_;
    bool claveBusqueda_ = false;
    bool edicionPermitida_ = false;
    bool armado_ = false;
    QList<bool> bloqueados_;
    int numDefValidacion_ = 0;
    bool modoValidacion_ = false;
};

} // namespace kz
