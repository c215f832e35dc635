#pragma once
// The lookup list of a code field: the records of its list table (ListaDataSource) in the
// order of its index (Indice), each shown by CampoLista and standing for its CampoClave. While
// it has the focus the screen's key preview is off (restored on every exit); Enter or Escape
// go back to the code field (CampoCodigo). Leaving it with a record chosen puts that key in the
// code field, copies its Relaciones and tells the change; an Invisible list shows only while in
// use. Records are read through a cursor of its own, as the lookup combo does.

#include <QListWidget>
#include <QVariant>

namespace kz {

class TDBEditCodigo;
class TTabla;

class TDBListaDesplegable : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(QString CampoCodigo READ campoCodigo WRITE setCampoCodigo)
    Q_PROPERTY(bool Invisible READ invisible WRITE setInvisible)
    Q_PROPERTY(QString Indice READ indice WRITE setIndice)
    Q_PROPERTY(QString ListaDataSource READ listaDataSource WRITE setListaDataSource)
    Q_PROPERTY(QString CampoClave READ campoClave WRITE setCampoClave)
    Q_PROPERTY(QString CampoLista READ campoLista WRITE setCampoLista)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged USER true)
public:
    explicit TDBListaDesplegable(QWidget* padre = nullptr);

    QString campoCodigo() const { return campoCodigo_; }
    void setCampoCodigo(const QString& n) { campoCodigo_ = n; }
    bool invisible() const { return invisible_; }
    void setInvisible(bool si);
    QString indice() const { return indice_; }
    void setIndice(const QString& n) { indice_ = n; }
    QString listaDataSource() const { return listaDataSource_; }
    void setListaDataSource(const QString& n) { listaDataSource_ = n; }
    QString campoClave() const { return campoClave_; }
    void setCampoClave(const QString& n) { campoClave_ = n; }
    QString campoLista() const { return campoLista_; }
    void setCampoLista(const QString& n) { campoLista_ = n; }

    TTabla* tablaLista() const;
    TDBEditCodigo* codigo() const;

    QVariant value() const;
    void setValue(const QVariant& v);

    void carga();
    // Shown, in front, focused, on its first record or the current one.
    void despliega();
    void suspende(bool si) { suspendida_ = si; }
    // Leaving the list forwards: with a row chosen, back to the code field with its code; with
    // none, on past the code field.
    void vuelveAlCodigo();

signals:
    void valueChanged(const QVariant& valor);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    QString campoCodigo_, indice_, listaDataSource_, campoClave_ = QStringLiteral("CODIGO"), campoLista_;
    bool invisible_ = false;
    bool suspendida_ = false;
};

} // namespace kz
