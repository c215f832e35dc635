#include "formularioficha.h"

#include "controlfichas.h"
#include "database/tdm.h"
#include "database/ttabla.h"

#include <QCloseEvent>

namespace kz {

FormularioFicha::FormularioFicha(TDM& dm, Interaccion& ui, QWidget* padre)
    : QDialog(padre), dm_(dm), ui_(ui), vista_(*this, &ui), menu_(vista_), motor_(dm, vista_, ui) {
    setObjectName(QStringLiteral("FormularioFicha"));
    setModal(true);
    menu_.Motor = &motor_;
    motor_.Menu = &menu_;
    filtro_ = new FiltroTeclas(*this, vista_, motor_);
}

FormularioFicha::~FormularioFicha() {
    // The widgets still hold the table subscriptions; they go before the engine's tables do.
    if (motor_.MotorActivo()) motor_.Desactivar();
    vista_.fijaTabla(nullptr);
}

BarraMenu* FormularioFicha::barra() const { return findChild<BarraMenu*>(menu_.nombre()); }

THDBNavigator* FormularioFicha::navegador() const {
    return motor_.Navegador.isEmpty() ? nullptr : findChild<THDBNavigator*>(motor_.Navegador);
}

void FormularioFicha::prepara() {
    if (BarraMenu* b = barra()) b->conecta(menu_);
    filtro_->instala();
}

void FormularioFicha::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (motor_.MotorActivo()) return;
    if (ControlFichas* control = ControlFichas::actual()) {
        // The main window opens the tables (counted with the map's) and starts the engine.
        delControl_ = true;
        control->ShowFichas(this, motor_, [this] { activa(); });
        return;
    }
    if (!tablasAbiertas_) {
        // A table that cannot be opened has been explained to the user by the data module.
        tablasAbiertas_ = dm_.AbrirLista(motor_.TablasAAbrir);
    }
    activa();
}

void FormularioFicha::activa() {
    vista_.fijaTabla(motor_.tabla());
    // A screen closed by its engine left its key preview off; shown again it previews anew.
    vista_.fijaVistaPreviaTeclas(true);
    if (THDBNavigator* n = navegador()) {
        n->Motor = &motor_;
        n->fijaDataSource(&dm_, motor_.DataSource);
    }
    motor_.Activar();
}

bool FormularioFicha::puedeCerrar() {
    if (!vista_.cierreHabilitado()) return false;
    if (delControl_) {
        ControlFichas* control = ControlFichas::actual();
        if (control && !control->CloseFichas(this, motor_, [this] { suelta(); })) return false;
        delControl_ = false;
        return true;
    }
    const TTabla* t = motor_.tabla();
    if (t && (t->estado() == EstadoTabla::Editar || t->estado() == EstadoTabla::Insertar)) return false;
    termina();
    return true;
}

void FormularioFicha::termina() {
    if (motor_.MotorActivo()) motor_.Desactivar();
    if (tablasAbiertas_) {
        suelta();
        dm_.CerrarLista(motor_.TablasAAbrir);
        tablasAbiertas_ = false;
    }
}

void FormularioFicha::suelta() {
    if (motor_.MotorActivo()) motor_.Desactivar();
    vista_.fijaTabla(nullptr);
    if (THDBNavigator* n = navegador()) n->fijaDataSource(nullptr, QString());
}

void FormularioFicha::closeEvent(QCloseEvent* e) {
    if (!puedeCerrar()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void FormularioFicha::reject() {
    if (puedeCerrar()) QDialog::reject();
}

} // namespace kz
