#include "tmapa.h"

#include "colortexto.h"
#include "consultamapa.h"
#include "cursorlectura.h"
#include "redondeo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace kz {

const QString TMapa::kErrorHex =
    QStringLiteral("Se produjo un error al cargar la informacion del hex. Revisa los datos.");

namespace {


const QColor kAzul(0, 0, 255);
const QColor kCamino(128, 0, 0);
const QColor kPuente(0, 0, 128);
const QColor kVado(128, 128, 0);
const QColor kCian(0, 255, 255);
const std::array<QColor, 4> kColoresVista = {QColor(255, 255, 255), QColor(0, 255, 0), QColor(255, 0, 0),
                                             QColor(0, 255, 255)};

// Side texts of the Hex table: six characters NE, E, SE, SO, O, NO; "1" marks the side.
LadosHex ladosDeTexto(const QString& t) {
    LadosHex s = 0;
    for (int i = 0; i < 6 && i < t.size(); ++i)
        if (t[i] == QLatin1Char('1')) s |= lado(Lado(i));
    return s;
}

// The order in which sides are drawn.
constexpr std::array<Lado, 6> kOrdenLados = {ladoO, ladoNO, ladoNE, ladoE, ladoSE, ladoSO};

// A number read the way the table texts are read: digits with an optional sign, nothing else.
std::optional<int> numero(const QString& t) {
    bool ok = false;
    const int v = t.toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return v;
}

QPen pluma(const QColor& c, int ancho) {
    // Width 0 is the thinnest line the painter draws.
    return QPen(c, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

struct Geometria {
    int x, y, r, w, h;
    // The corners of a side, each moved one pixel inwards.
    std::pair<QPoint, QPoint> lado(Lado l) const {
        const QPoint arriba(x + 1, y - r + 1), arribaDer(x + w - 1, y - h + 1), abajoDer(x + w - 1, y + h),
            abajo(x - 1, y + r - 1), abajoIzq(x - w + 1, y + h - 1), arribaIzq(x - w + 1, y - h);
        switch (l) {
        case ladoNE: return {arriba, arribaDer};
        case ladoE: return {arribaDer, abajoDer};
        case ladoSE: return {abajoDer, abajo};
        case ladoSO: return {abajo, abajoIzq};
        case ladoO: return {abajoIzq, arribaIzq};
        case ladoNO: return {arribaIzq, arriba};
        }
        return {};
    }
    QPoint medio(Lado l) const {
        switch (l) {
        case ladoO: return {x - w + 1, y};
        case ladoNO: return {x + 1 - w / 2, y - r + 1 + h / 2};
        case ladoNE: return {x + w - 1 - w / 2, y - h + 1 - h / 2};
        case ladoE: return {x + w - 1, y + h - r / 2};
        case ladoSE: return {x + w / 2, y + r - 1 - h / 2};
        case ladoSO: return {x - w + w / 2, y + r - 1 - h / 2};
        }
        return {};
    }
    // Direction of the stroke of a bridge or ford, towards the inside of the hex.
    static QPoint haciaDentro(Lado l) {
        switch (l) {
        case ladoO: return {1, 0};
        case ladoNO: return {1, 1};
        case ladoNE: return {-1, 1};
        case ladoE: return {-1, 0};
        case ladoSE: return {-1, -1};
        case ladoSO: return {1, -1};
        }
        return {};
    }
};

// What changes whenever a table file is written: its size, its time and the change counter that
// the file's header carries (bytes 24 to 27, raised by every commit). Empty when a file is
// missing or unreadable, which never matches.
QString selloFicheros(const QString& carpeta, const QStringList& ficheros) {
    QString sello = carpeta;
    for (const QString& f : ficheros) {
        QFile fichero(QDir(carpeta).filePath(f));
        if (!fichero.open(QIODevice::ReadOnly)) return {};
        const QByteArray cabecera = fichero.read(100);
        if (cabecera.size() < 100) return {};
        const QFileInfo info(fichero);
        sello += QStringLiteral("|%1|%2|%3")
                     .arg(info.size())
                     .arg(info.lastModified().toMSecsSinceEpoch())
                     .arg(QString::fromLatin1(cabecera.mid(24, 4).toHex()));
    }
    return sello;
}

} // namespace

QStringList TMapa::ElementosZoom() {
    return {QStringLiteral("  50%"), QStringLiteral("  60%"), QStringLiteral("  75%"), QStringLiteral("100%"),
            QStringLiteral("150%")};
}

int TMapa::RadioDeZoom(int indice) {
    static const int radios[] = {15, 18, 23, 30, 45};
    return indice >= 0 && indice < 5 ? radios[indice] : 30;
}

TMapa::TMapa(TDM& dm, const QString& carpetaPrograma) : dm_(dm), carpetaPrograma_(carpetaPrograma) {
    QFont etiquetas;
    etiquetas.setFamilies({QStringLiteral("Small Fonts"), QStringLiteral("DejaVu Sans")});
    etiquetas.setPointSize(7);
    etiquetas.setHintingPreference(QFont::PreferFullHinting);
    // Frozen while it is set up: each setter would otherwise build the whole picture again.
    HexMap1.SetUseSavedMap(true);
    HexMap2.SetUseSavedMap(true);
    HexMap1.SetFont(etiquetas);
    HexMap1.SetHexRadius(30);
    HexMap1.SetHexColor(QColor(0, 128, 128));
    HexMap1.SetBackColor(Qt::white);
    HexMap1.SetLineColor(Qt::black);
    HexMap1.OnFondoHex = [this](QPainter& c, QPoint p, QPoint h) { HexMap1FondoHex(c, p, h); };
    HexMap1.OnDibujaHex = [this](QPainter& c, QPoint p, QPoint h) { HexMap1DibujaHex(c, p, h); };
    HexMap2.SetHexRadius(2);
    HexMap2.SetBackColor(QColor(128, 128, 128));
    HexMap2.SetHexData(HexMap1.HexData());
    HexMap2.OnFondoHex = [this](QPainter& c, QPoint p, QPoint h) { HexMap2FondoHex(c, p, h); };
    HexMap1.SetUseSavedMap(false);
    HexMap2.SetUseSavedMap(false);
    HexMap1.BuildGridMap();
    HexMap2.BuildGridMap();
}

// ---------------------------------------------------------------------------------------------
// Loading

bool TMapa::Arranca(QString& error) {
    QString errorColores;
    const bool colores = ActualizaTerrenos(errorColores);
    if (!CargarBitmaps(error)) return false;
    RellenarMapa();
    if (!colores) dm_.interaccion().aviso(errorColores, mtAviso);
    return true;
}

bool TMapa::CargarBitmaps(QString& error) {
    ++versionDatos_;
    return Simbolos.CargarBitmaps(carpetaPrograma_, error);
}

bool TMapa::ActualizaTerrenos(QString& error) {
    CursorLectura c(dm_, QStringLiteral("TTerreno"));
    if (!c.abierto()) {
        error = c.error();
        return false;
    }
    const int fCodigo = c.campo(QStringLiteral("CODIGO")), fColor = c.campo(QStringLiteral("COLOR"));
    TTabla& t = c.tabla();
    QVector<QColor> colores(t.numeroRegistros());
    bool bien = true;
    for (; !t.eof(); t.siguiente()) {
        const auto codigo = numero(c.texto(fCodigo));
        // A code outside 1 to the number of rows has no slot; nothing beyond the table is touched.
        if (!codigo || *codigo < 1 || *codigo > colores.size()) continue;
        QColor color;
        if (ColorDeTexto(c.texto(fColor), color)) {
            colores[*codigo - 1] = color;
        } else if (bien) {
            bien = false;
            error = QStringLiteral("El color \"%1\" del terreno %2 no es un color válido.")
                        .arg(c.texto(fColor), c.texto(fCodigo));
        }
    }
    ColoresTerreno = colores;
    ++versionDatos_;
    return bien;
}

bool TMapa::leeHexes(QString& error) {
    ConsultaMapa c(dm_, QStringLiteral("THex"));
    if (!c.abierta(error)) return false;
    Sentencia* st =
        c.prepara(QStringLiteral("SELECT HEX, TERRENO, RIO, RIA, PUENTE, VADO, CAMINO, DATOS FROM %1"), error);
    if (!st) return false;
    datos_.BorraNotas();
    TablaHex& tabla = *HexMap1.HexData();
    // A hex without a row keeps nothing from an earlier game or fill.
    for (int col = 0; col < tabla.size(); ++col)
        for (int fila = 0; fila < tabla[col].size(); ++fila) {
            tabla[col][fila] = TRHex{};
            tabla[col][fila].Pos = QPoint(col, fila);
        }
    const auto texto = [st](int i) { return ConsultaMapa::texto(*st, i); };
    return ConsultaMapa::recorre(*st, error, [&] {
        const QString hex = texto(0);
        const QPoint p = THexMap::StrToHex(hex);
        // A code outside the map has no record to fill.
        if (p.x() < 1 || p.y() < 1 || p.x() > tabla.size() || p.y() > tabla[p.x() - 1].size()) return;
        TRHex& r = tabla[p.x() - 1][p.y() - 1];
        r.Hex = hex;
        r.Terreno = texto(1);
        r.Rio = ladosDeTexto(texto(2));
        r.Ria = ladosDeTexto(texto(3));
        r.Puente = ladosDeTexto(texto(4));
        r.Vado = ladosDeTexto(texto(5));
        r.Camino = ladosDeTexto(texto(6));
        r.Pos = p - QPoint(1, 1);
        if (!texto(7).trimmed().isEmpty()) datos_.FijaNotas(hex, true);
    });
}

namespace {

// What changes whenever the file bound to a data-module table may have changed; empty (which
// never matches) while that table is closed.
QString selloTabla(TDM& dm, const QString& componente) {
    TTabla* t = dm.tabla(componente);
    if (!t || !t->activa() || !t->conexion()) return {};
    return t->conexion()->ruta() + QLatin1Char('|') + QString::number(t->conexion()->sello());
}

} // namespace

bool TMapa::leePaises(QString& error) {
    const QString sello = selloTabla(dm_, QStringLiteral("TPais"));
    if (!sello.isEmpty() && sello == selloPaises_) return true;
    selloPaises_.clear();
    ++versionDatos_;
    if (!datos_.CargaPaises(dm_, error)) return false;
    selloPaises_ = sello;
    return true;
}

void TMapa::leeAlias() {
    AliasPaises.fill(QString());
    for (const NacionMapa& n : datos_.Paises()) {
        const auto codigo = numero(n.codigo);
        if (codigo && *codigo >= 1 && *codigo <= 25) AliasPaises[*codigo] = n.alias;
    }
}

void TMapa::leeTurno() {
    QString error;
    if (!datos_.CargaTurno(dm_, turno_, error)) dm_.interaccion().aviso(error, mtError);
}

void TMapa::RellenarMapa() {
    CursorEspera espera(dm_.interaccion());
    dm_.interaccion().estado(QStringLiteral("Generando Mapa..."));
    QString error;
    // The Hex and Paises rows are read again only when their files changed since: a change of
    // turn finds the same ones.
    const quint64 antes = versionDatos_;
    if (!leePaises(error)) dm_.interaccion().aviso(error, mtError);
    leeAlias();
    const QString sello = selloTabla(dm_, QStringLiteral("THex"));
    if (sello.isEmpty() || sello != selloHex_) {
        selloHex_.clear();
        ++versionDatos_;
        if (leeHexes(error)) selloHex_ = sello;
        else dm_.interaccion().aviso(error, mtError);
    }
    if (versionDatos_ != antes) RellenarMarcaPaises();
    leeTurno();
    const bool nuevaFija = redibujaTodo();
    HexMap2.SetHexData(HexMap1.HexData());
    // The minimap shows terrain only, which the kept picture's signature covers.
    if (nuevaFija) HexMap2.RedrawMap();
    refrescaConsultaPjs();
    dm_.interaccion().estado(QString());
}

void TMapa::refrescaConsultaPjs() {
    // The characters-by-name list follows the tables it was read from; an error is ignored.
    TConsulta* q = dm_.consulta(QStringLiteral("QPjs"));
    if (!q) return;
    const QString sello = selloFicheros(q->carpeta(), {QStringLiteral("Pjs.DB"), QStringLiteral("Paises.DB")});
    if (q->activa() && !sello.isEmpty() && sello == selloQPjs_) {
        // Neither file changed since it was read: opening it again would give the same rows, so
        // only what a new opening shows is done, the first row.
        dm_.interaccion().procesaEventos();
        q->primero();
        return;
    }
    if (q->activa()) q->cierra();
    dm_.interaccion().procesaEventos();
    selloQPjs_ = q->abre() ? sello : QString();
}

void TMapa::RellenarMarcaPaises() {
    TablaHex& tabla = *HexMap1.HexData();
    for (auto& columna : tabla)
        for (TRHex& r : columna) r.Marcas.fill(0);
    auto marca = [&tabla](int c, int f, int b, LadosHex lados) {
        if (c >= 0 && c < tabla.size() && f >= 0 && f < tabla[c].size()) tabla[c][f].Marcas[b] |= lados;
    };
    for (const NacionMapa& n : datos_.Paises()) {
        // Only "1", "2" and "3" are allegiances; anything else is shown with the others.
        const auto bando = numero(n.bando);
        const int b = bando && *bando >= 1 && *bando <= 3 ? *bando : 0;
        if (n.hexver.isEmpty()) continue;
        const QPoint h = THexMap::StrToHex(n.hexver);
        if (h.x() < 1 || h.y() < 1) continue;
        int c0 = h.x() - 1, r0 = h.y() - 1, c2 = c0 + 8, r2 = r0 + 12;
        if (c2 > 43) { c0 = 35; c2 = 43; }
        if (r2 > 38) { r0 = 26; r2 = 38; }
        for (int c = c0; c <= c2; ++c) {
            marca(c, r0, b, lado(ladoNE) | lado(ladoNO));
            marca(c, r2, b, lado(ladoSE) | lado(ladoSO));
        }
        bool completa = true;
        for (int f = r0; f <= r2; ++f, completa = !completa) {
            if (completa) {
                marca(c0, f, b, lado(ladoO) | lado(ladoNO) | lado(ladoSO));
                marca(c2, f, b, lado(ladoNE) | lado(ladoE) | lado(ladoSE));
            } else {
                marca(c0, f, b, lado(ladoO));
                marca(c2 - 1, f, b, lado(ladoE));
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Redrawing

QString TMapa::firmaFija() const {
    QString ven;
    for (bool b : Opciones.ven) ven += b ? QLatin1Char('1') : QLatin1Char('0');
    return QStringLiteral("%1|%2|%3|%4").arg(HexMap1.Version()).arg(versionDatos_).arg(Opciones.verNum).arg(ven);
}

bool TMapa::redibujaTodo() {
    avisado_ = false;
    // Layers only in plain grid mode: there every hex is drawn and the grid writes no text of
    // its own.
    const bool capas = HexMap1.NoMapImage() && HexMap1.MapGridOn() && !HexMap1.HexShowLabels() && !HexMap1.UseSavedMap();
    if (!capas) {
        capaFija_ = QImage();
        HexMap1.RedrawMap();
        return true;
    }
    const bool nueva = capaFija_.isNull() || firmaFija_ != firmaFija();
    if (nueva && !construyeCapaFija()) {
        HexMap1.RedrawMap();
        return true;
    }
    QImage* buffer = HexMap1.EmpiezaDesde(capaFija_);
    if (!buffer) {
        capaFija_ = QImage();
        HexMap1.RedrawMap();
        return true;
    }
    dibujaTurno(*buffer);
    HexMap1.Reconstruido();
    HexMap1.Paint();
    return nueva;
}

bool TMapa::construyeCapaFija() {
    const int n = HexMap1.HexColumns() * HexMap1.HexRows();
    extAbajo_.fill(QRect(), n);
    extArriba_.fill(QRect(), n);
    capas_ = capaFijaAbajo | capaFijaArriba;
    HexMap1.BuildGridMap();
    capas_ = capasTodas;
    if (HexMap1.Buffer().size() != HexMap1.TamanoRejilla() || HexMap1.Buffer().format() != QImage::Format_RGB32) {
        capaFija_ = QImage();
        return false;
    }
    // Shared with the buffer until the buffer is next drawn on, which then takes a copy.
    capaFija_ = HexMap1.Buffer();
    firmaFija_ = firmaFija();
    // Cells about a hexagon's size: a rectangle looks at a handful of them.
    const int w = HexMap1.MedioAncho(), r = HexMap1.HexRadius();
    celda_ = QSize(std::max(1, 2 * w), std::max(1, HexMap1.PasoFila()));
    celdasAncho_ = capaFija_.width() / celda_.width() + 1;
    const int celdasAlto = capaFija_.height() / celda_.height() + 1;
    celdas_ = QVector<QVector<int>>(celdasAncho_ * celdasAlto);
    const QRect todo = capaFija_.rect();
    auto registra = [&](int entrada, const QRect& zona) {
        const QRect z = zona & todo;
        if (z.isEmpty()) return;
        for (int cy = z.top() / celda_.height(); cy <= z.bottom() / celda_.height(); ++cy)
            for (int cx = z.left() / celda_.width(); cx <= z.right() / celda_.width(); ++cx)
                celdas_[cy * celdasAncho_ + cx].append(entrada);
    };
    for (int i = 0; i < n; ++i) {
        const QPoint c = HexMap1.HexToPixel(i % HexMap1.HexColumns() + 1, i / HexMap1.HexColumns() + 1);
        registra(2 * i, extAbajo_[i] | QRect(c.x() - w - 1, c.y() - r - 1, 2 * w + 3, 2 * r + 3));
        registra(2 * i + 1, extArriba_[i]);
    }
    return true;
}

bool TMapa::tocaPoligono(int indice, const QRect& zona) const {
    // The hexagon, one pixel larger all round for its outline, against the rectangle: apart
    // when one of the hexagon's sides has the whole rectangle outside it.
    const int cols = HexMap1.HexColumns();
    const QPoint c = HexMap1.HexToPixel(indice % cols + 1, indice / cols + 1);
    const int r = HexMap1.HexRadius() + 1, w = HexMap1.MedioAncho() + 1, h = HexMap1.MedioLado();
    const QPoint p[6] = {{c.x(), c.y() - r}, {c.x() + w, c.y() - h - 1}, {c.x() + w, c.y() + h + 1},
                         {c.x(), c.y() + r}, {c.x() - w, c.y() + h + 1}, {c.x() - w, c.y() - h - 1}};
    if (!QRect(c.x() - w, c.y() - r, 2 * w + 1, 2 * r + 1).intersects(zona)) return false;
    const QPoint esquinas[4] = {zona.topLeft(), zona.topRight(), zona.bottomLeft(), zona.bottomRight()};
    for (int i = 0; i < 6; ++i) {
        const QPoint a = p[i], b = p[(i + 1) % 6];
        auto lado = [&](QPoint q) { return qint64(b.x() - a.x()) * (q.y() - a.y()) - qint64(b.y() - a.y()) * (q.x() - a.x()); };
        const qint64 dentro = lado(c);
        bool fuera = true;
        for (const QPoint& q : esquinas)
            if ((lado(q) > 0) == (dentro > 0) || lado(q) == 0) fuera = false;
        if (fuera) return false;
    }
    return true;
}

bool TMapa::tocaPosterior(int indice, const QRect& zona) const {
    // The hex's own part above, and any fixed part of a later hex.
    if (extArriba_[indice].intersects(zona)) return true;
    const QRect z = zona & capaFija_.rect();
    if (z.isEmpty()) return false;
    for (int cy = z.top() / celda_.height(); cy <= z.bottom() / celda_.height(); ++cy)
        for (int cx = z.left() / celda_.width(); cx <= z.right() / celda_.width(); ++cx)
            for (int entrada : celdas_[cy * celdasAncho_ + cx]) {
                const int j = entrada / 2;
                if (j <= indice) continue;
                if (entrada % 2 ? extArriba_[j].intersects(zona)
                                : extAbajo_[j].intersects(zona) || tocaPoligono(j, zona))
                    return true;
            }
    return false;
}

void TMapa::dibujaFase(QPainter& c, int indice, Capa capa) {
    const int cols = HexMap1.HexColumns();
    const QPoint centro = HexMap1.HexToPixel(indice % cols + 1, indice / cols + 1);
    if (capa == capaFijaAbajo) {
        // The hexagon and what the handler draws on it, as the grid's own build does.
        capas_ = capaFijaAbajo;
        HexMap1.DrawHex(c, HexMap1.HexColor(), Qt::SolidLine, HexMap1.LineColor(), centro.x(), centro.y(),
                        HexMap1.HexRadius(), HexMap1.Hex3d());
    } else {
        capas_ = capa;
        HexMap1DibujaHex(c, centro, QPoint(indice % cols, indice / cols));
    }
    capas_ = capasTodas;
}

void TMapa::repinta(QPainter& c, const QRect& zona, int indice) {
    // Everything that reaches into the rectangle, in the order of a full build: the fixed parts
    // of every hex and the turn parts of the hexes drawn so far.
    const int cols = HexMap1.HexColumns();
    QVector<int> fases;   // 3 x hex + part (0 below, 1 turn, 2 above)
    const QRect z = zona & capaFija_.rect();
    if (z.isEmpty()) return;
    for (int cy = z.top() / celda_.height(); cy <= z.bottom() / celda_.height(); ++cy)
        for (int cx = z.left() / celda_.width(); cx <= z.right() / celda_.width(); ++cx)
            for (int entrada : celdas_[cy * celdasAncho_ + cx]) {
                const int j = entrada / 2;
                if (entrada % 2 ? extArriba_[j].intersects(z) : extAbajo_[j].intersects(z) || tocaPoligono(j, z))
                    fases << 3 * j + (entrada % 2 ? 2 : 0);
            }
    // Turn parts stay near their hex: the rows above and this one, a few columns either side.
    const int fila = indice / cols, col = indice % cols;
    for (int f = std::max(0, fila - 2); f <= fila; ++f)
        for (int k = std::max(0, col - 3); k <= std::min(cols - 1, col + 3); ++k) {
            const int j = f * cols + k;
            if (j <= indice && extTurno_[j].intersects(z)) fases << 3 * j + 1;
        }
    std::sort(fases.begin(), fases.end());
    fases.erase(std::unique(fases.begin(), fases.end()), fases.end());
    c.save();
    c.setClipRect(z);
    c.setCompositionMode(QPainter::CompositionMode_SourceOver);
    c.fillRect(z, HexMap1.BackColor());
    for (int f : fases) {
        // A hex whose turn part failed draws nothing after it.
        if (f % 3 == 2 && fallido_[f / 3]) continue;
        dibujaFase(c, f / 3, Capa(1 << (f % 3)));
    }
    c.restore();
}

void TMapa::dibujaTurno(QImage& buffer) {
    TablaHex& tabla = *HexMap1.HexData();
    // The dock of a hex is the one of the centre drawn in it now.
    for (auto& columna : tabla)
        for (TRHex& r : columna) r.Muelle.clear();
    const int cols = HexMap1.HexColumns(), filas = HexMap1.HexRows();
    extTurno_.fill(QRect(), cols * filas);
    fallido_.fill(false, cols * filas);
    const int r = HexMap1.HexRadius();
    const int h = redondea(r / 2.0);
    const int w = redondea(std::sqrt(double(r) * r - (r / 2.0) * (r / 2.0)));
    // The hexes with something of the turn, in drawing order.
    QVector<int> conTurno;
    auto apunta = [&](const QString& hex) {
        const QPoint p = THexMap::StrToHex(hex);
        if (p.x() >= 1 && p.y() >= 1 && p.x() <= cols && p.y() <= filas && p.x() <= tabla.size() &&
            p.y() <= tabla[p.x() - 1].size())
            conTurno << (p.y() - 1) * cols + p.x() - 1;
    };
    for (const QString& hex : datos_.HexesDelTurno()) apunta(hex);
    std::sort(conTurno.begin(), conTurno.end());
    conTurno.erase(std::unique(conTurno.begin(), conTurno.end()), conTurno.end());

    QPainter c(&buffer);
    QVector<Pieza> piezas;
    for (int i : conTurno) {
        const int col = i % cols, fila = i / cols;
        const QPoint centro = HexMap1.HexToPixel(col + 1, fila + 1);
        piezas.clear();
        const bool bien = piezasTurno(THexMap::HexToStr(col + 1, fila + 1), centro.x(), centro.y(), r, w, h,
                                      tabla[col][fila], piezas);
        QRect zona;
        for (const Pieza& p : piezas) zona |= p.rect;
        extTurno_[i] = zona;
        if (!bien) {
            // Nothing after the fault is drawn, the hex's own part above included.
            fallido_[i] = true;
            avisaError();
            zona |= extArriba_[i];
        }
        if (zona.isEmpty()) continue;
        if (bien && !tocaPosterior(i, zona)) dibujaPiezas(c, piezas);
        else repinta(c, zona, i);
    }
}

void TMapa::Aplicar() {
    leeTurno();
    redibujaTodo();
}

void TMapa::FijaVerNum(bool si) {
    Opciones.verNum = si;
    RellenarMapa();
}

void TMapa::FijaVerIdPais(bool si) {
    Opciones.verIdPais = si;
    RellenarMapa();
}

bool TMapa::CambiaZoom(int indice, QString& error) { return FijaRadio(RadioDeZoom(indice), error); }

bool TMapa::FijaRadio(int radio, QString& error) {
    if (radio == HexMap1.HexRadius()) return true;
    if (!CargarBitmaps(error)) return false;
    Simbolos.Escala(radio / 30.0);
    leeTurno();
    avisado_ = false;
    HexMap1.SetHexRadius(radio);
    return true;
}

void TMapa::RedibujaHex(const QString& hex) {
    // The hex's notes may have changed with its rows: the kept fixed parts are built again at
    // the next redraw.
    ++versionDatos_;
    QString error;
    if (!datos_.RecargaHex(dm_, turno_, hex, error)) dm_.interaccion().aviso(error, mtError);
    avisado_ = false;
    HexMap1.RedrawHex(hex);
    HexMap2.RedrawHex(hex);
}

bool TMapa::FijaHex(const QString& hex, const QString& terreno, const QString& rio, const QString& ria,
                    const QString& puente, const QString& vado, const QString& camino) {
    TablaHex& tabla = *HexMap1.HexData();
    const QPoint p = THexMap::StrToHex(hex);
    if (p.x() < 1 || p.y() < 1 || p.x() > tabla.size() || p.y() > tabla[p.x() - 1].size()) return false;
    TRHex& r = tabla[p.x() - 1][p.y() - 1];
    r.Hex = hex;
    r.Terreno = terreno;
    r.Rio = ladosDeTexto(rio);
    r.Ria = ladosDeTexto(ria);
    r.Puente = ladosDeTexto(puente);
    r.Vado = ladosDeTexto(vado);
    r.Camino = ladosDeTexto(camino);
    r.Pos = p - QPoint(1, 1);
    return true;
}

void TMapa::avisaError() {
    // One notice per redraw: a table with many faulty rows would otherwise ask once per hex.
    if (avisado_) return;
    avisado_ = true;
    dm_.interaccion().aviso(kErrorHex, mtError);
}

// ---------------------------------------------------------------------------------------------
// Drawing events

void TMapa::HexMap1FondoHex(QPainter& canvas, QPoint, QPoint hex) {
    const TablaHex& t = *HexMap1.HexData();
    if (hex.x() < 0 || hex.x() >= t.size() || hex.y() < 0 || hex.y() >= t[hex.x()].size()) return;
    // A hex without a usable terrain code keeps the grid's own fill.
    const auto terreno = numero(t[hex.x()][hex.y()].Terreno);
    if (!terreno || *terreno < 1 || *terreno > ColoresTerreno.size()) return;
    const QColor& c = ColoresTerreno[*terreno - 1];
    if (c.isValid()) canvas.setBrush(c);
}

void TMapa::HexMap2FondoHex(QPainter& canvas, QPoint p, QPoint hex) { HexMap1FondoHex(canvas, p, hex); }

QFont TMapa::fuente(int puntos) const {
    QFont f = HexMap1.Font();
    f.setPointSize(std::max(1, puntos));
    return f;
}

const TMapa::TextoPintado& TMapa::textoPintado(const QString& texto, int puntos) {
    const QFont& base = HexMap1.Font();
    if (base.key() != claveFuente_ || HexMap1.FontColor() != colorTextos_) {
        textos_.clear();
        claveFuente_ = base.key();
        colorTextos_ = HexMap1.FontColor();
    }
    const auto clave = qMakePair(puntos, texto);
    auto i = textos_.find(clave);
    if (i != textos_.end()) return *i;
    // Drawn once on a transparent picture with a margin for glyphs that overhang, at the
    // buffer's resolution, then copied wherever the same text goes.
    const QFont f = fuente(puntos);
    QImage medida(1, 1, QImage::Format_ARGB32_Premultiplied);
    medida.setDotsPerMeterX(HexMap1.Buffer().dotsPerMeterX());
    medida.setDotsPerMeterY(HexMap1.Buffer().dotsPerMeterY());
    const QFontMetrics fm(f, &medida);
    TextoPintado t;
    t.ancho = fm.horizontalAdvance(texto);
    t.alto = fm.height();
    t.imagen = QImage(t.ancho + 2 * kMargenTexto, t.alto, QImage::Format_ARGB32_Premultiplied);
    t.imagen.setDotsPerMeterX(medida.dotsPerMeterX());
    t.imagen.setDotsPerMeterY(medida.dotsPerMeterY());
    t.imagen.fill(Qt::transparent);
    {
        QPainter p(&t.imagen);
        p.setFont(f);
        p.setPen(HexMap1.FontColor());
        p.drawText(kMargenTexto, fm.ascent(), texto);
    }
    return *textos_.insert(clave, t);
}

void TMapa::escribe(QPainter& c, const TextoPintado& t, int izquierda, int arriba) {
    c.setCompositionMode(QPainter::CompositionMode_SourceOver);
    c.drawImage(izquierda - kMargenTexto, arriba, t.imagen);
}

void TMapa::HexMap1DibujaHex(QPainter& c, QPoint p, QPoint hex0) {
    TablaHex& tabla = *HexMap1.HexData();
    if (hex0.x() < 0 || hex0.x() >= tabla.size() || hex0.y() < 0 || hex0.y() >= tabla[hex0.x()].size()) return;
    TRHex& registro = tabla[hex0.x()][hex0.y()];
    const TRHex d = registro;
    const QString codigo = THexMap::HexToStr(hex0.x() + 1, hex0.y() + 1);
    const int x = p.x(), y = p.y();
    const int r = HexMap1.HexRadius();
    const int h = redondea(r / 2.0);
    const int w = redondea(std::sqrt(double(r) * r - (r / 2.0) * (r / 2.0)));
    const Geometria g{x, y, r, w, h};
    // While the fixed parts are built, what each part touches is noted for the hex.
    const int indice = hex0.y() * HexMap1.HexColumns() + hex0.x();
    const bool anotar = capas_ != capasTodas && indice < extAbajo_.size() && hex0.x() < HexMap1.HexColumns();
    c.setBrush(Qt::NoBrush);

    if (capas_ & capaFijaAbajo) {
        anotando_ = anotar ? &extAbajo_[indice] : nullptr;
        // Lines: their ends, widened by the pen.
        auto linea = [&](QPoint a, QPoint b) {
            c.drawLine(a, b);
            const int m = c.pen().width() / 2 + 2;
            anota(QRect(a, b).normalized().adjusted(-m, -m, m, m));
        };
        auto lados = [&](LadosHex s) {
            for (Lado l : kOrdenLados)
                if (tieneLado(s, l)) {
                    const auto [a, b] = g.lado(l);
                    linea(a, b);
                }
        };
        auto trazos = [&](LadosHex s, int dd) {
            for (Lado l : kOrdenLados)
                if (tieneLado(s, l)) {
                    const QPoint m = g.medio(l);
                    linea(m, m + Geometria::haciaDentro(l) * dd);
                }
        };
        // 1-2. Rivers and streams. (Pens are only made for what the hex has.)
        c.setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (d.Rio) {
            c.setPen(pluma(kAzul, r / 10));
            lados(d.Rio);
        }
        if (d.Ria) {
            c.setPen(pluma(kAzul, r / 20));
            lados(d.Ria);
        }
        // 3. Roads, from the middle of the side to the centre.
        if (d.Camino) {
            c.setPen(pluma(kCamino, r / 5));
            for (Lado l : kOrdenLados)
                if (tieneLado(d.Camino, l)) linea(g.medio(l), QPoint(x, y));
        }
        // 4-5. Bridges and fords.
        if (d.Puente) {
            c.setPen(pluma(kPuente, r / 5));
            trazos(d.Puente, w / 8);
        }
        if (d.Vado) {
            c.setPen(pluma(kVado, r / 5));
            trazos(d.Vado, w / 8);
        }
        // 6. View-area borders of the allegiances asked for.
        for (int k = 0; k < 4; ++k) {
            if (!Opciones.ven[k] || d.Marcas[k] == 0) continue;
            c.setPen(pluma(kColoresVista[k], r / 10));
            lados(d.Marcas[k]);
        }
        // 7. Nation names, in the corner hex of their area.
        for (int k = 0; k < 4; ++k) {
            if (!Opciones.ven[k] || cuentaLados(d.Marcas[k]) <= 3) continue;
            if (const NacionMapa* n = datos_.PaisDeHexVer(codigo)) {
                const TextoPintado& t = textoPintado(n->nombre.toUpper(), redondea(5.0 * r / 30));
                escribe(c, t, x - w + 1, y - w);
                anota(QRect(QPoint(x - w + 1 - kMargenTexto, y - w), t.imagen.size()));
            }
        }
        anotando_ = nullptr;
    }
    if (capas_ & capaTurno) {
        // 8-11. Population centre, characters, armies and sighting.
        QVector<Pieza> piezas;
        const bool bien = piezasTurno(codigo, x, y, r, w, h, registro, piezas);
        dibujaPiezas(c, piezas);
        if (!bien) {
            avisaError();
            return;
        }
    }
    if (capas_ & capaFijaArriba) {
        anotando_ = anotar ? &extArriba_[indice] : nullptr;
        const auto& m = Simbolos.BitmapsMapa;
        // 12. Notes.
        if (datos_.Notas(codigo)) {
            const QImage& s = m[TSimbolosMapa::smInfo];
            const QPoint o(x + trunca(w / 2.0), y - trunca(w / 2.5));
            DibujaItem(s, c, o);
            anota(QRect(o, s.size()));
        }
        // 13. Hex code.
        if (Opciones.verNum) {
            const int puntos = redondea(HexMap1.Font().pointSize() * r / 30.0);
            const TextoPintado& t = textoPintado(codigo, puntos);
            const QPoint o(x - trunca(t.ancho / 2.0), y - h - trunca(t.alto / 2.0) + 2);
            escribe(c, t, o.x(), o.y());
            anota(QRect(o - QPoint(kMargenTexto, 0), t.imagen.size()));
        }
        anotando_ = nullptr;
    }
}

void TMapa::dibujaPiezas(QPainter& c, const QVector<Pieza>& piezas) {
    for (const Pieza& p : piezas) {
        switch (p.tipo) {
        case Pieza::Simbolo:
            DibujaItem(p.imagen, c, p.origen);
            break;
        case Pieza::Texto:
            c.setCompositionMode(QPainter::CompositionMode_SourceOver);
            c.drawImage(p.origen, p.imagen);
            break;
        case Pieza::Elipse:
            c.setCompositionMode(QPainter::CompositionMode_SourceOver);
            c.setPen(pluma(kCian, 1));
            c.setBrush(Qt::NoBrush);
            c.drawEllipse(p.rect.adjusted(1, 1, -1, -1));
            break;
        }
    }
}

bool TMapa::piezasTurno(const QString& codigo, int x, int y, int r, int w, int h, TRHex& registro,
                        QVector<Pieza>& piezas) {
    // 8. Population centre.
    if (!piezasCentro(codigo, x, y, r, w, h, registro, piezas)) return false;
    const auto& m = Simbolos.BitmapsMapa;
    auto simbolo = [&](const QImage& s, QPoint o) { piezas.append({Pieza::Simbolo, s, o, QRect(o, s.size())}); };
    // 9. Characters, one symbol per kind in a two-by-two block on the left.
    const int pjs = datos_.Personajes(codigo);
    if (pjs & TDatosTurno::pjLibre) simbolo(m[TSimbolosMapa::smPer1], {x - w + 1, y - w / 2});
    if (pjs & TDatosTurno::pjOscuro) {
        const QImage& s = m[TSimbolosMapa::smPer2];
        simbolo(s, {x - w + 1, y - w / 2 + s.height() + 1});
    }
    if (pjs & TDatosTurno::pjNeutral) {
        const QImage& s = m[TSimbolosMapa::smPer3];
        simbolo(s, {x - w + 2 + s.width(), y - w / 2});
    }
    if (pjs & TDatosTurno::pjDesconocido) {
        const QImage& s = m[TSimbolosMapa::smPer];
        simbolo(s, {x - w + 2 + s.width(), y - w / 2 + s.height() + 1});
    }
    // 10. Armies.
    const int ejer = datos_.Ejercitos(codigo);
    if (ejer & TDatosTurno::ejLibre) {
        const QImage& s = m[TSimbolosMapa::smEjer1];
        simbolo(s, {x - w + 1, y + w / 2 - trunca(s.height() / 1.5)});
    }
    if (ejer & TDatosTurno::ejOscuro) {
        const QImage& s = m[TSimbolosMapa::smEjer2];
        simbolo(s, {x + w - 1 - s.width(), y + w / 2 - trunca(s.height() / 1.5)});
    }
    if (ejer & TDatosTurno::ejOtro) {
        const QImage& s = m[TSimbolosMapa::smEjer3];
        simbolo(s, {x - trunca(s.width() / 2.0), y + w - s.height()});
    }
    // 11. Artefact sighting, unless the hex's first one is of a later turn.
    const auto encuentro = datos_.PrimerEncuentro(codigo);
    if (encuentro && (encuentro->isEmpty() || *encuentro <= turno_))
        simbolo(m[TSimbolosMapa::smEnc], {x + trunca(w / 1.6), y - trunca(w / 2.5)});
    return true;
}

bool TMapa::piezasCentro(const QString& codigo, int x, int y, int r, int w, int h, TRHex& registro,
                         QVector<Pieza>& piezas) {
    // The dock of the centre drawn now; a hex without one has none, whatever was drawn before.
    registro.Muelle.clear();
    const CentroMapa* cp = datos_.Centro(codigo);
    if (!cp) return true;
    const auto& cenPob = Simbolos.BitmapsCenPob;
    auto& mapa = Simbolos.BitmapsMapa;
    if (cenPob.size() != TSimbolosMapa::kCenPob || mapa.size() != TSimbolosMapa::kMapa) return false;
    auto simbolo = [&](const QImage& s, QPoint o) { piezas.append({Pieza::Simbolo, s, o, QRect(o, s.size())}); };
    // 8.1 Capital: the ring, with a pixel of margin for the pen.
    if (cp->capital) {
        const int a = r / 6;
        const QRect anillo(QPoint(x - w + a, y - w + a), QPoint(x + w - a - 1, y + w - a - 1));
        piezas.append({Pieza::Elipse, QImage(), anillo.topLeft(), anillo.adjusted(-1, -1, 1, 1)});
    }
    // 8.2 Fortification, standing behind the centre.
    if (!cp->fortifica.isEmpty()) {
        const auto f = numero(cp->fortifica);
        if (!f || *f < 1 || *f > 5) return false;
        const QImage& s = mapa[*f];
        simbolo(s, {x - trunca(s.width() / 2.0), y - s.height() + 2});
    }
    // 8.3-8.4 The centre's symbol by size, allegiance and inheritance.
    if (cp->tipocp == QLatin1String("00")) {
        const QImage& s = cenPob[cp->heredado ? 21 : 0];
        simbolo(s, {x - trunca(s.width() / 2.0), y - trunca(s.height() / 2.0)});
    } else if (!cp->tipocp.isEmpty()) {
        const auto t = numero(cp->tipocp);
        if (!t || *t < 1 || *t > 5) return false;
        int b = 0;
        if (const NacionMapa* n = datos_.Pais(cp->pais); n && !n->bando.isEmpty()) {
            const auto bando = numero(n->bando);
            if (!bando) return false;
            // An allegiance other than 1 to 3 is not recorded: the plain symbols.
            if (*bando >= 1 && *bando <= 3) b = 5 * *bando;
        }
        const QImage& s = cenPob[*t + b + (cp->heredado ? 21 : 0)];
        if (cp->oculto) {
            mapa[TSimbolosMapa::smTrabajo] = s.mirrored(true, true);
            simbolo(mapa[TSimbolosMapa::smTrabajo], {x - trunca(s.width() / 2.0), y - trunca(s.height() / 2.0) + 2});
        } else {
            simbolo(s, {x - trunca(s.width() / 2.0), y - trunca(s.height() / 2.0)});
        }
    }
    // 8.5 Docks.
    if (cp->muelles == QLatin1String("01") || cp->muelles == QLatin1String("02")) {
        registro.Muelle = cp->muelles;
        const QImage& s = mapa[cp->muelles == QLatin1String("01") ? TSimbolosMapa::smAncla1 : TSimbolosMapa::smAncla2];
        simbolo(s, {x - trunca(s.width() / 2.0), y - w});
    }
    // 8.6 The nation's alias under the centre.
    if (Opciones.verIdPais && !cp->pais.isEmpty()) {
        const auto p = numero(cp->pais);
        if (!p) return false;
        if (*p >= 1 && *p <= 25 && !AliasPaises[*p].isEmpty()) {
            const int puntos = redondea(5.0 * r / 30);
            const TextoPintado& t = textoPintado(AliasPaises[*p], puntos);
            const QPoint o(x - trunca(t.ancho / 2.0) - kMargenTexto, y + h - trunca(t.alto / 2.0) - 5);
            piezas.append({Pieza::Texto, t.imagen, o, QRect(o, t.imagen.size())});
        }
    }
    return true;
}

} // namespace kz
