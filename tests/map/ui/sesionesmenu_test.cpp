// A player's sitting at each of the three main game screens, opened from "Partida Activa" in the
// main window after a real start-up on a small generated game, through the keyboard alone: an
// alta, a search by name, a change, a filter with "*" in the list view, a change of order, a
// deletion and closing the screen; then kzdb volcar shows exactly the rows the sitting leaves.

#include "ventanagestor.h"

#include "comun/kzdbprueba.h"
#include "framework/tmotor.h"
#include "framework/ui/formularioficha.h"
#include "framework/ui/tdbgridbq.h"

#include <QSignalSpy>
#include <QToolButton>

using namespace kz;
using namespace kz::prueba;

namespace {

using Fila = QMap<QString, QString>;

class SesionDesdeMenu : public VentanaGestor {
protected:
    // Every row kzdb volcar prints for a table of the game, by field name.
    QList<Fila> volcado(const char* tabla) {
        const SalidaKzdb s = ejecutaKzdb(carpeta.ruta(), {u("volcar"), u(tabla), u("T001")});
        EXPECT_EQ(s.estado, 0) << s.errores.toStdString();
        QList<QStringList> filas;
        QString error;
        EXPECT_TRUE(leeVolcado(s.salida, filas, error)) << error.toStdString();
        QList<Fila> l;
        if (filas.isEmpty()) return l;
        const QStringList cabecera = filas.takeFirst();
        for (const QStringList& f : filas) {
            Fila m;
            for (int i = 0; i < cabecera.size(); ++i) m[cabecera[i]] = f.value(i);
            l << m;
        }
        return l;
    }
    // What differs between two dumps, row by row, each row as its fields "NAME=value" joined by
    // ";": the rows only in `a` marked "-", those only in `b` "+".
    static QStringList diferencias(const QList<Fila>& a, const QList<Fila>& b) {
        auto linea = [](const Fila& f) {
            QStringList l;
            for (auto i = f.begin(); i != f.end(); ++i)
                if (!i.value().isEmpty()) l << i.key() + QLatin1Char('=') + i.value();
            return l.join(QLatin1Char(';'));
        };
        QStringList la, lb, d;
        for (const Fila& f : a) la << linea(f);
        for (const Fila& f : b) lb << linea(f);
        for (const QString& x : la)
            if (!lb.contains(x)) d << u("- ") + x;
        for (const QString& x : lb)
            if (!la.contains(x)) d << u("+ ") + x;
        return d;
    }

    // The keyboard, where the focus is (or the open menu).
    void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { pulsa(*w, k, m); }
    // Letters beyond ASCII (the ñ of a name) go as the keyboard sends them: the text, no key code.
    void teclea(const QString& t) {
        QWidget* d = QApplication::focusWidget();
        ASSERT_NE(d, nullptr);
        for (const QChar c : t) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(d, c.toLatin1());
            } else {
                QTest::sendKeyEvent(QTest::KeyAction::Press, d, Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::KeyAction::Release, d, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }
    QString foco() const {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }
    QString ventanaActiva() const {
        QWidget* a = QApplication::activeWindow();
        return a ? a->windowTitle() : QString();
    }
    // Alt and a button's underlined letter on the screen's bar; the button animates its press
    // before it clicks.
    void atajo(Qt::Key k) {
        const QString marca = QLatin1Char('&') + QChar(k).toLower();
        QToolButton* b = nullptr;
        for (QToolButton* t : ficha->findChildren<QToolButton*>())
            if (t->text().toLower().contains(marca)) b = t;
        ASSERT_NE(b, nullptr) << "sin botón para Alt+" << char(k);
        QSignalSpy pulsado(b, &QToolButton::clicked);
        tecla(k, Qt::AltModifier);
        EXPECT_TRUE(pulsado.count() > 0 || pulsado.wait(1000)) << "Alt+" << char(k);
        procesa();
    }
    void introHasta(const char* control, int maximo = 60) {
        for (int i = 0; i < maximo && foco() != u(control); ++i) tecla(Qt::Key_Return);
        EXPECT_EQ(foco(), u(control));
    }
    void reescribe(const QString& t) {
        tecla(Qt::Key_A, Qt::ControlModifier);
        teclea(t);
    }
    QString texto(const char* control) {
        auto* e = ficha->findChild<QLineEdit*>(u(control));
        return e ? e->text() : u("<sin control>");
    }

    // "Busquedas": the field chosen by typing its label's first word in the field list, the
    // value typed, Enter ("Buscar"), Escape closes the dialog.
    void buscaPorCampo(const QString& etiqueta, const QString& valor) {
        atajo(Qt::Key_U);
        ASSERT_EQ(ventanaActiva(), u("Busquedas"));
        EXPECT_EQ(foco(), u("EditValores1"));
        tecla(Qt::Key_Backtab);
        ASSERT_EQ(foco(), u("ComboBox1"));
        // Typing picks the first label that begins so (a space would open the list); arrows down
        // to the very one.
        teclea(etiqueta.section(QLatin1Char(' '), 0, 0));
        auto* campos = qobject_cast<QComboBox*>(QApplication::focusWidget());
        ASSERT_NE(campos, nullptr) << foco().toStdString();
        for (int i = 0; i < campos->count() && campos->currentText() != etiqueta; ++i) tecla(Qt::Key_Down);
        EXPECT_EQ(campos->currentText(), etiqueta);
        tecla(Qt::Key_Tab);
        ASSERT_EQ(foco(), u("EditValores1"));
        teclea(valor);
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Escape);
        procesa();
        EXPECT_EQ(ventanaActiva(), ficha->windowTitle());
    }

    // The list view, the grid on the column titled `titulo`, "*" and the text typed there and
    // Enter: the grid keeps the rows whose column contains it. The rows' texts in that column.
    QStringList filtraEnLista(const QString& titulo, const QString& contiene) {
        atajo(Qt::Key_L);
        auto* g = ficha->findChild<TDBGridBq*>(u("DBGridBq1"));
        EXPECT_EQ(QApplication::focusWidget(), g);
        if (!g) return {};
        tecla(Qt::Key_Home);
        for (int i = 0; i < g->model()->columnCount() &&
                        g->model()->headerData(g->currentIndex().column(), Qt::Horizontal).toString() != titulo;
             ++i)
            tecla(Qt::Key_Right);
        EXPECT_EQ(g->model()->headerData(g->currentIndex().column(), Qt::Horizontal).toString(), titulo);
        teclea(u("*") + contiene);
        tecla(Qt::Key_Return);
        procesa();
        QStringList l;
        for (int f = 0; f < g->model()->rowCount(); ++f)
            l << g->model()->index(f, g->currentIndex().column()).data().toString();
        return l;
    }

    // "Ordenar": the order list, Down to the item and Enter. The screen's caption after it.
    QString ordena(int bajadas) {
        atajo(Qt::Key_O);
        EXPECT_EQ(foco(), u("ListaOrden1"));
        for (int i = 0; i < bajadas; ++i) tecla(Qt::Key_Down);
        tecla(Qt::Key_Return);
        procesa();
        return ficha->windowTitle();
    }

    // The two rows a sitting changes and deletes: the second and third of the table, both of
    // its first turn, where a search by name finds them.
    void dosDelPrimerTurno(const QList<Fila>& antes, Fila& cambiado, Fila& borrado) {
        ASSERT_GE(antes.size(), 3);
        cambiado = antes[1];
        borrado = antes[2];
        ASSERT_EQ(cambiado[u("TURNO")], antes[0][u("TURNO")]);
        ASSERT_EQ(borrado[u("TURNO")], antes[0][u("TURNO")]);
    }
    QString primerPais() { return volcado("TPais").value(0).value(u("CODIGO")); }

    // What each screen's sitting does after its alta: a record found by name and one field of it
    // changed, the list view filtered by part of another name, a new order, that other record
    // found and deleted, the screen closed.
    struct Pasos {
        QString etiquetaNombre;   // of the name in the search dialog and the grid
        const char* control;      // the field changed
        QString valor;
        const char* ultimo;       // the card's last field, where Enter asks to store
        int bajadasOrden;         // Down presses in the order list
        QString titulo;           // the caption once ordered
    };
    void cambiaFiltraOrdenaYBorra(const Fila& cambiado, const Fila& borrado, const Pasos& p) {
        buscaPorCampo(p.etiquetaNombre, cambiado[u("NOMBRE")]);
        EXPECT_EQ(texto("EditFNombre"), cambiado[u("NOMBRE")]);
        atajo(Qt::Key_M);
        introHasta(p.control);
        reescribe(p.valor);
        introHasta(p.ultimo);
        tecla(Qt::Key_Return);
        EXPECT_EQ(ficha->motor().modo(), TMotor::Modo::Reposo);

        // The list view filtered by name; Escape back to the card.
        const QString parte = borrado[u("NOMBRE")].mid(1, 3);
        const QStringList nombres = filtraEnLista(p.etiquetaNombre, parte);
        EXPECT_FALSE(nombres.isEmpty());
        for (const QString& n : nombres) EXPECT_TRUE(n.contains(parte, Qt::CaseInsensitive)) << n.toStdString();
        tecla(Qt::Key_Escape);
        procesa();

        EXPECT_EQ(ordena(p.bajadasOrden), p.titulo);
        buscaPorCampo(p.etiquetaNombre, borrado[u("NOMBRE")]);
        EXPECT_EQ(texto("EditFNombre"), borrado[u("NOMBRE")]);
        atajo(Qt::Key_B);

        tecla(Qt::Key_Escape);
        procesa();
    }
    // The rows a sitting should leave besides its new one: those before it less the deleted
    // one, with the changed one's field changed (rows told apart by `clave`).
    static QList<Fila> esperadas(const QList<Fila>& antes, const std::function<QStringList(const Fila&)>& clave,
                                 const Fila& cambiado, const Fila& borrado, const char* campo, const QString& valor) {
        QList<Fila> l;
        for (Fila f : antes) {
            if (clave(f) == clave(borrado)) continue;
            if (clave(f) == clave(cambiado)) f[u(campo)] = valor;
            l << f;
        }
        return l;
    }
    // The dump with its one new row (found by `esNueva`) taken out into `nueva`.
    static QList<Fila> sinLaNueva(QList<Fila> filas, const std::function<bool(const Fila&)>& esNueva, Fila& nueva) {
        for (const Fila& f : filas)
            if (esNueva(f)) nueva = f;
        filas.removeIf(esNueva);
        return filas;
    }

    // Opens a screen from "Partida Activa" and runs the sitting on it; the sitting leaves it with
    // Escape, and the main window has the keyboard again.
    void sesionEn(const char* orden, std::function<void()> sesion) {
        bool abierta = false;
        alAbrirseModal([&](QWidget* f) {
            abierta = true;
            ficha = qobject_cast<FormularioFicha*>(f);
            ASSERT_NE(ficha, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowActive(f));
            procesa();
            sesion();
            if (f->isVisible()) {
                ADD_FAILURE() << "la ficha sigue abierta";
                f->close();
            }
        });
        eligeConTeclado(*w, w->menuBar(), u("Partida Activa"), u(orden));
        EXPECT_TRUE(abierta);
        ficha = nullptr;
    }

    FormularioFicha* ficha = nullptr;
};

TEST_F(SesionDesdeMenu, PersonajesConElTeclado) {
    arranca();
    const QList<Fila> antes = volcado("Pjs");
    // Two characters by name; a search by name finds the first of that name in the screen's
    // order, his row of the first turn.
    Fila cambiado, borrado;
    ASSERT_NO_FATAL_FAILURE(dosDelPrimerTurno(antes, cambiado, borrado));
    const QString pais = primerPais();
    ui.responde({mrSi, mrSi, mrSi});

    sesionEn("Personajes", [&] {
        // Alta: the current turn proposed; a new character.
        atajo(Qt::Key_A);
        EXPECT_EQ(foco(), u("DBEditValores17"));
        EXPECT_EQ(texto("DBEditValores17"), sesion.turno);
        tecla(Qt::Key_Return);
        teclea(u("09999"));
        tecla(Qt::Key_Return);
        teclea(u("Frodo"));
        tecla(Qt::Key_Return);
        teclea(u("2014"));
        tecla(Qt::Key_Return);
        teclea(pais);
        introHasta("DBEditValores13");
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Escape);   // no second alta
        EXPECT_EQ(ficha->motor().modo(), TMotor::Modo::Reposo);

        // Found by name and made a hostage; ordered by Id.
        cambiaFiltraOrdenaYBorra(cambiado, borrado,
                                 {u("Nombre"), "DBEditValores16", u("1"), "DBEditValores13", 1,
                                  u("Personajes - Ordenado por Id -")});
    });

    EXPECT_EQ(ui.textos(), (QStringList{u("¿Datos Correctos?"), u("¿Datos Correctos?"), u("¿Quiere Eliminar esta Ficha?")}));
    auto clave = [](const Fila& f) { return QStringList{f[u("TURNO")], f[u("CODIGO")]}; };
    Fila nuevo;
    const QList<Fila> despues =
        sinLaNueva(volcado("Pjs"), [](const Fila& f) { return f[u("CODIGO")] == u("09999"); }, nuevo);
    EXPECT_EQ(nuevo[u("TURNO")], sesion.turno);
    EXPECT_EQ(nuevo[u("NOMBRE")], u("Frodo"));
    EXPECT_EQ(nuevo[u("HEX")], u("2014"));
    EXPECT_EQ(nuevo[u("PAIS")], pais);
    EXPECT_EQ(nuevo[u("ORIGEN")], u("1"));
    EXPECT_EQ(nuevo[u("VIDA")], u("0"));
    EXPECT_EQ(diferencias(esperadas(antes, clave, cambiado, borrado, "VIDA", u("1")), despues), QStringList());
}

TEST_F(SesionDesdeMenu, CentrosConElTeclado) {
    arranca();
    const QList<Fila> antes = volcado("CenPob");
    Fila cambiado, borrado;
    ASSERT_NO_FATAL_FAILURE(dosDelPrimerTurno(antes, cambiado, borrado));
    const QString pais = primerPais();
    QString hexLibre;
    for (int h = 101; hexLibre.isEmpty(); ++h) {
        const QString c = QStringLiteral("%1").arg(h, 4, 10, QLatin1Char('0'));
        bool usado = false;
        for (const Fila& f : antes) usado = usado || (f[u("TURNO")] == sesion.turno && f[u("HEX")] == c);
        if (!usado) hexLibre = c;
    }
    ui.responde({mrSi, mrSi, mrSi});

    sesionEn("Centros Poblacion", [&] {
        atajo(Qt::Key_A);
        EXPECT_EQ(texto("DBEditValores17"), sesion.turno);
        tecla(Qt::Key_Return);
        teclea(hexLibre);
        tecla(Qt::Key_Return);
        teclea(u("Cirith Ungol"));
        tecla(Qt::Key_Return);
        teclea(pais);
        for (const char* c : {"DBEditCodigo4", "DBEditCodigo2", "DBEditCodigo3", "DBEditCodigo1"}) {
            introHasta(c);
            reescribe(u("01"));
        }
        introHasta("DBEditValores18");
        reescribe(u("60"));
        introHasta("DBEditValores8");
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Escape);
        EXPECT_EQ(ficha->motor().modo(), TMotor::Modo::Reposo);

        cambiaFiltraOrdenaYBorra(cambiado, borrado,
                                 {u("Nombre"), "DBEditValores18", u("35"), "DBEditValores8", 2,
                                  u("Centros de Poblacion - Ordenado por Nombre -")});
    });

    EXPECT_EQ(ui.textos(), (QStringList{u("¿Datos Correctos?"), u("¿Datos Correctos?"), u("¿Quiere Eliminar esta Ficha?")}));
    auto clave = [](const Fila& f) { return QStringList{f[u("TURNO")], f[u("HEX")]}; };
    Fila nuevo;
    const QList<Fila> despues =
        sinLaNueva(volcado("CenPob"), [](const Fila& f) { return f[u("NOMBRE")] == u("Cirith Ungol"); }, nuevo);
    EXPECT_EQ(nuevo[u("TURNO")], sesion.turno);
    EXPECT_EQ(nuevo[u("HEX")], hexLibre);
    EXPECT_EQ(nuevo[u("PAIS")], pais);
    EXPECT_EQ(nuevo[u("LEALTAD")], u("60"));
    for (const char* b : {"CAPITAL", "OCULTO", "ASEDIADO", "HEREDADO"}) EXPECT_EQ(nuevo[u(b)], u("False")) << b;
    EXPECT_EQ(diferencias(esperadas(antes, clave, cambiado, borrado, "LEALTAD", u("35")), despues), QStringList());
}

TEST_F(SesionDesdeMenu, EjercitosConElTeclado) {
    arranca();
    const QList<Fila> antes = volcado("Ejer");
    Fila cambiado, borrado;
    ASSERT_NO_FATAL_FAILURE(dosDelPrimerTurno(antes, cambiado, borrado));
    const QString pais = primerPais();
    ui.responde({mrSi, mrSi, mrSi});
    auto clave = [](const Fila& f) { return QStringList{f[u("TURNO")], f[u("HEX")], f[u("CODIGO")], f[u("BANDO")]}; };

    sesionEn("Ejercitos", [&] {
        // A dark army in 0101 with 1500 heavy infantry.
        atajo(Qt::Key_A);
        EXPECT_EQ(texto("DBEditValores17"), sesion.turno);
        tecla(Qt::Key_Return);
        teclea(u("0101"));
        tecla(Qt::Key_Return);
        teclea(u("09999"));
        tecla(Qt::Key_Return);
        teclea(u("2"));
        tecla(Qt::Key_Return);
        teclea(u("Shagrat"));
        introHasta("DBEditCodigo7");
        teclea(pais);
        introHasta("DBEditValores28");
        teclea(u("1500"));
        introHasta("DBEditValores8");
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Escape);
        EXPECT_EQ(ficha->motor().modo(), TMotor::Modo::Reposo);

        cambiaFiltraOrdenaYBorra(cambiado, borrado,
                                 {u("Nombre Mando"), "DBEditValores14", u("80"), "DBEditValores8", 1,
                                  u("Ejercitos - Ordenado por Nombre -")});
    });

    EXPECT_EQ(ui.textos(), (QStringList{u("¿Datos Correctos?"), u("¿Datos Correctos?"), u("¿Quiere Eliminar esta Ficha?")}));
    Fila nuevo;
    const QList<Fila> despues =
        sinLaNueva(volcado("Ejer"), [](const Fila& f) { return f[u("CODIGO")] == u("09999"); }, nuevo);
    EXPECT_EQ(clave(nuevo), (QStringList{sesion.turno, u("0101"), u("09999"), u("2")}));
    EXPECT_EQ(nuevo[u("NOMBRE")], u("Shagrat"));
    EXPECT_EQ(nuevo[u("PAIS")], pais);
    EXPECT_EQ(nuevo[u("IP")], u("1500"));
    EXPECT_EQ(diferencias(esperadas(antes, clave, cambiado, borrado, "MORAL", u("80")), despues), QStringList());
}

} // namespace

namespace {

// F1 wherever the focus is in a screen opened from the menu shows that screen's help page in a
// window the player can use while the screen is up; the screen keeps the keyboard's place.
TEST_F(SesionDesdeMenu, F1EnCadaFichaAbreSuPaginaDeAyuda) {
    arranca();
    struct Caso { const char* orden; const char* pagina; const char* titulo; };
    for (const Caso c : {Caso{"Personajes", "tfpjs.html", "Personajes"},
                         Caso{"Centros Poblacion", "tfcenpob.html", "Centros de Poblaci"},
                         Caso{"Ejercitos", "tfejercitos.html", "Ejercitos"}}) {
        sesionEn(c.orden, [&] {
            atajo(Qt::Key_A);
            const QString campo = foco();
            tecla(Qt::Key_F1);
            procesa();
            ASSERT_NE(w->ventanaAyuda(), nullptr) << c.orden;
            EXPECT_TRUE(w->ventanaAyuda()->isVisible()) << c.orden;
            // Over the screen, which being modal would block a window of its own owner.
            EXPECT_EQ(w->ventanaAyuda()->parentWidget(), ficha) << c.orden;
            EXPECT_EQ(w->ventanaAyuda()->navegador()->source().fileName(), u(c.pagina)) << c.orden;
            EXPECT_TRUE(w->ventanaAyuda()->navegador()->documentTitle().contains(u(c.titulo)))
                << w->ventanaAyuda()->navegador()->documentTitle().toStdString();
            w->ventanaAyuda()->close();
            ficha->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(ficha));
            EXPECT_EQ(foco(), campo);
            tecla(Qt::Key_Escape);   // the alta given up
            tecla(Qt::Key_Escape);   // the screen closed
            procesa();
        });
        // The menu opened itself again on the command; it is closed.
        for (int i = 0; i < 200 && !QApplication::activePopupWidget(); ++i) QTest::qWait(5);
        tecla(Qt::Key_Escape);
        tecla(Qt::Key_Escape);
        procesa();
    }
}

} // namespace
