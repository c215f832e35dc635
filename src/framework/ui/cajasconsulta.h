#pragma once
// The query boxes of a query module on a real form: one-line edits and labels made on the named
// panel, their colours, the form's Tab order, and the boxes' focus and Enter reported back to
// the module.

#include "framework/vistaconsultas.h"

#include <QObject>

class QWidget;

namespace kz {

class TModuloConsultas;

class CajasConsulta : public QObject, public VistaConsultas {
    Q_OBJECT
public:
    explicit CajasConsulta(QWidget& formulario);
    TModuloConsultas* modulo = nullptr;

    void creaCaja(const QString& nombre, const QString& padre, const QRect& r, int maximo, bool soloDigitos) override;
    void creaEtiqueta(const QString& nombre, const QString& padre, const QString& texto, const QPoint& posicion) override;
    void fijaColor(const QString& etiqueta, ColorEtiqueta c) override;
    QStringList ordenTabulacion() const override;
    void fijaOrdenTabulacion(const QStringList& controles) override;

    // The colour a label shows now.
    static ColorEtiqueta colorDe(const QWidget* etiqueta);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWidget* padreDe(const QString& nombre) const;
    QWidget& form_;
};

} // namespace kz
