#include "tbusquedas.h"

#include "fechatecleada.h"
#include "tmotor.h"

#include "database/interaccion.h"
#include "database/tdm.h"
#include "database/ttabla.h"

#include <QLocale>
#include <cmath>

namespace kz {
namespace {

const QString kIncompatibles = QStringLiteral("Tipos de datos incompatibles");

bool igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The contained-in test: the upper-cased text inside the upper-cased value of the field.
std::function<bool(const TTabla&)> pruebaContenido(const QString& campo, const QString& texto) {
    const QString buscado = texto.toUpper();
    return [campo, buscado](const TTabla& t) { return t.texto(campo).toUpper().contains(buscado); };
}

} // namespace

TBusquedas::TBusquedas(TDM& dm, Interaccion& ui) : dm_(dm), ui_(ui) {}

TBusquedas::~TBusquedas() = default;

TTabla* TBusquedas::tabla() const { return DataSource.isEmpty() ? nullptr : dm_.tabla(DataSource); }

TipoBusqueda TBusquedas::tipoDe(const QString& campo) const {
    for (const CampoBusqueda& c : campos())
        if (igual(c.nombre, campo)) return c.tipo;
    return TipoBusqueda::Texto;
}

QList<CampoBusqueda> TBusquedas::campos() const {
    QList<CampoBusqueda> l;
    const TTabla* t = tabla();
    if (!t || !t->activa()) return l;
    for (const DefCampo& d : t->campos()) {
        CampoBusqueda c;
        c.nombre = d.nombre;
        c.etiqueta = d.etiqueta.isEmpty() ? d.nombre : d.etiqueta;
        switch (d.tipo) {
        case TipoCampo::Char:
            c.tipo = CamposFecha.contains(d.nombre, Qt::CaseInsensitive) ? TipoBusqueda::Fecha : TipoBusqueda::Texto;
            c.tamano = d.limiteEscritura();
            break;
        case TipoCampo::SmallInt:
        case TipoCampo::Integer: c.tipo = TipoBusqueda::Numerico; break;
        case TipoCampo::Boolean: c.tipo = TipoBusqueda::Logico; break;
        case TipoCampo::Memo: continue;   // memos are not searched
        }
        l << c;
    }
    return l;
}

bool TBusquedas::convierte(const QString& texto, TipoBusqueda tipo, QVariant& valor) {
    switch (tipo) {
    case TipoBusqueda::Texto:
        valor = texto;
        return true;
    case TipoBusqueda::Logico:
        valor = texto.trimmed().toUpper() == QLatin1String("S");
        return true;
    case TipoBusqueda::Numerico: {
        bool ok = false;
        double d = QLocale(QLocale::Spanish, QLocale::Spain).toDouble(texto.trimmed(), &ok);
        if (!ok) d = texto.trimmed().toDouble(&ok);
        if (!ok) return false;
        valor = d;
        return true;
    }
    case TipoBusqueda::Fecha: {
        const QDate f = fechaTecleada(texto);
        if (!f.isValid()) return false;
        valor = textoFechaTecleada(f);
        return true;
    }
    }
    return false;
}

void TBusquedas::Abrir() {
    Activo = true;
    TTabla* t = tabla();
    if (!creaDialogo || !t || !t->activa()) return;
    if (!dialogo_) dialogo_ = creaDialogo(*this);
    if (!dialogo_) return;
    dialogo_->abre(campos(), t->filtrado() ? t->filtro() : QString(), BusquedaActiva);
}

void TBusquedas::SeleccionaCampo(const QString& nombre) {
    if (dialogo_) dialogo_->seleccionaCampo(nombre);
}

void TBusquedas::sincroniza() {
    if (Motor) Motor->Mover(mvNoMover);
}

bool TBusquedas::Buscar(const QString& campo, const QString& texto) {
    TTabla* t = tabla();
    QVariant valor;
    const TipoBusqueda tipo = tipoDe(campo);
    if (!t || !t->activa() || t->indiceCampo(campo) < 0 || !convierte(texto, tipo, valor)) {
        ui_.aviso(kIncompatibles, mtError);
        return false;
    }
    // A number beyond what the field can hold cannot be in it.
    if (tipo == TipoBusqueda::Numerico && std::abs(valor.toDouble()) > 2147483647.0) {
        ui_.aviso(kIncompatibles, mtError);
        return false;
    }
    const QString previo = t->nombreIndice();
    const QList<DefIndice>& indices = t->indices();
    int elegido = -1;
    for (int i = 0; i < indices.size() && elegido < 0; ++i)
        if (!indices[i].campos.isEmpty() && igual(indices[i].campos.first(), campo)) elegido = i;
    if (elegido >= 0) {
        t->fijaIndice(elegido == 0 ? QString() : indices[elegido].nombre);
        t->buscaCercano({valor});
        t->fijaIndice(previo);
    } else {
        OpcionesLocalizar o;
        o.sinMayusculas = true;
        o.parcial = true;
        t->localiza({campo}, {valor}, o);
    }
    sincroniza();
    return true;
}

void TBusquedas::instalaContenido(TTabla& t, const QString& campo, const QString& texto) {
    t.fijaFiltroFuncion(texto.isEmpty() || campo.isEmpty() ? std::function<bool(const TTabla&)>() : pruebaContenido(campo, texto));
}

bool TBusquedas::Aplicar(const FiltroBusquedas& f) {
    TTabla* t = tabla();
    if (!t || !t->activa()) return false;
    CursorEspera espera(ui_);
    const bool conContenido = !f.textoContenido.isEmpty() && t->indiceCampo(f.campoContenido) >= 0;
    const bool conExpresion = !f.expresion.trimmed().isEmpty();
    // The expression is checked before anything changes, so a bad one leaves the table as it was.
    const QString expresionPrevia = t->filtro();
    QString error;
    if (!t->fijaFiltro(f.expresion, &error)) {
        ui_.aviso(QStringLiteral("Filtro no válido: ") + error, mtError);
        return false;
    }
    OpcionesFiltro o;
    o.sinMayusculas = f.sinMayusculas;
    o.sinParcial = !f.parcial;
    t->fijaOpcionesFiltro(o);
    instalaContenido(*t, f.campoContenido, conContenido ? f.textoContenido : QString());
    t->fijaFiltrado(conContenido || conExpresion);
    (void)expresionPrevia;
    sincroniza();
    return true;
}

void TBusquedas::Limpiar() {
    TTabla* t = tabla();
    if (!t || !t->activa()) return;
    t->fijaFiltrado(false);
    t->fijaFiltro(QString());
    sincroniza();
}

void TBusquedas::cierraPorDialogo() {
    porDialogo_ = true;
    Cerrar();
    porDialogo_ = false;
}

void TBusquedas::Cerrar() {
    const bool porUsuario = porDialogo_;
    Activo = false;
    TTabla* t = tabla();
    const QString campo = dialogo_ ? dialogo_->campoContenido() : campoContenido_;
    const QString texto = dialogo_ ? dialogo_->textoContenido() : textoContenido_;
    if (t && t->activa()) {
        if (!texto.isEmpty() && t->filtrado() && t->indiceCampo(campo) >= 0) {
            campoContenido_ = campo;
            textoContenido_ = texto;
            instalaContenido(*t, campoContenido_, textoContenido_);
        } else {
            campoContenido_.clear();
            textoContenido_.clear();
            instalaContenido(*t, QString(), QString());
            if (t->filtro().trimmed().isEmpty()) t->fijaFiltrado(false);
        }
    }
    if (porUsuario) sincroniza();
    // The dialog goes first: the engine's Terminar asks whether it is still open.
    std::unique_ptr<DialogoBusquedas> d = std::move(dialogo_);
    if (d) d->oculta();
    const bool terminar = ModoConsulta && Motor && porUsuario;
    ModoConsulta = false;
    if (terminar) Motor->Terminar();
    d.reset();
}

} // namespace kz
