#pragma once
// The lookup combo of a code field: the records of its list table (ListaDataSource), in the
// order of its index (Indice), each shown by CampoLista and standing for its CampoClave. Its
// value is the chosen record's key. Choosing a record while the combo has the focus puts the
// key in the code field (CampoCodigo), focuses it and copies its Relaciones; an Invisible combo
// shows only while in use. The records are read through a cursor of its own each time the
// combo is entered or dropped down, so the list table's cursor never moves under the screen.
//
// State: the keys of the rows shown (parallel to the items) and whether it follows its table
// (suspended while the referred screen works on it).

#include <QComboBox>
#include <QVariant>

namespace kz {

class TDBEditCodigo;
class TTabla;

class TDBComboDesplegable : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString CampoCodigo READ campoCodigo WRITE setCampoCodigo)
    Q_PROPERTY(bool Invisible READ invisible WRITE setInvisible)
    Q_PROPERTY(QString Indice READ indice WRITE setIndice)
    Q_PROPERTY(QString ListaDataSource READ listaDataSource WRITE setListaDataSource)
    Q_PROPERTY(QString CampoClave READ campoClave WRITE setCampoClave)
    Q_PROPERTY(QString CampoLista READ campoLista WRITE setCampoLista)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged USER true)
public:
    explicit TDBComboDesplegable(QWidget* padre = nullptr);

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

    // Reads the records again.
    void carga();
    // Shown (if Invisible), in front, focused and dropped down.
    void despliega();
    void suspende(bool si) { suspendida_ = si; }

    // Leaving the combo forwards with its list closed: with a code shown, back to the code field
    // with it; with none, on past the code field (whether a key may stay empty is the
    // screen's engine's to say when the record is stored).
    void sale();

signals:
    void valueChanged(const QVariant& valor);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showPopup() override;

private:
    void elegido(int i);

    QString campoCodigo_, indice_, listaDataSource_, campoClave_ = QStringLiteral("CODIGO"), campoLista_;
    bool invisible_ = false;
    bool suspendida_ = false;
    bool cargando_ = false;
};

} // namespace kz
