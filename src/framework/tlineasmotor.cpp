#include "tlineasmotor.h"

#include "tmotor.h"

#include "database/transaccionconjunta.h"

namespace kz {
namespace {

const QString kBtnAltas = QStringLiteral("BtnAltas");
const QString kBtnInsertar = QStringLiteral("BtnInsertar");
const QString kBtnBajas = QStringLiteral("BtnBajas");
const QString kBtnModificaciones = QStringLiteral("BtnModificaciones");
const QString kBtnCabecera = QStringLiteral("BtnCabecera");
const QString kBtnPie = QStringLiteral("BtnPie");
const QString kBtnDetalle = QStringLiteral("BtnDetalle");
const QString kLineaBloqueada = QStringLiteral("Linea de Detalle bloqueada. Vuelva a intentar la operacion o cancelela");
const QString kNoRepDefecto = QStringLiteral("No se pueden repetir líneas con los mismos identificadores.");

bool igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool enEdicion(const TTabla* t) {
    return t && (t->estado() == EstadoTabla::Editar || t->estado() == EstadoTabla::Insertar);
}

} // namespace

TLineasMotor::TLineasMotor(TMotor& motor) : m_(motor) {}

TLineasMotor::~TLineasMotor() = default;

TTabla* TLineasMotor::cab() const { return m_.tabla(); }
TTabla* TLineasMotor::lin() const { return m_.tablaLineas(); }
TMenuStandar* TLineasMotor::barraLineas() const { return m_.LinMenu; }

int TLineasMotor::ancho() const {
    const TTabla* l = lin();
    const int i = l && !m_.LinOrden.isEmpty() ? l->indiceCampo(m_.LinOrden) : -1;
    return i < 0 ? 0 : l->campos()[i].tamano;
}

QString TLineasMotor::numero(int n) const { return QString::number(n).rightJustified(ancho(), QLatin1Char('0')); }

bool TLineasMotor::cabeceraEnCurso() const { return m_.modo_ == TMotor::Modo::Alta || m_.modo_ == TMotor::Modo::Modificacion; }

// ---------------------------------------------------------------------------------------------
// States

void TLineasMotor::navegadorEn(const QString& fuente, bool habilitado) {
    if (m_.Navegador.isEmpty()) return;
    m_.vista_.fijaFuenteNavegador(m_.Navegador, fuente);
    m_.vista_.habilita(m_.Navegador, habilitado);
}

void TLineasMotor::aplicaEstado(int e) {
    estado_ = e;
    VistaFicha& v = m_.vista_;
    auto habilita = [&](const QString& n, bool si) {
        if (!n.isEmpty()) v.habilita(n, si);
    };
    auto muestra = [&](const QString& n, bool si) {
        if (!n.isEmpty()) v.muestra(n, si);
    };
    m_.habilitaPaginas(e == 0 && cabeceraEnCurso());
    habilita(m_.LinGrid, e == 1 || e == 5);
    muestra(m_.PanelAltaLin, e == 2);
    habilita(m_.PanelAltaLin, e == 2);
    if (e == 2) {
        v.colocaPanelLinea(m_.LinGrid, m_.PanelAltaLin);
        if (!m_.PanelAltaLin.isEmpty()) v.alFrente(m_.PanelAltaLin);
    }
    const bool pie = e == 3 || e == 4;
    muestra(m_.PanelPieLin, !(pie && m_.PieDin));
    habilita(m_.PanelPieLin, e == 2);
    habilita(m_.PanelPie, e == 3);
    muestra(m_.PanelPie, !m_.PieDin || pie);
    if (pie && m_.PieDin && !m_.PanelPie.isEmpty()) v.alFrente(m_.PanelPie);
    // The screen cannot be closed halfway through a document.
    if ((e >= 1 && e <= 4) || cabeceraEnCurso()) v.fijaCierreHabilitado(false);
}

void TLineasMotor::preparaActivacion() {
    estado_ = 0;
    pieEditable_ = false;
    insertarEn_ = 0;
    // Nothing to compare lines by: no check.
    if (m_.NoRepLineas && m_.NoRepLineasCampos.isEmpty()) m_.NoRepLineas = false;
    m_.vista_.colocaControlesLinea(m_.LinGrid, m_.PanelAltaLin);
    if (TMenuStandar* lm = barraLineas()) {
        lm->Motor = &m_;
        m_.vista_.muestra(lm->nombre(), false);
    }
}

void TLineasMotor::finActivacion() {
    if (TMenuStandar* lm = barraLineas()) lm->QuitarAceleradores();
    aplicaEstado(0);
}

void TLineasMotor::desactiva() {
    if (TTabla* l = lin(); l && l->activa()) {
        if (enEdicion(l)) l->cancela();
        l->quitaRango();
    }
}

void TLineasMotor::rangoLineas() {
    TTabla* c = cab();
    TTabla* l = lin();
    if (!c || !l || !l->activa() || enEdicion(l) || c->vacia()) return;
    m_.dm_.SeleccionaIndice(*l, m_.LinIndice);
    const QVariant codigo = c->valor(m_.Codigo);
    if (m_.LinOrden.isEmpty()) {
        l->fijaRango({codigo}, {codigo});
    } else {
        const int n = std::max(1, ancho());
        l->fijaRango({codigo, QString(n, QLatin1Char('0'))}, {codigo, QString(n, QLatin1Char('9'))});
    }
    l->ultimo();
}

QStringList TLineasMotor::numeros() {
    QStringList l;
    TTabla* t = lin();
    if (!t || !t->activa()) return l;
    const Marcador m = t->marcador();
    for (t->primero(); !t->eof(); t->siguiente()) l << t->texto(m_.LinOrden);
    if (m.valido()) t->irAMarcador(m);
    return l;
}

int TLineasMotor::ultimoNumero() {
    TTabla* l = lin();
    if (!l || l->vacia()) return 0;
    l->ultimo();
    return l->texto(m_.LinOrden).trimmed().toInt();
}

// ---------------------------------------------------------------------------------------------
// Relations between fields named as the data module names its field objects ("TLinPedIMPORTE")

bool TLineasMotor::campoComponente(const QString& componente, TTabla*& tabla, QString& campo) const {
    const QString n = componente.trimmed();
    // The longest table name that leaves a field of that table.
    for (int i = n.size() - 1; i > 0; --i) {
        TTabla* t = m_.dm_.tabla(n.left(i));
        if (t && t->indiceCampo(n.mid(i)) >= 0) {
            tabla = t;
            campo = n.mid(i);
            return true;
        }
    }
    return false;
}

QList<TLineasMotor::Relacion> TLineasMotor::relaciones(const QStringList& entradas) const {
    QList<Relacion> l;
    for (const QString& e : entradas) {
        const int flecha = e.indexOf(QStringLiteral("->"));
        if (flecha < 0) continue;
        Relacion r;
        if (campoComponente(e.left(flecha), r.origen, r.campoOrigen)
            && campoComponente(e.mid(flecha + 2), r.destino, r.campoDestino))
            l << r;
    }
    return l;
}

bool TLineasMotor::relacionesDifieren() {
    TTabla* l = lin();
    const QList<Relacion> rs = relaciones(m_.RelaCabLin);
    if (!l || rs.isEmpty() || enEdicion(l)) return false;
    const Marcador m = l->marcador();
    bool difieren = false;
    for (l->primero(); !l->eof() && !difieren; l->siguiente())
        for (const Relacion& r : rs)
            if (r.origen->texto(r.campoOrigen) != l->texto(r.campoDestino)) difieren = true;
    if (m.valido()) l->irAMarcador(m);
    return difieren;
}

void TLineasMotor::copiaRelaciones() {
    for (const Relacion& r : relaciones(m_.RelaCabLin))
        if (enEdicion(r.destino)) r.destino->fija(r.campoDestino, r.origen->valor(r.campoOrigen));
}

bool TLineasMotor::copiaCabeceraALineas() {
    TTabla* l = lin();
    if (!l || !relacionesDifieren()) return true;
    bool& seguir = TMotor::continuar();
    QList<Marcador> lineas;
    for (l->primero(); !l->eof(); l->siguiente()) lineas << l->marcador();
    for (const Marcador& mk : lineas) {
        if (!l->irAMarcador(mk) || !editaLineaConReintento()) return false;
        if (m_.InfluyeCabLin && m_.ActualizaLineas) {
            if (!bloqueaLineas()) {
                l->cancela();
                return false;
            }
            seguir = true;
            m_.ActualizaLineas(acDesactualizar, 0, seguir);
        }
        copiaRelaciones();
        if (!l->graba()) {
            m_.ui_.aviso(l->mensajeError(), mtError);
            l->cancela();
            if (m_.InfluyeCabLin && m_.ActualizaLineas) desbloqueaLineas();
            return false;
        }
        if (m_.InfluyeCabLin && m_.ActualizaLineas) {
            seguir = true;
            m_.ActualizaLineas(acActualizar, 2, seguir);
            desbloqueaLineas();
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Repeated lines

QStringList TLineasMotor::valoresNoRep(const TTabla& t) const {
    QStringList v;
    for (const QString& c : m_.NoRepLineasCampos) {
        TTabla* tabla = nullptr;
        QString campo = c.trimmed();
        if (t.indiceCampo(campo) < 0) campoComponente(c, tabla, campo);
        v << t.texto(campo).trimmed();
    }
    return v;
}

void TLineasMotor::registraLineas() {
    registradas_.clear();
    TTabla* l = lin();
    if (!l || !l->activa() || enEdicion(l)) return;
    const Marcador m = l->marcador();
    for (l->primero(); !l->eof(); l->siguiente()) registradas_ << qMakePair(l->texto(m_.LinOrden), valoresNoRep(*l));
    if (m.valido()) l->irAMarcador(m);
}

bool TLineasMotor::lineaRepetida() {
    TTabla* l = lin();
    if (!m_.NoRepLineas || !l) return false;
    // A new line has no number of its own yet among the recorded ones.
    const QString propio = l->estado() == EstadoTabla::Insertar ? QString() : l->texto(m_.LinOrden);
    const QStringList valores = valoresNoRep(*l);
    for (const auto& r : registradas_)
        if (r.first != propio && r.second == valores) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Locks and effects of the lines

bool TLineasMotor::bloqueaLineas() {
    if (m_.AlBloquearLineas) {
        TMotor::continuar() = true;
        m_.AlBloquearLineas(acBloquear, TMotor::continuar());
        return TMotor::continuar();
    }
    return m_.tomaBloqueosDe(m_.TablasABloquearLineas, lin(), bloqueosLineas_);
}

void TLineasMotor::desbloqueaLineas() {
    if (m_.AlBloquearLineas) {
        TMotor::continuar() = true;
        m_.AlBloquearLineas(acDesbloquear, TMotor::continuar());
        return;
    }
    m_.liberaBloqueosDe(m_.TablasABloquearLineas, bloqueosLineas_);
}

bool TLineasMotor::editaLineaConReintento() {
    TTabla* l = lin();
    if (enEdicion(l)) return true;
    for (;;) {
        if (l->edita()) return true;
        if (!m_.ui_.reintentar(kLineaBloqueada)) return false;
    }
}

void TLineasMotor::cancelaLinea() {
    if (TTabla* l = lin()) l->cancela();
    insertarEn_ = 0;
    m_.vista_.refrescaDatos();
}

bool TLineasMotor::dependenciasLineas(acDepAccion accion) {
    if (!m_.DependenciasLineas || (m_.TipoDependenciasLineas != accion && m_.TipoDependenciasLineas != adAmbas))
        return true;
    TMotor::continuar() = true;
    m_.DependenciasLineas(accion, TMotor::continuar());
    return TMotor::continuar();
}

// ---------------------------------------------------------------------------------------------
// Writing

std::unique_ptr<TransaccionConjunta> TLineasMotor::abreTransaccion() {
    QList<TTabla*> tablas{lin()};
    if (cab() && cab()->activa()) tablas << cab();
    auto tx = std::make_unique<TransaccionConjunta>(tablas);
    if (tx->iniciaPreguntando(m_.ui_)) return tx;
    if (!tx->error().isEmpty()) m_.ui_.aviso(tx->error(), mtError);
    return nullptr;
}

bool TLineasMotor::escribeNumeros(const QList<Marcador>& orden, const QStringList& actuales, int desde) {
    TTabla* l = lin();
    // The key holds the number: lines that go up are written from the first, lines that go
    // down from the last, so no two lines ever hold one number.
    auto escribe = [&](int i) {
        const int nuevo = desde + i;
        if (actuales[i].trimmed().toInt() == nuevo && actuales[i] == numero(nuevo)) return true;
        if (!l->irAMarcador(orden[i]) || !l->edita()) return false;
        l->fija(m_.LinOrden, numero(nuevo));
        return l->graba();
    };
    for (int i = 0; i < orden.size(); ++i)
        if (actuales[i].trimmed().toInt() > desde + i && !escribe(i)) return false;
    for (int i = orden.size() - 1; i >= 0; --i)
        if (actuales[i].trimmed().toInt() <= desde + i && !escribe(i)) return false;
    return true;
}

bool TLineasMotor::grabaCabeceraYEdita() {
    TTabla* c = cab();
    if (!enEdicion(c)) return true;
    if (!c->graba()) {
        m_.ui_.aviso(c->mensajeError(), mtError);
        return false;
    }
    return true;
}

bool TLineasMotor::Renumera() {
    TTabla* l = lin();
    if (!l || !l->activa() || enEdicion(l)) return false;
    const bool conTransaccion = !bajaDocumento_;
    std::unique_ptr<TransaccionConjunta> tx;
    if (conTransaccion) {
        tx = abreTransaccion();
        if (!tx) return false;
    }
    const bool cabeceraEnEdicion = enEdicion(cab());
    QList<Marcador> orden;
    QStringList actuales;
    for (l->primero(); !l->eof(); l->siguiente()) {
        orden << l->marcador();
        actuales << l->texto(m_.LinOrden);
    }
    bool ok = escribeNumeros(orden, actuales, 1);
    if (ok) {
        CalculaTotales();
        ok = grabaCabeceraYEdita();
    }
    if (!ok) {
        if (enEdicion(l)) {
            m_.ui_.aviso(l->mensajeError(), mtError);
            l->cancela();
        }
        if (tx) tx->deshace();
    } else if (tx && !tx->confirma()) {
        m_.ui_.aviso(tx->error(), mtError);
        ok = false;
    }
    if (conTransaccion && cabeceraEnEdicion) m_.editaConReintento();
    if (l->activa() && !l->vacia() && !l->marcador().valido()) l->ultimo();
    return ok;
}

bool TLineasMotor::numeraUnico() {
    TTabla* l = lin();
    const QStringList nombres = m_.LinUnico.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (nombres.isEmpty() || !l) return true;
    const QString campoNumero = nombres.last().trimmed();
    if (l->entero(campoNumero) != 0) return true;
    const Marcador linea = l->marcador();
    QVariantList valores;
    for (int i = 0; i + 1 < nombres.size(); ++i) valores << l->valor(nombres[i].trimmed());
    const QString indice = l->nombreIndice();
    l->quitaRango();
    m_.dm_.SeleccionaIndice(*l, m_.LinUnicoIndex);
    if (!valores.isEmpty()) l->fijaRango(QVariantList(valores) << -32768, QVariantList(valores) << 32767);
    l->ultimo();
    const int siguiente = (l->vacia() ? 0 : l->entero(campoNumero)) + 1;
    l->quitaRango();
    bool ok = l->irAMarcador(linea) && l->edita();
    if (ok) {
        l->fija(campoNumero, siguiente);
        ok = l->graba();
    }
    m_.dm_.SeleccionaIndice(*l, indice);
    rangoLineas();
    l->irAMarcador(linea);
    return ok;
}

bool TLineasMotor::grabaLinea() {
    TTabla* l = lin();
    const QVector<QVariant> buffer = l->fila();
    const bool nueva = l->estado() == EstadoTabla::Insertar;
    auto tx = abreTransaccion();
    if (!tx) return false;
    const bool cabeceraEnEdicion = enEdicion(cab());
    QString error;
    bool ok = true;
    if (insertarEn_ > 0) {
        // The lines from the one at the insert point down move one place to make room.
        l->cancela();
        QList<Marcador> orden;
        QStringList actuales;
        for (l->primero(); !l->eof(); l->siguiente())
            if (l->texto(m_.LinOrden).trimmed().toInt() >= insertarEn_) {
                orden << l->marcador();
                actuales << l->texto(m_.LinOrden);
            }
        ok = escribeNumeros(orden, actuales, insertarEn_ + 1);
        if (!ok) error = l->mensajeError();
        if (enEdicion(l)) l->cancela();
        l->anade();
        for (int i = 0; i < buffer.size(); ++i) l->fija(i, buffer[i]);
        l->fija(m_.LinOrden, numero(insertarEn_));
    }
    if (ok && !l->graba()) {
        ok = false;
        error = l->mensajeError();
    }
    Marcador linea;
    if (ok) {
        linea = l->marcador();
        ok = numeraUnico();
        if (!ok) error = l->mensajeError();
    }
    if (ok) {
        CalculaTotales();
        ok = grabaCabeceraYEdita();
    }
    if (ok && !tx->confirma()) {
        ok = false;
        error = tx->error();
    }
    if (!ok) {
        tx->deshace();
        tx.reset();
        if (!error.isEmpty()) m_.ui_.aviso(error, mtError);
        // Nothing was written: the line is edited again as it was typed.
        if (enEdicion(l)) l->cancela();
        if (nueva) {
            l->anade();
            for (int i = 0; i < buffer.size(); ++i) l->fija(i, buffer[i]);
        } else {
            l->edita();
            for (int i = 0; i < buffer.size(); ++i) l->fija(i, buffer[i]);
        }
        if (cabeceraEnEdicion) {
            cab()->cancela();
            m_.editaConReintento();
        }
        return false;
    }
    tx.reset();
    insertarEn_ = 0;
    if (cabeceraEnEdicion) m_.editaConReintento();
    l->irAMarcador(linea);
    return true;
}

bool TLineasMotor::borraLineaActual() {
    TTabla* l = lin();
    bool& seguir = TMotor::continuar();
    if (m_.AlBorrarLineas) {
        seguir = true;
        m_.AlBorrarLineas(seguir);
        return true;
    }
    seguir = true;
    if (m_.AntesBorrarLineas) {
        m_.AntesBorrarLineas(seguir);
        if (!seguir) {
            l->cancela();
            return false;
        }
    }
    if (m_.ActualizaLineas) {
        if (!bloqueaLineas()) {
            l->cancela();
            return false;
        }
        seguir = true;
        m_.ActualizaLineas(acDesactualizar, 1, seguir);
        desbloqueaLineas();
    }
    if (!l->borra()) {
        l->cancela();
        return false;
    }
    if (m_.DespuesBorrarLineas) {
        seguir = true;
        m_.DespuesBorrarLineas(seguir);
    }
    if (m_.NoRepLineas) registraLineas();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Totals

void TLineasMotor::CalculaTotales() {
    TTabla* l = lin();
    if (m_.CalTotalAntes) m_.CalTotalAntes(m_);
    if (l && (!m_.Totales.isEmpty() || m_.CalTotal)) {
        const QList<Relacion> rs = relaciones(m_.Totales);
        QVector<double> sumas(rs.size(), 0.0);
        const Marcador m = l->marcador();
        for (l->primero(); !l->eof(); l->siguiente()) {
            for (int i = 0; i < rs.size(); ++i) sumas[i] += l->valor(rs[i].campoOrigen).toDouble();
            if (m_.CalTotal) m_.CalTotal(m_);
        }
        for (int i = 0; i < rs.size(); ++i)
            if (enEdicion(rs[i].destino)) rs[i].destino->fija(rs[i].campoDestino, sumas[i]);
        if (m.valido()) l->irAMarcador(m);
    }
    if (m_.CalTotalDespues) m_.CalTotalDespues(m_);
}

// ---------------------------------------------------------------------------------------------
// The buttons

void TLineasMotor::botonLineas(const QString& boton) {
    if (igual(boton, kBtnAltas)) AltaLinea(false);
    else if (igual(boton, kBtnInsertar)) AltaLinea(true);
    else if (igual(boton, kBtnModificaciones)) ModificaLinea();
    else if (igual(boton, kBtnBajas)) BorraLinea();
    else if (igual(boton, kBtnCabecera)) SalirLineas();
    else if (igual(boton, kBtnPie)) {
        m_.modo_ = TMotor::Modo::Modificacion;
        SalirLineas();
    }
}

void TLineasMotor::botonDetalle() {
    EntrarLineas();
    if (estado_ != 1 && m_.Menu) m_.Menu->FinOperacion();
}

void TLineasMotor::botonPie() {
    TMenuStandar* menu = m_.Menu;
    if (m_.PanelPie.isEmpty()) {
        if (menu) menu->FinOperacion();
        return;
    }
    if (m_.modo_ == TMotor::Modo::Reposo && m_.Actualizaciones) {
        if (!m_.bloquea()) {
            if (menu) menu->FinOperacion();
            return;
        }
        m_.Actualizaciones(acDesactualizar, 0, TMotor::continuar());
        m_.desbloquea();
        m_.bloquea();
    }
    if (menu) menu->Levantar(kBtnPie);
    m_.modo_ = TMotor::Modo::Modificacion;
    SalirLineas();
}

void TLineasMotor::claveAceptada() {
    aplicaEstado(0);
    // A header with no fields of its own to type goes straight to its lines.
    if (!m_.CamposIniciales.value(0).isEmpty()) return;
    bool seguir = false;
    guardaAltaCabecera(seguir);
    if (!seguir) return;
    EntrarLineas();
    if (estado_ == 1) AltaLinea(false);
}

void TLineasMotor::cabeceraEnEdicion() { aplicaEstado(0); }

// ---------------------------------------------------------------------------------------------
// Entering and leaving the lines

void TLineasMotor::EntrarLineas() {
    TTabla* c = cab();
    TTabla* l = lin();
    if (!c || !l || !l->activa() || c->vacia()) return;
    if (estado_ == 1 || estado_ == 2) return;
    if ((m_.Busquedas && m_.Busquedas->activa()) || m_.modoValidacion_) {
        if (!m_.LinGrid.isEmpty()) m_.vista_.habilita(m_.LinGrid, false);
        return;
    }
    TMenuStandar* lm = barraLineas();
    soloLecturaLineas_ = m_.SoloLectura;
    if (lm && !m_.SoloLectura) lm->AplicarSoloLectura(false);
    bool editable = !m_.SoloLectura;
    bool& seguir = TMotor::continuar();
    if (m_.Dependencias && (m_.TipoDependencias == adModificacion || m_.TipoDependencias == adAmbas)) {
        seguir = true;
        m_.Dependencias(adModificacion, seguir);
        editable = editable && seguir;
    }
    if (editable && m_.validar_ && !m_.ValDejarModificar && m_.validado()) editable = false;
    if (!editable) {
        soloLecturaLineas_ = true;
        if (lm) lm->AplicarSoloLectura(true);
    }
    if (m_.NoRepLineas) registraLineas();
    seguir = true;
    if (m_.AntesEntrarDetalle) {
        m_.AntesEntrarDetalle(seguir);
        if (!seguir) return;
    }
    if (m_.modo_ == TMotor::Modo::Reposo && m_.Actualizaciones) {
        if (!m_.bloquea()) return;
        m_.Actualizaciones(acDesactualizar, 0, seguir);
        m_.desbloquea();
        m_.bloquea();
    }
    if (editable && !m_.editaConReintento()) return;
    if (TMenuStandar* menu = m_.Menu) {
        menu->Levantar(kBtnDetalle);
        menu->QuitarAceleradores();
        m_.vista_.muestra(menu->nombre(), false);
        m_.vista_.habilita(menu->nombre(), false);
    }
    navegadorEn(m_.LinDataSource, true);
    if (lm) {
        m_.vista_.muestra(lm->nombre(), true);
        m_.vista_.habilita(lm->nombre(), true);
    }
    aplicaEstado(1);
    if (!m_.LinGrid.isEmpty()) m_.vista_.enfoca(m_.LinGrid);
}

void TLineasMotor::SalirLineas() {
    bool& seguir = TMotor::continuar();
    seguir = true;
    if (m_.AntesSalirDetalle) m_.AntesSalirDetalle(seguir);
    TMenuStandar* lm = barraLineas();
    if (lm) lm->FinOperacion();
    if (!seguir) return;
    if (lm) m_.vista_.muestra(lm->nombre(), false);
    if (TMenuStandar* menu = m_.Menu) {
        m_.vista_.muestra(menu->nombre(), true);
        m_.vista_.habilita(menu->nombre(), true);
        menu->RestaurarTitulos();
    }
    navegadorEn(m_.DataSource, false);
    TTabla* l = lin();
    if (m_.CabecerasHuerfanas && l && l->vacia()) {
        const ResultadoMensaje r = m_.ui_.pregunta(
            QStringLiteral("No puede dejar las lineas de detalle vacias. Desea introducir Lineas?"), mtAviso,
            boton(mbSi) | boton(mbNo), mbSi);
        if (r == mrSi) {
            estado_ = 0;
            EntrarLineas();
            if (estado_ == 1) AltaLinea(false);
            return;
        }
        // A header without lines is not kept: it goes as a deletion would take it.
        TTabla* c = cab();
        const int validacion = m_.validar_ && c->indiceCampo(QStringLiteral("VALIDAR")) >= 0
                                   ? c->entero(QStringLiteral("VALIDAR")) : -1;
        const QString codigo = m_.Codigo.isEmpty() ? QString() : c->texto(m_.Codigo);
        if (enEdicion(c)) c->cancela();
        if (!c->borra()) {
            m_.ui_.aviso(c->mensajeError(), mtError);
        } else {
            TTabla* h = m_.tablaHija();
            if (h && h->activa() && !h->vacia() && h->texto(m_.CodigoChild) == codigo) {
                h->cancela();
                h->borra();
            }
            if (validacion >= 0) m_.borraValidaciones(validacion);
        }
        if (TTabla* h = m_.tablaHija()) h->cancela();
        vuelveANavegar(false);
        return;
    }
    Pie();
}

// ---------------------------------------------------------------------------------------------
// The footer

void TLineasMotor::Pie() {
    TTabla* c = cab();
    if (!cabeceraEnCurso() || m_.PanelPie.isEmpty()) {
        // Nothing to edit at the foot: what the lines left in the header is stored.
        if (enEdicion(c) && !c->graba()) {
            m_.ui_.aviso(c->mensajeError(), mtError);
            c->cancela();
        }
        vuelveANavegar(false);
        return;
    }
    pieEditable_ = !m_.SoloLectura;
    if (pieEditable_) {
        if (TMenuStandar* menu = m_.Menu) {
            if (!menu->HayBotonActivo()) menu->Bajar(m_.modo_ == TMotor::Modo::Alta ? kBtnAltas : kBtnModificaciones);
            menu->IniciarOperacion();
        }
        if (!m_.Navegador.isEmpty()) m_.vista_.habilita(m_.Navegador, false);
        if (m_.Dependencias && (m_.TipoDependencias == adModificacion || m_.TipoDependencias == adAmbas)) {
            TMotor::continuar() = true;
            m_.Dependencias(adModificacion, TMotor::continuar());
            pieEditable_ = TMotor::continuar();
        }
        if (pieEditable_ && m_.validar_ && !m_.ValDejarModificar && m_.validado()) pieEditable_ = false;
    }
    if (m_.PieDin && m_.AlMostrarPieDin) m_.AlMostrarPieDin();
    if (pieEditable_ && m_.AntesEditarPie) {
        TMotor::continuar() = true;
        m_.AntesEditarPie(TMotor::continuar());
        pieEditable_ = TMotor::continuar();
    }
    if (!pieEditable_) {
        aplicaEstado(4);
        return;
    }
    aplicaEstado(3);
    m_.editaConReintento();
    m_.vista_.enfoca(m_.CamposIniciales.value(2));
}

void TLineasMotor::TerminaPie() {
    TTabla* c = cab();
    TTabla* h = m_.tablaHija();
    const bool altaTerminada = m_.modo_ == TMotor::Modo::Alta;
    auto grabaPendiente = [&]() {
        if (enEdicion(c) && !c->graba()) {
            m_.ui_.aviso(c->mensajeError(), mtError);
            return false;
        }
        if (enEdicion(h) && !h->graba()) h->cancela();
        return true;
    };
    if (estado_ == 4 || !pieEditable_) {
        if (!grabaPendiente()) c->cancela();
    } else if (cabeceraEnCurso() && !m_.PanelPie.isEmpty()) {
        const QString foco = m_.vista_.foco();
        const TMotor::Respuesta r = m_.datosCorrectos();
        if (r == TMotor::Respuesta::No) {
            m_.vista_.enfoca(foco);
            return;
        }
        if (r == TMotor::Respuesta::Cancelar) {
            c->cancela();
            if (h) h->cancela();
        } else {
            bool& seguir = TMotor::continuar();
            seguir = true;
            if (m_.AntesSalvarPie) {
                m_.AntesSalvarPie(seguir);
                if (!seguir) {
                    m_.vista_.enfoca(foco);
                    return;
                }
            }
            if (!grabaPendiente()) {
                m_.vista_.enfoca(foco);
                return;
            }
            if (m_.Actualizaciones) {
                m_.bloquea();
                seguir = true;
                m_.Actualizaciones(acActualizar, 0, seguir);
                m_.desbloquea();
            }
            seguir = true;
            if (m_.DespuesSalvarPie) m_.DespuesSalvarPie(seguir);
        }
    }
    vuelveANavegar(altaTerminada);
}

void TLineasMotor::vuelveANavegar(bool altaTerminada) {
    TTabla* c = cab();
    if (enEdicion(c)) c->cancela();
    m_.modo_ = TMotor::Modo::Reposo;
    pieEditable_ = false;
    if (TMenuStandar* lm = barraLineas()) {
        lm->FinOperacion();
        m_.vista_.muestra(lm->nombre(), false);
    }
    if (TMenuStandar* menu = m_.Menu) {
        m_.vista_.muestra(menu->nombre(), true);
        m_.vista_.habilita(menu->nombre(), true);
        menu->FinOperacion();
        menu->RestaurarTitulos();
    }
    navegadorEn(m_.DataSource, true);
    m_.Mover(mvNoMover);
    aplicaEstado(5);
    m_.actualizaConsultas();
    m_.habilitaNavegador();
    if (altaTerminada) {
        if (m_.ModoAcceso == maPermanecer) {
            aplicaEstado(0);
            m_.Altas();
        } else {
            m_.cierraFicha();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The header

void TLineasMotor::guardaAltaCabecera(bool& seguir) {
    TTabla* c = cab();
    TTabla* h = m_.tablaHija();
    seguir = false;
    if (!m_.bloquea()) {
        m_.habilitaNavegador();
        m_.deshazAlta();
        vuelveANavegar(false);
        return;
    }
    if (m_.validar_) m_.creaValidaciones();
    if (enEdicion(c) && !c->graba()) {
        m_.ui_.aviso(c->mensajeError(), mtError);
        m_.desbloquea();
        return;
    }
    if (enEdicion(h) && !h->graba()) h->cancela();
    m_.desbloquea();
    bool& continuar = TMotor::continuar();
    if (m_.DespuesSalvar) {
        m_.DespuesSalvar(continuar);
        if (!continuar) return;
    }
    seguir = true;
}

void TLineasMotor::terminaCabecera() {
    TTabla* c = cab();
    TTabla* h = m_.tablaHija();
    const bool alta = m_.modo_ == TMotor::Modo::Alta;
    const QString foco = m_.vista_.foco();
    if (!m_.PanelFicha.isEmpty() && !m_.vista_.enfoca(m_.PanelFicha)) return;
    const TMotor::Respuesta r = m_.datosCorrectos();
    if (r == TMotor::Respuesta::No) {
        m_.vista_.enfoca(foco);
        return;
    }
    if (r == TMotor::Respuesta::Cancelar) {
        if (alta) {
            m_.habilitaNavegador();
            m_.deshazAlta();
        } else {
            c->cancela();
            if (h) h->cancela();
            if (m_.Actualizaciones && m_.bloquea()) {
                m_.Actualizaciones(acActualizar, 1, TMotor::continuar());
                m_.desbloquea();
            }
        }
        vuelveANavegar(false);
        return;
    }
    if (!m_.antesDeSalvar()) {
        m_.vista_.enfoca(foco);
        return;
    }
    if (alta) {
        bool seguir = false;
        guardaAltaCabecera(seguir);
        if (!seguir) return;
    } else {
        // The header's values go into its lines together with the header itself.
        auto tx = abreTransaccion();
        if (!tx) {
            m_.vista_.enfoca(foco);
            return;
        }
        bool ok = copiaCabeceraALineas();
        if (ok && enEdicion(c) && !c->graba()) {
            m_.ui_.aviso(c->mensajeError(), mtError);
            ok = false;
        }
        if (ok && !tx->confirma()) {
            m_.ui_.aviso(tx->error(), mtError);
            ok = false;
        }
        if (!ok) {
            tx->deshace();
            if (TTabla* l = lin()) l->cancela();
            m_.vista_.enfoca(foco);
            return;
        }
        tx.reset();
        if (enEdicion(h) && !h->graba()) h->cancela();
        bool& continuar = TMotor::continuar();
        if (m_.DespuesSalvar) {
            m_.DespuesSalvar(continuar);
            if (!continuar) return;
        }
    }
    EntrarLineas();
    if (alta && estado_ == 1) AltaLinea(false);
}

bool TLineasMotor::terminar() {
    switch (estado_) {
    case 1: SalirLineas(); return true;
    case 2: TerminaLinea(); return true;
    case 3:
    case 4: TerminaPie(); return true;
    default: break;
    }
    const QString boton = m_.Menu ? m_.Menu->BotonActivo() : QString();
    if (estado_ == 0 && cabeceraEnCurso() && (igual(boton, kBtnAltas) || igual(boton, kBtnModificaciones))) {
        terminaCabecera();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// The lines

void TLineasMotor::finOperacionLineas() {
    if (TMenuStandar* lm = barraLineas()) lm->FinOperacion();
    navegadorEn(m_.LinDataSource, true);
    aplicaEstado(1);
    if (m_.Menu) m_.Menu->QuitarAceleradores();
    m_.vista_.refrescaDatos();
    if (!m_.LinGrid.isEmpty()) m_.vista_.enfoca(m_.LinGrid);
}

void TLineasMotor::AltaLinea(bool insertar) {
    TTabla* c = cab();
    TTabla* l = lin();
    if (!c || !l || !l->activa()) return;
    m_.armado_ = true;
    m_.SalirAltaLineas = true;
    int n = 1;
    if (insertar) {
        n = l->vacia() ? 1 : std::max(1, l->texto(m_.LinOrden).trimmed().toInt());
        insertarEn_ = n;
    } else {
        n = ultimoNumero() + 1;
        insertarEn_ = 0;
    }
    l->anade();
    l->fija(m_.LinCodigo, c->valor(m_.Codigo));
    if (!m_.LinOrden.isEmpty()) l->fija(m_.LinOrden, numero(n));
    m_.vista_.olvidaTextoCodigo(m_.PanelAltaLin);
    if (!relacionesDifieren() || m_.InfluyeCabLin) copiaRelaciones();
    filaInicial_ = l->fila();
    if (TMenuStandar* lm = barraLineas()) {
        if (!lm->HayBotonActivo()) lm->Bajar(insertar ? kBtnInsertar : kBtnAltas);
        lm->IniciarOperacion();
    }
    navegadorEn(m_.LinDataSource, false);
    aplicaEstado(2);
    m_.vista_.refrescaDatos();
    bool& seguir = TMotor::continuar();
    seguir = true;
    if (m_.AntesEditarLineas) {
        m_.AntesEditarLineas(seguir);
        if (!seguir) {
            cancelaLinea();
            finOperacionLineas();
            return;
        }
    }
    m_.vista_.enfoca(m_.CamposIniciales.value(1));
}

void TLineasMotor::ModificaLinea() {
    TTabla* l = lin();
    m_.armado_ = true;
    m_.SalirAltaLineas = false;
    insertarEn_ = 0;
    if (TMenuStandar* lm = barraLineas()) {
        if (!lm->HayBotonActivo()) lm->Bajar(kBtnModificaciones);
        lm->IniciarOperacion();
    }
    if (!l || l->vacia() || !dependenciasLineas(adModificacion)) {
        finOperacionLineas();
        return;
    }
    navegadorEn(m_.LinDataSource, false);
    aplicaEstado(2);
    bool& seguir = TMotor::continuar();
    if (m_.ActualizaLineas) {
        if (!bloqueaLineas()) {
            finOperacionLineas();
            return;
        }
        seguir = true;
        m_.ActualizaLineas(acDesactualizar, 0, seguir);
        const bool sigue = seguir;
        desbloqueaLineas();
        if (sigue && !bloqueaLineas()) {
            finOperacionLineas();
            return;
        }
    }
    if (!editaLineaConReintento()) {
        finOperacionLineas();
        return;
    }
    filaInicial_ = l->fila();
    seguir = true;
    if (m_.AntesEditarLineas) {
        m_.AntesEditarLineas(seguir);
        if (!seguir) {
            cancelaLinea();
            finOperacionLineas();
            return;
        }
    }
    m_.vista_.enfoca(m_.CamposIniciales.value(1));
}

void TLineasMotor::BorraLinea() {
    TTabla* l = lin();
    if (TMenuStandar* lm = barraLineas()) {
        if (!lm->HayBotonActivo()) lm->Bajar(kBtnBajas);
        lm->IniciarOperacion();
    }
    if (!l || l->vacia() || !dependenciasLineas(adBaja)) {
        finOperacionLineas();
        return;
    }
    if (m_.ui_.pregunta(QStringLiteral("¿Borrar Linea de Detalle?"), mtConfirmacion, boton(mbSi) | boton(mbNo), mbNo)
        == mrSi) {
        if (!l->edita()) {
            m_.ui_.aviso(QStringLiteral("Operacion Cancelada. La Linea esta bloqueada"));
        } else {
            // The deletion and the renumbering that closes its gap are one write.
            bajaDocumento_ = abreTransaccion();
            if (!bajaDocumento_) {
                l->cancela();
            } else {
                const bool cabeceraEnEdicion = enEdicion(cab());
                bool ok = borraLineaActual() && Renumera();
                if (ok && !bajaDocumento_->confirma()) {
                    m_.ui_.aviso(bajaDocumento_->error(), mtError);
                    ok = false;
                }
                if (!ok) bajaDocumento_->deshace();
                bajaDocumento_.reset();
                if (enEdicion(l)) l->cancela();
                if (cabeceraEnEdicion) {
                    if (!ok) cab()->cancela();
                    m_.editaConReintento();
                }
                if (l->activa() && !l->vacia()) l->refresca();
            }
        }
    } else {
        Renumera();
    }
    finOperacionLineas();
}

void TLineasMotor::TerminaLinea() {
    if (!m_.armado_) return;
    TTabla* l = lin();
    TMenuStandar* lm = barraLineas();
    const QString boton = lm ? lm->BotonActivo() : QString();
    if (!igual(boton, kBtnBajas)) {
        // The field being left checks its value; one that refuses keeps the line in edit.
        const QString antes = m_.vista_.foco();
        m_.vista_.enfocaSiguiente(true);
        if (!antes.isEmpty() && m_.vista_.foco() == antes) return;
    }
    const bool alta = igual(boton, kBtnAltas) || igual(boton, kBtnInsertar);
    const bool cambio = igual(boton, kBtnModificaciones);
    bool& seguir = TMotor::continuar();
    // A new line the user has typed in is no longer one to drop without a question.
    if (alta && m_.SalirAltaLineas && enEdicion(l) && l->fila() != filaInicial_) m_.SalirAltaLineas = false;
    if ((alta || cambio) && m_.SalirAltaLineas && enEdicion(l)) {
        cancelaLinea();
        if (cambio && m_.ActualizaLineas && bloqueaLineas()) {
            seguir = true;
            m_.ActualizaLineas(acActualizar, 0, seguir);
            desbloqueaLineas();
        }
        m_.SalirAltaLineas = true;
    } else if ((alta || cambio) && enEdicion(l)) {
        const QString foco = m_.vista_.foco();
        const TMotor::Respuesta r = m_.datosCorrectos();
        if (r == TMotor::Respuesta::No) {
            m_.vista_.enfoca(foco);
            return;
        }
        if (r == TMotor::Respuesta::Cancelar) {
            cancelaLinea();
            if (cambio && m_.ActualizaLineas && bloqueaLineas()) {
                seguir = true;
                m_.ActualizaLineas(acActualizar, 1, seguir);
                desbloqueaLineas();
            }
        } else {
            if (lineaRepetida()) {
                m_.ui_.aviso(m_.NoRepMensage.trimmed().isEmpty() ? kNoRepDefecto : m_.NoRepMensage);
                m_.vista_.enfoca(foco);
                return;
            }
            seguir = true;
            if (m_.AntesSalvarLineas) {
                m_.AntesSalvarLineas(seguir);
                if (!seguir) {
                    m_.vista_.enfoca(foco);
                    return;
                }
            }
            if (m_.ActualizaLineas && !bloqueaLineas()) {
                cancelaLinea();
            } else {
                if (!grabaLinea()) {
                    if (m_.ActualizaLineas) desbloqueaLineas();
                    m_.vista_.enfoca(foco);
                    return;
                }
                if (m_.ActualizaLineas) {
                    seguir = true;
                    m_.ActualizaLineas(acActualizar, 0, seguir);
                    desbloqueaLineas();
                }
                seguir = true;
                if (m_.DespuesSalvarLineas) m_.DespuesSalvarLineas(seguir);
                if (m_.NoRepLineas) registraLineas();
            }
        }
    }
    seguir = true;
    if (m_.DespuesDtsCLineas) {
        m_.DespuesDtsCLineas(seguir);
        if (!seguir) return;
    }
    if (m_.SalirAltaLineas || !igual(boton, kBtnAltas)) {
        finOperacionLineas();
    } else {
        if (lm) lm->FinOperacion();
        AltaLinea(false);
    }
}

// ---------------------------------------------------------------------------------------------
// Deleting a document

bool TLineasMotor::iniciaBaja() {
    TTabla* l = lin();
    if (!l || !l->activa()) return true;
    // Every line's locks must be there to be had before anything goes.
    if (!m_.TablasABloquearLineas.isEmpty() || m_.AlBloquearLineas) {
        for (l->primero(); !l->eof(); l->siguiente()) {
            if (!bloqueaLineas()) {
                m_.ui_.aviso(QStringLiteral("La Baja no se puede realizar, tablas bloqueadas"));
                return false;
            }
            desbloqueaLineas();
        }
    }
    bajaDocumento_ = abreTransaccion();
    if (!bajaDocumento_) return false;
    int quedan = l->numeroRegistros();
    l->primero();
    while (!l->vacia()) {
        if (!l->edita() || !borraLineaActual() || l->numeroRegistros() >= quedan) {
            // A line held by someone else can be neither deleted nor numbered again: the
            // document stays whole, none of its lines gone.
            if (enEdicion(l)) l->cancela();
            bajaDocumento_->deshace();
            bajaDocumento_.reset();
            l->refresca();
            m_.ui_.aviso(QStringLiteral("Baja de Abortada. Tablas Bloqueadas."));
            if (m_.Actualizaciones) {
                TMotor::continuar() = true;
                m_.Actualizaciones(acActualizar, 0, TMotor::continuar());
                m_.desbloquea();
            }
            return false;
        }
        quedan = l->numeroRegistros();
        l->primero();
    }
    return true;
}

void TLineasMotor::confirmaBaja() {
    if (!bajaDocumento_) return;
    if (!bajaDocumento_->confirma()) {
        m_.ui_.aviso(bajaDocumento_->error(), mtError);
        bajaDocumento_->deshace();
    }
    bajaDocumento_.reset();
}

void TLineasMotor::abortaBaja() {
    if (!bajaDocumento_) return;
    bajaDocumento_->deshace();
    bajaDocumento_.reset();
}

// ---------------------------------------------------------------------------------------------
// Keyboard

bool TLineasMotor::escape() {
    switch (estado_) {
    case 1: SalirLineas(); return true;
    case 2: TerminaLinea(); return true;
    case 3:
    case 4: TerminaPie(); return true;
    default: return false;
    }
}

void TLineasMotor::teclaPulsada(int& tecla, const QString& foco) {
    VistaFicha& v = m_.vista_;
    const TipoControl tipo = foco.isEmpty() ? TipoControl::Otro : v.tipo(foco);
    const bool avanza = tecla == tecla::Intro || tecla == tecla::Abajo;
    const bool retrocede = tecla == tecla::Arriba;
    const bool enRejilla = !m_.LinGrid.isEmpty() && igual(foco, m_.LinGrid);
    if (!enRejilla && estado_ != 4) {
        if (tipo == TipoControl::Memo) {
            if (tecla == tecla::F5) {
                tecla = 0;
                v.enfocaSiguiente(true);
            }
            return;
        }
        const bool final = m_.paginaDe(m_.CamposFinales, foco) >= 0
                           && (tipo != TipoControl::CampoCodigo || !v.texto(foco).trimmed().isEmpty());
        if (avanza && final) {
            tecla = 0;
            if (estado_ == 0) {
                if (cabeceraEnCurso()) m_.Terminar();
            } else if (estado_ == 1 || estado_ == 2) {
                TerminaLinea();
            } else if (estado_ == 3) {
                TerminaPie();
            }
            return;
        }
        if (esControlEdicion(tipo) && (avanza || retrocede)) {
            tecla = 0;
            v.enfocaSiguiente(avanza);
            return;
        }
    }
    const bool enLineas = estado_ == 1 || estado_ == 2;
    TMenuStandar* activa = enLineas ? barraLineas() : m_.Menu;
    if (activa && activa->HayBotonActivo()) return;
    if (!enLineas) {
        m_.mueveTeclas(tecla);
        return;
    }
    TTabla* l = lin();
    if (!l || enEdicion(l)) return;
    switch (tecla) {
    case tecla::Fin: l->ultimo(); break;
    case tecla::Inicio: l->primero(); break;
    case tecla::Izquierda:
    case tecla::Arriba: l->anterior(); break;
    case tecla::Derecha:
    case tecla::Abajo: l->siguiente(); break;
    default: return;
    }
    tecla = 0;
}

} // namespace kz
