// The code fields and value editors of the framework's test screen, driven by keys as a player
// would: codes padded, checked against their tables, created through the nations screen; values
// of every kind refused keystroke by keystroke or on leaving, with the exact messages.

#include "framework/ui/contextocontrol.h"
#include "framework/ui/gestorfichasventana.h"
#include "framework/ui/tdbcombodesplegable.h"
#include "framework/ui/tdbeditcodigo.h"
#include "framework/ui/tdbeditvalores.h"
#include "framework/ui/tdblistadesplegable.h"
#include "framework/ui/teditvalores.h"
#include "framework/ui/tkrscrollbox.h"
#include "pantallaprueba.h"
#include "tfpruebapaises.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>

namespace kz::prueba {
namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

const char* const kAlta = "El Codigo no existe, ¿Quiere darlo de Alta?";
const char* const kDatosCorrectos = "¿Datos Correctos?";

class Editores : public PantallaPrueba {
protected:
    void SetUp() override {
        PantallaPrueba::SetUp();
        ASSERT_TRUE(dm.Abrir(u("DSArtef"), false, false));
        gestor.registra(u("TFPruebaPaises"), [this] { return std::make_unique<TFPruebaPaises>(dm, ui); });
        ContextoControl::fijaGestorFichas(&gestor);
        for (const char* c : {"12", "01", "07"}) anadeFila("DSPais", c, u("Pais %1").arg(u(c)));
        anadeFila("DSArtef", "007", u("Anillo"));
        anadeFila("DSArtef", "010", u("Espada"));
        anadePj(u("001"), u("00001"), u("Ana"));
    }
    void TearDown() override {
        ContextoControl::fijaGestorFichas(nullptr);
        PantallaPrueba::TearDown();
    }

    void anadeFila(const char* fuente, const char* codigo, const QString& nombre) {
        TTabla& t = *dm.tabla(u(fuente));
        ASSERT_TRUE(t.anade());
        t.fija(u("CODIGO"), u(codigo));
        t.fija(u("NOMBRE"), nombre);
        ASSERT_TRUE(t.graba());
    }
    // A field of the one character, read through a cursor of its own.
    QString campoPj(const char* campo) {
        TTabla t;
        t.fijaCarpeta(pjs().carpeta());
        t.fijaFichero(pjs().fichero());
        if (!t.abre()) return u("no se abre");
        t.primero();
        return t.texto(u(campo));
    }
    QStringList codigos(const char* fuente) {
        TTabla& t = *dm.tabla(u(fuente));
        t.refresca();
        QStringList l;
        for (t.primero(); !t.eof(); t.siguiente()) l << t.texto(u("CODIGO"));
        return l;
    }
    // The screen shown and its record in a change.
    void modifica() {
        muestra();
        pulsa("BtnModificaciones");
        ASSERT_EQ(ficha->motor().modo(), TMotor::Modo::Modificacion);
    }
    // Ends the change with Enter in the last field and "Si" to "¿Datos Correctos?".
    void guarda() {
        ui.responde({mrSi});
        edit("DBEditValores13")->setFocus();
        tecla(Qt::Key_Return);
        ASSERT_EQ(ficha->motor().modo(), TMotor::Modo::Reposo);
    }
    void entra(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(w->hasFocus()) << w->objectName().toStdString();
    }
    // Lets a focus that a refused value takes back arrive.
    void espera() { QTest::qWait(20); }

    GestorFichasVentana gestor;
};

// ---------------------------------------------------------------------------------------------
// Code fields

TEST_F(Editores, UnCodigoTecleadoSeRellenaAlSalirYSeGuarda) {
    modifica();
    auto* art = hijo<TDBEditCodigo>("DBEditCodigo2");
    EXPECT_EQ(art->maxLength(), 3);   // the field's size
    entra(art);
    teclea(u("7"));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(art->text(), u("007"));
    EXPECT_NE(foco(), u("DBListaDesplegable1"));   // a known code does not drop into the list
    guarda();
    EXPECT_EQ(campoPj("ART1"), u("007"));
    EXPECT_EQ(ui.textos(), QStringList{u(kDatosCorrectos)});
}

TEST_F(Editores, LetrasEnUnCodigoNumericoNoEntranNiPegadas) {
    modifica();
    auto* art = hijo<TDBEditCodigo>("DBEditCodigo2");
    entra(art);
    teclea(u("a1b-"));
    EXPECT_EQ(art->text(), u("1"));
    art->clear();
    QGuiApplication::clipboard()->setText(u("12") + QString(10000, QLatin1Char('x')));
    tecla(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(art->text(), u("12"));
    // Escape abandons the change: the table keeps what it had.
    ui.responde({mrCancelar});
    tecla(Qt::Key_Escape);
    EXPECT_EQ(campoPj("ART1"), QString());
    EXPECT_EQ(filas(), QStringList{u("001/00001/Ana/")});
}

TEST_F(Editores, UnCodigoVacioCaeEnSuListaDesplegableAbiertaYElegirPoneElCodigo) {
    modifica();
    auto* pais = hijo<TDBEditCodigo>("DBEditCodigo1");
    auto* combo = hijo<TDBComboDesplegable>("DBComboDesplegable1");
    entra(pais);
    tecla(Qt::Key_Tab);
    espera();
    ASSERT_TRUE(combo->view()->isVisible());
    // The nations by name, each standing for its code.
    QStringList nombres;
    for (int i = 0; i < combo->count(); ++i) nombres << combo->itemText(i) + "=" + combo->itemData(i).toString();
    EXPECT_EQ(nombres, (QStringList{u("Pais 01=01"), u("Pais 07=07"), u("Pais 12=12")}));
    // Choosing the second one puts its code in the field and goes back there.
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_EQ(pais->text(), u("07"));
    EXPECT_TRUE(pais->hasFocus());
    guarda();
    EXPECT_EQ(campoPj("PAIS"), u("07"));
}

// An empty code is passed by with the keyboard: dropped into its lookup, the player
// leaves it without a choice and goes on to the next field, not back into the empty code (which
// would drop him into the lookup again).
TEST_F(Editores, UnCodigoVacioSeDejaAtrasConElTecladoSinElegirNada) {
    modifica();
    auto* pais = hijo<TDBEditCodigo>("DBEditCodigo1");
    auto* combo = hijo<TDBComboDesplegable>("DBComboDesplegable1");
    auto* art = hijo<TDBEditCodigo>("DBEditCodigo2");
    auto* lista = hijo<TDBListaDesplegable>("DBListaDesplegable1");
    QWidget* trasPais = pais->nextInFocusChain();
    while (trasPais == combo || !(trasPais->focusPolicy() & Qt::TabFocus) || !trasPais->isVisible())
        trasPais = trasPais->nextInFocusChain();
    entra(pais);
    tecla(Qt::Key_Return);
    espera();
    ASSERT_TRUE(combo->view()->isVisible());
    QTest::keyClick(combo->view(), Qt::Key_Escape);   // the list closed, nothing chosen
    espera();
    EXPECT_EQ(foco(), u("DBComboDesplegable1"));
    tecla(Qt::Key_Return);
    espera();
    EXPECT_EQ(foco(), trasPais->objectName());
    EXPECT_EQ(pais->text(), QString());
    EXPECT_FALSE(combo->view()->isVisible());

    // The same with the artefacts' list: Escape in it chooses nothing.
    entra(art);
    tecla(Qt::Key_Return);
    espera();
    ASSERT_TRUE(lista->hasFocus());
    tecla(Qt::Key_Escape);
    espera();
    EXPECT_NE(foco(), u("DBEditCodigo2"));
    EXPECT_NE(foco(), u("DBListaDesplegable1"));
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(art->text(), QString());
    guarda();
    EXPECT_EQ(campoPj("PAIS"), QString());
    EXPECT_EQ(campoPj("ART1"), QString());
}

// Escape that closes the open list of codes is the list's: its key-up, which lands on the screen
// once the list has gone, does not ask about the record as an Escape typed in the screen does.
TEST_F(Editores, EscapeQueCierraLaListaDeCodigosNoPreguntaPorLaFicha) {
    modifica();
    auto* pais = hijo<TDBEditCodigo>("DBEditCodigo1");
    auto* combo = hijo<TDBComboDesplegable>("DBComboDesplegable1");
    entra(pais);
    tecla(Qt::Key_Return);
    espera();
    ASSERT_TRUE(combo->view()->isVisible());
    // The window system's way: key-down to the open list, key-up to the control with the focus.
    QTest::sendKeyEvent(QTest::Press, combo->view(), Qt::Key_Escape, QString(), Qt::NoModifier);
    espera();
    ASSERT_FALSE(combo->view()->isVisible());
    ASSERT_EQ(foco(), u("DBComboDesplegable1"));
    QTest::sendKeyEvent(QTest::Release, combo, Qt::Key_Escape, QString(), Qt::NoModifier);
    espera();
    EXPECT_TRUE(ui.textos().isEmpty()) << ui.textos().join(u(" | ")).toStdString();
    EXPECT_EQ(ficha->motor().modo(), TMotor::Modo::Modificacion);
    // Escape typed in the screen still asks.
    ui.responde({mrCancelar});
    tecla(Qt::Key_Escape);
    EXPECT_EQ(ui.textos(), QStringList{u(kDatosCorrectos)});
}

TEST_F(Editores, UnCodigoDesconocidoContestadoNoVaciaElCampoYAbreLaLista) {
    modifica();
    auto* pais = hijo<TDBEditCodigo>("DBEditCodigo1");
    entra(pais);
    teclea(u("33"));
    ui.responde({mrNo});
    tecla(Qt::Key_Tab);
    espera();
    EXPECT_EQ(ui.textos(), QStringList{u(kAlta)});
    EXPECT_EQ(pais->text(), QString());
    EXPECT_TRUE(hijo<TDBComboDesplegable>("DBComboDesplegable1")->view()->isVisible());
    EXPECT_EQ(codigos("DSPais"), (QStringList{u("01"), u("07"), u("12")}));
}

TEST_F(Editores, UnCodigoDesconocidoContestadoSiSeCreaEnLaFichaDePaises) {
    modifica();
    auto* pais = hijo<TDBEditCodigo>("DBEditCodigo1");
    entra(pais);
    teclea(u("5"));
    QString titulo, clave;
    bool llamanteHabilitada = true;
    QTimer sondeo;
    sondeo.setInterval(5);
    QObject::connect(&sondeo, &QTimer::timeout, [&] {
        FormularioFicha* f = gestor.ficha(u("TFPruebaPaises"));
        if (!f || !f->isVisible() || !f->motor().pidiendoClave()) return;
        sondeo.stop();
        titulo = f->windowTitle();
        clave = f->findChild<QLineEdit*>(u("DBEditCodigo"))->text();
        llamanteHabilitada = ficha->isEnabled();
        // The player accepts the key, names the nation and stores it.
        QTest::keyClick(f->focusWidget(), Qt::Key_Return);
        QTest::keyClicks(f->focusWidget(), u("Rohan"));
        QTest::keyClick(f->focusWidget(), Qt::Key_Return);
    });
    sondeo.start();
    ui.responde({mrSi, mrSi});
    tecla(Qt::Key_Tab);
    espera();

    EXPECT_EQ(titulo, u("Paises (Enlace desde Personajes)"));
    EXPECT_EQ(clave, u("05"));
    EXPECT_FALSE(llamanteHabilitada);
    EXPECT_TRUE(ficha->isEnabled());
    EXPECT_EQ(ui.textos(), (QStringList{u(kAlta), u(kDatosCorrectos)}));
    EXPECT_EQ(codigos("DSPais"), (QStringList{u("01"), u("05"), u("07"), u("12")}));
    EXPECT_EQ(pais->text(), u("05"));
    EXPECT_TRUE(pais->hasFocus());
    EXPECT_EQ(gestor.ficha(u("TFPruebaPaises")), nullptr);   // closed after its alta
    guarda();
    EXPECT_EQ(campoPj("PAIS"), u("05"));
}

TEST_F(Editores, SinDerechosSobreLaFichaDePaisesElCodigoNoSeCrea) {
    // The menu item named as a form names it, found among the program's windows.
    auto* pais = hijo<TDBEditCodigo>("DBEditCodigo1");
    pais->setOpcionMenu(nullptr);
    pais->setOpcionMenuNombre(u("OpcionPaises"));
    EXPECT_EQ(pais->opcionMenu(), ficha->opcionPaises());
    ficha->opcionPaises()->setEnabled(false);
    modifica();
    entra(hijo<TDBEditCodigo>("DBEditCodigo1"));
    teclea(u("33"));
    ui.responde({mrSi});
    tecla(Qt::Key_Tab);
    espera();
    EXPECT_EQ(ui.textos(), (QStringList{u(kAlta), u("No se puede acceder a esta Ficha. Compruebe los derechos de "
                                                    "acceso para su usuario.")}));
    EXPECT_EQ(gestor.ficha(u("TFPruebaPaises")), nullptr);
    EXPECT_EQ(codigos("DSPais"), (QStringList{u("01"), u("07"), u("12")}));
    // A refused code drops into the lookup.
    EXPECT_TRUE(hijo<TDBComboDesplegable>("DBComboDesplegable1")->view()->isVisible());
}

TEST_F(Editores, EscapeEnElCodigoNoPreguntaPorElAltaNiAbreLaLista) {
    modifica();
    entra(hijo<TDBEditCodigo>("DBEditCodigo1"));
    teclea(u("33"));
    ui.responde({mrCancelar});
    tecla(Qt::Key_Escape);
    espera();
    EXPECT_EQ(ui.textos(), QStringList{u(kDatosCorrectos)});
    EXPECT_FALSE(hijo<TDBComboDesplegable>("DBComboDesplegable1")->view()->isVisible());
    EXPECT_EQ(campoPj("PAIS"), QString());
}

TEST_F(Editores, F3AbreLaListaDesplegableYF2LaFichaDePaises) {
    modifica();
    auto* pais = hijo<TDBEditCodigo>("DBEditCodigo1");
    auto* combo = hijo<TDBComboDesplegable>("DBComboDesplegable1");
    entra(pais);
    teclea(u("07"));
    QTest::keyRelease(pais, Qt::Key_F3);
    espera();
    EXPECT_TRUE(combo->view()->isVisible());
    EXPECT_EQ(combo->currentText(), u("Pais 07"));
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    entra(pais);

    // F2 opens the nations screen on the typed code; the player goes to the next nation and
    // closes it: the field takes that nation's code.
    QString titulo, codigoAlAbrir;
    QTimer sondeo;
    sondeo.setInterval(5);
    QObject::connect(&sondeo, &QTimer::timeout, [&] {
        FormularioFicha* f = gestor.ficha(u("TFPruebaPaises"));
        if (!f || !f->isVisible() || !f->motor().MotorActivo()) return;
        sondeo.stop();
        titulo = f->windowTitle();
        codigoAlAbrir = f->findChild<QLineEdit*>(u("DBEditCodigo"))->text();
        f->motor().Mover(mvSiguiente);
        QTest::keyClick(f->focusWidget() ? f->focusWidget() : f, Qt::Key_Escape);
    });
    sondeo.start();
    QTest::keyRelease(pais, Qt::Key_F2);
    espera();
    EXPECT_EQ(titulo, u("Paises (Enlace desde Personajes)"));
    EXPECT_EQ(codigoAlAbrir, u("07"));
    EXPECT_EQ(pais->text(), u("12"));
    EXPECT_TRUE(pais->hasFocus());
    EXPECT_TRUE(ficha->isEnabled());
    EXPECT_TRUE(ui.preguntas.isEmpty());
}

TEST_F(Editores, LaListaDesplegableDeArtefactos) {
    modifica();
    auto* art = hijo<TDBEditCodigo>("DBEditCodigo2");
    auto* lista = hijo<TDBListaDesplegable>("DBListaDesplegable1");
    EXPECT_FALSE(lista->isVisible());   // Invisible: only while in use
    entra(art);
    tecla(Qt::Key_Tab);   // empty: drops into the list
    espera();
    ASSERT_TRUE(lista->isVisible());
    EXPECT_TRUE(lista->hasFocus());
    EXPECT_FALSE(ficha->vista().vistaPreviaTeclas());   // the screen's keys are off meanwhile
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->item(1)->text(), u("010  Espada"));
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Return);   // back to the code field with the chosen code
    EXPECT_TRUE(art->hasFocus());
    EXPECT_EQ(art->text(), u("010"));
    EXPECT_FALSE(lista->isVisible());
    EXPECT_TRUE(ficha->vista().vistaPreviaTeclas());
    guarda();
    EXPECT_EQ(campoPj("ART1"), u("010"));
}

// ---------------------------------------------------------------------------------------------
// Value editors

TEST_F(Editores, PorcentajeAlTeclearYAlSalir) {
    struct Caso { const char* teclas; const char* queda; const char* mensaje; };
    const Caso casos[] = {
        {"100", "100", nullptr},
        {"99,999", "99,99", nullptr},   // no third decimal
        {"5.5", "5,5", nullptr},
        {"100,5", "", "Valor fuera de Rango. El Valor tiene que estar entre 0 y 99,99"},
        {"abc", "", nullptr},
    };
    modifica();
    auto* p = hijo<TEditValores>("EditValores3");
    for (const Caso& c : casos) {
        ui.preguntas.clear();
        entra(p);
        p->clear();
        teclea(u(c.teclas));
        tecla(Qt::Key_Tab);
        espera();
        EXPECT_EQ(p->text(), u(c.queda)) << c.teclas;
        if (c.mensaje) {
            EXPECT_EQ(ui.textos(), QStringList{u(c.mensaje)}) << c.teclas;
            EXPECT_TRUE(p->hasFocus()) << c.teclas;   // the focus came back
        } else {
            EXPECT_TRUE(ui.preguntas.isEmpty()) << c.teclas;
            EXPECT_FALSE(p->hasFocus()) << c.teclas;
        }
    }
}

TEST_F(Editores, FechasTecleadas) {
    struct Caso { const char* teclas; const char* queda; bool valida; };
    const Caso casos[] = {
        {"31/04/2004", "", false},
        {"29/02/2004", "29/02/2004", true},
        {"29/02/2003", "", false},
        {"1/05/04", "01/05/2004", true},
        {"1/5/04", "01/05/2004", true},   // the year is completed before the date is checked
        {"12345", "", false},             // a number where a date goes
        {"99999", "", false},             // no month 99
    };
    modifica();
    auto* f = hijo<TEditValores>("EditValores1");
    EXPECT_EQ(f->inputMask(), u("00/00/0000;_"));
    f->setFechaEnBlanco(true);
    for (const Caso& c : casos) {
        ui.preguntas.clear();
        entra(f);
        f->selectAll();
        tecla(Qt::Key_Delete);
        teclea(u(c.teclas));
        tecla(Qt::Key_Tab);
        espera();
        EXPECT_EQ(f->value().toString(), u(c.queda)) << c.teclas;
        if (c.valida) {
            EXPECT_TRUE(ui.preguntas.isEmpty()) << c.teclas;
        } else {
            EXPECT_EQ(ui.textos(), QStringList{u("Formato de Fecha no Valido")}) << c.teclas;
            EXPECT_TRUE(f->hasFocus()) << c.teclas;
            EXPECT_EQ(f->displayText(), u("__/__/____")) << c.teclas;   // emptied, the mask kept
        }
    }
}

TEST_F(Editores, UnaFechaEnBlancoSeQuedaEnBlancoOTomaLaDeHoy) {
    modifica();
    auto* f = hijo<TEditValores>("EditValores1");
    for (bool enBlanco : {true, false}) {
        f->setFechaEnBlanco(enBlanco);
        entra(f);
        f->clear();
        tecla(Qt::Key_Tab);
        espera();
        EXPECT_TRUE(ui.preguntas.isEmpty());
        EXPECT_EQ(f->value(), enBlanco ? QVariant() : QVariant(QDate::currentDate().toString(u("dd/MM/yyyy"))))
            << enBlanco;
    }
}

TEST_F(Editores, TpValoresSoloTomaSNsn) {
    modifica();
    auto* v = hijo<TDBEditValores>("DBEditValores2");
    EXPECT_EQ(v->maxLength(), 1);
    struct Caso { const char* tecla; const char* queda; };
    const Caso casos[] = {{"S", "S"}, {"N", "N"}, {"s", "s"}, {"n", "n"}, {"X", ""}, {"1", ""}, {"y", ""}, {" ", ""}};
    for (const Caso& c : casos) {
        entra(v);
        v->clear();
        teclea(u(c.tecla));
        EXPECT_EQ(v->text(), u(c.queda)) << c.tecla;
    }
    v->clear();
    teclea(u("n"));
    guarda();
    EXPECT_EQ(campoPj("TIPO"), u("n"));
}

TEST_F(Editores, NumeroFueraDeRangoSeVaciaYNoSeGuarda) {
    modifica();
    auto* n = hijo<TDBEditValores>("DBEditValores1");
    entra(n);
    teclea(u("1a5x0"));
    EXPECT_EQ(n->text(), u("150"));
    // Enter moves on through the engine, which asks the field first.
    tecla(Qt::Key_Return);
    EXPECT_EQ(ui.textos(), QStringList{u("Valor fuera de Rango. El Valor tiene que estar entre 0 y 100")});
    EXPECT_TRUE(n->hasFocus());
    EXPECT_EQ(n->text(), QString());
    teclea(u("42"));
    tecla(Qt::Key_Return);
    EXPECT_FALSE(n->hasFocus());
    guarda();
    EXPECT_EQ(campoPj("GNMANDO"), u("42"));
}

TEST_F(Editores, DiezMilCaracteresPegadosNoRompenNada) {
    modifica();
    struct Caso { const char* control; const char* queda; };
    // A numeric editor refuses the paste whole; a text editor takes it; the table's field keeps
    // its size.
    const Caso casos[] = {{"DBEditValores1", ""}, {"EditValores3", ""}, {"EditValores4", nullptr}};
    const QString largo = QString(10000, QLatin1Char('7')) + u("x");
    QGuiApplication::clipboard()->setText(largo);
    for (const Caso& c : casos) {
        auto* e = hijo<QLineEdit>(c.control);
        entra(e);
        e->clear();
        tecla(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(e->text(), c.queda ? u(c.queda) : largo) << c.control;
    }
    ui.responde({mrCancelar});
    tecla(Qt::Key_Escape);
    EXPECT_EQ(campoPj("GNMANDO"), QString());
    EXPECT_EQ(filas(), QStringList{u("001/00001/Ana/")});
}

TEST_F(Editores, ListaDeValoresCodificados) {
    modifica();
    auto* v = hijo<TDBEditValores>("DBEditValores3");
    auto* titulo = hijo<QLabel>("LabelVida");
    entra(v);
    QTest::keyRelease(v, Qt::Key_F3);
    QListWidget* lista = v->lista();
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(lista->isVisible());
    EXPECT_TRUE(lista->hasFocus());
    EXPECT_EQ(lista->count(), 3);
    EXPECT_EQ(lista->item(2)->text(), u("Muerto"));
    // Beside the field, as wide as its caption, 15 per item.
    EXPECT_EQ(lista->geometry(), QRect(v->x() + v->width() - 1, v->y(), titulo->width(), 45));
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Return);
    espera();
    EXPECT_EQ(v->text(), u("1"));
    EXPECT_EQ(titulo->text(), u("Rehen"));
    EXPECT_FALSE(lista->isVisible());
    EXPECT_TRUE(v->hasFocus());
    guarda();
    EXPECT_EQ(campoPj("VIDA"), u("1"));
}

TEST_F(Editores, UnaListaRequeridaVaciaSeAbreAlSalir) {
    modifica();
    auto* v = hijo<TDBEditValores>("DBEditValores3");
    entra(v);
    v->clear();
    tecla(Qt::Key_Tab);
    espera();
    ASSERT_NE(v->lista(), nullptr);
    EXPECT_TRUE(v->lista()->isVisible());
    EXPECT_TRUE(ui.preguntas.isEmpty());
}

TEST_F(Editores, LosEditoresMuestranElValorDeCadaRegistro) {
    TTabla& t = pjs();
    ASSERT_TRUE(t.anade());
    t.fija(u("TURNO"), u("002"));
    t.fija(u("CODIGO"), u("00002"));
    t.fija(u("GNMANDO"), 12);
    t.fija(u("VIDA"), u("2"));
    t.fija(u("PAIS"), u("07"));
    ASSERT_TRUE(t.graba());
    muestra();   // on the last record
    EXPECT_EQ(hijo<TDBEditValores>("DBEditValores1")->text(), u("12"));
    EXPECT_EQ(hijo<TDBEditValores>("DBEditValores3")->text(), u("2"));
    EXPECT_EQ(hijo<QLabel>("LabelVida")->text(), u("Muerto"));
    EXPECT_EQ(hijo<TDBEditCodigo>("DBEditCodigo1")->text(), u("07"));
    EXPECT_EQ(hijo<TDBComboDesplegable>("DBComboDesplegable1")->currentText(), u("Pais 07"));
    QTest::keyClick(hijo("Navegador1"), Qt::Key_Home);
    pjs().primero();
    EXPECT_EQ(hijo<TDBEditValores>("DBEditValores1")->text(), QString());
    EXPECT_EQ(hijo<QLabel>("LabelVida")->text(), QString());
    EXPECT_EQ(hijo<TDBEditCodigo>("DBEditCodigo1")->text(), QString());
}

TEST_F(Editores, DefectoDeUnCampoVacio) {
    modifica();
    auto* s = hijo<TDBEditValores>("DBEditValores4");
    entra(s);
    s->clear();
    tecla(Qt::Key_Return);
    EXPECT_EQ(s->text(), u("100"));
    guarda();
    EXPECT_EQ(campoPj("SALUD"), u("100"));
}

TEST_F(Editores, MonedaConFormatoDeMuestra) {
    modifica();
    auto* m = hijo<TEditValores>("EditValores2");
    entra(m);
    teclea(u("1234.5"));
    EXPECT_EQ(m->text(), u("1234,5"));   // "." is the decimal separator typed
    tecla(Qt::Key_Tab);
    EXPECT_EQ(m->textoMostrado(), u("1.234,50"));
    EXPECT_DOUBLE_EQ(m->valor(), 1234.5);
    entra(m);
    EXPECT_EQ(m->text(), u("1234,5"));
    EXPECT_EQ(TEditValores::formatea(-1234567.891, u("#,##0.00")), u("-1.234.567,89"));
    EXPECT_EQ(TEditValores::formatea(5, u("0")), u("5"));
    // The sections after ";": the negatives' format and the zero's text.
    struct Caso { double v; const char* formato; const char* texto; };
    for (const Caso c : {Caso{0, "#,###,###,##0;; ", ""}, Caso{1234567, "#,###,###,##0;; ", "1.234.567"},
                         Caso{-40, "#,###,###,##0;; ", "-40"}, Caso{-40, "#,##0;(#,##0);-", "40"},
                         Caso{0, "#,##0;;cero", "cero"}, Caso{0, "#,##0", "0"}})
        EXPECT_EQ(EditorValor::formatea(c.v, u(c.formato)), u(c.texto)) << c.formato;
}

TEST_F(Editores, UsarReturnRellenaYPasaAlSiguiente) {
    modifica();
    auto* n = hijo<TEditValores>("EditValores5");
    n->setMaxLength(4);
    entra(n);
    teclea(u("42"));
    QTest::keyClick(n, Qt::Key_Return);
    EXPECT_EQ(n->text(), u("0042"));
    EXPECT_FALSE(n->hasFocus());
}

// Saves a picture of the screen when KZ_CAPTURAS names a folder (for looking at it).
void captura(QWidget* w, const char* nombre) {
    const QString carpeta = qEnvironmentVariable("KZ_CAPTURAS");
    if (carpeta.isEmpty()) return;
    QDir().mkpath(carpeta);
    w->grab().save(QDir(carpeta).filePath(QString::fromLatin1(nombre) + QStringLiteral(".png")));
}

TEST_F(Editores, UnCambioConTodosLosEditoresSeGuardaEntero) {
    modifica();
    struct Paso { const char* control; const char* teclas; };
    const Paso pasos[] = {
        {"DBEditCodigo1", "7"}, {"DBEditCodigo2", "10"}, {"DBEditValores1", "42"}, {"DBEditValores2", "S"},
        {"DBEditValores3", "2"}, {"DBEditValores4", "85"}, {"EditValores1", "1/05/04"}, {"EditValores2", "1234.5"},
        {"EditValores3", "12,5"}, {"EditValores4", "Observaciones"}, {"EditValores5", "3"},
    };
    for (const Paso& p : pasos) {
        entra(hijo(p.control));
        teclea(u(p.teclas));
        tecla(Qt::Key_Tab);
        espera();
        EXPECT_TRUE(ui.preguntas.isEmpty()) << p.control;
    }
    EXPECT_EQ(hijo<TDBComboDesplegable>("DBComboDesplegable1")->currentText(), u("Pais 07"));
    EXPECT_EQ(hijo<QLabel>("LabelVida")->text(), u("Muerto"));
    EXPECT_EQ(edit("EditValores1")->text(), u("01/05/2004"));
    // The list of states open over the screen for the picture.
    entra(hijo("DBEditValores3"));
    QTest::keyRelease(hijo("DBEditValores3"), Qt::Key_F3);
    captura(ficha.get(), "editores_valores");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    guarda();
    EXPECT_EQ(ui.textos(), QStringList{u(kDatosCorrectos)});
    QStringList campos;
    for (const char* c : {"PAIS", "ART1", "GNMANDO", "TIPO", "VIDA", "SALUD"}) campos << campoPj(c);
    EXPECT_EQ(campos, (QStringList{u("07"), u("010"), u("42"), u("S"), u("2"), u("85")}));
}

TEST(TKRScrollBox, CuentaSuDesplazamiento) {
    aplicacionVentanas();
    TKRScrollBox caja;
    auto* dentro = new QWidget;
    dentro->resize(1000, 1000);
    caja.setWidget(dentro);
    caja.resize(100, 100);
    caja.show();
    QSignalSpy horizontal(&caja, &TKRScrollBox::OnScrollHorz);
    QSignalSpy vertical(&caja, &TKRScrollBox::OnScrollVert);
    QSignalSpy fin(&caja, &TKRScrollBox::OnChangePos);
    caja.verticalScrollBar()->setValue(40);
    caja.horizontalScrollBar()->setValue(30);
    ASSERT_EQ(vertical.count(), 1);
    EXPECT_EQ(vertical.first().first().toInt(), 40);
    ASSERT_EQ(horizontal.count(), 1);
    EXPECT_EQ(horizontal.first().first().toInt(), 30);
    EXPECT_EQ(fin.count(), 2);
    // Dragging: every step is told, the end once the bar is released.
    caja.verticalScrollBar()->setSliderDown(true);
    caja.verticalScrollBar()->setValue(60);
    EXPECT_EQ(vertical.count(), 2);
    EXPECT_EQ(fin.count(), 2);
    caja.verticalScrollBar()->setSliderDown(false);
    EXPECT_EQ(fin.count(), 3);
}

} // namespace
} // namespace kz::prueba
