// libFuzzer target: any bytes as a report text, through the reader's text layer alone, with no
// tables: line-by-line decoding, the damage check, pre-processing, dash detection, header
// recognition, the player's data and the page header stripping. Fast, so that it reaches the
// inputs the whole reading target (lectura_fuzz) is too slow to try.

#include "reader/cabeceraturno.h"
#include "reader/contextolectura.h"
#include "reader/herramientastexto.h"
#include "reader/textoconvertido.h"
#include "reader/textoinforme.h"

#include <cstdint>

using namespace kz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    const QByteArray bytes(reinterpret_cast<const char*>(datos), qsizetype(tamano));
    const QStringList lineas = LineasDeTextoConvertido(bytes);
    for (int i : LineasDanadas(lineas)) (void)LineaVisible(lineas.at(i));
    const QStringList preparadas = PreparaLineas(lineas);
    ContextoLectura ctx;
    DetectaGuion(preparadas, ctx);
    if (ReconoceCabecera(preparadas, ctx)) {
        DatosJugador jugador;
        LeeDatosJugador(preparadas, jugador);
        const QStringList cuerpo = QuitaCabecerasPagina(preparadas);
        for (const QString& l : cuerpo.mid(0, 50)) {
            const QStringList p = Palabras(l);
            int pos = 0;
            (void)UneHasta(p, pos, QStringLiteral("de"));
            (void)UneTras(p, QStringLiteral(":"));
            (void)Trocea(l, ctx.guionEspaciado);
        }
    }
    return 0;
}
