#pragma once
// The search dialog "Busquedas": a stay-on-top tool window, not modal, over the search
// component TBusquedas, which holds every rule; the dialog shows the standard panel (height 132)
// or the filter panel too (height 405), keeps the expression memo and its one-line box in step,
// and hands the user's choices to the component.

#include "framework/tbusquedas.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TFBusquedas;
}

class QAbstractButton;

namespace kz {

class TFBusquedas : public QDialog {
    Q_OBJECT
public:
    TFBusquedas(TBusquedas& busquedas, QWidget* padre = nullptr);
    ~TFBusquedas() override;

    // Makes `busquedas` open this dialog, with `padre` as its owner window.
    static void instala(TBusquedas& busquedas, QWidget* padre);

    void abre(const QList<CampoBusqueda>& campos, const QString& filtro, TBusquedaActiva panel);
    void seleccionaCampo(const QString& nombre);
    void panelEstandar();
    void panelAvanzado();
    bool avanzado() const { return avanzado_; }
    QString campoContenido() const;
    QString textoContenido() const;
    // The history of cleared expressions (the items of ComboBox2).
    QStringList historia() const;

    // The dialog's own steps, as its buttons run them.
    void buscar();
    void aplicar();
    void limpiar();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void campoElegido(int i);
    void anadeAlMemo(const QString& texto, bool conBlanco);

    TBusquedas& b_;
    std::unique_ptr<Ui::TFBusquedas> ui_;
    QList<CampoBusqueda> campos_;
    bool avanzado_ = false;
    bool cerrando_ = false;
    bool espejo_ = false;
};

} // namespace kz
