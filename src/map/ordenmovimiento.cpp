#include "ordenmovimiento.h"

#include "database/carpetaprograma.h"
#include "database/diccionario.h"
#include "database/tdm.h"
#include "geometriahex.h"
#include "thexmap.h"
#include "tmapamovimiento.h"
#include "trutaejercito.h"
#include "trutapersonaje.h"

#include <QDir>
#include <QRegularExpression>
#include <iostream>

namespace kz {

const char* const kUsoOrdenRuta = "kzdb ruta PARTIDA TURNO HEX HEX... [--tipo pie|caballeria|flota] [--comida] "
                                  "[--forzada|--sin-forzada] [--evasivo]";
const char* const kUsoOrdenAlcance = "kzdb alcance PARTIDA HEX [--modo andar|sprint|velocidad|sendas]";

namespace {

int falla(const QString& mensaje) {
    std::cerr << mensaje.toStdString() << std::endl;
    return 1;
}

void escribe(const QString& linea) { std::cout << linea.toStdString() << '\n'; }

bool carpetaDePartida(const QString& programa, const QString& partida, QString& carpeta, QString& error) {
    carpeta = carpetaPartida(programa, partida);
    if (QDir(carpeta).exists()) return true;
    error = QStringLiteral("No existe la carpeta de la partida %1").arg(carpeta);
    return false;
}

QString textoOpciones(const OpcionesRuta& o) {
    static const char* const tipos[] = {"De a Pie", "Caballeria", "Flota"};
    QStringList partes{QString::fromUtf8(tipos[o.tipo]),
                       o.conComida ? QStringLiteral("Con Comida") : QStringLiteral("Sin Comida")};
    if (o.tipo != tuFlota && o.forzada) partes << QStringLiteral("Forz. March.");
    if (o.evasivo) partes << QStringLiteral("Evasivo");
    return partes.join(QStringLiteral(", "));
}

struct PeticionRuta {
    QString partida, turno;
    QVector<QPoint> hexes;
    OpcionesRuta opciones;
};

bool leeRuta(const QStringList& args, PeticionRuta& p, QString& error) {
    QStringList posicionales;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--tipo")) {
            if (i + 1 >= args.size()) {
                error = QStringLiteral("Falta el valor de --tipo");
                return false;
            }
            const QString v = args[++i].toLower();
            if (v == QLatin1String("pie")) p.opciones.tipo = tuDeaPie;
            else if (v == QLatin1String("caballeria")) p.opciones.tipo = tuCaballeria;
            else if (v == QLatin1String("flota")) p.opciones.tipo = tuFlota;
            else {
                error = QStringLiteral("Tipo de unidad desconocido: %1 (use pie, caballeria o flota)").arg(args[i]);
                return false;
            }
        } else if (a == QLatin1String("--comida")) {
            p.opciones.conComida = true;
        } else if (a == QLatin1String("--forzada")) {
            p.opciones.forzada = true;
        } else if (a == QLatin1String("--sin-forzada")) {
            p.opciones.forzada = false;
        } else if (a == QLatin1String("--evasivo")) {
            p.opciones.evasivo = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            error = QStringLiteral("Opción desconocida: %1").arg(a);
            return false;
        } else {
            posicionales << a;
        }
    }
    if (posicionales.size() < 3) {
        error = QStringLiteral("Uso: ") + QString::fromLatin1(kUsoOrdenRuta);
        return false;
    }
    p.partida = posicionales[0];
    static const QRegularExpression tresCifras(QStringLiteral("^[0-9]{1,3}$"));
    if (!tresCifras.match(posicionales[1]).hasMatch()) {
        error = QStringLiteral("El turno debe ser un número de hasta tres cifras: %1").arg(posicionales[1]);
        return false;
    }
    p.turno = posicionales[1].rightJustified(3, QLatin1Char('0'));
    for (int i = 2; i < posicionales.size(); ++i) {
        QPoint h;
        if (!LeeCodigoHex(posicionales[i], h, error)) return false;
        p.hexes << h;
    }
    return true;
}

// The game's tables open for reading, closed again on the way out.
class TablasAbiertas {
public:
    TablasAbiertas(TDM& dm) : dm_(dm) {}
    ~TablasAbiertas() {
        if (partida_) dm_.CerrarLista(Diccionario::grupoPartida());
        if (referencia_) dm_.CerrarLista(Diccionario::grupoReferencia());
    }
    bool abre(const QString& partida, QString& error) {
        referencia_ = dm_.AbrirLista(Diccionario::grupoReferencia());
        if (!referencia_) {
            error = QStringLiteral("No se pueden abrir las tablas de referencia");
            return false;
        }
        partida_ = dm_.AbrirLista(Diccionario::grupoPartida());
        if (!partida_) {
            error = QStringLiteral("No se pueden abrir las tablas de la partida %1").arg(partida);
            return false;
        }
        return true;
    }

private:
    TDM& dm_;
    bool referencia_ = false, partida_ = false;
};

} // namespace

int OrdenRuta(const QStringList& argumentos, Interaccion& ui, const QString& programa) {
    PeticionRuta p;
    QString error, carpeta;
    if (!leeRuta(argumentos, p, error)) return falla(error);
    if (!carpetaDePartida(programa, p.partida, carpeta, error)) return falla(error);
    TDM dm(ui);
    dm.fijaCarpetaPrograma(programa);
    dm.fijaCarpetaPartida(carpeta);
    TablasAbiertas tablas(dm);
    if (!tablas.abre(p.partida, error)) return falla(error);
    int ultimo = 1;
    if (!TMapaMovimiento::UltimoTurno(dm, ultimo, error)) return falla(error);
    if (p.turno.toInt() > ultimo)
        return falla(QStringLiteral("No existe el turno %1 en la partida %2 (turnos 000 a %3)")
                         .arg(p.turno, p.partida, QString::number(ultimo).rightJustified(3, QLatin1Char('0'))));
    TMapaMovimiento mapa;
    if (!mapa.Carga(dm, p.turno, error)) return falla(error);

    TRutaEjercito ruta(mapa.Hexes(), &mapa.Costes());
    ruta.FijaOpciones(p.opciones);
    ruta.Pulsa(p.hexes.first());
    escribe(QStringLiteral("Salida %1 (%2): movimiento %3")
                .arg(ruta.Ultimo(), textoOpciones(p.opciones))
                .arg(ruta.Resto()));
    for (int i = 1; i < p.hexes.size(); ++i) {
        const QString desde = ruta.Ultimo();
        const QString hasta = THexMap::HexToStr(p.hexes[i].x(), p.hexes[i].y());
        const PasoRuta paso = ruta.Evalua(p.hexes[i]);
        if (!ruta.Pulsa(p.hexes[i])) {
            std::cout.flush();
            return falla(QStringLiteral("Paso %1 (%2 a %3) no permitido: %4").arg(i).arg(desde, hasta, paso.motivo));
        }
        escribe(QStringLiteral("%1 %2 a %3: coste %4, quedan %5")
                    .arg(paso.tipo.leftJustified(2), desde, hasta)
                    .arg(paso.coste)
                    .arg(ruta.Resto()));
    }
    escribe(ruta.TextoOrden());
    return 0;
}

int OrdenAlcance(const QStringList& args, Interaccion&, const QString& programa) {
    QStringList posicionales;
    ModoPersonaje modo = mpAndar;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--modo")) {
            if (i + 1 >= args.size()) return falla(QStringLiteral("Falta el valor de --modo"));
            const QString v = args[++i].toLower();
            if (v == QLatin1String("andar")) modo = mpAndar;
            else if (v == QLatin1String("sprint")) modo = mpSprint;
            else if (v == QLatin1String("velocidad")) modo = mpVelocidad;
            else if (v == QLatin1String("sendas")) modo = mpSendas;
            else
                return falla(QStringLiteral("Modo desconocido: %1 (use andar, sprint, velocidad o sendas)").arg(args[i]));
        } else if (a.startsWith(QLatin1String("--"))) {
            return falla(QStringLiteral("Opción desconocida: %1").arg(a));
        } else {
            posicionales << a;
        }
    }
    if (posicionales.size() != 2) return falla(QStringLiteral("Uso: ") + QString::fromLatin1(kUsoOrdenAlcance));
    QString error, carpeta;
    QPoint centro;
    if (!LeeCodigoHex(posicionales[1], centro, error)) return falla(error);
    if (!carpetaDePartida(programa, posicionales[0], carpeta, error)) return falla(error);
    const QVector<QPoint> area = TRutaPersonaje::Area(centro, modo);
    escribe(QStringLiteral("Alcance desde %1 en modo %2 (%3): %4 hexes")
                .arg(posicionales[1], TRutaPersonaje::Nombre(modo))
                .arg(TRutaPersonaje::Alcance(modo))
                .arg(area.size()));
    // One line per row of the map.
    QString linea;
    int fila = 0;
    for (const QPoint& h : area) {
        if (h.y() != fila) {
            if (!linea.isEmpty()) escribe(linea);
            fila = h.y();
            linea = QStringLiteral("Fila %1:").arg(fila, 2, 10, QLatin1Char('0'));
        }
        linea += QLatin1Char(' ') + THexMap::HexToStr(h.x(), h.y());
    }
    if (!linea.isEmpty()) escribe(linea);
    return 0;
}

} // namespace kz
