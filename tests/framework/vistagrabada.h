#pragma once
// A recording stand-in for a record screen: controls known by name with their kind, bound field,
// enabled and visible states; the focus; the caption; pages; closing. Bound controls show their
// field of the engine's main table, so "typing" in them is writing the field.

#include "database/ttabla.h"
#include "framework/abrirficha.h"
#include "framework/tmotor.h"
#include "framework/vistaficha.h"

#include <QHash>
#include <QSet>
#include <functional>

namespace kz::prueba {

class VistaGrabada : public VistaFicha {
public:
    struct Control {
        TipoControl tipo = TipoControl::Otro;
        QString campo;
        bool habilitado = true, visible = true;
        QString texto;
        QStringList elementos;
    };

    void agrega(const QString& n, TipoControl t, const QString& campo = {}) {
        orden << n;
        controles_[n] = Control{t, campo};
    }

    QString nombre() const override { return nombreFicha; }
    QString titulo() const override { return titulo_; }
    void fijaTitulo(const QString& t) override { titulo_ = t; }
    QStringList controles() const override { return orden; }
    TipoControl tipo(const QString& n) const override { return controles_.value(n).tipo; }
    QString campo(const QString& n) const override { return controles_.value(n).campo; }
    bool habilitado(const QString& n) const override {
        return controles_.contains(n) ? controles_[n].habilitado : !deshabilitados.contains(n);
    }
    void habilita(const QString& n, bool si) override {
        if (controles_.contains(n)) controles_[n].habilitado = si;
        else if (si) deshabilitados.remove(n);
        else deshabilitados.insert(n);
    }
    bool visible(const QString& n) const override { return controles_.value(n).visible; }
    void muestra(const QString& n, bool si) override { controles_[n].visible = si; }
    QString foco() const override { return foco_; }
    bool enfoca(const QString& n) override {
        if (n.isEmpty()) return false;
        if (rechazaSalir.contains(foco_)) return false;
        foco_ = n;
        enfoques << n;
        return true;
    }
    void enfocaSiguiente(bool adelante) override {
        const int i = orden.indexOf(foco_);
        for (int k = 1; k <= orden.size(); ++k) {
            const QString& c = orden[(i + (adelante ? k : -k) + orden.size() * 2) % orden.size()];
            if (esControlEdicion(tipo(c)) && habilitado(c)) {
                foco_ = c;
                return;
            }
        }
    }
    QString texto(const QString& n) const override {
        const Control c = controles_.value(n);
        if (!c.campo.isEmpty() && tabla && tabla()) return tabla()->texto(c.campo);
        return textos.value(n, c.texto);
    }
    void fijaTexto(const QString& n, const QString& t) override { textos[n] = t; }
    QStringList elementos(const QString& n) const override { return controles_.value(n).elementos; }
    QStringList paginas(const QString& n) const override { return paginas_.value(n); }
    int paginaActiva(const QString&) const override { return pagina; }
    void fijaPaginaActiva(const QString&, int p) override { pagina = p; }
    void fijaVistaPreviaTeclas(bool si) override { vistaPrevia = si; }
    void cierra() override { ++cierres; }
    bool muestraModal(const QString& n) override { modales << n; return respuestaModal; }
    void fijaPulsado(const QString& n, bool si) override { if (si) pulsados.insert(n); else pulsados.remove(n); }
    void fijaCierreHabilitado(bool si) override { cierreHabilitado = si; }
    void terminaPrograma() override { ++terminaciones; }

    // Typing into a bound control: its field takes the text.
    void escribe(const QString& n, const QString& t) {
        tabla()->fija(controles_[n].campo, t.isEmpty() ? QVariant() : QVariant(t));
    }
    void fijaPaginas(const QString& control, const QStringList& p) { paginas_[control] = p; }
    void fijaElementos(const QString& control, const QStringList& e) { controles_[control].elementos = e; }

    std::function<TTabla*()> tabla;
    QString nombreFicha = QStringLiteral("TFPjs");
    QStringList orden, enfoques, modales;
    QHash<QString, QString> textos;
    QSet<QString> deshabilitados, pulsados, rechazaSalir;
    int pagina = 0, cierres = 0, terminaciones = 0;
    bool vistaPrevia = true, cierreHabilitado = true, respuestaModal = false;

private:
    QHash<QString, Control> controles_;
    QHash<QString, QStringList> paginas_;
    QString titulo_, foco_;
};

} // namespace kz::prueba
