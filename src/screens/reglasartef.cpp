#include "reglasartef.h"

#include "database/tdm.h"
#include "database/ttabla.h"

#include <QScopeGuard>

namespace kz {

namespace {

const QString kCodigo = QStringLiteral("CODIGO");

bool soloCifras(const QString& s) {
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

} // namespace

QString CodigoArtefacto(const QString& texto) {
    return texto.trimmed().rightJustified(3, QLatin1Char('0')).left(3);
}

CambioCodigo CambiaCodigoArtefacto(TDM& dm, TTabla& artef, const QString& texto) {
    Interaccion& ui = dm.interaccion();
    if (!artef.activa() || artef.estado() != EstadoTabla::Navegar || artef.vacia()) return CambioCodigo::SinFicha;
    const QString codigo = CodigoArtefacto(texto);
    // Codes are numbers everywhere they are read (the reader pads the numbers of a character's
    // artefacts, an import compares their value): a code of letters could never be matched.
    if (!soloCifras(codigo)) {
        ui.aviso(QStringLiteral("El Codigo debe ser un número"), mtAviso);
        return CambioCodigo::NoNumerico;
    }

    // The look-up runs on the primary key whatever order the list shows; the table comes back
    // on the index and the artefact it was on, whichever way this ends.
    const Marcador recordado = artef.marcador();
    const QString indice = artef.nombreIndice();
    auto vuelve = qScopeGuard([&] {
        if (artef.estado() == EstadoTabla::Editar || artef.estado() == EstadoTabla::Insertar) artef.cancela();
        artef.fijaIndice(indice);
        artef.irAMarcador(recordado);
    });
    artef.fijaIndice(QString());
    if (artef.buscaClave({codigo})) {
        ui.aviso(QStringLiteral("El Codigo indicado ya existe"), mtAviso);
        return CambioCodigo::Existe;
    }
    artef.irAMarcador(recordado);
    // Held by another user: the retry question has been answered with Cancelar.
    if (!dm.BloqueaFicha(artef)) return CambioCodigo::Refusado;
    artef.fija(kCodigo, codigo);
    if (!artef.graba()) {
        // A filter hides rows from the look-up, and another user may have stored the code
        // meanwhile: the store itself refuses a duplicate.
        if (artef.ultimoError() == ErrorTabla::ClaveDuplicada)
            ui.aviso(QStringLiteral("El Codigo indicado ya existe"), mtAviso);
        else
            ui.aviso(artef.mensajeError(), mtError);
        return artef.ultimoError() == ErrorTabla::ClaveDuplicada ? CambioCodigo::Existe : CambioCodigo::Refusado;
    }
    // The row keeps its place in the file under its new key.
    return CambioCodigo::Cambiado;
}

QString TextoTipoArtefacto(const QString& tipo) {
    static const char* const kTipos[] = {"Md", "Ag", "Sg", "Em", "Mg", "Cb", "Mi"};
    bool ok = false;
    const int n = tipo.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 7 ? QString::fromLatin1(kTipos[n - 1]) : tipo;
}

QString TextoAlineamiento(const QString& alineamiento) {
    if (alineamiento == QLatin1String("1")) return QStringLiteral("Bueno");
    if (alineamiento == QLatin1String("2")) return QStringLiteral("Malo");
    if (alineamiento == QLatin1String("3")) return QStringLiteral("Neutral");
    return alineamiento;
}

bool RefrescaHistoricoArtefacto(TDM& dm, const QString& codigo, QString* error) {
    bool todo = true;
    for (const char* nombre : {"QArtPjs", "QArtUbi"}) {
        TConsulta* q = dm.consulta(QString::fromLatin1(nombre));
        if (!q) continue;
        if (q->activa()) q->cierra();
        q->fijaParametro(QStringLiteral("IDArt"), codigo);
        if (q->abre()) {
            q->ultimo();
        } else {
            // A game without characters or sightings yet has nothing to list.
            if (error && todo) *error = q->mensajeError();
            todo = false;
        }
    }
    return todo;
}

void CierraHistoricoArtefacto(TDM& dm) {
    for (const char* nombre : {"QArtPjs", "QArtUbi"})
        if (TConsulta* q = dm.consulta(QString::fromLatin1(nombre))) q->cierra();
}

} // namespace kz
