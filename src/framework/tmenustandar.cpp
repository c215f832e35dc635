#include "tmenustandar.h"

#include "tmotor.h"

namespace kz {
namespace {

const QString kOpciones = QStringLiteral("BtnOpciones");

QStringList preset(TTipoMenu tipo) {
    switch (tipo) {
    case mnStandar:
        return {"BtnAltas,&Altas", "BtnBajas,&Bajas", "BtnModificaciones,&Modificaciones",
                "BtnConsultas,&Consultas", "BtnBusquedas,B&usquedas", "BtnOrdenar,&Ordenar",
                "BtnListados,&Listados"};
    case mnCabecera:
        return {"BtnAltas,&Altas", "BtnBajas,&Bajas", "BtnModificaciones,&Modificaciones",
                "BtnConsultas,&Consultas", "BtnBusquedas,B&usquedas", "BtnOrdenar,&Ordenar",
                "BtnDetalle,&Detalle", "BtnPie,&Pie", "BtnListados,&Listados"};
    case mnDetalle:
        return {"BtnAltas,&Altas", "BtnInsertar,&Insertar", "BtnBajas,&Bajas",
                "BtnModificaciones,&Modificaciones", "BtnCabecera,&Cabecera", "BtnPie,&Pie"};
    case mnUsuario:
        break;
    }
    return {};
}

QString sinPrimerAcelerador(QString t) {
    const int i = t.indexOf(QLatin1Char('&'));
    if (i >= 0) t.remove(i, 1);
    return t;
}

} // namespace

TMenuStandar::TMenuStandar(VistaFicha& vista, const QString& nombre) : vista_(vista), nombre_(nombre) {}

QStringList TMenuStandar::BotonesFichas() {
    return {QStringLiteral("BtnAltas,&Altas"),         QStringLiteral("BtnBajas,&Bajas"),
            QStringLiteral("BtnModificaciones,&Modifica..."), QStringLiteral("BtnConsultas,&Consultas"),
            QStringLiteral("BtnBusquedas,B&usquedas"), QStringLiteral("BtnOrdenar,&Ordenar"),
            QStringLiteral("BtnListados,&Listados")};
}

void TMenuStandar::fijaBotones(const QStringList& botones) {
    botones_ = botones;
    CrearBotones();
}

void TMenuStandar::fijaTipo(TTipoMenu tipo) {
    tipo_ = tipo;
    if (tipo != mnUsuario) fijaBotones(preset(tipo));
}

void TMenuStandar::fijaOpciones(bool si) {
    opciones_ = si;
    CrearBotones();
}

void TMenuStandar::fijaBtnNoConsulta(const QStringList& botones) {
    BtnNoConsulta = botones;
    BtnNoConsulta << QStringLiteral("BtnAltas") << QStringLiteral("BtnModificaciones") << QStringLiteral("BtnBusquedas");
}

void TMenuStandar::CrearBotones() {
    lista_.clear();
    for (const QString& e : botones_) {
        const int coma = e.indexOf(QLatin1Char(','));
        Boton b;
        b.nombre = coma < 0 ? e : e.left(coma);
        b.titulo = coma < 0 ? QString() : e.mid(coma + 1);
        lista_ << b;
    }
    if (opciones_) lista_ << Boton{kOpciones, QStringLiteral("O&pciones")};
    if (alCrearBotones) alCrearBotones(nombres());
    for (const Boton& b : lista_) pinta(b);
}

TMenuStandar::Boton* TMenuStandar::busca(const QString& nombre) {
    for (Boton& b : lista_)
        if (b.nombre.compare(nombre, Qt::CaseInsensitive) == 0) return &b;
    return nullptr;
}

const TMenuStandar::Boton* TMenuStandar::busca(const QString& nombre) const {
    return const_cast<TMenuStandar*>(this)->busca(nombre);
}

QString TMenuStandar::tituloOriginal(const QString& nombre) const {
    if (nombre.compare(kOpciones, Qt::CaseInsensitive) == 0) return QStringLiteral("O&pciones");
    for (const QString& e : botones_) {
        const int coma = e.indexOf(QLatin1Char(','));
        if ((coma < 0 ? e : e.left(coma)).compare(nombre, Qt::CaseInsensitive) == 0)
            return coma < 0 ? QString() : e.mid(coma + 1);
    }
    return {};
}

void TMenuStandar::pinta(const Boton& b) {
    vista_.fijaTexto(b.nombre, b.titulo);
    vista_.habilita(b.nombre, b.habilitado);
    vista_.fijaPulsado(b.nombre, b.pulsado);
}

void TMenuStandar::Pulsar(const QString& boton) {
    Boton* b = busca(boton);
    if (!b || b->pulsado || !b->habilitado) return;
    vista_.fijaCierreHabilitado(false);
    Bajar(b->nombre);
    if (OnBotonClick) OnBotonClick(b->nombre);
    if (Motor) Motor->BotonPulsado(*this, boton);
}

void TMenuStandar::Bajar(const QString& boton) {
    // One group: the button that goes down raises any other.
    for (Boton& b : lista_) {
        const bool abajo = b.nombre.compare(boton, Qt::CaseInsensitive) == 0;
        if (b.pulsado != abajo) {
            b.pulsado = abajo;
            pinta(b);
        }
    }
    vista_.fijaCierreHabilitado(false);
}

void TMenuStandar::Levantar(const QString& boton) {
    if (Boton* b = busca(boton); b && b->pulsado) {
        b->pulsado = false;
        pinta(*b);
    }
}

void TMenuStandar::IniciarOperacion() {
    for (Boton& b : lista_) {
        if (b.pulsado) b.titulo = sinPrimerAcelerador(b.titulo);
        else b.habilitado = false;
        pinta(b);
    }
}

void TMenuStandar::FinOperacion() {
    vista_.fijaCierreHabilitado(true);
    if (Boton* b = busca(kOpciones); b && b->pulsado) {
        b->pulsado = false;
        pinta(*b);
        return;
    }
    for (Boton& b : lista_) {
        if (b.pulsado) {
            b.pulsado = false;
            b.titulo = tituloOriginal(b.nombre);
        }
        b.habilitado = true;
        pinta(b);
    }
}

bool TMenuStandar::HayBotonActivo() const {
    for (const Boton& b : lista_)
        if (b.pulsado) return true;
    return false;
}

QString TMenuStandar::BotonActivo() const {
    for (const Boton& b : lista_)
        if (b.pulsado) return b.nombre;
    return {};
}

void TMenuStandar::QuitarAceleradores() {
    for (Boton& b : lista_) {
        b.titulo = sinPrimerAcelerador(b.titulo);
        pinta(b);
    }
}

void TMenuStandar::RestaurarTitulos() {
    for (Boton& b : lista_) {
        b.titulo = tituloOriginal(b.nombre);
        pinta(b);
    }
}

void TMenuStandar::AplicarSoloLectura(bool si) {
    if (!guardadosTomados_) {
        guardados_ = botones_;
        guardadosTomados_ = true;
    }
    if (!si) {
        fijaBotones(guardados_);
        return;
    }
    QStringList copia = botones_;
    for (const QString& quitar : BotonesSoloLectura)
        for (int i = 0; i < copia.size(); ++i)
            if (copia[i].contains(quitar, Qt::CaseInsensitive)) {
                copia.removeAt(i);
                break;
            }
    fijaBotones(copia);
}

QStringList TMenuStandar::nombres() const {
    QStringList l;
    for (const Boton& b : lista_) l << b.nombre;
    return l;
}

QString TMenuStandar::titulo(const QString& boton) const {
    const Boton* b = busca(boton);
    return b ? b->titulo : QString();
}

bool TMenuStandar::habilitado(const QString& boton) const {
    const Boton* b = busca(boton);
    return b && b->habilitado;
}

bool TMenuStandar::pulsado(const QString& boton) const {
    const Boton* b = busca(boton);
    return b && b->pulsado;
}

} // namespace kz
