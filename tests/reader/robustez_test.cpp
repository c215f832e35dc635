// Bad input never crashes the reader and never leaves rows that do not belong to the report:
// empty and binary texts, reports cut at every line, very long lines, numbers for words and
// words for numbers. Every bad item is logged under a parser's code.

#include "comun/impresion.h"
#include "partidalectura.h"

#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Every log line is one the reader writes: a header, an error under a known code, the end.
void compruebaLog(const QStringList& log, const std::string& caso) {
    static const QRegularExpression error(
        u("^Error al Leer \\((CP|CPE|PJCP|CPH|EJ|PA|PJ|RU|AgentesDobles|RH|RT|Batallas|OR|RC|AG|EA|Texto)\\): "));
    for (const QString& l : log) {
        const bool conocida = l.startsWith(u("--Leyendo Partida: ")) || l.startsWith(u("ERROR - ")) ||
                              error.match(l).hasMatch() ||
                              l == u("Error al leer los datos del jugador. Se continua con el proceso.") ||
                              l.startsWith(u("Se ha producido algun error")) || l == u("Proceso de finalizado") ||
                              l == QString(48, QLatin1Char('-'));
        EXPECT_TRUE(conocida) << caso << ": " << l.left(200).toStdString();
    }
}

// Rows of a game all belong to the turn given; characters may also be placed in the turn before
// it (by challenges, agent results and rumours).
void compruebaTurno(PartidaLectura& p, const QString& partida, const QString& turno, const std::string& caso) {
    const QString anterior = QString::asprintf("%03d", turno.toInt() - 1);
    for (const char* fuente : {"DSCenPob", "DSPjs", "DSEjer"}) {
        const QStringList v = p.volcado(u(fuente), partida);
        ASSERT_FALSE(v.isEmpty()) << caso;
        const bool pjs = QString::fromLatin1(fuente) == QLatin1String("DSPjs");
        for (const QString& f : v.mid(1))
            EXPECT_TRUE(f.startsWith(turno + u(";")) || (pjs && f.startsWith(anterior + u(";")))) << caso << " " << f.toStdString();
    }
}

QStringList informe(const char* nombre) { return PartidaLectura::esperado(u(nombre)); }

// A reading that fails says why: a general error or an item under its parser's code. Only the
// double agents and battles parsers log without making the reading fail.
void compruebaResultado(bool leido, const QStringList& log, const std::string& caso) {
    static const QRegularExpression falla(u("^(ERROR - |Error al Leer \\((?!AgentesDobles\\)|Batallas\\)))"));
    const bool hayFallo = std::any_of(log.begin(), log.end(), [](const QString& l) { return falla.match(l).hasMatch(); });
    EXPECT_EQ(leido, !hayFallo) << caso << "\n" << log.join(u("\n")).left(2000).toStdString();
}

// Text as a damaged file gives it: bytes of every value, control characters and NUL included.
QString bytesAlAzar(QRandomGenerator& r) {
    QString t;
    const int n = r.bounded(1, 300);
    for (int i = 0; i < n; ++i) t += QChar(char16_t(r.bounded(0, 256)));
    return t;
}

// Text of odd letters only: every value a single-byte text can hold but the control characters
// (a text with those is damaged, and nothing of it is read).
QString letrasAlAzar(QRandomGenerator& r) {
    QString t;
    const int n = r.bounded(1, 300);
    for (int i = 0; i < n; ++i) {
        const int c = r.bounded(0x20, 0x100 - 0x21);
        t += QChar(char16_t(c < 0x7F ? c : c + 0x21));
    }
    return t;
}

} // namespace

TEST(Robustez, TextosQueNoSonInformes) {
    PartidaLectura p;
    QRandomGenerator r(12345);
    QList<QStringList> textos = {{}, {u("")}, {QString(100000, QLatin1Char('x'))}, {QString(100000, QLatin1Char(' '))}};
    for (int i = 0; i < 20; ++i) {
        QString basura;
        for (int k = 0; k < 2000; ++k) basura += QChar(char16_t(r.bounded(1, 0x3000)));
        textos << basura.split(QLatin1Char('\n'));
    }
    for (const QStringList& t : textos) {
        p.lector().limpiaLog();
        EXPECT_FALSE(p.lee(t));
        ASSERT_EQ(p.log().size(), 1);
        EXPECT_TRUE(p.log().first().startsWith(u("ERROR - Fichero")));
    }
}

TEST(Robustez, InformesCortadosEnCadaLinea) {
    for (const char* nombre : {"t123_07_turno12.txt", "c045_14_turno05.txt", "t123_03_turno01.txt"}) {
        const QStringList completo = informe(nombre);
        PartidaLectura p;
        p.lector().fijaEscritura(false);
        for (int n = 0; n <= completo.size(); ++n) {
            p.lector().limpiaLog();
            const bool leido = p.lee(completo.mid(0, n));
            compruebaLog(p.log(), std::string(nombre) + " cortado en " + std::to_string(n));
            compruebaResultado(leido, p.log(), std::string(nombre) + " cortado en " + std::to_string(n));
        }
    }
}

TEST(Robustez, InformesCortadosQueEscriben) {
    const QStringList completo = informe("t123_07_turno12.txt");
    PartidaLectura p;
    for (int n = 20; n < completo.size(); n += 17) {
        p.lector().limpiaLog();
        p.lee(completo.mid(0, n));
        compruebaLog(p.log(), "cortado en " + std::to_string(n));
    }
    compruebaTurno(p, u("T123"), u("012"), "cortados");
    // The whole report read afterwards still gives every row it must.
    p.lector().limpiaLog();
    EXPECT_TRUE(p.leeFichero(u("t123_07_turno12.txt")));
    const QStringList pjs = p.volcado(u("DSPjs"), u("T123"));
    for (const QString& f : PartidaLectura::esperado(u("t123_07_turno12.Pjs.csv"))) EXPECT_TRUE(pjs.contains(f)) << f.toStdString();
}

TEST(Robustez, LineasMuyLargasYPalabrasCambiadas) {
    const QStringList completo = informe("t123_07_turno12.txt");
    PartidaLectura p;
    p.lector().fijaEscritura(false);
    const QString larga = QString(100000, QLatin1Char('a'));
    QString largaConEspacios;
    for (int i = 0; i < 20000; ++i) largaConEspacios += u("1234 ");
    static const QRegularExpression palabra(u("[^ ]+")), cifras(u("[0-9]+"));
    // Every other line, so that each kind of line of every section gets its turn.
    for (int n = 1; n < completo.size(); n += 2) {
        QList<QStringList> variantes;
        QStringList v = completo;
        v.insert(n, larga);
        variantes << v;
        v = completo;
        v[n] = completo[n] + u(" ") + largaConEspacios;
        variantes << v;
        v = completo;
        v[n] = QString(completo[n]).replace(palabra, u("123"));
        variantes << v;
        v = completo;
        v[n] = QString(completo[n]).replace(cifras, u("abc"));
        variantes << v;
        for (int k = 0; k < variantes.size(); ++k) {
            p.lector().limpiaLog();
            const bool leido = p.lee(variantes[k]);
            compruebaLog(p.log(), "línea " + std::to_string(n) + " variante " + std::to_string(k));
            compruebaResultado(leido, p.log(), "línea " + std::to_string(n) + " variante " + std::to_string(k));
        }
    }
}

TEST(Robustez, LasPalabrasCambiadasEscribenSoloFilasDelTurno) {
    const QStringList completo = informe("c045_14_turno05.txt");
    PartidaLectura p;
    static const QRegularExpression cifras(u("[0-9]+"));
    int fallidos = 0;
    for (int n = 8; n < completo.size(); n += 9) {
        QStringList v = completo;
        v[n] = QString(completo[n]).replace(cifras, u("abc"));
        p.lector().limpiaLog();
        if (!p.lee(v)) ++fallidos;
        compruebaLog(p.log(), "línea " + std::to_string(n));
    }
    EXPECT_GT(fallidos, 0);
    compruebaTurno(p, u("C045"), u("005"), "cambiadas");
}

TEST(Robustez, BytesDeCualquierValorDentroDeUnInforme) {
    struct Caso { const char* fichero; const char* partida; const char* turno; };
    for (const Caso& c : {Caso{"t123_07_turno12.txt", "T123", "012"}, Caso{"c045_14_turno05.txt", "C045", "005"}}) {
        const QStringList completo = informe(c.fichero);
        PartidaLectura p;
        QRandomGenerator r(2024);
        for (int n = 8; n < completo.size(); n += 3) {
            const QString basura = bytesAlAzar(r);
            // In place of the line, glued after it and glued before it.
            for (const QString& linea : {basura, completo[n] + basura, basura + completo[n]}) {
                QStringList v = completo;
                v[n] = linea;
                p.lector().limpiaLog();
                const bool leido = p.lee(v);
                const std::string caso = std::string(c.fichero) + " línea " + std::to_string(n);
                compruebaLog(p.log(), caso);
                compruebaResultado(leido, p.log(), caso);
            }
        }
        compruebaTurno(p, u(c.partida), u(c.turno), c.fichero);
    }
}

TEST(Robustez, UnInformeConBytesExtranosLeidoDosVecesDaLasMismasFilas) {
    QStringList v = informe("t123_07_turno12.txt");
    QRandomGenerator r(99);
    for (int n = 9; n < v.size(); n += 4) v[n] += letrasAlAzar(r);
    PartidaLectura p;
    p.lee(v);
    compruebaLog(p.log(), "primera lectura");
    QMap<QString, QStringList> primera;
    for (const char* fuente : {"DSPais", "DSCenPob", "DSPjs", "DSEjer", "DSUbiArtef", "DSRumores"})
        primera[u(fuente)] = p.volcado(u(fuente), u("T123"));
    EXPECT_GT(primera.value(u("DSRumores")).size(), 1);
    p.lector().limpiaLog();
    p.lee(v);
    compruebaLog(p.log(), "segunda lectura");
    for (auto it = primera.begin(); it != primera.end(); ++it)
        EXPECT_EQ(p.volcado(it.key(), u("T123")), it.value()) << it.key().toStdString();
}
