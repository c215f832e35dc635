#include "tmoduloconsultas.h"

#include "tmotor.h"

#include "database/interaccion.h"
#include "database/tdm.h"
#include "database/ttabla.h"

namespace kz {
namespace {

bool igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool contiene(const QStringList& l, const QString& s) { return l.contains(s, Qt::CaseInsensitive); }

} // namespace

TModuloConsultas::TModuloConsultas(TDM& dm, VistaFicha& vista, VistaConsultas& cajas, Interaccion& ui)
    : dm_(dm), vista_(vista), cajas_(cajas), ui_(ui) {}

TTabla* TModuloConsultas::tabla() const {
    if (!DataSource.isEmpty()) return dm_.tabla(DataSource);
    return Motor ? Motor->tabla() : nullptr;
}

QString TModuloConsultas::nombreCaja(int i) const {
    return QStringLiteral("%1Caja%2").arg(Nombre.isEmpty() ? QStringLiteral("Consultas") : Nombre).arg(i + 1);
}

QString TModuloConsultas::nombreEtiqueta(int i) const {
    return QStringLiteral("%1Etiqueta%2").arg(Nombre.isEmpty() ? QStringLiteral("Consultas") : Nombre).arg(i + 1);
}

int TModuloConsultas::cajaDe(const QString& nombre) const {
    for (int i = 0; i < entradas_.size(); ++i)
        if (nombreCaja(i) == nombre) return i;
    return -1;
}

QString TModuloConsultas::ultimoCampoEdit() const {
    return entradas_.isEmpty() ? QString() : entradas_.last().control;
}

QString TModuloConsultas::rellena(const QString& texto, int maximo, const QString& relleno) {
    // An empty pad character cannot lengthen the text: the text stays as typed.
    if (relleno.isEmpty() || texto.size() >= maximo) return texto;
    return QString(maximo - texto.size(), relleno.at(0)) + texto;
}

bool TModuloConsultas::operacionEnCurso() const { return Motor && Motor->Menu && Motor->Menu->HayBotonActivo(); }

// ---------------------------------------------------------------------------------------------
// Preparation and display

void TModuloConsultas::Preparar() {
    if (estado_ != 0) return;   // the boxes are made once
    estado_ = 1;
    entradas_.clear();
    TTabla* t = tabla();
    const QRect padre = vista_.geometria(Padre);
    for (int i = 0; i < CamposEdit.size(); ++i) {
        const QStringList p = CamposEdit[i].split(QLatin1Char(','));
        Entrada e;
        e.control = p.value(0).trimmed();
        e.campo = ConsultaPlus ? vista_.campo(e.control) : p.value(1).trimmed();
        if (e.campo.isEmpty()) e.campo = vista_.campo(e.control);
        e.rellenar = igual(p.value(2).trimmed(), QStringLiteral("SI"));
        if (e.rellenar) {
            e.maximo = p.value(3).trimmed().toInt();
            e.relleno = p.value(4).trimmed();
            e.soloDigitos = igual(p.value(5).trimmed(), QStringLiteral("SI"));
        }
        entradas_ << e;
        // Over the control, in the panel's coordinates.
        const QRect r = vista_.geometria(e.control).translated(-padre.topLeft());
        cajas_.creaCaja(nombreCaja(i), Padre, r, e.rellenar ? e.maximo : 0, e.soloDigitos);
        QString etiqueta = e.campo;
        if (t && t->activa()) {
            const int c = t->indiceCampo(e.campo);
            if (c >= 0 && !t->campos()[c].etiqueta.isEmpty()) etiqueta = t->campos()[c].etiqueta;
        }
        cajas_.creaEtiqueta(nombreEtiqueta(i), Padre, etiqueta, QPoint(r.left(), r.top() - 16));
    }
}

void TModuloConsultas::ActualizarCampos() {
    if (estado_ == 0) return;
    auto todas = [&](bool visibles, bool habilitadas, ColorEtiqueta color) {
        for (int i = 0; i < entradas_.size(); ++i) {
            vista_.muestra(nombreCaja(i), visibles);
            vista_.muestra(nombreEtiqueta(i), visibles || estado_ == 3);
            vista_.habilita(nombreCaja(i), habilitadas);
            cajas_.fijaColor(nombreEtiqueta(i), color);
        }
    };
    if (estado_ == 3) {
        todas(false, false, ColorEtiqueta::Lima);
        for (int i = 0; i < entradas_.size(); ++i) vista_.alFrente(nombreEtiqueta(i));
        return;
    }
    const QString boton = Motor && Motor->Menu ? Motor->Menu->BotonActivo() : QString();
    if (boton.isEmpty()) {
        todas(true, false, ColorEtiqueta::Verde);
        return;
    }
    const bool noConsulta = Motor->Menu && contiene(Motor->Menu->BtnNoConsulta, boton);
    const bool primeraPagina = Motor->PaginaControl.isEmpty() || vista_.paginaActiva(Motor->PaginaControl) == 0;
    const bool esConsulta = igual(boton, QStringLiteral("BtnConsultas"));
    bool visibles = !(noConsulta && primeraPagina);
    if (esConsulta && !Elegido) visibles = false;
    todas(visibles, esConsulta && Elegido, noConsulta ? ColorEtiqueta::Negro : ColorEtiqueta::Verde);
}

void TModuloConsultas::MostrarValores() {
    if (estado_ == 0) return;
    TTabla* t = tabla();
    for (int i = 0; i < entradas_.size(); ++i) {
        const QString& c = entradas_[i].control;
        const QString campo = vista_.campo(c);
        const QString texto = !campo.isEmpty() && t && t->activa() ? t->texto(campo) : vista_.texto(c);
        vista_.fijaTexto(nombreCaja(i), texto);
    }
}

// ---------------------------------------------------------------------------------------------
// Query in the boxes

QStringList TModuloConsultas::textos() const {
    QStringList l;
    for (int i = 0; i < entradas_.size(); ++i) l << vista_.texto(nombreCaja(i));
    return l;
}

void TModuloConsultas::escribeTextos(const QStringList& t) {
    for (int i = 0; i < entradas_.size() && i < t.size(); ++i)
        if (vista_.texto(nombreCaja(i)) != t[i]) vista_.fijaTexto(nombreCaja(i), t[i]);
}

void TModuloConsultas::enfocaCaja(int i) {
    if (!entradas_.isEmpty()) vista_.enfoca(nombreCaja(i % int(entradas_.size())));
}

void TModuloConsultas::rellenaCaja(int i) {
    const Entrada& e = entradas_[i];
    if (!e.rellenar) return;
    const QString antes = vista_.texto(nombreCaja(i));
    const QString despues = rellena(antes, e.maximo, e.relleno);
    if (despues != antes) vista_.fijaTexto(nombreCaja(i), despues);
}

void TModuloConsultas::IniciarConsulta() {
    if (estado_ == 0) Preparar();
    if (ConsultaPlus) {
        estado_ = 3;
        TTabla* t = tabla();
        if (t && t->activa() && t->filtrado()) t->fijaFiltrado(false);
        if (Motor && !Motor->PaginaControl.isEmpty()) vista_.fijaPaginaActiva(Motor->PaginaControl, 0);
        ActualizarCampos();
        deshabilitados_.clear();
        for (const QString& c : vista_.controles()) {
            if (!vista_.habilitado(c) || cajaDe(c) >= 0) continue;
            vista_.habilita(c, false);
            deshabilitados_ << c;
        }
        if (Motor) {
            if (!Motor->PanelFicha.isEmpty()) vista_.habilita(Motor->PanelFicha, true);
            if (!Motor->PaginaControl.isEmpty()) {
                vista_.habilita(Motor->PaginaControl, true);
                const QString primera = vista_.paginas(Motor->PaginaControl).value(0);
                if (!primera.isEmpty()) vista_.habilita(primera, true);
            }
        }
        QStringList controles;
        for (const Entrada& e : entradas_) {
            vista_.habilita(e.control, true);
            vista_.alFrente(e.control);
            controles << e.control;
        }
        // The Tab key must go through the fields in the order of CamposEdit.
        const QStringList orden = cajas_.ordenTabulacion();
        QStringList enOrden;
        for (const QString& c : orden)
            if (contiene(controles, c)) enOrden << c;
        ordenGuardado_.clear();
        if (enOrden != controles) {
            ordenGuardado_ = orden;
            cajas_.fijaOrdenTabulacion(controles);
        }
        for (const QString& c : HabilitarX) vista_.habilita(c, true);
        if (t && t->activa()) {
            indicePrevio_ = t->nombreIndice();
            dm_.SeleccionaIndice(*t, Indice);
            t->fijaClave();
        }
        if (!entradas_.isEmpty()) vista_.enfoca(entradas_.first().control);
        return;
    }
    estado_ = 2;
    for (int i = 0; i < entradas_.size(); ++i) {
        vista_.muestra(nombreCaja(i), true);
        vista_.muestra(nombreEtiqueta(i), true);
        vista_.habilita(nombreCaja(i), true);
        vista_.alFrente(nombreCaja(i));
        vista_.alFrente(nombreEtiqueta(i));
    }
    enfocaCaja(0);
}

void TModuloConsultas::alEntrarCaja(int i) {
    if (i < 0 || i >= entradas_.size() || !operacionEnCurso()) return;
    cajas_.fijaColor(nombreEtiqueta(i), ColorEtiqueta::Lima);
    vista_.fijaTexto(nombreCaja(i), QString());
}

void TModuloConsultas::alSalirCaja(int i) {
    if (i < 0 || i >= entradas_.size()) return;
    rellenaCaja(i);
    if (DespuesCampo) {
        QStringList t = textos();
        DespuesCampo(t, i);
        escribeTextos(t);
    }
    const bool ultima = i == entradas_.size() - 1;
    if (!IndiceMultiple || ultima) MostrarValores();
    cajas_.fijaColor(nombreEtiqueta(i), ColorEtiqueta::Verde);
    if (estado_ == 2) enfocaCaja(i + 1);
}

void TModuloConsultas::alIntroCaja(int i) {
    if (i < 0 || i >= entradas_.size() || estado_ != 2) return;
    rellenaCaja(i);
    if (IndiceMultiple && i < entradas_.size() - 1) {
        enfocaCaja(i + 1);
        return;
    }
    QStringList t = textos();
    if (AntesBuscar) {
        AntesBuscar(t, i);
        escribeTextos(t);
    }
    TTabla* tabla = this->tabla();
    if (tabla && tabla->activa()) {
        const Entrada& e = entradas_[i];
        dm_.SeleccionaIndice(*tabla, e.campo);
        if (IndiceMultiple) {
            QVariantList clave;
            for (const QString& s : t) clave << (s.isEmpty() ? QVariant() : QVariant(s));
            tabla->buscaCercano(clave);
        } else if (Motor && !Motor->DBEditCodigo.isEmpty() && igual(e.control, Motor->DBEditCodigo)) {
            if (!tabla->buscaClave({t.value(i)})) ui_.aviso(QStringLiteral("El Código no Existe"));
        } else {
            tabla->fijaClave();
            tabla->fija(e.campo, t.value(i).isEmpty() ? QVariant() : QVariant(t.value(i)));
            tabla->irACercano();
        }
    }
    finOperacion();
}

void TModuloConsultas::finOperacion() {
    estado_ = 1;
    if (Motor && !Motor->PanelFicha.isEmpty()) vista_.habilita(Motor->PanelFicha, true);
    MostrarValores();
    if (Motor) {
        Motor->Mover(mvNoMover);
        if (operacionEnCurso()) Motor->Terminar();
    }
    ActualizarCampos();
}

// ---------------------------------------------------------------------------------------------
// Query in the screen's own fields

void TModuloConsultas::EjecutarConsulta() {
    if (estado_ != 3) return;
    TTabla* t = tabla();
    if (t && t->activa() && t->estado() == EstadoTabla::FijarClave) {
        // What the user typed into the bound fields is the key searched.
        for (const Entrada& e : entradas_) {
            const QString campo = vista_.campo(e.control);
            if (campo.isEmpty()) continue;
            const QString texto = vista_.texto(e.control);
            t->fija(campo, texto.isEmpty() ? QVariant() : QVariant(texto));
        }
        t->irACercano();
    }
    terminaConsultaPlus();
}

void TModuloConsultas::CancelarConsulta() {
    if (estado_ != 3) return;
    terminaConsultaPlus();
}

void TModuloConsultas::terminaConsultaPlus() {
    estado_ = 1;
    TTabla* t = tabla();
    if (t && t->activa()) {
        if (t->estado() == EstadoTabla::FijarClave) t->cancela();
        dm_.SeleccionaIndice(*t, indicePrevio_);
    }
    for (const QString& c : HabilitarX) vista_.habilita(c, false);
    if (!ordenGuardado_.isEmpty()) cajas_.fijaOrdenTabulacion(ordenGuardado_);
    ordenGuardado_.clear();
    for (const Entrada& e : entradas_) vista_.habilita(e.control, false);
    for (const QString& c : deshabilitados_) vista_.habilita(c, true);
    deshabilitados_.clear();
    MostrarValores();
    if (Motor) {
        Motor->Mover(mvNoMover);
        if (operacionEnCurso()) Motor->Terminar();
    }
    ActualizarCampos();
}

} // namespace kz
