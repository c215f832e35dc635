#include "tmotor.h"

#include "tlineasmotor.h"

#include <optional>

namespace kz {
namespace {

const QString kFiltroActivo = QStringLiteral(" (Filtro Activo) ");
const QString kEnlace = QStringLiteral(" (Enlace desde ");
const QString kFichaBloqueada = QStringLiteral("Ficha bloqueada. Vuelva a intentar la operacion o cancelela");
const QString kBtnAltas = QStringLiteral("BtnAltas");
const QString kBtnBajas = QStringLiteral("BtnBajas");
const QString kBtnModificaciones = QStringLiteral("BtnModificaciones");
const QString kBtnConsultas = QStringLiteral("BtnConsultas");
const QString kBtnBusquedas = QStringLiteral("BtnBusquedas");
const QString kBtnOrdenar = QStringLiteral("BtnOrdenar");
const QString kBtnListados = QStringLiteral("BtnListados");
const QString kBtnOpciones = QStringLiteral("BtnOpciones");
const QString kBtnValidar = QStringLiteral("BtnValidar");

bool igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool enEdicion(const TTabla* t) {
    return t && (t->estado() == EstadoTabla::Editar || t->estado() == EstadoTabla::Insertar);
}

} // namespace

bool& TMotor::continuar() {
    static bool compartido = true;
    return compartido;
}

TMotor::TMotor(TDM& dm, VistaFicha& vista, Interaccion& ui) : dm_(dm), vista_(vista), ui_(ui) {}

TTabla* TMotor::tabla() const { return DataSource.isEmpty() ? nullptr : dm_.tabla(DataSource); }

TTabla* TMotor::tablaHija() const { return DataSourceChild.isEmpty() ? nullptr : dm_.tabla(DataSourceChild); }

TTabla* TMotor::tablaLineas() const { return LinDataSource.isEmpty() ? nullptr : dm_.tabla(LinDataSource); }

TLineasMotor& TMotor::lineas() {
    if (!lineas_) lineas_ = std::make_shared<TLineasMotor>(*this);
    return *lineas_;
}

int TMotor::estadoDetalle() const { return lineas_ ? lineas_->estado() : 0; }

void TMotor::EntrarDetalle() {
    if (activo_ && CabLin) lineas().EntrarLineas();
}

void TMotor::fijaValidar(bool si) {
    validar_ = si;
    if (!si) {
        ValidarDS.clear();
        ValidarDefDS.clear();
    }
}

// ---------------------------------------------------------------------------------------------
// Controls

QString TMotor::textoControl(const QString& control) const {
    const QString campo = vista_.campo(control);
    if (!campo.isEmpty() && tabla()) return tabla()->texto(campo);
    return vista_.texto(control);
}

void TMotor::fijaTextoControl(const QString& control, const QString& texto) {
    const QString campo = vista_.campo(control);
    if (!campo.isEmpty() && tabla()) tabla()->fija(campo, texto.isEmpty() ? QVariant() : QVariant(texto));
    else vista_.fijaTexto(control, texto);
}

ConsultasMotor* TMotor::consultas() const { return GrupoModCon ? GrupoModCon : ModuloConsultas; }

void TMotor::actualizaConsultas() {
    if (ConsultasMotor* c = consultas()) {
        c->ActualizarCampos();
        c->MostrarValores();
    }
}

// AntesSalvar on a fresh Continuar; false when the handler stopped the store.
bool TMotor::antesDeSalvar() {
    continuar() = true;
    if (AntesSalvar) AntesSalvar(continuar());
    return continuar();
}

void TMotor::habilitaNavegador() {
    if (Navegador.isEmpty()) return;
    vista_.habilita(Navegador, true);
    if (vista_.puedeEnfocar(Navegador)) vista_.enfoca(Navegador);
}

void TMotor::muestraPrimeraPagina() {
    if (!PaginaControl.isEmpty()) vista_.fijaPaginaActiva(PaginaControl, 0);
}

void TMotor::habilitaPaginas(bool si) {
    const QStringList paginas = PaginaControl.isEmpty() ? QStringList() : vista_.paginas(PaginaControl);
    if (paginas.isEmpty()) {
        if (!PanelFicha.isEmpty()) vista_.habilita(PanelFicha, si);
        return;
    }
    for (const QString& p : paginas) vista_.habilita(p, si);
}

bool TMotor::esUltimaPagina() const {
    if (PaginaControl.isEmpty()) return true;
    const int n = vista_.paginas(PaginaControl).size();
    return n <= 1 || vista_.paginaActiva(PaginaControl) >= n - 1;
}

int TMotor::paginaDe(const QStringList& lista, const QString& control) const {
    if (control.isEmpty()) return -1;
    for (int i = 0; i < lista.size(); ++i)
        if (igual(lista[i], control)) return i;
    return -1;
}

QString TMotor::campoInicial() const {
    const int pagina = PaginaControl.isEmpty() ? 0 : vista_.paginaActiva(PaginaControl);
    return CamposIniciales.value(pagina);
}

void TMotor::cierraFicha() {
    activo_ = false;
    vista_.fijaVistaPreviaTeclas(false);
    if (!cerrando_) vista_.cierra();
}

// ---------------------------------------------------------------------------------------------
// Activation and deactivation

void TMotor::Activar() {
    CursorEspera espera(ui_);
    activo_ = true;
    continuar() = true;
    if (CabLin) lineas().preparaActivacion();

    // The caption; a screen opened from elsewhere keeps its link marker.
    const QString antes = vista_.titulo();
    const int enlace = antes.indexOf(kEnlace);
    const QString marca = enlace >= 0 ? antes.mid(enlace) : QString();
    if (!ListaOrden.isEmpty() && !Titulo.isEmpty())
        vista_.fijaTitulo(Titulo + QStringLiteral(" - Ordenado por ") + vista_.elementos(ListaOrden).value(0)
                          + QStringLiteral(" -") + marca);
    else if (!Titulo.isEmpty())
        vista_.fijaTitulo(Titulo + marca);

    const QSize principal = vista_.clienteVentanaPrincipal();
    if (principal.isValid()) {
        const QRect f = vista_.geometriaFormulario();
        vista_.fijaPosicion(principal.width() / 2 - f.width() / 2, (principal.height() - 24) / 2 - f.height() / 2);
    }
    if (SoloLectura && Menu) Menu->AplicarSoloLectura(true);
    if (ConsultasMotor* c = consultas()) {
        c->Preparar();
        c->ActualizarCampos();
        c->MostrarValores();
    }

    const QSize cliente = vista_.tamanoCliente();
    const int alturaBarra = Menu ? vista_.geometria(Menu->nombre()).height() : 0;
    const QRect area(0, alturaBarra, cliente.width(), cliente.height());
    if (!PanelFicha.isEmpty()) {
        vista_.muestra(PanelFicha, true);
        vista_.alineaCliente(PanelFicha);
        if (Menu) vista_.fijaGeometria(PanelFicha, area);
    }
    if (!PanelListado.isEmpty()) {
        vista_.fijaGeometria(PanelListado, area);
        vista_.alineaCliente(PanelListado);
        vista_.muestra(PanelListado, false);
        if (!GridListado.isEmpty()) {
            // The grid's place is counted from the panel's corner; the view takes bounds within
            // the screen.
            const QRect p = vista_.geometria(PanelListado);
            vista_.fijaGeometria(GridListado, QRect(p.left() + 10, p.top() + 10, p.width() - 20, p.height() - 75));
        }
    }
    habilitaNavegador();
    muestraPrimeraPagina();
    // While browsing the card shows the current record read-only.
    habilitaPaginas(false);

    modo_ = Modo::Reposo;
    pidiendoClave_ = false;
    ClaveAlta.clear();
    if (!vista_.titulo().contains(kEnlace.mid(1))) Mover(mvUltimo);
    armado_ = true;

    if (validar_) {
        numDefValidacion_ = cuentaDefiniciones();
        if (numDefValidacion_ == 0) {
            fijaValidar(false);
        } else if (Menu) {
            Menu->fijaTipo(mnUsuario);
            Menu->BtnNoConsulta << kBtnValidar;
            Menu->fijaBotones(Menu->Botones() + QStringList{QStringLiteral("BtnValidar,&Validar")});
        }
    }
    if (Menu) Menu->RestaurarTitulos();
    if (CabLin) lineas().finActivacion();
}

void TMotor::Desactivar() {
    if (activo_ && (pidiendoClave_ || (Menu && Menu->HayBotonActivo()))) {
        // The screen is closing already: finishing must not close it a second time.
        cerrando_ = true;
        Terminar();
        cerrando_ = false;
    }
    if (CabLin) lineas().desactiva();
    if (ProcesoAlCierre) ProcesoAlCierre();
    activo_ = false;
}

// ---------------------------------------------------------------------------------------------
// Moving and synchronising

void TMotor::Mover(TMovimiento irA) {
    TTabla* t = tabla();
    if (!t) return;
    continuar() = true;
    if (AntesMover && !CabLin) {
        AntesMover(irA, continuar());
        if (!continuar()) return;
    }
    vista_.fijaVistaPreviaTeclas(false);
    // Under a filter a move may read far through the file before it finds a row: the hourglass
    // shows meanwhile.
    std::optional<CursorEspera> espera;
    if (t->filtrado()) espera.emplace(ui_);
    switch (irA) {
    case mvAnterior: t->anterior(); break;
    case mvSiguiente: t->siguiente(); break;
    case mvPrimero: t->primero(); break;
    case mvUltimo: t->ultimo(); break;
    case mvNoMover:
        if (!enEdicion(t)) t->refresca();
        break;
    }
    espera.reset();
    vista_.fijaVistaPreviaTeclas(true);
    if (CabLin && !LinGrid.isEmpty() && igual(vista_.foco(), LinGrid)) return;
    sincroniza();
    actualizaConsultas();
    if (DespuesMover) DespuesMover(irA, continuar());
}

void TMotor::IrAClaves(const QVariantList& claves, const QString& indice) {
    TTabla* t = tabla();
    if (!t) return;
    const QString previo = t->nombreIndice();
    dm_.SeleccionaIndice(*t, indice);
    t->buscaCercano(claves.mid(0, t->indiceActivo().campos.size()));
    sincroniza();
    dm_.SeleccionaIndice(*t, previo);
}

void TMotor::marcaFiltro() {
    TTabla* t = tabla();
    QString titulo = vista_.titulo();
    const bool filtrado = t && t->filtrado();
    const int i = titulo.indexOf(kFiltroActivo);
    if (filtrado && i < 0) vista_.fijaTitulo(titulo + kFiltroActivo);
    else if (!filtrado && i >= 0) vista_.fijaTitulo(titulo.remove(i, kFiltroActivo.size()));
}

void TMotor::sincroniza() {
    vista_.fijaVistaPreviaTeclas(false);
    marcaFiltro();
    if (Sincronizar) {
        Sincronizar();
    } else {
        TTabla* t = tabla();
        TTabla* h = tablaHija();
        if (t && h && h->activa() && !enEdicion(h) && !Codigo.isEmpty() && !t->vacia())
            h->buscaClave({t->valor(Codigo)});
        if (CabLin) lineas().rangoLineas();
        vista_.refrescaDatos();
    }
    if (modoValidacion_ && DialogoValidaciones) DialogoValidaciones->RefrescarValidaciones();
    vista_.fijaVistaPreviaTeclas(true);
}

// ---------------------------------------------------------------------------------------------
// The bar

void TMotor::BotonPulsado(TMenuStandar& barra, const QString& boton) {
    if (CabLin && LinMenu && &barra == LinMenu && &barra != Menu) {
        if (activo_) lineas().botonLineas(boton);
        return;
    }
    if (&barra != Menu || !activo_) return;
    if (CabLin && igual(boton, QStringLiteral("BtnDetalle"))) {
        lineas().botonDetalle();
        return;
    }
    if (CabLin && igual(boton, QStringLiteral("BtnPie"))) {
        lineas().botonPie();
        return;
    }
    if (igual(boton, kBtnAltas)) Altas();
    else if (igual(boton, kBtnBajas)) Bajas();
    else if (igual(boton, kBtnModificaciones)) Modificaciones();
    else if (igual(boton, kBtnConsultas)) consultasEmpiezan();
    else if (igual(boton, kBtnBusquedas)) busquedasEmpiezan();
    else if (igual(boton, kBtnOrdenar)) ordenarEmpieza();
    else if (igual(boton, kBtnListados)) listadosEmpiezan();
    else if (igual(boton, kBtnOpciones)) opciones();
    else if (igual(boton, kBtnValidar)) validarEmpieza();
}

void TMotor::AltaConClave(const QString& clave) {
    if (activo_) Altas(clave);
}

void TMotor::empiezaOperacion(const QString& boton) {
    if (!Menu) return;
    if (!Menu->HayBotonActivo()) Menu->Bajar(boton);
    Menu->IniciarOperacion();
}

void TMotor::consultasEmpiezan() {
    empiezaOperacion(kBtnConsultas);
    if (GrupoModCon) GrupoModCon->Elegir();
    else if (ModuloConsultas) ModuloConsultas->IniciarConsulta();
}

void TMotor::busquedasEmpiezan() {
    empiezaOperacion(kBtnBusquedas);
    if (ConsultasMotor* c = consultas()) c->ActualizarCampos();
    if (Busquedas) {
        Busquedas->fijaModoConsulta(true);
        Busquedas->Abrir();
    }
}

void TMotor::ordenarEmpieza() {
    empiezaOperacion(kBtnOrdenar);
    if (ListaOrden.isEmpty()) return;
    const QRect boton = vista_.geometria(kBtnOrdenar);
    const QRect barra = Menu ? vista_.geometria(Menu->nombre()) : QRect();
    QRect g = vista_.geometria(ListaOrden);
    g.moveTo(boton.left() + 5, barra.top() + 19);
    vista_.fijaGeometria(ListaOrden, g);
    vista_.muestra(ListaOrden, true);
    vista_.alFrente(ListaOrden);
    vista_.seleccionaElemento(ListaOrden, 0);
    vista_.enfoca(ListaOrden);
}

void TMotor::listadosEmpiezan() {
    if (PanelListado.isEmpty()) return;
    empiezaOperacion(kBtnListados);
    if (!Navegador.isEmpty()) vista_.habilita(Navegador, true);
    if (CabLin) {
        if (!PanelPie.isEmpty()) vista_.muestra(PanelPie, false);
        if (!PanelPieLin.isEmpty()) vista_.muestra(PanelPieLin, false);
    }
    vista_.habilita(PanelListado, true);
    vista_.muestra(PanelListado, true);
    vista_.alFrente(PanelListado);
    // The card under the list is hidden, so the keyboard cannot wander into it unseen; finishing
    // shows it again.
    if (!PanelFicha.isEmpty()) vista_.muestra(PanelFicha, false);
    if (!GridListado.isEmpty()) vista_.enfoca(GridListado);
}

void TMotor::opciones() {
    if (Menu && Menu->HayBotonActivo()) Menu->FinOperacion();
    const QRect f = vista_.geometriaFormulario();
    if (!MenuOpciones.isEmpty()) vista_.muestraMenu(MenuOpciones, f.left() + f.width() - 100, f.top() + 50);
}

void TMotor::validarEmpieza() {
    empiezaOperacion(kBtnValidar);
    if (ConsultasMotor* c = consultas()) c->ActualizarCampos();
    modoValidacion_ = true;
    if (!DialogoValidaciones || !DialogoValidaciones->AbrirValidaciones()) {
        modoValidacion_ = false;
        Terminar();
    }
}

// ---------------------------------------------------------------------------------------------
// Altas and the key entry

void TMotor::Altas(const QString& clavePasada) {
    TTabla* t = tabla();
    if (!t) return;
    marcaAlta_ = t->marcador();
    if (t->filtrado()) {
        t->fijaFiltrado(false);
        QString titulo = vista_.titulo();
        const int i = titulo.indexOf(kFiltroActivo);
        if (i >= 0) vista_.fijaTitulo(titulo.remove(i, kFiltroActivo.size()));
    }
    camposAltaNombres_.clear();
    requeridos_.clear();
    for (const QString& e : CamposAlta) {
        const QStringList partes = e.split(QLatin1Char(','));
        camposAltaNombres_ << partes.value(0).trimmed();
        requeridos_ << igual(partes.value(1).trimmed(), QStringLiteral("R"));
    }
    modo_ = Modo::Alta;
    empiezaOperacion(kBtnAltas);
    if (!Navegador.isEmpty()) vista_.habilita(Navegador, false);
    muestraPrimeraPagina();
    if (ConsultasMotor* c = consultas()) c->ActualizarCampos();

    continuar() = true;
    if (AntesPedirClave) {
        AntesPedirClave(continuar());
        if (!continuar()) {
            abandonaClave();
            return;
        }
    }
    if (!PantallaAlta.isEmpty()) {
        if (vista_.muestraModal(PantallaAlta)) {
            claveAceptada();
        } else {
            abandonaClave();
        }
        return;
    }
    QString clave = clavePasada;
    if (clave.isEmpty() && CodAltaUlt) clave = propuestaCodigo();
    if (clave.isEmpty() && AntesPedirClave && !ClaveAlta.isEmpty()) clave = ClaveAlta;
    entraClave(clave);
}

QString TMotor::propuestaCodigo() {
    TTabla* t = tabla();
    const QString campo = vista_.campo(camposAltaNombres_.value(0));
    if (!t || campo.isEmpty()) return {};
    const QString previo = t->nombreIndice();
    dm_.SeleccionaIndice(*t, IndiceAlta);
    t->ultimo();
    const QString ultimo = t->vacia() ? QString() : t->texto(campo).trimmed();
    dm_.SeleccionaIndice(*t, previo);
    qlonglong numero = 1;
    if (!ultimo.isEmpty()) {
        bool ok = false;
        numero = ultimo.toLongLong(&ok) + 1;
        // A last code that is not a number gives no proposal: the key is typed.
        if (!ok) return {};
    }
    QString codigo = QString::number(numero);
    if (!CodChar.isEmpty())
        while (codigo.size() < CodLong) codigo.prepend(CodChar.at(0));
    return codigo;
}

void TMotor::entraClave(const QString& clave) {
    TTabla* t = tabla();
    pidiendoClave_ = true;
    deshabilitados_.clear();
    for (const QString& c : vista_.controles())
        if (vista_.habilitado(c)) {
            vista_.habilita(c, false);
            deshabilitados_ << c;
        }
    if (!PanelFicha.isEmpty()) vista_.habilita(PanelFicha, true);
    if (!PaginaControl.isEmpty()) {
        vista_.habilita(PaginaControl, true);
        const QString primera = vista_.paginas(PaginaControl).value(0);
        if (!primera.isEmpty()) vista_.habilita(primera, true);
    }
    for (const QString& c : camposAltaNombres_) vista_.habilita(c, true);
    dm_.SeleccionaIndice(*t, IndiceAlta);
    t->anade();
    sincroniza();
    if (!clave.isEmpty()) {
        // Pieces beyond the alta fields have no field to go to and are left out.
        const QStringList piezas = clave.split(QLatin1Char('|'));
        for (int i = 0; i < piezas.size() && i < camposAltaNombres_.size(); ++i)
            fijaTextoControl(camposAltaNombres_[i], piezas[i]);
        vista_.refrescaDatos();
    }
    claveBusqueda_ = camposAltaNombres_.size() == 2 && vista_.tipo(camposAltaNombres_[1]) == TipoControl::Busqueda;
    vista_.enfoca(camposAltaNombres_.value(0));
}

bool TMotor::requeridoVacio(const QString& control) const {
    const int i = paginaDe(camposAltaNombres_, control);
    if (i < 0 || !requeridos_.value(i)) return false;
    const TipoControl tipo = vista_.tipo(control);
    return (tipo == TipoControl::EditorValor || tipo == TipoControl::CampoCodigo)
           && vista_.texto(control).trimmed().isEmpty();
}

void TMotor::aceptaClave() {
    TTabla* t = tabla();
    if (!PanelFicha.isEmpty()) vista_.enfoca(PanelFicha);
    QStringList codigos;
    for (const QString& c : camposAltaNombres_) codigos << textoControl(c);
    continuar() = true;
    if (DespuesPedirClave) {
        DespuesPedirClave(codigos, continuar());
        if (!continuar()) {
            t->cancela();
            t->anade();
            sincroniza();
            vista_.enfoca(camposAltaNombres_.value(0));
            return;
        }
        for (int i = 0; i < camposAltaNombres_.size(); ++i) fijaTextoControl(camposAltaNombres_[i], codigos.value(i));
        vista_.refrescaDatos();
    }
    for (int i = 0; i < camposAltaNombres_.size(); ++i)
        if (requeridos_.value(i) && textoControl(camposAltaNombres_[i]).trimmed().isEmpty()) {
            ui_.aviso(QStringLiteral("Debe Rellanar los Campos Requeridos para dar un Alta"));
            vista_.enfoca(camposAltaNombres_.value(0));
            return;
        }
    if (!t->graba()) {
        ui_.aviso(QStringLiteral("El Registro ya Existe"));
        abandonaClave();
        if (activo_) Altas();
        return;
    }
    TTabla* h = tablaHija();
    if (h && h->activa() && !camposAltaNombres_.isEmpty()) {
        const QString codigo = textoControl(camposAltaNombres_.first());
        if (!h->buscaClave({codigo})) {
            h->anade();
            h->fija(CodigoChild, codigo);
            if (!h->graba()) h->cancela();
        }
    }
    claveAceptada();
}

void TMotor::claveAceptada() {
    for (const QString& c : deshabilitados_) vista_.habilita(c, true);
    deshabilitados_.clear();
    for (const QString& c : camposAltaNombres_) vista_.habilita(c, false);
    pidiendoClave_ = false;
    sincroniza();
    habilitaPaginas(true);
    vista_.enfoca(campoInicial());
    actualizaConsultas();
    editaConReintento();
    if (AntesEditar) AntesEditar();
    if (CabLin) lineas().claveAceptada();
}

void TMotor::abandonaClave() {
    TTabla* t = tabla();
    if (!PanelFicha.isEmpty()) vista_.enfoca(PanelFicha);
    for (const QString& c : deshabilitados_) vista_.habilita(c, true);
    deshabilitados_.clear();
    for (const QString& c : camposAltaNombres_) vista_.habilita(c, false);
    t->cancela();
    if (!marcaAlta_.valido() || !t->irAMarcador(marcaAlta_)) t->primero();
    habilitaPaginas(false);
    if (Menu) Menu->FinOperacion();
    pidiendoClave_ = false;
    modo_ = Modo::Reposo;
    sincroniza();
    if (ModoAcceso == maSalir) {
        cierraFicha();
        return;
    }
    actualizaConsultas();
    habilitaNavegador();
}

// ---------------------------------------------------------------------------------------------
// Modificaciones and Bajas

bool TMotor::editaConReintento() {
    TTabla* t = tabla();
    if (enEdicion(t)) return true;
    TTabla* h = tablaHija();
    for (;;) {
        bool ok = t->edita();
        if (ok && h && h->activa()) {
            const QString codigo = t->texto(Codigo);
            if (h->vacia() || h->texto(CodigoChild) != codigo) {
                if (!h->buscaClave({codigo})) {
                    h->anade();
                    h->fija(CodigoChild, codigo);
                    if (!h->graba()) h->cancela();
                }
            }
            ok = h->edita();
            if (!ok) t->cancela();
        }
        if (ok) return true;
        if (!ui_.reintentar(kFichaBloqueada)) return false;
    }
}

void TMotor::Modificaciones() {
    TTabla* t = tabla();
    armado_ = true;
    continuar() = true;
    bool permitido = t && !t->vacia();
    bool bloqueosTomados = false;
    if (permitido && Dependencias && (TipoDependencias == adModificacion || TipoDependencias == adAmbas)) {
        Dependencias(adModificacion, continuar());
        permitido = continuar();
    }
    if (permitido && validar_ && !ValDejarModificar && validado()) {
        ui_.aviso(QStringLiteral("Opción no disponible. El documento esta Validado."));
        permitido = false;
    }
    if (permitido && Actualizaciones) {
        if (!bloquea()) {
            permitido = false;
        } else {
            Actualizaciones(acDesactualizar, 0, continuar());
            // Releasing through AlBloquear resets the shared Boolean: read it first.
            const bool sigue = continuar();
            desbloquea();
            if (sigue) {
                bloqueosTomados = bloquea();
                permitido = bloqueosTomados;
            }
        }
    }
    edicionPermitida_ = permitido;
    if (permitido) {
        modo_ = Modo::Modificacion;
        empiezaOperacion(kBtnModificaciones);
        if (!Navegador.isEmpty()) vista_.habilita(Navegador, false);
        habilitaPaginas(true);
        if (ConsultasMotor* c = consultas()) c->ActualizarCampos();
        if (editaConReintento()) {
            if (CabLin) lineas().cabeceraEnEdicion();
            if (AntesEditar) AntesEditar();
            vista_.enfoca(campoInicial());
            return;
        }
        edicionPermitida_ = false;
    }
    // Refused: the locks taken for the edit are let go, and the record stays as it was.
    if (bloqueosTomados) desbloquea();
    modo_ = Modo::Reposo;
    if (Menu) Menu->FinOperacion();
    Terminar();
}

void TMotor::Bajas() {
    TTabla* t = tabla();
    modo_ = Modo::Baja;
    if (Menu) {
        Menu->Levantar(kBtnBajas);
        Menu->IniciarOperacion();
    }
    bool seguir = t && !t->vacia();
    if (seguir && Dependencias && (TipoDependencias == adBaja || TipoDependencias == adAmbas)) {
        Dependencias(adBaja, continuar());
        seguir = continuar();
    }
    if (seguir && validar_ && !ValDejarModificar && validado()) {
        ui_.aviso(QStringLiteral("Opción no disponible. El documento esta Validado."));
        seguir = false;
    }
    if (seguir)
        seguir = ui_.pregunta(QStringLiteral("¿Quiere Eliminar esta Ficha?"), mtConfirmacion,
                              boton(mbSi) | boton(mbNo), mbNo) == mrSi;
    if (seguir && !t->edita()) {
        ui_.aviso(QStringLiteral("Operacion Cancelada. La Ficha esta bloqueada"));
        seguir = false;
    }
    if (seguir && AlBorrar) {
        continuar() = true;
        AlBorrar(continuar());
        seguir = false;
    }
    if (seguir && AntesBorrar) {
        continuar() = true;
        AntesBorrar(continuar());
        seguir = continuar();
    }
    if (seguir && Actualizaciones) {
        seguir = bloquea();
        if (seguir) Actualizaciones(acDesactualizar, 1, continuar());
    }
    if (seguir) {
        if (DespuesBorrar) DespuesBorrar(continuar());
        CursorEspera espera(ui_);
        vista_.fijaVistaPreviaTeclas(false);
        // A document's lines go first, in the one write that also takes its header.
        if (CabLin && !lineas().iniciaBaja()) {
            vista_.fijaVistaPreviaTeclas(true);
            finBaja();
            return;
        }
        if (Actualizaciones) desbloquea();
        const QString codigo = Codigo.isEmpty() ? QString() : t->texto(Codigo);
        const int numeroValidacion = validar_ && t->indiceCampo(QStringLiteral("VALIDAR")) >= 0
                                         ? t->entero(QStringLiteral("VALIDAR")) : -1;
        if (!t->borra()) {
            if (CabLin) lineas().abortaBaja();
            ui_.aviso(t->mensajeError(), mtError);
        } else {
            if (CabLin) lineas().confirmaBaja();
            // The child's record goes only when it is the deleted record's own.
            TTabla* h = tablaHija();
            if (h && h->activa() && !h->vacia() && h->texto(CodigoChild) == codigo) {
                h->cancela();
                h->borra();
            }
            if (numeroValidacion >= 0) borraValidaciones(numeroValidacion);
        }
        vista_.fijaVistaPreviaTeclas(true);
    }
    finBaja();
}

void TMotor::finBaja() {
    if (TTabla* t = tabla()) t->cancela();
    if (TTabla* h = tablaHija()) h->cancela();
    modo_ = Modo::Reposo;
    sincroniza();
    if (Menu) Menu->FinOperacion();
    Terminar();
}

// ---------------------------------------------------------------------------------------------
// Finishing

TMotor::Respuesta TMotor::datosCorrectos() {
    ui_.procesaEventos();
    if (DtsCtosEvent && AlDatosCorrectos) {
        qint8 r = 1;
        AlDatosCorrectos(r);
        return r == 0 ? Respuesta::Si : r == 2 ? Respuesta::Cancelar : Respuesta::No;
    }
    // Always at the same place near the top left corner, clear of the card being checked.
    switch (ui_.preguntaEn(20, 40, QStringLiteral("¿Datos Correctos?"), mtConfirmacion,
                           boton(mbSi) | boton(mbNo) | boton(mbCancelar), mbSi)) {
    case mrSi: return Respuesta::Si;
    case mrCancelar: return Respuesta::Cancelar;
    default: return Respuesta::No;
    }
}

void TMotor::deshazAlta() {
    TTabla* t = tabla();
    TTabla* h = tablaHija();
    const QString codigo = camposAltaNombres_.isEmpty() ? QString() : textoControl(camposAltaNombres_.first());
    t->cancela();
    t->borra();
    if (h && h->activa()) {
        h->cancela();
        if (!h->vacia() && h->texto(CodigoChild) == codigo) h->borra();
    }
    if (!marcaAlta_.valido() || !t->irAMarcador(marcaAlta_)) t->primero();
}

void TMotor::Terminar() {
    if (!armado_) return;
    // A key entry has no record to finish: it is abandoned.
    if (pidiendoClave_) {
        abandonaClave();
        return;
    }
    if (CabLin && lineas().terminar()) return;
    TTabla* t = tabla();
    TTabla* h = tablaHija();
    const QString boton = Menu ? Menu->BotonActivo() : QString();
    const QString focoPrevio = vista_.foco();
    // Only a field that refuses to be left stops here: a card disabled while browsing (during a
    // search, an order choice or the validation dialog) cannot take the focus, and has no field
    // to refuse.
    if (!boton.isEmpty() && !igual(boton, kBtnConsultas) && !PanelFicha.isEmpty() && vista_.puedeEnfocar(PanelFicha)
        && !vista_.enfoca(PanelFicha))
        return;
    if (Busquedas && Busquedas->abierta()) {
        Mover(mvNoMover);
        Busquedas->Cerrar();
    }
    if (igual(boton, kBtnValidar) && modoValidacion_) {
        Mover(mvNoMover);
        if (DialogoValidaciones) DialogoValidaciones->CerrarValidaciones();
        modoValidacion_ = false;
    }
    if (igual(boton, kBtnListados)) {
        if (!PanelFicha.isEmpty()) vista_.muestra(PanelFicha, true);
        vista_.muestra(PanelListado, false);
    }

    auto grabaRegistros = [&]() -> bool {
        if (enEdicion(t) && !t->graba()) {
            ui_.aviso(t->mensajeError(), mtError);
            return false;
        }
        if (enEdicion(h) && !h->graba()) h->cancela();
        return true;
    };

    bool altaTerminada = false;
    const bool esAlta = igual(boton, kBtnAltas);
    const bool esCambio = igual(boton, kBtnModificaciones);
    if (esAlta && t) {
        const Respuesta r = datosCorrectos();
        if (r == Respuesta::No) {
            vista_.enfoca(focoPrevio);
            return;
        }
        if (r == Respuesta::Si) {
            if (!antesDeSalvar()) {
                vista_.enfoca(focoPrevio);
                return;
            }
            habilitaNavegador();
            if (Actualizaciones && !bloquea()) {
                deshazAlta();
            } else {
                if (validar_) creaValidaciones();
                if (!grabaRegistros()) {
                    if (Actualizaciones) desbloquea();
                    vista_.enfoca(focoPrevio);
                    return;
                }
                if (Actualizaciones) {
                    Actualizaciones(acActualizar, 0, continuar());
                    desbloquea();
                }
                if (DespuesSalvar) {
                    DespuesSalvar(continuar());
                    if (!continuar()) return;
                }
            }
        } else {
            habilitaNavegador();
            deshazAlta();
        }
        altaTerminada = true;
    } else if (esCambio && t) {
        const Respuesta r = datosCorrectos();
        if (r == Respuesta::No) {
            vista_.enfoca(focoPrevio);
            return;
        }
        if (r == Respuesta::Si) {
            if (!antesDeSalvar()) {
                vista_.enfoca(focoPrevio);
                return;
            }
            if (Actualizaciones && !bloquea()) {
                vista_.enfoca(focoPrevio);
                return;
            }
            if (!grabaRegistros()) {
                vista_.enfoca(focoPrevio);
                return;
            }
            habilitaNavegador();
            if (Actualizaciones) {
                Actualizaciones(acActualizar, 0, continuar());
                desbloquea();
            }
            if (DespuesSalvar) {
                DespuesSalvar(continuar());
                if (!continuar()) return;
            }
        } else {
            if (Actualizaciones && !bloquea()) {
                vista_.enfoca(focoPrevio);
                return;
            }
            habilitaNavegador();
            t->cancela();
            if (h) h->cancela();
            if (Actualizaciones) {
                Actualizaciones(acActualizar, 1, continuar());
                desbloquea();
            }
        }
    }

    modo_ = Modo::Reposo;
    Mover(mvNoMover);
    habilitaPaginas(false);
    if (Menu) Menu->FinOperacion();
    actualizaConsultas();
    habilitaNavegador();
    if (esAlta || esCambio) {
        continuar() = true;
        if (DespuesDtsC) {
            DespuesDtsC(continuar());
            if (!continuar()) return;
        }
    }
    if (altaTerminada && ModoAcceso == maPermanecer) {
        Altas();
        return;
    }
    if (ModoAcceso == maSalir) cierraFicha();
}

// ---------------------------------------------------------------------------------------------
// Keyboard

bool TMotor::mueveTeclas(int& tecla) {
    switch (tecla) {
    case tecla::Fin: Mover(mvUltimo); break;
    case tecla::Inicio: Mover(mvPrimero); break;
    case tecla::Izquierda:
    case tecla::Arriba: Mover(mvAnterior); break;
    case tecla::Derecha:
    case tecla::Abajo: Mover(mvSiguiente); break;
    default: return false;
    }
    tecla = 0;
    return true;
}

void TMotor::AlSoltarTecla(int& tecla, unsigned mayusculas) {
    if (!activo_ || tecla != tecla::Escape) return;
    const QString foco = vista_.foco();
    if (!foco.isEmpty() && vista_.tipo(foco) == TipoControl::CampoCodigo) vista_.escapeEnCampoCodigo(foco);
    if (pidiendoClave_) {
        abandonaClave();
        return;
    }
    if (ConsultasMotor* c = consultas(); c && c->esperandoConsulta()) {
        c->CancelarConsulta();
        return;
    }
    tecla = 0;
    if (CabLin && lineas().escape()) return;
    if (Menu && Menu->HayBotonActivo()) {
        Terminar();
    } else {
        vista_.fijaVistaPreviaTeclas(false);
        vista_.cierra();
    }
}

void TMotor::AlPulsarTecla(int& tecla, unsigned mayusculas) {
    if (!activo_ || (mayusculas & (ssMayus | ssAlt | ssCtrl))) return;
    if (!PanelListado.isEmpty() && vista_.visible(PanelListado)) return;
    const QString foco = vista_.foco();
    const TipoControl tipo = foco.isEmpty() ? TipoControl::Otro : vista_.tipo(foco);
    const bool avanza = tecla == tecla::Intro || tecla == tecla::Abajo;
    const bool retrocede = tecla == tecla::Arriba;

    auto entreCampos = [&]() {
        if (!esControlEdicion(tipo)) return;
        if (avanza) {
            tecla = 0;
            vista_.enfocaSiguiente(true);
        } else if (retrocede) {
            tecla = 0;
            vista_.enfocaSiguiente(false);
        }
    };

    // 1. The key entry.
    if (pidiendoClave_) {
        if (avanza && !camposAltaNombres_.isEmpty() && igual(foco, camposAltaNombres_.last())) {
            tecla = 0;
            if (requeridoVacio(foco)) vista_.enfoca(PanelFicha);
            else aceptaClave();
            return;
        }
        if (avanza && claveBusqueda_ && tipo == TipoControl::CampoCodigo && !vista_.texto(foco).trimmed().isEmpty()) {
            tecla = 0;
            aceptaClave();
            return;
        }
        entreCampos();
        return;
    }
    // 2. Searching or validating: the arrows move the record.
    if ((Busquedas && Busquedas->activa()) || modoValidacion_) {
        mueveTeclas(tecla);
        return;
    }
    // 3. A query typed in the screen's own fields.
    if (ConsultasMotor* c = consultas(); c && c->esperandoConsulta()) {
        if (avanza && igual(foco, c->ultimoCampoEdit())) {
            tecla = 0;
            const bool vacio = vista_.tipo(foco) == TipoControl::CampoCodigo || vista_.tipo(foco) == TipoControl::EditorValor
                                   ? requeridoVacio(foco) : false;
            if (!PanelFicha.isEmpty()) vista_.enfoca(PanelFicha);
            if (!vacio) c->EjecutarConsulta();
            return;
        }
        entreCampos();
        return;
    }
    // 5. Documents of header and lines have rules of their own.
    if (CabLin) {
        lineas().teclaPulsada(tecla, foco);
        return;
    }
    // 4. Browsing and editing.
    const bool enOperacion = modo_ == Modo::Alta || modo_ == Modo::Modificacion;
    const int pagina = PaginaControl.isEmpty() ? 0 : vista_.paginaActiva(PaginaControl);
    const int paginas = PaginaControl.isEmpty() ? 1 : std::max<int>(1, vista_.paginas(PaginaControl).size());
    auto irAPagina = [&](int p, const QString& campo) {
        if (!PaginaControl.isEmpty()) vista_.fijaPaginaActiva(PaginaControl, p);
        if (!campo.isEmpty()) vista_.enfoca(campo);
    };
    if (tipo == TipoControl::Memo) {
        if (tecla == tecla::F5) {
            tecla = 0;
            if (esUltimaPagina()) Terminar();
            else irAPagina(pagina + 1, CamposIniciales.value(pagina + 1));
        }
        return;
    }
    if (avanza && paginaDe(CamposFinales, foco) >= 0) {
        tecla = 0;
        if (esUltimaPagina()) {
            if (enOperacion) Terminar();
        } else {
            irAPagina(pagina + 1, CamposIniciales.value(pagina + 1));
        }
        return;
    }
    if (retrocede && paginaDe(CamposIniciales, foco) >= 0 && pagina > 0) {
        tecla = 0;
        irAPagina(pagina - 1, CamposFinales.value(pagina - 1));
        return;
    }
    if (esControlEdicion(tipo) && (avanza || retrocede)) {
        entreCampos();
        return;
    }
    if ((tecla == tecla::AvPag || tecla == tecla::RePag) && tipo != TipoControl::Busqueda && !PaginaControl.isEmpty()) {
        const int destino = tecla == tecla::AvPag ? std::min(pagina + 1, paginas - 1) : std::max(pagina - 1, 0);
        tecla = 0;
        irAPagina(destino, enOperacion ? CamposIniciales.value(destino) : QString());
        return;
    }
    const QString activo = Menu ? Menu->BotonActivo() : QString();
    if (activo.isEmpty() || igual(activo, kBtnBusquedas)) mueveTeclas(tecla);
}

// ---------------------------------------------------------------------------------------------
// Locks

bool TMotor::bloquea() {
    if (AlBloquear) {
        continuar() = true;
        AlBloquear(acBloquear, continuar());
        return continuar();
    }
    return tomaBloqueos();
}

bool TMotor::desbloquea() {
    if (AlBloquear) {
        continuar() = true;
        AlBloquear(acDesbloquear, continuar());
        return continuar();
    }
    liberaBloqueos();
    return true;
}

bool TMotor::tomaBloqueos() { return tomaBloqueosDe(TablasABloquear, tabla(), bloqueados_); }

bool TMotor::tomaBloqueosDe(const QStringList& entradas, TTabla* principal, QList<bool>& marcas) {
    const int n = entradas.size();
    marcas = QList<bool>(n, false);
    auto falla = [&](int desde) {
        for (int j = n - 1; j >= desde; --j)
            if (marcas[j])
                if (TTabla* t = dm_.tabla(entradas[j].split(QLatin1Char(',')).value(1).trimmed())) t->cancela();
        return false;
    };
    for (int i = n - 1; i >= 0; --i) {
        const QStringList partes = entradas[i].split(QLatin1Char(','));
        const QStringList origen = partes.value(0).trimmed().split(QLatin1Char('+'));
        const QStringList destino = partes.value(3).trimmed().split(QLatin1Char('+'));
        if (origen.size() != destino.size()) {
            ui_.aviso(QStringLiteral("Error grave en el Bloqueo de Ficheros."), mtError);
            ui_.aviso(QStringLiteral("Ejecución de la aplicación terminada"), mtError);
            vista_.terminaPrograma();
            return falla(i);
        }
        TTabla* t = dm_.tabla(partes.value(1).trimmed());
        const QString opcion = partes.value(4).trimmed().toUpper();
        if (!t || !t->activa()) {
            ui_.aviso(QStringLiteral("Error de diseño en las propiedades del bloqueo"));
            return falla(i);
        }
        marcas[i] = true;
        QVariantList clave;
        for (const QString& c : origen) clave << principal->valor(c.trimmed());
        // A lock record still held from an earlier take (a change keeps its locks while the
        // user edits) is held already; a cursor held on another record lets it go first.
        if (t->estado() == EstadoTabla::Editar) {
            bool mismo = true;
            for (int k = 0; k < destino.size(); ++k)
                mismo = mismo && t->texto(destino[k].trimmed()) == clave[k].toString();
            if (mismo) continue;
            t->cancela();
        }
        dm_.SeleccionaIndice(*t, partes.value(2).trimmed());
        if (!t->buscaClave(clave)) {
            if (opcion == QLatin1String("SI")) {
                t->anade();
                for (int k = 0; k < destino.size(); ++k) t->fija(destino[k].trimmed(), clave[k]);
                if (!t->graba()) {
                    t->cancela();
                    ui_.aviso(t->mensajeError(), mtError);
                    return falla(i);
                }
            } else if (opcion == QLatin1String("NO")) {
                ui_.aviso(QStringLiteral("Error en el Bloqueo. La Ficha a bloquear no existe. Operación Cancelada\n\r")
                          + t->carpeta() + QLatin1Char('\\') + t->fichero());
                return falla(i);
            } else if (opcion == QLatin1String("IG")) {
                continue;
            } else {
                ui_.aviso(QStringLiteral("Error de diseño en las propiedades del bloqueo"));
                return falla(i);
            }
        }
        if (!dm_.BloqueaFicha(*t)) return falla(i);
    }
    return true;
}

void TMotor::liberaBloqueos() { liberaBloqueosDe(TablasABloquear, bloqueados_); }

void TMotor::liberaBloqueosDe(const QStringList& entradas, QList<bool>& marcas) {
    for (int i = entradas.size() - 1; i >= 0; --i) {
        if (!marcas.value(i)) continue;
        TTabla* t = dm_.tabla(entradas[i].split(QLatin1Char(',')).value(1).trimmed());
        if (enEdicion(t) && !t->graba()) t->cancela();
    }
    marcas.clear();
}

// ---------------------------------------------------------------------------------------------
// Validations

int TMotor::cuentaDefiniciones() {
    TTabla* d = ValidarDefDS.isEmpty() ? nullptr : dm_.tabla(ValidarDefDS);
    if (!d || !d->activa()) return 0;
    const QString ficha = vista_.nombre();
    d->fijaRango({ficha}, {ficha, QStringLiteral("9999")});
    const int n = d->numeroRegistros();
    d->quitaRango();
    return n;
}

bool TMotor::validado() {
    TTabla* t = tabla();
    TTabla* v = ValidarDS.isEmpty() ? nullptr : dm_.tabla(ValidarDS);
    if (!t || !v || !v->activa() || t->indiceCampo(QStringLiteral("VALIDAR")) < 0) return false;
    const QString ficha = vista_.nombre();
    const int numero = t->entero(QStringLiteral("VALIDAR"));
    v->fijaRango({ficha, numero}, {ficha, numero, QStringLiteral("9999")});
    bool si = false;
    for (v->primero(); !v->eof() && !si; v->siguiente()) si = v->logico(QStringLiteral("VALIDADO"));
    v->quitaRango();
    return si;
}

void TMotor::creaValidaciones() {
    TTabla* t = tabla();
    TTabla* v = ValidarDS.isEmpty() ? nullptr : dm_.tabla(ValidarDS);
    TTabla* d = ValidarDefDS.isEmpty() ? nullptr : dm_.tabla(ValidarDefDS);
    if (!t || !v || !d || !v->activa() || !d->activa()) return;
    const QString ficha = vista_.nombre();
    d->fijaRango({ficha}, {ficha, QStringLiteral("9999")});
    QStringList lineas;
    for (d->primero(); !d->eof(); d->siguiente()) lineas << d->texto(QStringLiteral("NLINEA"));
    d->quitaRango();
    if (lineas.isEmpty()) return;
    const QString previo = v->nombreIndice();
    dm_.SeleccionaIndice(*v, QStringLiteral("CODIGO"));
    v->ultimo();
    int numero = (v->vacia() ? 0 : v->entero(QStringLiteral("CODIGO"))) + 1;
    // Another user may take the same number meanwhile: the next one is tried.
    for (int intento = 0; intento < 1000; ++intento, ++numero) {
        v->anade();
        v->fija(QStringLiteral("FICHA"), ficha);
        v->fija(QStringLiteral("CODIGO"), numero);
        v->fija(QStringLiteral("NLINEA"), lineas.first());
        if (v->graba()) break;
        v->cancela();
    }
    dm_.SeleccionaIndice(*v, previo);
    t->fija(QStringLiteral("VALIDAR"), numero);
    for (int i = 1; i < lineas.size(); ++i) {
        v->anade();
        v->fija(QStringLiteral("FICHA"), ficha);
        v->fija(QStringLiteral("CODIGO"), numero);
        v->fija(QStringLiteral("NLINEA"), lineas[i]);
        v->fija(QStringLiteral("VALIDADO"), false);
        if (!v->graba()) v->cancela();
    }
}

void TMotor::borraValidaciones(int numero) {
    TTabla* v = ValidarDS.isEmpty() ? nullptr : dm_.tabla(ValidarDS);
    if (!v || !v->activa()) return;
    const QString ficha = vista_.nombre();
    v->fijaRango({ficha, numero}, {ficha, numero, QStringLiteral("9999")});
    v->primero();
    while (!v->vacia() && !v->eof())
        if (!v->borra()) break;
    v->quitaRango();
}

} // namespace kz
