#pragma once
// TMapa: the drawing of the game's map for the current game and turn.
//
// It owns the two hex grids of the map window, HexMap1 (the full map) and HexMap2 (the minimap,
// which shares HexMap1's records), the symbol pictures, the terrain colours and the nation
// aliases, and answers the grids' drawing events: the terrain colour of each hex and, on the
// full map, rivers, streams, roads, bridges, fords, view-area borders and names, the population
// centre, characters, armies, sightings, notes and the hex code, in that order.
//
// The rows of the turn are read in a few queries before a redraw (TDatosTurno); drawing a
// hex never queries a table. Every status text and message goes through the data module's
// Interaccion.
//
// Layers. What a hex draws falls in three parts, in this order: the fixed part below (fill,
// outline, rivers, roads, bridges, fords, view areas and nation names), the turn's part
// (centre, characters, armies, sighting) and the fixed part above (notes and hex code). The
// fixed parts of every hex are kept as one picture (capaFija_), built again only when what it
// is drawn from changes (firmaFija_: the grid's properties, the options, the Hex and Paises
// rows, the terrain colours and the symbols). Any other redraw starts from a copy of it and
// draws each hex's turn part where it lies; where something drawn after that part in a full
// build touches it (the hex's own code, a later hex's fill or a long name), that rectangle is
// drawn again from the background with everything that reaches into it, in the order of a full
// build. So the picture is always, pixel for pixel, the one a full build gives. The map is
// drawn in full, without the kept picture, while the grid is not in plain grid mode.

#include "tdatosturno.h"
#include "thexmap.h"
#include "tsimbolosmapa.h"

#include <QHash>
#include <array>

namespace kz {

// The display options of the tool bar.
struct OpcionesMapa {
    bool verNum = true;        // "Ver Num"
    bool verIdPais = true;     // "Ver Id Pais"
    // "¿Que ven?": [0] "Otros", [1] "Libres", [2] "Oscuros", [3] "Neutrales".
    std::array<bool, 4> ven{};
};

class TMapa {
public:
    TMapa(TDM& dm, const QString& carpetaPrograma);
    TMapa(const TMapa&) = delete;
    TMapa& operator=(const TMapa&) = delete;

    static const QString kErrorHex;
    // Items of the zoom list and the radius each one asks for.
    static QStringList ElementosZoom();
    static int RadioDeZoom(int indice);
    static constexpr int kZoomInicial = 3;   // "100%"

    THexMap HexMap1;
    THexMap HexMap2;
    TSimbolosMapa Simbolos;
    QVector<QColor> ColoresTerreno;          // at terrain code - 1
    std::array<QString, 26> AliasPaises;     // at nation code 1 to 25
    OpcionesMapa Opciones;

    const QString& Turno() const { return turno_; }
    void FijaTurno(const QString& turno) { turno_ = turno; }
    const TDatosTurno& Datos() const { return datos_; }

    // Start-up: terrain colours, symbols, and the map filled and drawn. False with the message
    // when the symbols cannot be loaded; the map is then not drawn.
    bool Arranca(QString& error);
    bool CargarBitmaps(QString& error);
    // False with the message when a terrain's colour is not a colour; that terrain keeps the
    // grid's own fill.
    bool ActualizaTerrenos(QString& error);
    void RellenarMapa();
    void RellenarMarcaPaises();

    // The grids' handlers.
    void HexMap1FondoHex(QPainter& canvas, QPoint p, QPoint hex);
    void HexMap2FondoHex(QPainter& canvas, QPoint p, QPoint hex);
    void HexMap1DibujaHex(QPainter& canvas, QPoint p, QPoint hex);
    static void DibujaItem(const QImage& simbolo, QPainter& canvas, QPoint arribaIzquierda) {
        TSimbolosMapa::DibujaItem(simbolo, canvas, arribaIzquierda);
    }

    // "Aplicar": the map drawn again with the current options and rows.
    void Aplicar();
    // "Ver Num" and "Ver Id Pais" fill the map again, as their clicks do.
    void FijaVerNum(bool si);
    void FijaVerIdPais(bool si);
    // Zoom list: the item's radius, or 30 for any other index.
    bool CambiaZoom(int indice, QString& error);
    // The zoom to any radius: symbols reloaded and scaled by radio / 30, the map redrawn.
    bool FijaRadio(int radio, QString& error);
    // One hex drawn again after its rows changed.
    void RedibujaHex(const QString& hex);
    // The fixed features of a hex's record taken from its Hex row as stored (terrain code and
    // the side texts of rivers, streams, bridges, fords and roads), converted as a fill does.
    // False when the code is not a hex of the map.
    bool FijaHex(const QString& hex, const QString& terreno, const QString& rio, const QString& ria,
                 const QString& puente, const QString& vado, const QString& camino);
    // What is kept between fills is dropped: the next fill reads the Hex and Paises rows and
    // builds the fixed parts again.
    void DescartaCapaFija() {
        capaFija_ = QImage();
        selloHex_.clear();
        selloPaises_.clear();
    }
    bool TieneCapaFija() const { return !capaFija_.isNull(); }
    // "Exportar Mapa": the full map's picture written to a file.
    bool ExportarMapa(const QString& fichero, QString& error) const { return HexMap1.SaveMap(fichero, error); }

private:
    // The parts of a hex's drawing (see Layers).
    enum Capa { capaFijaAbajo = 1, capaTurno = 2, capaFijaArriba = 4, capasTodas = 7 };
    // One thing the turn's part of a hex draws.
    struct Pieza {
        enum Tipo { Simbolo, Texto, Elipse } tipo = Simbolo;
        QImage imagen;      // symbol, or the drawn text
        QPoint origen;      // top left; for the ellipse, its rectangle's
        QRect rect;         // the pixels it may touch
    };

    bool leeHexes(QString& error);
    bool leePaises(QString& error);
    void leeAlias();
    void leeTurno();
    void refrescaConsultaPjs();
    // The map drawn again from the rows read: the kept fixed parts, built first when they no
    // longer fit, and the turn's part over them.
    // True when the fixed parts were built again.
    bool redibujaTodo();
    bool construyeCapaFija();
    void dibujaTurno(QImage& buffer);
    void repinta(QPainter& c, const QRect& zona, int indice);
    void dibujaFase(QPainter& c, int indice, Capa capa);
    bool tocaPosterior(int indice, const QRect& zona) const;
    bool tocaPoligono(int indice, const QRect& zona) const;
    void anota(const QRect& r) {
        if (anotando_) *anotando_ |= r;
    }
    // The turn's part of a hex: false when the hex's rows cannot be drawn (the pieces up to
    // the fault are given).
    bool piezasTurno(const QString& codigo, int x, int y, int r, int w, int h, TRHex& registro,
                     QVector<Pieza>& piezas);
    bool piezasCentro(const QString& codigo, int x, int y, int r, int w, int h, TRHex& registro,
                      QVector<Pieza>& piezas);
    static void dibujaPiezas(QPainter& c, const QVector<Pieza>& piezas);
    QString firmaFija() const;
    // A text of the map in the grid's font at a size, with its width and height.
    struct TextoPintado {
        QImage imagen;
        int ancho = 0, alto = 0;
    };
    static constexpr int kMargenTexto = 2;
    const TextoPintado& textoPintado(const QString& texto, int puntos);
    static void escribe(QPainter& c, const TextoPintado& t, int izquierda, int arriba);
    void avisaError();
    QFont fuente(int puntos) const;

    TDM& dm_;
    QString carpetaPrograma_;
    QString turno_;
    TDatosTurno datos_;
    bool avisado_ = false;
    QString selloQPjs_;   // of the files of the characters-by-name query when it was last opened
    // Texts already drawn, by size and text: the same codes are written at every redraw.
    QHash<QPair<int, QString>, TextoPintado> textos_;
    QString claveFuente_;
    QColor colorTextos_;

    // Layers (see above).
    int capas_ = capasTodas;           // the parts the drawing handler draws
    QImage capaFija_;
    QString firmaFija_;
    quint64 versionDatos_ = 0;         // raised whenever the rows or symbols the fixed parts use change
    QString selloHex_, selloPaises_;   // of the Hex and Paises files when last read
    // Per hex, in drawing order (row by row): what its fixed parts may touch besides its own
    // hexagon, below and above the turn's part; and, during a turn's drawing, what its turn
    // part touches and whether that part failed.
    QVector<QRect> extAbajo_, extArriba_, extTurno_;
    QVector<bool> fallido_;
    QRect* anotando_ = nullptr;
    // Fixed parts by cells of the picture, to find what reaches into a rectangle.
    QSize celda_;
    int celdasAncho_ = 0;
    QVector<QVector<int>> celdas_;     // entries: 2 x hex + (0 below, 1 above)
};

} // namespace kz
