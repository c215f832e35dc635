#pragma once
// What the user types in a column of the browse grid: a search as he types (type-ahead) and,
// when the text begins with "*", a contained-in filter applied with Enter.
//
// State: idle (no text) -(a printable key)-> typing in one column, with the filter flag when the
// text began with "*" -(Enter with the flag)-> the typed filter applied to the table; a
// navigation key (without the flag), Escape, or an empty text -> idle. Leaving the grid ends
// everything: the typed filter is switched off and the text cleared. While typing, the column's
// title shows the typed text (tituloVisible).

#include <QString>
#include <QStringList>

namespace kz {

class ModeloRejilla;
class TTabla;

class TecleoRejilla {
public:
    explicit TecleoRejilla(ModeloRejilla& modelo) : modelo_(modelo) {}

    bool DesactivarConsultaPlus = false;

    // A printable character (or Backspace, with `retroceso`) typed with column `columna`
    // selected; false when the key is not taken.
    bool tecla(int columna, const QString& caracter, bool retroceso);
    // A navigation key: ends the type-ahead unless a filter is being typed.
    void navegacion();
    void escape() { limpia(); }
    // Enter (key up): true when a typed filter was applied; false means the search dialog opens.
    bool intro();
    // The grid loses the focus.
    void sale();

    bool enCurso() const { return columna_ >= 0 && !texto_.isEmpty(); }
    const QString& texto() const { return texto_; }
    bool filtro() const { return filtro_; }
    QString textoFiltro() const { return filtro_ ? texto_.mid(1) : QString(); }
    int columna() const { return columna_; }
    bool filtroAplicado() const { return filtroAplicado_; }
    const QString& campoFiltro() const { return campoFiltro_; }
    // The title a column shows: the typed text over the typed column, its caption otherwise.
    QString tituloVisible(int columna, const QString& titulo) const;

    // The order chosen by Space over a column: the position of the first CamposIndice entry that
    // is the field or names it among its "|"-separated fields (case-insensitive); -1 when none.
    static int ordenDeCampo(const QStringList& camposIndice, const QString& campo);

private:
    void limpia();
    void busca();
    void quitaFiltro(TTabla& t);

    ModeloRejilla& modelo_;
    QString texto_;
    bool filtro_ = false;
    int columna_ = -1;
    bool filtroAplicado_ = false;
    QString campoFiltro_;
};

} // namespace kz
