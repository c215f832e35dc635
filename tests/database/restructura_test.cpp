// Structure upgrade: the restructure of a list through TMPSTR.DB and the maintenance run.

#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "comun/paradoxprueba.h"
#include "comun/procesohijo.h"
#include "database/carpetaprograma.h"
#include "database/diccionario.h"
#include "database/restructura.h"
#include "database/tablaparadox.h"
#include "database/tdm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

extern "C" {
#include <paradox.h>
}

using namespace kz;
using prueba::CarpetaPrueba;
using namespace prueba;

namespace {

// Every call the restructure makes on the progress box, in order.
class ProgresoGrabado : public Progreso {
public:
    void mostrar() override { log << QStringLiteral("mostrar"); }
    void ocultar() override { log << QStringLiteral("ocultar"); }
    void fijaTexto(const QString& t) override { log << QStringLiteral("texto:") + t; }
    // Keeps only the latest value, so a test can check that the text was cleared at the end.
    void fijaTexto2(const QString& t) override { ultimoTexto2 = t; }
    // paso is left out of the logged line, so tests compare only the bar number, its visibility
    // and its range. For example, barra2:1:0-3 means bar 2, visible, from 0 to 3.
    void fijaBarra(int b, bool visible, int inicio, int fin, int paso) override {
        log << QStringLiteral("barra%1:%2:%3-%4").arg(b).arg(visible).arg(inicio).arg(fin);
    }
    void fijaPosicion(int b, int p) override { log << QStringLiteral("pos%1:%2").arg(b).arg(p); }
    // Index 1 counts steps on bar 2; index 0 counts steps on any other bar.
    void avanza(int b) override { ++avances[b == 2]; }
    QStringList log;
    QString ultimoTexto2;
    int avances[2] = {0, 0};
};

// Hands the scripted interaction a recording progress box, which tests read back as ui.p.
class Guion : public prueba::InteraccionGuion {
public:
    Progreso& progreso() override { return p; }
    ProgresoGrabado p;
};

// Builds the CREATE TABLE lines. For fields {"A CHAR(1)", "B CHAR(2)"} and key "A", it yields the
// header, "(", "A CHAR(1),", "B CHAR(2)", ",PRIMARY KEY(A)" and ")". The comma goes on every field
// except the last, because the key line brings its own.
QStringList lineasTabla(const QString& ruta, const QStringList& campos, const QString& clave) {
    QStringList l{QStringLiteral("CREATE TABLE \"%1\"").arg(ruta), QStringLiteral("(")};
    for (int i = 0; i < campos.size(); ++i) l << campos[i] + (i + 1 < campos.size() ? QStringLiteral(",") : QString());
    l << QStringLiteral(",PRIMARY KEY(%1)").arg(clave) << QStringLiteral(")");
    return l;
}

// A table file of an older structure, with rows.
void creaTabla(const QString& carpeta, const QString& fichero, const QStringList& campos, const QString& clave,
               const QList<QVector<QVariant>>& filas) {
    QString error;
    // The table name is the full path, so the file is created inside the given folder.
    ASSERT_TRUE(TDM::EjecutaCreacion(lineasTabla(QDir(carpeta).filePath(fichero), campos, clave), error)) << error.toStdString();
    TTabla t;
    t.fijaCarpeta(carpeta);
    t.fijaFichero(fichero);
    ASSERT_TRUE(t.abre()) << t.mensajeError().toStdString();
    // All inserts run under one transaction, which confirma commits at the end.
    Transaccion tx(*t.conexion());
    for (const auto& f : filas) ASSERT_TRUE(t.insertaFila(f)) << t.mensajeError().toStdString();
    ASSERT_TRUE(tx.confirma());
}

// Rows of a table in primary-key order, fields joined with "|", null as "".
QStringList filas(const QString& carpeta, const QString& fichero, QStringList* nombres = nullptr, int* indices = nullptr) {
    TTabla t;
    t.fijaCarpeta(carpeta);
    t.fijaFichero(fichero);
    // A table that fails to open gives a single ERROR line, so comparisons fail and show the
    // message.
    if (!t.abre()) return {QStringLiteral("ERROR ") + t.mensajeError()};
    if (nombres) {
        nombres->clear();
        // Names are paired with their declared types in the same form camposActuales uses. The two
        // lists match only when names, types and order all agree.
        for (const auto& c : t.campos()) *nombres << c.nombre + QLatin1Char(' ') + c.tipoDeclarado();
    }
    if (indices) *indices = t.numeroIndices();
    QStringList r;
    for (t.primero(); !t.eof(); t.siguiente()) {
        QStringList v;
        for (const QVariant& x : t.fila()) v << x.toString();
        r << v.join(QLatin1Char('|'));
    }
    return r;
}

// The structure the dictionary currently defines for a component, in its field order.
QStringList camposActuales(const QString& componente) {
    QStringList r;
    for (const auto& c : Diccionario::porComponente(componente)->campos) r << c.nombre + QLatin1Char(' ') + c.tipoDeclarado();
    return r;
}

// A missing file reads as empty, so comparing it with an earlier non-empty snapshot fails.
QByteArray bytes(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Restructuracion : public ::testing::Test {
protected:
    // The program folder is the temporary root, where reference tables such as TipoCP.DB live. The
    // game folder is T001 inside it.
    void SetUp() override {
        juego = carpeta.fichero(QStringLiteral("T001"));
        QDir().mkpath(juego);
        dm.fijaCarpetaPrograma(carpeta.ruta());
        dm.fijaCarpetaPartida(juego);
    }
    // True when no file named by Restructura::kTemporal is found in the folder.
    bool sinTemporal(const QString& c) const { return Restructura::buscaFichero(c, Restructura::kTemporal).isEmpty(); }

    CarpetaPrueba carpeta;
    QString juego;
    Guion ui;
    TDM dm{ui};
    // Declared after the TDM member because it is built from it, and members initialise in
    // declaration order.
    Restructura r{dm};
};

// Keyed on CODIGO, this field list already matches the current Rumores definition, which the
// byte-for-byte test relies on.
const QStringList kRumoresViejo = {QStringLiteral("CODIGO CHAR(5)"), QStringLiteral("TURNO CHAR(3)"),
                                   QStringLiteral("TEXTO CHAR(150)")};

} // namespace

// With no file at all, lista creates an empty table with the current fields and its three indexes.
TEST_F(Restructuracion, TablaQueNoExisteQuedaVaciaConSusIndices) {
    ASSERT_EQ(r.lista({QStringLiteral("DSRumores")}), Restructura::Resultado::Hecho);
    QStringList nombres;
    int indices = 0;
    EXPECT_TRUE(filas(juego, QStringLiteral("Rumores.DB"), &nombres, &indices).isEmpty());
    EXPECT_EQ(nombres, camposActuales(QStringLiteral("TRumores")));
    EXPECT_EQ(indices, 3);
    EXPECT_TRUE(sinTemporal(juego));
    EXPECT_EQ(ui.estados.first(), QStringLiteral("Realizando Restructuración..."));
}

TEST_F(Restructuracion, TablaSinCambiosQuedaByteAByte) {
    creaTabla(juego, QStringLiteral("Rumores.DB"), kRumoresViejo, QStringLiteral("CODIGO"),
              {{"00001", "001", "Un rumor"}, {"00002", "002", "Otro"}});
    // Reindexing before the snapshot means the file the comparison starts from already carries its
    // indexes.
    dm.ReindexarLista({QStringLiteral("DSRumores")});
    const QByteArray antes = bytes(QDir(juego).filePath(QStringLiteral("Rumores.DB")));
    ASSERT_EQ(r.lista({QStringLiteral("DSRumores")}), Restructura::Resultado::Hecho);
    EXPECT_EQ(bytes(QDir(juego).filePath(QStringLiteral("Rumores.DB"))), antes);
    EXPECT_TRUE(sinTemporal(juego));
}

TEST_F(Restructuracion, CambiosDeEstructuraCopianLosDatosComunes) {
    struct Caso {
        const char* nombre;
        QStringList campos;
        QString clave;
        QList<QVector<QVariant>> filas;
        QStringList esperado;
    };
    // Expected rows are in the current field order CODIGO|TURNO|TEXTO. For example, 180 x
    // characters in a CHAR(200) come back as 150, the current TEXTO size, and the SMALLINT 7 comes
    // back as the text 7.
    const QList<Caso> casos = {
        {"campo renombrado pierde su columna",
         {"CODIGO CHAR(5)", "TURNO CHAR(3)", "TEXTOS CHAR(150)"}, "CODIGO",
         {{"00001", "001", "texto"}}, {"00001|001|"}},
        {"campos reordenados conservan todo",
         {"TURNO CHAR(3)", "CODIGO CHAR(5)", "TEXTO CHAR(150)"}, "CODIGO",
         {{"004", "00002", "dos"}, {"003", "00001", "uno"}}, {"00001|003|uno", "00002|004|dos"}},
        {"campo de más se pierde",
         {"CODIGO CHAR(5)", "TURNO CHAR(3)", "TEXTO CHAR(150)", "EXTRA CHAR(9)"}, "CODIGO",
         {{"00001", "001", "t", "sobra"}}, {"00001|001|t"}},
        {"tamaño mayor se corta al nuevo",
         {"CODIGO CHAR(5)", "TURNO CHAR(3)", "TEXTO CHAR(200)"}, "CODIGO",
         {{"00001", "001", QString(180, QLatin1Char('x'))}}, {"00001|001|" + QString(150, QLatin1Char('x'))}},
        {"tipo distinto se convierte",
         {"CODIGO CHAR(5)", "TURNO SMALLINT", "TEXTO CHAR(150)"}, "CODIGO",
         {{"00001", 7, "siete"}}, {"00001|7|siete"}},
    };
    for (const Caso& c : casos) {
        // Each case starts from its own freshly created file.
        QFile::remove(QDir(juego).filePath(QStringLiteral("Rumores.DB")));
        creaTabla(juego, QStringLiteral("Rumores.DB"), c.campos, c.clave, c.filas);
        ASSERT_EQ(r.lista({QStringLiteral("DSRumores")}), Restructura::Resultado::Hecho) << c.nombre;
        QStringList nombres;
        int indices = 0;
        EXPECT_EQ(filas(juego, QStringLiteral("Rumores.DB"), &nombres, &indices), c.esperado) << c.nombre;
        EXPECT_EQ(nombres, camposActuales(QStringLiteral("TRumores"))) << c.nombre;
        EXPECT_EQ(indices, 3) << c.nombre;
        EXPECT_TRUE(sinTemporal(juego)) << c.nombre;
    }
}

// A table with every field right but keyed on other fields than its definition's is rebuilt on
// the definition's key, with its rows.
TEST_F(Restructuracion, ClavePrimariaDistintaSeReconstruyeSobreLaDeLaDefinicion) {
    // Keys other than CODIGO: a single different field, a compound key and a key on the text
    // field.
    for (const char* clave : {"TURNO", "TURNO, CODIGO", "TEXTO"}) {
        SCOPED_TRACE(clave);
        QFile::remove(QDir(juego).filePath(QStringLiteral("Rumores.DB")));
        creaTabla(juego, QStringLiteral("Rumores.DB"), kRumoresViejo, QString::fromLatin1(clave),
                  {{"00002", "001", "dos"}, {"00001", "002", "uno"}});
        dm.ReindexarLista({QStringLiteral("DSRumores")});
        ASSERT_EQ(r.lista({QStringLiteral("DSRumores")}), Restructura::Resultado::Hecho);
        TTabla t;
        t.fijaCarpeta(juego);
        t.fijaFichero(QStringLiteral("Rumores.DB"));
        ASSERT_TRUE(t.abre());
        // The first index listed is expected to be on CODIGO alone, with three indexes in all.
        EXPECT_EQ(t.indices().first().campos, QStringList{"CODIGO"});
        EXPECT_EQ(t.numeroIndices(), 3);
        t.cierra();
        EXPECT_EQ(filas(juego, QStringLiteral("Rumores.DB")), QStringList({"00001|002|uno", "00002|001|dos"}));
        EXPECT_TRUE(sinTemporal(juego));
    }
}

// Rows the old key let through but the definition's key does not: the copy fails, says so, and
// the old table stays as it was.
TEST_F(Restructuracion, ClavePrimariaConDuplicadosDejaLaTablaViejaIntacta) {
    // Keyed on TURNO, both rows are accepted while sharing CODIGO 00001. On the CODIGO key the
    // second one clashes, which is the "registro 2" in the message.
    creaTabla(juego, QStringLiteral("Rumores.DB"), kRumoresViejo, QStringLiteral("TURNO"),
              {{"00001", "001", "uno"}, {"00001", "002", "otro"}});
    const QByteArray antes = bytes(QDir(juego).filePath(QStringLiteral("Rumores.DB")));
    EXPECT_EQ(r.lista({QStringLiteral("DSRumores")}), Restructura::Resultado::Error);
    EXPECT_TRUE(r.error().startsWith(QStringLiteral("Error al copiar los datos de la Tabla Rumores (registro 2).\r")))
        << r.error().toStdString();
    EXPECT_EQ(bytes(QDir(juego).filePath(QStringLiteral("Rumores.DB"))), antes);
}

TEST_F(Restructuracion, ProgresoPorTablaYSegundaBarraDesdeCero) {
    // Rumores has its fields out of order, which forces a copy of three rows. PjsEjer holds one
    // row, and UbiArtef has no file.
    creaTabla(juego, QStringLiteral("Rumores.DB"), {"TURNO CHAR(3)", "CODIGO CHAR(5)", "TEXTO CHAR(150)"},
              QStringLiteral("CODIGO"), {{"001", "00001", "a"}, {"002", "00002", "b"}, {"003", "00003", "c"}});
    creaTabla(juego, QStringLiteral("PjsEjer.DB"), {"TURNO CHAR(3)", "CODIGO CHAR(5)"}, QStringLiteral("TURNO, CODIGO"),
              {{"001", "00009"}});
    ASSERT_EQ(r.lista({QStringLiteral("DSRumores"), QStringLiteral("DSPjsEjer"), QStringLiteral("DSUbiArtef")}),
              Restructura::Resultado::Hecho);
    // Bar 1 is positioned at the table's place in the list (0, 1, 2). Bar 2 restarts at 0 with a
    // range equal to the row count, and UbiArtef, having no file, gets no second bar. The last
    // three entries hide both bars once indexes are rebuilt.
    const QStringList esperado = {
        "texto:Rumores", "pos1:0", "barra2:1:0-3", "pos2:0",
        "texto:Personajes en Ejercitos", "pos1:1", "barra2:1:0-1", "pos2:0",
        "texto:Ubicaciones de Artefactos", "pos1:2",
        "texto:Reconstruyendo índices...", "barra1:0:0-0", "barra2:0:0-0"};
    EXPECT_EQ(ui.p.log, esperado);
    // 3 Rumores rows plus 1 PjsEjer row make four steps on bar 2.
    EXPECT_EQ(ui.p.avances[1], 4);
    EXPECT_EQ(ui.p.ultimoTexto2, QString());   // cleared at the end
    // The field missing from the old PjsEjer comes back as a trailing empty value.
    EXPECT_EQ(filas(juego, QStringLiteral("PjsEjer.DB")), QStringList{"001|00009|"});
}

TEST_F(Restructuracion, TablaEnUsoPreguntaReintentarYCancelarNoCambiaNada) {
    creaTabla(juego, QStringLiteral("Rumores.DB"), {"TURNO CHAR(3)", "CODIGO CHAR(5)", "TEXTO CHAR(150)"},
              QStringLiteral("CODIGO"), {{"001", "00001", "a"}});
    const QByteArray antes = bytes(QDir(juego).filePath(QStringLiteral("Rumores.DB")));
    // A second open handle on Rumores makes the exclusive open fail.
    TTabla otro;
    otro.fijaCarpeta(juego);
    otro.fijaFichero(QStringLiteral("Rumores.DB"));
    ASSERT_TRUE(otro.abre());
    // Two answers, Retry then Cancel, so the question is asked twice with the same text.
    ui.responde({mrReintentar, mrCancelar});
    EXPECT_EQ(r.lista({QStringLiteral("DSPjsEjer"), QStringLiteral("DSRumores")}), Restructura::Resultado::Cancelado);
    const QString texto = QStringLiteral("Error en la apertura en Modo Exclusivo de la Tabla Rumores.DB.\rAlgun otro usuario "
                                         "esta usando el fichero.Vuelva a intentar la operacion o cancelela");
    EXPECT_EQ(ui.textos(), QStringList({texto, texto}));
    EXPECT_EQ(ui.preguntas[0].botones, boton(mbReintentar) | boton(mbCancelar));
    EXPECT_EQ(ui.preguntas[0].defecto, mbReintentar);
    // PjsEjer comes first in the list, yet its file is never created: cancelling leaves the whole
    // list untouched.
    EXPECT_FALSE(QFileInfo::exists(QDir(juego).filePath(QStringLiteral("PjsEjer.DB"))));
    // Closed before reading the bytes for the comparison with the earlier snapshot.
    otro.cierra();
    EXPECT_EQ(bytes(QDir(juego).filePath(QStringLiteral("Rumores.DB"))), antes);
}

TEST_F(Restructuracion, ReintentarTrasLiberarLaTablaSigue) {
    creaTabla(juego, QStringLiteral("Rumores.DB"), kRumoresViejo, QStringLiteral("CODIGO"), {{"00001", "001", "a"}});
    auto otro = std::make_unique<TTabla>();
    otro->fijaCarpeta(juego);
    otro->fijaFichero(QStringLiteral("Rumores.DB"));
    ASSERT_TRUE(otro->abre());
    // The holder closes while the question is being asked, so one retry succeeds and only one
    // question is asked.
    ui.alPreguntar = [&](const prueba::Pregunta&) { otro->cierra(); };
    ui.responde({mrReintentar});
    EXPECT_EQ(r.lista({QStringLiteral("DSRumores")}), Restructura::Resultado::Hecho);
    EXPECT_EQ(ui.preguntas.size(), 1);
}

TEST_F(Restructuracion, ErrorDeConversionDejaLaTablaViejaIntacta) {
    // A reference table in the program folder whose COSTEORO holds text. The value "mucho" cannot
    // be converted, so the error must name both the table and the value.
    creaTabla(carpeta.ruta(), QStringLiteral("TipoCP.DB"), {"CODIGO CHAR(2)", "NOMBRE CHAR(15)", "COSTEORO CHAR(10)"},
              QStringLiteral("CODIGO"), {{"01", "Aldea", "100"}, {"02", "Pueblo", "mucho"}});
    const QString fichero = carpeta.fichero(QStringLiteral("TipoCP.DB"));
    const QByteArray antes = bytes(fichero);
    EXPECT_EQ(r.lista({QStringLiteral("DSTipoCp")}), Restructura::Resultado::Error);
    EXPECT_NE(r.error().indexOf(QStringLiteral("Tipos Centros Población")), -1) << r.error().toStdString();
    EXPECT_NE(r.error().indexOf(QStringLiteral("mucho")), -1) << r.error().toStdString();
    EXPECT_EQ(bytes(fichero), antes);

    // Once the value is mended the next restructure succeeds and takes the partial copy away.
    {
        // The inner scope closes this handle before the next restructure needs the file.
        TTabla t;
        t.fijaCarpeta(carpeta.ruta());
        t.fijaFichero(QStringLiteral("TipoCP.DB"));
        ASSERT_TRUE(t.abre());
        ASSERT_TRUE(t.buscaClave({QStringLiteral("02")}));
        ASSERT_TRUE(t.edita());
        t.fija(QStringLiteral("COSTEORO"), QStringLiteral("250"));
        ASSERT_TRUE(t.graba());
    }
    EXPECT_EQ(r.lista({QStringLiteral("DSTipoCp")}), Restructura::Resultado::Hecho);
    const QStringList f = filas(carpeta.ruta(), QStringLiteral("TipoCP.DB"));
    ASSERT_EQ(f.size(), 2);
    // startsWith is used because the current structure has further fields after COSTEORO.
    EXPECT_TRUE(f[1].startsWith(QStringLiteral("02|Pueblo|250|"))) << f[1].toStdString();
    EXPECT_TRUE(sinTemporal(carpeta.ruta()));
}

TEST_F(Restructuracion, FicheroQueNoEsTablaDejaLaListaSinTocar) {
    creaTabla(juego, QStringLiteral("PjsEjer.DB"), {"TURNO CHAR(3)", "CODIGO CHAR(5)"}, QStringLiteral("TURNO"), {});
    const QString basura = QDir(juego).filePath(QStringLiteral("Rumores.DB"));
    {
        QFile f(basura);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 4096 x bytes form a file that is not a table.
        f.write(QByteArray(4096, 'x'));
    }
    const QByteArray pjsEjer = bytes(QDir(juego).filePath(QStringLiteral("PjsEjer.DB")));
    EXPECT_EQ(r.lista({QStringLiteral("DSPjsEjer"), QStringLiteral("DSRumores")}), Restructura::Resultado::Error);
    EXPECT_TRUE(r.error().startsWith(QStringLiteral("Error en la apertura de la Tabla Rumores.\r"))) << r.error().toStdString();
    // The failure comes back as an error for the caller to report, not as a question asked here.
    EXPECT_TRUE(ui.preguntas.isEmpty());   // the caller reports it, once
    EXPECT_EQ(bytes(basura), QByteArray(4096, 'x'));
    // PjsEjer, listed first and valid, is unchanged because the list fails as a whole.
    EXPECT_EQ(bytes(QDir(juego).filePath(QStringLiteral("PjsEjer.DB"))), pjsEjer);
}

namespace {

// Zero-initialised, so any member not set here stays zero.
pxfield_t campo(pxdoc_t* doc, const char* nombre, char tipo, int longitud) {
    pxfield_t f{};
    f.px_fname = PX_strdup(doc, nombre);
    f.px_ftype = tipo;
    f.px_flen = longitud;
    return f;
}

// A legacy Paradox CenPob table with text in code page 850.
void creaCenPobParadox(const QString& ruta, const QList<QList<QByteArray>>& filas) {
    pxdoc_t* doc = PX_new();
    // The field array is allocated through the document's allocator and then passed to
    // PX_create_file.
    auto* campos = static_cast<pxfield_t*>(doc->malloc(doc, 6 * sizeof(pxfield_t), "campos"));
    campos[0] = campo(doc, "TURNO", pxfAlpha, 3);
    campos[1] = campo(doc, "HEX", pxfAlpha, 4);
    campos[2] = campo(doc, "NOMBRE", pxfAlpha, 20);
    campos[3] = campo(doc, "LEALTAD", pxfShort, 2);
    campos[4] = campo(doc, "PROCU", pxfLong, 4);
    campos[5] = campo(doc, "CAPITAL", pxfLogical, 1);
    ASSERT_EQ(PX_create_file(doc, campos, 6, QFile::encodeName(ruta).constData(), pxfFileTypIndexDB), 0);
    // Two primary-key fields, TURNO and HEX. Text is stored as code page 850 bytes.
    PX_set_value(doc, "numprimkeys", 2);
    PX_set_value(doc, "codepage", 850);
    for (const auto& f : filas) {
        pxval_t* v[6];
        for (auto& x : v) { MAKE_PXVAL(doc, x); }
        // The first three columns point straight into the row's byte arrays, which live for the
        // whole iteration.
        for (int i = 0; i < 3; ++i) {
            v[i]->type = pxfAlpha;
            v[i]->value.str.val = const_cast<char*>(f[i].constData());
            v[i]->value.str.len = int(f[i].size());
        }
        v[3]->type = pxfShort;
        v[3]->value.lval = f[3].toInt();
        v[4]->type = pxfLong;
        // An empty PROCU is stored as null; the second row uses this.
        v[4]->isnull = f[4].isEmpty();
        v[4]->value.lval = f[4].toInt();
        v[5]->type = pxfLogical;
        // CAPITAL is true only for "1".
        v[5]->value.lval = f[5] == "1";
        ASSERT_GE(PX_insert_record(doc, v), 0);
        // The value structs made by MAKE_PXVAL are freed after each insert.
        for (auto* x : v) doc->free(doc, x);
    }
    PX_close(doc);
    PX_delete(doc);
}

} // namespace

TEST_F(Restructuracion, TablaParadoxPasaALaEstructuraActualConSusAcentos) {
    // "Peñón" and "Ñandú" in code page 850.
    creaCenPobParadox(QDir(juego).filePath(QStringLiteral("CENPOB.DB")),
                      {{"001", "0102", "Pe\xa4\xa2n", "5", "1200", "1"},
                       {"001", "0304", "\xa5" "and\xa3", "-3", "", "0"}});
    // An empty CENPOB.PX beside the table, which must be gone afterwards.
    QFile px(QDir(juego).filePath(QStringLiteral("CENPOB.PX")));
    ASSERT_TRUE(px.open(QIODevice::WriteOnly));
    px.close();
    ASSERT_TRUE(TablaParadox::esParadox(QDir(juego).filePath(QStringLiteral("CENPOB.DB"))));

    ASSERT_EQ(r.lista({QStringLiteral("DSCenPob")}), Restructura::Resultado::Hecho) << r.error().toStdString();
    QStringList nombres;
    int indices = 0;
    const QStringList f = filas(juego, QStringLiteral("CenPob.DB"), &nombres, &indices);
    EXPECT_EQ(nombres, camposActuales(QStringLiteral("TCenPob")));
    // The current CenPob definition carries four indexes.
    EXPECT_EQ(indices, 4);
    ASSERT_EQ(f.size(), 2);
    // The copied values sit among empty fields that the legacy table lacked. LEALTAD 5 and CAPITAL
    // true come through, and PROCU 1200 is found further along the row.
    EXPECT_TRUE(f[0].startsWith(QStringLiteral("001|0102|Peñón||||||5||true|"))) << f[0].toStdString();
    EXPECT_TRUE(f[1].startsWith(QStringLiteral("001|0304|Ñandú||||||-3||false|"))) << f[1].toStdString();
    EXPECT_NE(f[0].indexOf(QStringLiteral("|1200|")), -1);
    const QStringList quedan = QDir(juego).entryList(QDir::Files);
    EXPECT_FALSE(quedan.contains(QStringLiteral("CENPOB.DB")));
    EXPECT_FALSE(quedan.contains(QStringLiteral("CENPOB.PX")));
    EXPECT_TRUE(sinTemporal(juego));
}

// A legacy CENPOB.DB copied into a game folder: the open finds it under its capitals and says
// it needs the restructure, without creating an empty CenPob.DB beside it; the restructure then
// brings its rows into CenPob.DB.
TEST_F(Restructuracion, TablaParadoxEnMayusculasNoSeTapaConUnaVacia) {
    creaCenPobParadox(QDir(juego).filePath(QStringLiteral("CENPOB.DB")), {{"001", "0102", "Minas", "5", "", "0"}});
    // The open finds the capitalised file, refuses it, and names it in the message.
    EXPECT_FALSE(dm.Abrir(QStringLiteral("DSCenPob"), false, false));
    EXPECT_EQ(ui.textos(), QStringList{QStringLiteral("Error en la apertura de la Tabla Centros de Poblacion y "
                                                      "Fortifiaciones.\r") +
                                       QDir(juego).filePath(QStringLiteral("CENPOB.DB")) +
                                       QStringLiteral(": no es una tabla de este programa (puede ser una tabla Paradox "
                                                      "antigua)")});
    // Still only the legacy file: the failed open created no empty CenPob.DB.
    EXPECT_EQ(QDir(juego).entryList({QStringLiteral("*.DB")}, QDir::Files), QStringList{"CENPOB.DB"});

    ASSERT_EQ(r.lista({QStringLiteral("DSCenPob")}), Restructura::Resultado::Hecho) << r.error().toStdString();
    const QStringList f = filas(juego, QStringLiteral("CenPob.DB"));
    ASSERT_EQ(f.size(), 1);
    EXPECT_TRUE(f[0].startsWith(QStringLiteral("001|0102|Minas|"))) << f[0].toStdString();
    // After the restructure only the correctly named file remains.
    EXPECT_EQ(QDir(juego).entryList({QStringLiteral("*.DB")}, QDir::Files), QStringList{"CenPob.DB"});
}

// A folder where an older version already made the empty twin: the table is the file with rows,
// whichever its letters; two files with rows are left alone, as keeping either loses the other.
TEST_F(Restructuracion, FicherosGemelosEnMayusculasSeQuedaElQueTieneFilas) {
    struct Caso { const char* nombre; bool exactaConFilas; bool otraConFilas; };
    const Caso casos[] = {{"la vacía es la de su nombre", false, true},
                          {"la vacía es la otra", true, false},
                          {"las dos tienen filas", true, true}};
    const QStringList rumores = kRumoresViejo;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Every file in the game folder is removed so each case starts clean.
        for (const QString& f : QDir(juego).entryList(QDir::Files)) QFile::remove(QDir(juego).filePath(f));
        creaTabla(juego, QStringLiteral("Rumores.DB"), rumores, QStringLiteral("CODIGO"),
                  c.exactaConFilas ? QList<QVector<QVariant>>{{"00001", "001", "de su nombre"}} : QList<QVector<QVariant>>{});
        creaTabla(juego, QStringLiteral("RUMORES.DB"), rumores, QStringLiteral("CODIGO"),
                  c.otraConFilas ? QList<QVector<QVariant>>{{"00002", "002", "en mayúsculas"}} : QList<QVector<QVariant>>{});
        const QByteArray exacta = bytes(QDir(juego).filePath(QStringLiteral("Rumores.DB")));
        const QByteArray otra = bytes(QDir(juego).filePath(QStringLiteral("RUMORES.DB")));
        // Questions are cleared so the final check sees only this case's questions.
        ui.preguntas.clear();
        const Restructura::Resultado res = r.lista({QStringLiteral("DSRumores")});
        // With rows in both files the run stops with an error listing both paths, and neither file
        // changes.
        if (c.exactaConFilas && c.otraConFilas) {
            EXPECT_EQ(res, Restructura::Resultado::Error);
            EXPECT_EQ(r.error(), QStringLiteral("La Tabla Rumores tiene varios ficheros con datos cuyos nombres solo "
                                                "difieren en mayúsculas y minúsculas:\r") +
                                     QDir(juego).filePath(QStringLiteral("Rumores.DB")) + QStringLiteral("\r") +
                                     QDir(juego).filePath(QStringLiteral("RUMORES.DB")) +
                                     QStringLiteral("\rDeje solo el que corresponda y vuelva a intentarlo."));
            EXPECT_EQ(bytes(QDir(juego).filePath(QStringLiteral("Rumores.DB"))), exacta);
            EXPECT_EQ(bytes(QDir(juego).filePath(QStringLiteral("RUMORES.DB"))), otra);
            continue;
        }
        ASSERT_EQ(res, Restructura::Resultado::Hecho) << r.error().toStdString();
        EXPECT_EQ(filas(juego, QStringLiteral("Rumores.DB")),
                  QStringList{c.otraConFilas ? "00002|002|en mayúsculas" : "00001|001|de su nombre"});
        // When the capitalised file held the rows, they move into Rumores.DB and RUMORES.DB is
        // deleted.
        if (c.otraConFilas) EXPECT_FALSE(QFileInfo::exists(QDir(juego).filePath(QStringLiteral("RUMORES.DB"))));
        EXPECT_TRUE(ui.preguntas.isEmpty());
    }
}

namespace {

// A legacy Hex table with its memo in the .MB file beside it, both named in capitals.
void creaHexParadox(const QString& juego) {
    const QString ruta = QDir(juego).filePath(QStringLiteral("HEX.DB"));
    {
        pxdoc_t* doc = PX_new();
        auto* campos = static_cast<pxfield_t*>(doc->malloc(doc, 3 * sizeof(pxfield_t), "campos"));
        campos[0] = campo(doc, "HEX", pxfAlpha, 4);
        campos[1] = campo(doc, "TERRENO", pxfAlpha, 2);
        // DATOS is a memo field whose contents go to the HEX.MB file set just below.
        campos[2] = campo(doc, "DATOS", pxfMemoBLOb, 10);
        ASSERT_EQ(PX_create_file(doc, campos, 3, QFile::encodeName(ruta).constData(), pxfFileTypIndexDB), 0);
        PX_set_value(doc, "numprimkeys", 1);
        PX_set_value(doc, "codepage", 850);
        ASSERT_GE(PX_set_blob_file(doc, QFile::encodeName(QDir(juego).filePath(QStringLiteral("HEX.MB"))).constData()), 0);
        // Twenty repeats make a long memo beside the short "corto". The literal is split because
        // 'a' would join the hex escape.
        const QByteArray largo = QByteArray("Monta\xa4" "a nevada, ") .repeated(20);
        const QList<QList<QByteArray>> filas = {{"0101", "04", "corto"}, {"0102", "09", largo}, {"0103", "01", ""}};
        for (const auto& f : filas) {
            pxval_t* v[3];
            for (auto& x : v) { MAKE_PXVAL(doc, x); }
            for (int i = 0; i < 3; ++i) {
                v[i]->type = i == 2 ? pxfMemoBLOb : pxfAlpha;
                // The empty third value is stored as null and reads back as an empty memo.
                v[i]->isnull = f[i].isEmpty();
                v[i]->value.str.val = const_cast<char*>(f[i].constData());
                v[i]->value.str.len = int(f[i].size());
            }
            ASSERT_GE(PX_insert_record(doc, v), 0);
            for (auto* x : v) doc->free(doc, x);
        }
        PX_close(doc);
        PX_delete(doc);
    }
}

} // namespace

TEST_F(Restructuracion, TablaParadoxConMemoEnSuFicheroMB) {
    creaHexParadox(juego);
    ASSERT_EQ(r.lista({QStringLiteral("DSHex")}), Restructura::Resultado::Hecho) << r.error().toStdString();
    const QStringList f = filas(juego, QStringLiteral("Hex.DB"));
    ASSERT_EQ(f.size(), 3);
    EXPECT_EQ(f[0], QStringLiteral("0101|04||||||corto"));
    // The long memo comes back whole, all 20 repeats, with its code page byte turned into text.
    EXPECT_EQ(f[1], QStringLiteral("0102|09||||||") + QStringLiteral("Montaña nevada, ").repeated(20));
    EXPECT_EQ(f[2], QStringLiteral("0103|01||||||"));
    // Only Hex.DB remains; the capitalised .DB and .MB are gone.
    EXPECT_EQ(QDir(juego).entryList({QStringLiteral("*.DB"), QStringLiteral("*.MB")}, QDir::Files), QStringList({"Hex.DB"}));
}

TEST_F(Restructuracion, FicheroDeMemosDanadoEsUnErrorNoUnFallo) {
    creaHexParadox(juego);
    QFile mb(QDir(juego).filePath(QStringLiteral("HEX.MB")));
    // Cutting HEX.MB to 300 bytes damages the memo store.
    ASSERT_TRUE(mb.resize(300));
    const QByteArray antes = bytes(QDir(juego).filePath(QStringLiteral("HEX.DB")));
    EXPECT_EQ(r.lista({QStringLiteral("DSHex")}), Restructura::Resultado::Error);
    EXPECT_NE(r.error().indexOf(QStringLiteral("dañado")), -1) << r.error().toStdString();
    EXPECT_EQ(bytes(QDir(juego).filePath(QStringLiteral("HEX.DB"))), antes);
    // The refused table leaves no new Hex.DB behind.
    EXPECT_FALSE(QFileInfo::exists(QDir(juego).filePath(QStringLiteral("Hex.DB"))));
}

TEST_F(Restructuracion, CodigoDePaginaDeLaTablaParadox) {
    // The number passed in picks the code page used to decode the bytes.
    EXPECT_EQ(TablaParadox::decodifica("\x80\xa4\xb5\xe9\x82", 850), QStringLiteral("ÇñÁÚé"));
    EXPECT_EQ(TablaParadox::decodifica("\x80\xa4\xe0", 437), QStringLiteral("Çñα"));
    EXPECT_EQ(TablaParadox::decodifica("\xd1\xe1", 1252), QStringLiteral("Ñá"));
    // A path that does not exist is reported as not Paradox rather than raising an error.
    EXPECT_FALSE(TablaParadox::esParadox(QStringLiteral("/no/existe.DB")));
}

// The process is killed at several moments of the copy of a large table: the table is always
// whole (old or new structure, every row), and the next run succeeds and leaves no TMPSTR.DB.
TEST_F(Restructuracion, MatarElProcesoEnMitadDeLaCopiaNoPierdeDatos) {
    // 20000 rows make the copy last long enough for kills at 0 to 150 ms to land at different
    // stages. TURNO is i%1000 padded to 3 digits and CODIGO is i padded to 5, so row 123 is
    // 123|00123 in the old order.
    const int n = 20000;
    QList<QVector<QVariant>> muchas;
    for (int i = 0; i < n; ++i)
        muchas << QVector<QVariant>{QStringLiteral("%1").arg(i % 1000, 3, 10, QLatin1Char('0')),
                                    QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("rumor número %1").arg(i)};
    creaTabla(juego, QStringLiteral("Rumores.DB"), {"TURNO CHAR(3)", "CODIGO CHAR(5)", "TEXTO CHAR(150)"},
              QStringLiteral("CODIGO"), muchas);
    const QString copia = carpeta.fichero(QStringLiteral("original.DB"));
    // A pristine copy kept outside the game folder restores the starting state before each round.
    QFile::copy(QDir(juego).filePath(QStringLiteral("Rumores.DB")), copia);

    for (int espera : {0, 20, 60, 150}) {
        QFile::remove(QDir(juego).filePath(QStringLiteral("Rumores.DB")));
        QFile::copy(copia, QDir(juego).filePath(QStringLiteral("Rumores.DB")));
        // The child runs its own TDM and Restructura on the same folder. _exit ends it without
        // running the test framework's teardown or static destructors.
        const pid_t hijo = fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            prueba::InteraccionGuion ui2;
            TDM dm2(ui2);
            dm2.fijaCarpetaPartida(juego);
            Restructura r2(dm2);
            _exit(r2.lista({QStringLiteral("DSRumores")}) == Restructura::Resultado::Hecho ? 0 : 1);
        }
        usleep(espera * 1000);
        // SIGKILL cannot be caught, so the child gets no chance to clean up.
        kill(hijo, SIGKILL);
        int estado = 0;
        // Reaping the child ensures its open files are gone before the parent reads the table.
        waitpid(hijo, &estado, 0);

        QStringList nombres;
        const QStringList f = filas(juego, QStringLiteral("Rumores.DB"), &nombres);
        // Whatever the moment of the kill, every one of the 20000 rows must be readable.
        ASSERT_EQ(f.size(), n) << "espera " << espera << ": " << f.value(0).toStdString();
        const bool nueva = nombres == camposActuales(QStringLiteral("TRumores"));
        // The field list tells which structure survived. Row 123 reads 00123|123 in the new layout
        // and 123|00123 in the old.
        EXPECT_EQ(f[123], nueva ? QStringLiteral("00123|123|rumor número 123") : QStringLiteral("123|00123|rumor número 123"));

        // A fresh run in this process finishes the restructure and leaves no temporary file.
        ASSERT_EQ(r.lista({QStringLiteral("DSRumores")}), Restructura::Resultado::Hecho) << espera;
        const QStringList despues = filas(juego, QStringLiteral("Rumores.DB"), &nombres);
        EXPECT_EQ(despues.size(), n);
        EXPECT_EQ(nombres, camposActuales(QStringLiteral("TRumores")));
        EXPECT_TRUE(sinTemporal(juego)) << espera;
    }
}

// The same fixture under a second name for the maintenance tests.
class Mantenimiento : public Restructuracion {};

TEST_F(Mantenimiento, PreguntaSegunElMotivoYNoHaceNadaSinSi) {
    const QString version = QStringLiteral(
        "Detectado CAMBIO de VERSION DEL PROGRAMA.\rPara un correcto funcionamiento debe realizarse un proceso que revisa "
        "las estructuras de las tablas y las reconstruye. \rEn este proceso se MANIPULAN DATOS, por lo tanto es "
        "recomendable realizar una copia de seguridad de los mismos antes de realizarlo. \r¿Desea Continuar?");
    const QString pedido = QStringLiteral(
        "Esta opción revisa las estructuras de las tablas y las reconstruye. \rEn este proceso se MANIPULAN DATOS, por "
        "lo tanto es recomendable realizar una copia de seguridad de los mismos antes de realizarlo. \r¿Desea Continuar?");
    QList<bool> menus;
    r.alActivarMenus = [&](bool si) { menus << si; };
    // No answers the first call and Cancel the second, so neither run does anything.
    ui.responde({mrNo, mrCancelar});
    // The true argument produces the version-change text; false produces the on-demand text.
    EXPECT_FALSE(r.mantenimiento(carpeta.ruta(), true));
    EXPECT_FALSE(r.mantenimiento(carpeta.ruta(), false));
    EXPECT_EQ(ui.textos(), QStringList({version, pedido}));
    EXPECT_EQ(ui.preguntas[0].tipo, mtAviso);
    EXPECT_EQ(ui.preguntas[0].botones, boton(mbSi) | boton(mbNo));
    EXPECT_EQ(ui.preguntas[0].defecto, mbNo);
    // Menus are switched off and back on around each call, even when the run is declined.
    EXPECT_EQ(menus, QList<bool>({false, true, false, true}));
    // Declining creates no catalogue file.
    EXPECT_FALSE(QFileInfo::exists(carpeta.fichero(QStringLiteral("Partidas.DB"))));
}

TEST_F(Mantenimiento, RecorreCatalogoReferenciaPartidasYPlantillas) {
    // Catalogue with a game that has its folder and one that does not.
    creaTabla(carpeta.ruta(), QStringLiteral("Partidas.DB"),
              {"CODIGO CHAR(4)", "NOMBRE CHAR(50)", "TURNO CHAR(3)", "TIPO CHAR(1)"}, QStringLiteral("CODIGO"),
              {{"T001", "Primera", "005", "T"}, {"T002", "Sin carpeta", "000", "T"}});
    creaTabla(juego, QStringLiteral("Rumores.DB"), {"TURNO CHAR(3)", "CODIGO CHAR(5)", "TEXTO CHAR(150)"},
              QStringLiteral("CODIGO"), {{"001", "00001", "a"}});
    QDir().mkpath(carpeta.fichero(QStringLiteral("Tercera")));
    QDir().mkpath(carpeta.fichero(QStringLiteral("Cuarta")));
    QList<bool> menus;
    r.alActivarMenus = [&](bool si) { menus << si; };
    ui.responde({mrSi});
    ASSERT_TRUE(r.mantenimiento(carpeta.ruta(), false)) << r.error().toStdString();
    EXPECT_EQ(menus, QList<bool>({false, true}));

    EXPECT_EQ(filas(carpeta.ruta(), QStringLiteral("Partidas.DB")),
              QStringList({"T001|Primera|T|005", "T002|Sin carpeta|T|000"}));
    for (const char* f : {"Fortifica.DB", "TipoCP.DB", "Muelles.DB", "Terreno.DB", "Grados.DB", "Climas.DB"})
        EXPECT_TRUE(QFileInfo::exists(carpeta.fichero(QString::fromLatin1(f)))) << f;
    for (const char* f : {"Hex.DB", "CenPob.DB", "Paises.DB", "Pjs.DB", "Ejer.DB", "PjsEjer.DB", "Rumores.DB", "UbiArtef.DB"})
        EXPECT_TRUE(QFileInfo::exists(QDir(juego).filePath(QString::fromLatin1(f)))) << f;
    EXPECT_EQ(filas(juego, QStringLiteral("Rumores.DB")), QStringList{"00001|001|a"});
    // The catalogue game without a folder gets none created.
    EXPECT_FALSE(QFileInfo::exists(carpeta.fichero(QStringLiteral("T002"))));
    // Tercera and Cuarta have no catalogue entries, yet tables are expected in both: five in one
    // and only Hex.DB in the other.
    EXPECT_EQ(QDir(carpeta.fichero(QStringLiteral("Tercera"))).entryList({QStringLiteral("*.DB")}, QDir::Files, QDir::Name),
              QStringList({"CenPob.DB", "Ejer.DB", "Hex.DB", "Paises.DB", "Pjs.DB"}));
    EXPECT_EQ(QDir(carpeta.fichero(QStringLiteral("Cuarta"))).entryList({QStringLiteral("*.DB")}, QDir::Files),
              QStringList({"Hex.DB"}));
    EXPECT_FALSE(QFileInfo::exists(carpeta.fichero(QStringLiteral("Artef.DB"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(juego).filePath(QStringLiteral("Artef.DB"))));
    EXPECT_TRUE(ui.p.log.contains(QStringLiteral("texto:Comprobando Estructuras de Tablas")));
    // Bar 1 runs from 0 to 13 for this walk.
    EXPECT_TRUE(ui.p.log.contains(QStringLiteral("barra1:1:0-13")));
    EXPECT_EQ(ui.p.log.last(), QStringLiteral("ocultar"));
    // Every table the TDM knows is left closed after the run.
    for (const auto& nombre : dm.fuentes()) {
        if (dm.tabla(nombre)) {
            EXPECT_FALSE(dm.tabla(nombre)->activa()) << nombre.toStdString();
        }
    }
}

TEST_F(Mantenimiento, ErrorDeCopiaTerminaLaPasadaYLoDice) {
    // A COSTEORO value that cannot be converted makes the reference group fail.
    creaTabla(carpeta.ruta(), QStringLiteral("TipoCP.DB"), {"CODIGO CHAR(2)", "COSTEORO CHAR(10)"},
              QStringLiteral("CODIGO"), {{"01", "mucho"}});
    QList<bool> menus;
    r.alActivarMenus = [&](bool si) { menus << si; };
    ui.responde({mrSi});
    EXPECT_FALSE(r.mantenimiento(carpeta.ruta(), true));
    ASSERT_EQ(ui.preguntas.size(), 2);
    EXPECT_EQ(ui.preguntas[1].tipo, mtError);
    // The second question is an error carrying exactly the text of r.error().
    EXPECT_EQ(ui.preguntas[1].texto, r.error());
    EXPECT_EQ(menus, QList<bool>({false, true}));
    // The run stopped at the reference group: the games were never reached.
    EXPECT_FALSE(QFileInfo::exists(QDir(juego).filePath(QStringLiteral("Hex.DB"))));
}

// A damaged legacy table in a game folder (its chain of blocks comes back on itself, which
// pxlib follows for ever) stops the run with the message naming the file, within seconds, and
// that game's tables stay as they were.
TEST_F(Mantenimiento, TablaParadoxDanadaEnUnaPartidaParaLaPasadaSinColgarse) {
    creaTabla(carpeta.ruta(), QStringLiteral("Partidas.DB"),
              {"CODIGO CHAR(4)", "NOMBRE CHAR(50)", "TURNO CHAR(3)", "TIPO CHAR(1)"}, QStringLiteral("CODIGO"),
              {{"T001", "Primera", "005", "T"}});
    creaTabla(juego, QStringLiteral("Rumores.DB"), {"TURNO CHAR(3)", "CODIGO CHAR(5)", "TEXTO CHAR(150)"},
              QStringLiteral("CODIGO"), {{"001", "00001", "a"}});
    // The first damaged variant of a 200-row Pjs table.
    const QByteArray danada = danosParadox(pjsParadox(200)).first().fichero;
    const QString pjs = QDir(juego).filePath(QStringLiteral("Pjs.DB"));
    ASSERT_TRUE(escribeFichero(pjs, danada));
    const QByteArray rumores = bytes(QDir(juego).filePath(QStringLiteral("Rumores.DB")));
    const QString textos = carpeta.fichero(QStringLiteral("textos.txt"));

    // Runs in a child process with a 10-second limit, so a hang fails the test instead of blocking
    // it. The texts go to a file because the parent cannot see the child's memory.
    const ResultadoHijo h = enProcesoHijo(10000, [&] {
        ui.responde({mrSi});
        const bool hecho = r.mantenimiento(carpeta.ruta(), false);
        escribeFichero(textos, ui.textos().join(QLatin1Char('\n')).toUtf8());
        return hecho ? 0 : 1;
    });
    ASSERT_TRUE(h.aTiempo);
    EXPECT_EQ(h.estado, 1);
    const QStringList dichos = QString::fromUtf8(leeFichero(textos)).split(QLatin1Char('\n'));
    // Entry 1 comes after the confirmation text at entry 0. value() gives an empty string, not a
    // crash, if the entry is missing.
    EXPECT_EQ(dichos.value(1), QStringLiteral("Error en la apertura de la Tabla Personajes.\rLa tabla Paradox ") + pjs +
                                   QStringLiteral(" está dañada: la cadena de sus bloques vuelve al bloque 1."));
    EXPECT_EQ(bytes(pjs), danada);
    EXPECT_EQ(bytes(QDir(juego).filePath(QStringLiteral("Rumores.DB"))), rumores);
    // No Hex.DB appears: nothing in that game's folder was created.
    EXPECT_FALSE(QFileInfo::exists(QDir(juego).filePath(QStringLiteral("Hex.DB"))));
    EXPECT_TRUE(sinTemporal(juego));
}

// Damaged copies drawn from a seeded generator: each is either read whole or refused with a
// message that names it, always within a few seconds; a refused table is left as it was.
TEST_F(Restructuracion, TablasParadoxDanadasAlAzarNuncaCuelganLaRestructuracion) {
    const QByteArray bueno = pjsParadox(200);
    const QString pjs = QDir(juego).filePath(QStringLiteral("Pjs.DB"));
    const QString textos = carpeta.fichero(QStringLiteral("error.txt"));
    int rechazadas = 0;
    // Forty seeds, each producing a different damaged copy of the same good table.
    for (quint32 semilla = 1; semilla <= 40; ++semilla) {
        const QByteArray danada = danoAlAzar(bueno, semilla);
        QFile::remove(QDir(juego).filePath(QStringLiteral("Pjs.DB")));
        ASSERT_TRUE(escribeFichero(pjs, danada));
        // Each attempt runs in a child with 5 seconds to finish, and the error is passed back
        // through a file.
        const ResultadoHijo h = enProcesoHijo(5000, [&] {
            const Restructura::Resultado res = r.lista({QStringLiteral("DSPjs")});
            escribeFichero(textos, r.error().toUtf8());
            return res == Restructura::Resultado::Hecho ? 0 : 1;
        });
        ASSERT_TRUE(h.aTiempo) << "semilla " << semilla;
        // A damaged copy read whole counts as success and needs no further checks.
        if (h.estado == 0) continue;
        ++rechazadas;
        const QString error = QString::fromUtf8(leeFichero(textos));
        EXPECT_TRUE(error.startsWith(QStringLiteral("Error en la apertura de la Tabla Personajes.\r"))) << error.toStdString();
        EXPECT_EQ(bytes(pjs), danada) << "semilla " << semilla;
        EXPECT_TRUE(sinTemporal(juego)) << "semilla " << semilla;
    }
    // More than ten of the forty must be refused, so the loop actually exercises the refusal path.
    EXPECT_GT(rechazadas, 10);
}
