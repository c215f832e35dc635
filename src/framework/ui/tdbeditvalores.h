#pragma once
// The data-bound typed value editor: a field of the screen's table (dynamic property "campo")
// typed with the checks of its kind, which apply on leaving only while the record is edited
// or its key entered. It may be required, and may offer a list of coded values: F3 opens it,
// the chosen description's code goes into the field, and ControlCaption (a label named by it)
// shows the description of the code the field holds.
//
// State: the list, made the first time it is opened and hidden while not in use.

#include "editorvalor.h"

#include <QPointer>

class QListWidget;

namespace kz {

class TDBEditValores : public EditorValor {
    Q_OBJECT
    Q_PROPERTY(bool Requerido READ requerido WRITE setRequerido)
    Q_PROPERTY(bool ListaValores READ listaValores WRITE setListaValores)
    Q_PROPERTY(QStringList ListaDes READ listaDes WRITE setListaDes)
    Q_PROPERTY(QStringList ListaVal READ listaVal WRITE setListaVal)
    Q_PROPERTY(bool ListaSinPadre READ listaSinPadre WRITE setListaSinPadre)
    Q_PROPERTY(QString ControlCaption READ controlCaption WRITE setControlCaption)
public:
    explicit TDBEditValores(QWidget* padre = nullptr);

    bool requerido() const { return reglas().Requerido; }
    void setRequerido(bool si) { reglas().Requerido = si; }
    bool listaValores() const { return reglas().ListaValores; }
    void setListaValores(bool si) { reglas().ListaValores = si; }
    QStringList listaDes() const { return reglas().ListaDes; }
    void setListaDes(const QStringList& l) { reglas().ListaDes = l; muestraDescripcion(); }
    QStringList listaVal() const { return reglas().ListaVal; }
    void setListaVal(const QStringList& l) { reglas().ListaVal = l; muestraDescripcion(); }
    bool listaSinPadre() const { return listaSinPadre_; }
    void setListaSinPadre(bool si) { listaSinPadre_ = si; }
    QString controlCaption() const { return controlCaption_; }
    void setControlCaption(const QString& nombre) { controlCaption_ = nombre; muestraDescripcion(); }

    // The list of coded values (null until it was first opened) and opening it.
    QListWidget* lista() const { return lista_; }
    void abreLista();

signals:
    void AlMostrarLista(QListWidget* lista);
    void AlOcultarLista(QListWidget* lista);

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool compruebaAlSalir() const override;
    bool enlazado() const override { return true; }
    void despuesDeSalir(const ReglasValor::Salida& s) override;

private:
    void muestraDescripcion();
    void eligeDeLista();

    bool listaSinPadre_ = false;
    QString controlCaption_;
    QPointer<QListWidget> lista_;
};

} // namespace kz
