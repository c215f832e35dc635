// The search pieces of the record screens driven through the framework's test screen: the
// browse grid, the search dialog, the order list and the query module.

#include "framework/tbusquedas.h"
#include "framework/tlistaorden.h"
#include "framework/tmoduloconsultas.h"
#include "framework/ui/cajasconsulta.h"
#include "framework/ui/tdbgridbq.h"
#include "framework/ui/tfgrupc.h"
#include "framework/ui/tfbusquedas.h"
#include "comun/impresion.h"
#include "pantallaprueba.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kz::prueba {
namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The framework's test screen, with the searches turned on before each test; most tests call carga
// and then muestra.
class Busquedas : public PantallaPrueba {
protected:
    void SetUp() override {
        PantallaPrueba::SetUp();
        ficha->activaBusquedas();
    }
    TDBGridBq* rejilla() { return ficha->rejilla(); }
    // Every row the grid shows, as "turno/codigo/nombre".
    QStringList enRejilla() {
        QStringList l;
        ModeloRejilla* m = rejilla()->modelo();
        for (int f = 0; f < m->rowCount(); ++f)
            l << QStringList{m->textoCelda(f, 0), m->textoCelda(f, 1), m->textoCelda(f, 2)}.join(QLatin1Char('/'));
        return l;
    }
    // Focuses the grid on column `columna` of the current row.
    void enColumna(int columna) {
        rejilla()->setFocus();
        // A negative current row is clamped to 0, so a grid with no current row starts on its
        // first row.
        const int f = std::max(0, rejilla()->modelo()->filaActual());
        rejilla()->setCurrentIndex(rejilla()->modelo()->index(f, columna));
        // Lets the focus and current-index changes take effect before any key is sent to the grid.
        QApplication::processEvents();
    }
    void enRejillaTeclea(const QString& texto) { QTest::keyClicks(rejilla(), texto); }
    void enRejillaTecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(rejilla(), k, m); }
    // Adds five characters over two turns. After loading, the last one added (002/00004 Sabueso)
    // is the current record, which later tests rely on.
    void carga() {
        anadePj(u("001"), u("00001"), u("Gandalf"));
        anadePj(u("001"), u("00002"), u("Aragorn"));
        anadePj(u("002"), u("00001"), u("Abdul el Sabio"));
        anadePj(u("002"), u("00003"), u("Saruman"));
        anadePj(u("002"), u("00004"), u("Sabueso"));
    }
};

// The typed text replaces the column's caption while it is typed. On Return, "*ab" keeps only the
// names that contain "ab" in any case: Abdul el Sabio and Sabueso. Unlike the dialog's filter, it
// puts no "(Filtro Activo)" mark in the title.
TEST_F(Busquedas, FiltroTecleadoConAsteriscoMuestraSoloLosQueContienenElTextoYSeQuitaAlSalir) {
    carga();
    muestra();
    ASSERT_EQ(enRejilla().size(), 5);
    enColumna(2);
    enRejillaTeclea(u("*ab"));
    EXPECT_EQ(rejilla()->model()->headerData(2, Qt::Horizontal).toString(), u("*ab"));
    enRejillaTecla(Qt::Key_Return);
    EXPECT_EQ(enRejilla(), (QStringList{u("002/00001/Abdul el Sabio"), u("002/00004/Sabueso")}));
    EXPECT_EQ(ficha->windowTitle().contains(u(" (Filtro Activo) ")), false);
    // Leaving the grid shows every row again.
    hijo("Navegador1")->setFocus();
    QApplication::processEvents();
    // Moving the focus away ends the typed filter and restores the "Nombre" caption.
    EXPECT_EQ(enRejilla().size(), 5);
    EXPECT_EQ(rejilla()->model()->headerData(2, Qt::Horizontal).toString(), u("Nombre"));
}

} // namespace
} // namespace kz::prueba

namespace kz::prueba {
namespace {

// The current record as "turno/codigo".
QString actual(TTabla& t) { return t.texto(u("TURNO")) + QLatin1Char('/') + t.texto(u("CODIGO")); }

// Returns the first visible search dialog, or null, so tests use it both to get the dialog and to
// check that it has closed.
TFBusquedas* dialogo() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<TFBusquedas*>(w); d && d->isVisible()) return d;
    return nullptr;
}

// Looks a child up by object name. A missing child is recorded as a non-fatal failure, and a null
// is still returned; a null parent yields null.
template <class T> T* en(QWidget* w, const char* nombre) {
    auto* h = w ? w->findChild<T*>(QString::fromLatin1(nombre)) : nullptr;
    EXPECT_NE(h, nullptr) << nombre;
    return h;
}

// Fails in en (and then clicks null) when the button is missing, so the test's record names the
// button.
void clic(QWidget* d, const char* boton) { QTest::mouseClick(en<QPushButton>(d, boton), Qt::LeftButton); }

// Typing in a column jumps to the nearest match but leaves the table's index unchanged
// (nombreIndice stays empty). For example, "0000" in the code column lands on 001/00001, the first
// code at or after it, and "sab" in Nombre matches Sabueso in any case, not Saruman.
TEST_F(Busquedas, TecleoEnUnaColumnaVaAlMasCercanoSinCambiarElOrden) {
    carga();
    muestra();
    struct Caso { const char* nombre; int columna; const char* texto; const char* esperado; };
    // (Rubbing a text out searches again as it shortens, so each case starts where the last left.)
    const Caso casos[] = {
        {"nada coincide: no se mueve", 2, "zzz", "002/00004"},
        {"código: índice ID", 1, "00003", "002/00003"},
        {"código incompleto: el más cercano", 1, "0000", "001/00001"},
        {"turno: índice primario", 0, "002", "002/00001"},
        {"nombre sin índice: el primero que empieza así, sin mayúsculas", 2, "sab", "002/00004"},
    };
    for (const Caso& c : casos) {
        enColumna(c.columna);
        // Escape would close the screen: the typed text is rubbed out instead.
        for (int i = 0; i < 6; ++i) enRejillaTecla(Qt::Key_Backspace);
        enRejillaTeclea(u(c.texto));
        EXPECT_EQ(actual(pjs()), u(c.esperado)) << c.nombre;
        EXPECT_EQ(pjs().nombreIndice(), QString()) << c.nombre;
        EXPECT_EQ(rejilla()->model()->headerData(c.columna, Qt::Horizontal).toString(), u(c.texto)) << c.nombre;
        // The grid's highlighted row must follow the table's current row after each jump.
        EXPECT_EQ(rejilla()->currentIndex().row(), rejilla()->modelo()->filaActual()) << c.nombre;
    }
    // The grid still shows the primary order.
    EXPECT_EQ(enRejilla(), (QStringList{u("001/00001/Gandalf"), u("001/00002/Aragorn"), u("002/00001/Abdul el Sabio"),
                                        u("002/00003/Saruman"), u("002/00004/Sabueso")}));
    // An arrow (which the screen's engine turns into a move) ends the typing: the title is the
    // column's caption again.
    enRejillaTecla(Qt::Key_Up);
    EXPECT_EQ(rejilla()->model()->headerData(2, Qt::Horizontal).toString(), u("Nombre"));
    // The last case left the table on 002/00004, so Up lands on 002/00003.
    EXPECT_EQ(actual(pjs()), u("002/00003"));
}

// The grid's narrow row header is the record indicator: a mark on the table's row, which follows
// it, and no row numbers (which it would cut to their first digit).
TEST_F(Busquedas, LaCabeceraDeFilaMarcaElRegistroActualSinNumerarLasFilas) {
    carga();
    muestra();
    auto cabeceras = [&] {
        QStringList l;
        for (int f = 0; f < rejilla()->model()->rowCount(); ++f)
            l << rejilla()->model()->headerData(f, Qt::Vertical).toString();
        return l;
    };
    // The table starts on the last record added, so only the fifth row carries the mark.
    EXPECT_EQ(cabeceras(), (QStringList{u(""), u(""), u(""), u(""), u("►")}));
    enColumna(0);
    enRejillaTecla(Qt::Key_Up);
    enRejillaTecla(Qt::Key_Up);
    // Two Ups from 002/00004 reach 002/00001, the third row.
    EXPECT_EQ(actual(pjs()), u("002/00001"));
    EXPECT_EQ(cabeceras(), (QStringList{u(""), u(""), u("►"), u(""), u("")}));
    // A move of the screen's own (its navigator) moves the mark too.
    ficha->motor().Mover(mvPrimero);
    EXPECT_EQ(cabeceras(), (QStringList{u("►"), u(""), u(""), u(""), u("")}));
}

// The title has the form "Personajes - Ordenado por <order> -". Space in the Hex column (3)
// switches the table to the TURNOHEX index and updates the title.
TEST_F(Busquedas, EspacioEnLaColumnaHexEligeTurnoHexYLoDiceElTitulo) {
    carga();
    muestra();
    EXPECT_EQ(ficha->windowTitle(), u("Personajes - Ordenado por Turno -"));
    enColumna(3);
    enRejillaTecla(Qt::Key_Space);
    EXPECT_EQ(pjs().nombreIndice(), u("TURNOHEX"));
    EXPECT_TRUE(ficha->windowTitle().endsWith(u("Ordenado por Hex -"))) << ficha->windowTitle().toStdString();
    EXPECT_EQ(ficha->windowTitle(), u("Personajes - Ordenado por Hex -"));
    // A column that names no order changes nothing.
    enColumna(2);
    enRejillaTecla(Qt::Key_Space);
    EXPECT_EQ(pjs().nombreIndice(), u("TURNOHEX"));
}

// In the order list, Return picks the highlighted item, hides the list and releases the Ordenar
// button, so no bar button stays active.
TEST_F(Busquedas, OrdenarDesdeLaBarraConLaLista) {
    carga();
    muestra();
    pulsa("BtnOrdenar");
    auto* lista = hijo<QListWidget>("ListaOrden1");
    ASSERT_TRUE(lista->isVisible());
    EXPECT_EQ(foco(), u("ListaOrden1"));
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(pjs().nombreIndice(), u("TURNOHEX"));
    EXPECT_EQ(ficha->windowTitle(), u("Personajes - Ordenado por Hex -"));
    EXPECT_FALSE(boton("BtnOrdenar")->isChecked());
    EXPECT_FALSE(ficha->menu().HayBotonActivo());
    // Escape leaves the list on its item: that order is chosen and the operation ends once.
    pulsa("BtnOrdenar");
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(pjs().nombreIndice(), u("ID"));
    EXPECT_EQ(ficha->windowTitle(), u("Personajes - Ordenado por Id -"));
    EXPECT_FALSE(ficha->menu().HayBotonActivo());
    EXPECT_TRUE(ficha->isVisible());
}

TEST_F(Busquedas, FiltroContenidoEnSobreviveAlDialogoHastaLimpiar) {
    carga();
    muestra();
    pulsa("BtnBusquedas");
    TFBusquedas* d = dialogo();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), u("Busquedas"));
    // 132 is the standard panel's height; Avanzado grows the dialog to 405 and enables the filter
    // panel.
    EXPECT_EQ(d->height(), 132);
    clic(d, "BtnAvanzado");
    EXPECT_EQ(d->height(), 405);
    EXPECT_TRUE(en<QWidget>(d, "PanelFiltros")->isEnabled());
    // ComboBox3 picks the field that the "contains" box (EditContenido) filters on.
    en<QComboBox>(d, "ComboBox3")->setCurrentText(u("NOMBRE"));
    QTest::keyClicks(en<QLineEdit>(d, "EditContenido"), u("sab"));
    clic(d, "BtnAplicar");
    EXPECT_TRUE(pjs().filtrado());
    // A filter applied from the dialog marks the title with " (Filtro Activo) ", unlike the filter
    // typed into the grid.
    EXPECT_EQ(ficha->windowTitle(), u("Personajes - Ordenado por Turno - (Filtro Activo) "));
    EXPECT_EQ(enRejilla(), (QStringList{u("002/00001/Abdul el Sabio"), u("002/00004/Sabueso")}));
    // Closed: the filter stays, and so does the caption's mark; the operation is over.
    clic(d, "BtnCerrar");
    QApplication::processEvents();
    EXPECT_EQ(dialogo(), nullptr);
    // Closing the dialog ends the search operation (Activo is false) but keeps the filter's text
    // and the filter itself.
    EXPECT_FALSE(ficha->busquedas().Activo);
    EXPECT_FALSE(ficha->menu().HayBotonActivo());
    EXPECT_EQ(ficha->busquedas().textoContenido(), u("sab"));
    EXPECT_TRUE(pjs().filtrado());
    EXPECT_EQ(enRejilla().size(), 2);
    EXPECT_EQ(ficha->windowTitle(), u("Personajes - Ordenado por Turno - (Filtro Activo) "));
    // Opened again the dialog shows the filter in force, and closing it keeps it.
    pulsa("BtnBusquedas");
    d = dialogo();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(en<QLineEdit>(d, "EditContenido")->text(), u("sab"));
    EXPECT_EQ(en<QComboBox>(d, "ComboBox3")->currentText(), u("NOMBRE"));
    clic(d, "BtnCerrar");
    QApplication::processEvents();
    EXPECT_EQ(enRejilla().size(), 2);
    EXPECT_EQ(ficha->windowTitle(), u("Personajes - Ordenado por Turno - (Filtro Activo) "));
    // "Limpiar" in the dialog opened again ends it.
    pulsa("BtnBusquedas");
    d = dialogo();
    ASSERT_NE(d, nullptr);
    clic(d, "BtnAvanzado");
    // Limpiar removes the filter and the title mark at once, before the dialog closes.
    clic(d, "BtnLimpiar");
    EXPECT_FALSE(pjs().filtrado());
    EXPECT_EQ(enRejilla().size(), 5);
    EXPECT_EQ(ficha->windowTitle(), u("Personajes - Ordenado por Turno -"));
    // Escape closes the dialog just as Cerrar does.
    QTest::keyClick(d, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(dialogo(), nullptr);
    EXPECT_FALSE(pjs().filtrado());
    EXPECT_FALSE(ficha->menu().HayBotonActivo());
}

// The same expression is built, applied and cleared twice, to show that the history keeps it only
// once.
TEST_F(Busquedas, LimpiarGuardaLaExpresionEnLaHistoriaUnaVez) {
    carga();
    muestra();
    pulsa("BtnBusquedas");
    TFBusquedas* d = dialogo();
    ASSERT_NE(d, nullptr);
    clic(d, "BtnAvanzado");
    auto* memo = en<QPlainTextEdit>(d, "Memo1");
    auto* linea = en<QComboBox>(d, "ComboBox2");
    for (int vez = 0; vez < 2; ++vez) {
        // Built with the field list and the operator buttons, as the user would.
        QListWidget* campos = en<QListWidget>(d, "ListBox1");
        QListWidgetItem* nombre = campos->findItems(u("NOMBRE"), Qt::MatchExactly).value(0);
        ASSERT_NE(nombre, nullptr);
        // A double-click on a field adds its name to the memo, and BtnOp5 appends "="; ComboBox2
        // follows the memo's text as it changes.
        emit campos->itemDoubleClicked(nombre);
        clic(d, "BtnOp5");   // "="
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, u(" 'Sa*'"));
        EXPECT_EQ(linea->currentText(), u("NOMBRE = 'Sa*'"));
        clic(d, "BtnAplicar");
        // 'Sa*' matches the names that begin with "Sa": Saruman and Sabueso.
        EXPECT_EQ(enRejilla().size(), 2) << vez;
        clic(d, "BtnLimpiar");
        EXPECT_EQ(memo->toPlainText(), QString());
        EXPECT_EQ(linea->currentText(), QString());
        EXPECT_EQ(d->historia(), QStringList{u("NOMBRE = 'Sa*'")}) << vez;
        EXPECT_FALSE(pjs().filtrado());
    }
    // A choice from the history comes back into the memo.
    linea->setCurrentIndex(0);
    // setCurrentIndex alone does not emit activated, which QComboBox sends only for a user's
    // choice, so the signal is emitted by hand.
    emit linea->activated(0);
    EXPECT_EQ(memo->toPlainText(), u("NOMBRE = 'Sa*'"));
    clic(d, "BtnCerrar");
}

TEST_F(Busquedas, ElDialogoTieneSusTextosYSusAyudas) {
    muestra();
    pulsa("BtnBusquedas");
    TFBusquedas* d = dialogo();
    ASSERT_NE(d, nullptr);
    // The twelve operator buttons are named BtnOp1 to BtnOp12, in this order, each with its
    // caption and tooltip.
    const char* operadores[][2] = {{"<", "Menor que"}, {"<=", "Menor o Igual"}, {">", "Mayor que"}, {">=", "Mayor o Igual"},
                                   {"=", "Igual"}, {"<>", "Distinto"}, {"And", "Y"}, {"Or", "Ó"}, {"Not", "Negación"},
                                   {"(", "Inicio de Expresión"}, {")", "Fin de Expresión"},
                                   {"*", "Que Empiece por (p.e. campo = 'F*' -> Todos los que empiecen por F"}};
    for (int i = 0; i < 12; ++i) {
        auto* b = en<QPushButton>(d, qPrintable(QStringLiteral("BtnOp%1").arg(i + 1)));
        EXPECT_EQ(b->text(), u(operadores[i][0]));
        EXPECT_EQ(b->toolTip(), u(operadores[i][1]));
    }
    const char* botones[][3] = {{"BtnAvanzado", "Avanzado >>", "Despliega el Panel de Filtros"},
                                {"BtnEstandar", "<< Estandar", "Desactiva el Panel de Filtros"},
                                {"BtnAplicar", "Aplicar", "Aplica el Filtro"},
                                {"BtnLimpiar", "Limpiar", "Desactiva el Filtro y Vacia los Campos"},
                                {"BtnBuscar", "Buscar", ""}, {"BtnCerrar", "Cerrar", ""}};
    for (const auto& b : botones) {
        EXPECT_EQ(en<QPushButton>(d, b[0])->text(), u(b[1]));
        EXPECT_EQ(en<QPushButton>(d, b[0])->toolTip(), u(b[2]));
    }
    EXPECT_EQ(en<QCheckBox>(d, "CheckBox1")->text(), u("No Sensit."));
    EXPECT_EQ(en<QCheckBox>(d, "CheckBox1")->toolTip(), u("No diferenciar mayúsculas y minúsculas"));
    EXPECT_EQ(en<QCheckBox>(d, "CheckBox2")->text(), u("Parcial"));
    EXPECT_EQ(en<QCheckBox>(d, "CheckBox2")->toolTip(), u("Solo es valido con *"));
    EXPECT_TRUE(en<QCheckBox>(d, "CheckBox1")->isChecked());
    EXPECT_TRUE(en<QCheckBox>(d, "CheckBox2")->isChecked());
    EXPECT_EQ(en<QListWidget>(d, "ListBox1")->toolTip(), u("Doble Click para Añadir Campo"));
    // The dialog stays on top but is not modal, so the screen behind it still takes input (as the
    // later grid tests need).
    EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(d->isModal());
    // Standard panel: "Buscar" is the default and the value box has the focus.
    EXPECT_TRUE(en<QPushButton>(d, "BtnBuscar")->isDefault());
    EXPECT_FALSE(en<QWidget>(d, "PanelFiltros")->isEnabled());
    clic(d, "BtnAvanzado");
    EXPECT_TRUE(en<QPushButton>(d, "BtnAplicar")->isDefault());
    clic(d, "BtnEstandar");
    // Estandar returns the dialog to its 132-pixel height and disables the filter panel again.
    EXPECT_EQ(d->height(), 132);
    EXPECT_FALSE(en<QWidget>(d, "PanelFiltros")->isEnabled());
    clic(d, "BtnCerrar");
}

// ComboBox1 picks the field by its caption and EditValores1 holds the value; Buscar moves the
// table without changing its index.
TEST_F(Busquedas, BuscarPorUnCampo) {
    carga();
    muestra();
    pulsa("BtnBusquedas");
    TFBusquedas* d = dialogo();
    ASSERT_NE(d, nullptr);
    auto* campo = en<QComboBox>(d, "ComboBox1");
    auto* valor = en<QLineEdit>(d, "EditValores1");
    struct Caso { const char* etiqueta; const char* valor; const char* esperado; };
    const Caso casos[] = {
        {"ID", "00003", "002/00003"},           // the index ID begins with CODIGO
        {"Nombre", "abd", "002/00001"},         // no index: case-insensitive, partial
        {"Turno", "001", "001/00001"},          // the primary index
        {"Nombre", "Nadie", "001/00001"},       // not found: where it was
    };
    for (const Caso& c : casos) {
        campo->setCurrentText(u(c.etiqueta));
        EXPECT_EQ(valor->text(), QString()) << c.etiqueta;   // a new field empties the value
        QTest::keyClicks(valor, u(c.valor));
        clic(d, "BtnBuscar");
        EXPECT_EQ(actual(pjs()), u(c.esperado)) << c.etiqueta << " " << c.valor;
        EXPECT_EQ(pjs().nombreIndice(), QString());
        // The screen's code field shows the found record, so the screen follows each move the
        // dialog makes.
        EXPECT_EQ(edit("DBEditValores15")->text(), pjs().texto(u("CODIGO")));
    }
    // Even the search that finds nothing asks no question.
    EXPECT_TRUE(ui.preguntas.isEmpty());
    // The name box takes no more than the field holds.
    campo->setCurrentText(u("Nombre"));
    // Pasting 10000 characters leaves 17 in the box, so the limit also holds for pasted text, not
    // only typed text.
    QApplication::clipboard()->setText(QString(10000, QLatin1Char('x')));
    valor->setFocus();
    QTest::keyClick(valor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(valor->text().size(), 17);
    clic(d, "BtnCerrar");
}

// Each expression the parser rejects gives exactly one message and leaves the table unfiltered.
// The last case is a valid comparison followed by 10000 extra characters.
TEST_F(Busquedas, FiltrosQueNoSeEntiendenSeExplicanYNoTocanLaTabla) {
    carga();
    muestra();
    const QStringList antes = filas();
    pulsa("BtnBusquedas");
    TFBusquedas* d = dialogo();
    ASSERT_NE(d, nullptr);
    clic(d, "BtnAvanzado");
    auto* memo = en<QPlainTextEdit>(d, "Memo1");
    struct Caso { QString expresion; const char* mensaje; };
    const Caso casos[] = {
        {u("NOMBRE = "), "Filtro no válido: Se esperaba un campo o un valor"},
        {u("NOMBRE = 'Sab"), "Filtro no válido: Falta cerrar la comilla del texto Sab"},
        {u("NOMBRAZO = 'Sab'"), "Filtro no válido: Campo desconocido en el filtro: NOMBRAZO"},
        {u("(NOMBRE = 'Sab'"), "Filtro no válido: Falta un paréntesis de cierre"},
        {u("NOMBRE = 'a' ") + QString(10000, QLatin1Char('x')), "Filtro no válido: Sobra texto al final del filtro"},
    };
    for (const Caso& c : casos) {
        ui.preguntas.clear();
        memo->setPlainText(c.expresion);
        clic(d, "BtnAplicar");
        // Only the first 40 characters of the expression go into the failure text, so the long
        // case does not flood the output.
        EXPECT_EQ(ui.textos(), QStringList{u(c.mensaje)}) << c.expresion.left(40).toStdString();
        EXPECT_FALSE(pjs().filtrado());
        EXPECT_EQ(enRejilla().size(), 5);
    }
    clic(d, "BtnCerrar");
    // The table's rows are the same as before the failed filters.
    EXPECT_EQ(filas(), antes);
}

// Return or a double-click in the grid opens the search dialog with the current column's field
// already chosen in ComboBox1. A second open reuses the dialog that is already showing.
TEST_F(Busquedas, IntroYDobleClicEnLaRejillaAbrenLasBusquedasEnElCampoDeLaColumna) {
    carga();
    muestra();
    enColumna(2);
    enRejillaTecla(Qt::Key_Return);
    TFBusquedas* d = dialogo();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(en<QComboBox>(d, "ComboBox1")->currentText(), u("Nombre"));
    EXPECT_FALSE(ficha->busquedas().ModoConsulta);
    EXPECT_TRUE(ficha->busquedas().Activo);
    enColumna(1);
    // The double-click goes to the viewport, at the centre of the current cell, where a user's
    // click would land.
    QTest::mouseDClick(rejilla()->viewport(), Qt::LeftButton, {}, rejilla()->visualRect(rejilla()->currentIndex()).center());
    EXPECT_EQ(dialogo(), d);   // the same dialog, not a second one
    EXPECT_EQ(en<QComboBox>(d, "ComboBox1")->currentText(), u("ID"));
    clic(d, "BtnCerrar");
    EXPECT_FALSE(ficha->busquedas().Activo);
}

// The grid's tooltip separates its two lines with "\r\n".
TEST_F(Busquedas, LaRejillaNoBorraNiAnadeYTieneSuAyuda) {
    carga();
    muestra();
    EXPECT_EQ(rejilla()->toolTip(),
              u("Pulse <Return> para desplegar Busquedas.\r\nPulse <Barra Espaciadora> para cambiar el Orden."));
    enColumna(0);
    // Ctrl+Delete, which would delete a row in an ordinary data grid, removes nothing here.
    enRejillaTecla(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(filas().size(), 5);
    // Down on the last record stays on it.
    EXPECT_EQ(actual(pjs()), u("002/00004"));
    enRejillaTecla(Qt::Key_Down);
    EXPECT_EQ(actual(pjs()), u("002/00004"));
    EXPECT_EQ(rejilla()->modelo()->rowCount(), 5);
    EXPECT_EQ(pjs().estado(), EstadoTabla::Navegar);
    // Down elsewhere moves one record.
    enRejillaTecla(Qt::Key_Home);
    EXPECT_EQ(actual(pjs()), u("001/00001"));
    enRejillaTecla(Qt::Key_Down);
    EXPECT_EQ(actual(pjs()), u("001/00002"));
    EXPECT_EQ(rejilla()->currentIndex().row(), 1);
    // A click on a row moves the table there.
    rejilla()->setCurrentIndex(rejilla()->model()->index(3, 0));
    EXPECT_EQ(actual(pjs()), u("002/00003"));
    EXPECT_EQ(edit("EditFNombre")->text(), u("Saruman"));
}

// Every column from 2 on is hidden, so only Turno and ID are exported. abreHoja is replaced so the
// path is captured instead of opened.
TEST_F(Busquedas, ExportarDosColumnasYUnRegistro) {
    anadePj(u("001"), u("00001"), u("Ana \"la\" Roja"));
    muestra();
    for (int c = 2; c < rejilla()->model()->columnCount(); ++c) rejilla()->setColumnHidden(c, true);
    QString abierto;
    rejilla()->abreHoja = [&](const QString& r) { abierto = r; };
    const QString ruta = rejilla()->ExportarExcel();
    ASSERT_FALSE(ruta.isEmpty());
    EXPECT_EQ(abierto, ruta);
    EXPECT_TRUE(QFileInfo(ruta).fileName().startsWith(u("gKZ")));
    EXPECT_EQ(QFileInfo(ruta).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file uses the column captions as headers, quotes every value, puts ';' after each value
    // including the last, and ends lines with CRLF.
    EXPECT_EQ(f.readAll(), QByteArray("\"Turno\";\"ID\";\r\n\"001\";\"00001\";\r\n"));
    f.remove();
    // Quotes inside a value are written as they are.
    rejilla()->setColumnHidden(2, false);
    const QString otra = rejilla()->ExportarExcel();
    QFile g(otra);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    // The inner quotes are not doubled, so the file keeps them exactly as stored.
    EXPECT_EQ(g.readAll(), QByteArray("\"Turno\";\"ID\";\"Nombre\";\r\n\"001\";\"00001\";\"Ana \"la\" Roja\";\r\n"));
    g.remove();
    // The menu item is there.
    bool hay = false;
    for (QAction* a : rejilla()->actions()) hay = hay || a->text() == u("Exportar a Excel");
    EXPECT_TRUE(hay);
}

// Column 4 looks up the country's name from the character's PAIS: 07 gives Gondor, and Beto, who
// has no country, gets an empty cell.
TEST_F(Busquedas, ColumnaLookupYPintadoDeLaPantalla) {
    TTabla& paises = *dm.tabla(u("DSPais"));
    ASSERT_TRUE(paises.anade());
    paises.fija(u("CODIGO"), u("07"));
    paises.fija(u("NOMBRE"), u("Gondor"));
    ASSERT_TRUE(paises.graba());
    anadePj(u("001"), u("00001"), u("Ana"));
    anadePj(u("001"), u("00002"), u("Beto"));
    ASSERT_TRUE(pjs().buscaClave({u("001"), u("00001")}));
    ASSERT_TRUE(pjs().edita());
    pjs().fija(u("PAIS"), u("07"));
    ASSERT_TRUE(pjs().graba());
    QStringList vistos;
    // The hook runs for each painted cell and may change the text, the alignment and the font;
    // setting cambiar applies the changes. Here it records the code column's values and restyles
    // 00002.
    rejilla()->AlPintarCelda = [&](int columna, QStyle::State, QString& texto, Justificacion& j, QFont& fuente, bool& cambiar) {
        if (columna != 1) return;
        vistos << texto;
        if (texto == u("00002")) {
            texto = u("Rehen");
            fuente.setBold(true);
            j = Justificacion::Centro;
            cambiar = true;
        }
    };
    muestra();
    EXPECT_EQ(rejilla()->modelo()->textoCelda(0, 4), u("Gondor"));
    EXPECT_EQ(rejilla()->modelo()->textoCelda(1, 4), QString());
    // grab renders the grid, which runs the paint hook for the visible cells.
    rejilla()->grab();
    EXPECT_TRUE(vistos.contains(u("00001")));
    EXPECT_TRUE(vistos.contains(u("00002")));
    // The looked-up table keeps its own index.
    EXPECT_EQ(paises.nombreIndice(), QString());
}

// A separate grid on the country table whose second column is a date. Typing in the date column
// moves the table only once the text is a whole, valid date.
TEST_F(Busquedas, UnaColumnaDeFechaNoSeMueveHastaQueLaFechaEsEnteraYValida) {
    TTabla& paises = *dm.tabla(u("DSPais"));
    for (auto [codigo, fecha] : {std::pair{"01", "01/05/2004"}, {"02", "12/05/2004"}, {"03", "31/12/2004"}}) {
        ASSERT_TRUE(paises.anade());
        paises.fija(u("CODIGO"), u(codigo));
        paises.fija(u("FechaTurno"), u(fecha));
        ASSERT_TRUE(paises.graba());
    }
    TDBGridBq g;
    g.setColumnas({u("CODIGO"), u("FechaTurno,Fecha,F")});
    g.fijaTabla(&dm, u("DSPais"));
    g.resize(300, 200);
    g.show();
    paises.primero();
    g.setFocus();
    g.setCurrentIndex(g.model()->index(0, 1));
    struct Caso { const char* tecleado; const char* esperado; };
    // Typed one character at a time: the row stays until the text is a whole date.
    const Caso casos[] = {{"1", "01"}, {"12", "01"}, {"12/", "01"}, {"12/05", "01"}, {"12/05/", "01"},
                          {"12/05/2", "01"}, {"12/05/20", "01"}, {"12/05/200", "01"}, {"12/05/2004", "02"}};
    QString antes;
    for (const Caso& c : casos) {
        // Sends only the characters added since the previous case, so the typed text builds up one
        // keystroke at a time.
        QTest::keyClicks(&g, u(c.tecleado).mid(antes.size()));
        antes = u(c.tecleado);
        EXPECT_EQ(paises.texto(u("CODIGO")), u(c.esperado)) << c.tecleado;
    }
    // A date that does not exist, or a number where the date goes, moves nothing.
    for (const char* malo : {"31/04/2004", "12345678"}) {
        // On this standalone grid, Escape just empties the typed text before each bad entry.
        QTest::keyClick(&g, Qt::Key_Escape);
        QTest::keyClicks(&g, u(malo));
        EXPECT_EQ(paises.texto(u("CODIGO")), u("02")) << malo;
    }
    QTest::keyClick(&g, Qt::Key_Escape);
    QTest::keyClicks(&g, u("31/12/2004"));
    EXPECT_EQ(paises.texto(u("CODIGO")), u("03"));
}

// While a query is being typed, the boxes are enabled and their labels are Lima; after the move
// they show the record, wait disabled, and their labels are Verde. The query module's estado is 1
// at that point.
TEST_F(Busquedas, ConsultaPorTurnoYCodigoEnCajas) {
    carga();
    muestra();
    pulsa("BtnConsultas");
    auto* turno = edit("ModuloConsultas1Caja1");
    auto* codigo = edit("ModuloConsultas1Caja2");
    ASSERT_TRUE(turno && codigo);
    EXPECT_TRUE(turno->isEnabled());
    EXPECT_TRUE(turno->isVisible());
    EXPECT_EQ(foco(), u("ModuloConsultas1Caja1"));
    EXPECT_EQ(turno->text(), QString());   // entered: emptied
    auto* etiqueta = hijo<QLabel>("ModuloConsultas1Etiqueta1");
    EXPECT_EQ(etiqueta->text(), u("Turno"));
    EXPECT_EQ(CajasConsulta::colorDe(etiqueta), ColorEtiqueta::Lima);
    // Digits only, padded to three with "0" on Enter.
    teclea(u("a2"));
    // The letter is refused, so only the digit stays.
    EXPECT_EQ(turno->text(), u("2")) << foco().toStdString() << " " << turno->text().toStdString();
    tecla(Qt::Key_Return);
    EXPECT_EQ(turno->text(), u("002"));
    // Enter pads the turn to three digits and moves the focus on to the code box.
    EXPECT_EQ(foco(), u("ModuloConsultas1Caja2"));
    teclea(u("00003"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(actual(pjs()), u("002/00003"));
    EXPECT_EQ(edit("EditFNombre")->text(), u("Saruman"));
    EXPECT_FALSE(ficha->menu().HayBotonActivo());
    EXPECT_EQ(ficha->consultas().estado(), 1);
    // Browsing again: the boxes show the record and wait disabled, their labels green.
    EXPECT_EQ(turno->text(), u("002"));
    EXPECT_EQ(codigo->text(), u("00003"));
    EXPECT_FALSE(turno->isEnabled());
    EXPECT_EQ(CajasConsulta::colorDe(etiqueta), ColorEtiqueta::Verde);
    // They follow the record as it moves.
    pulsa("BtnConsultas");
    teclea(u("7"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(turno->text(), u("007"));
}

// With ConsultaPlus set, estado 3 means a query is awaited. The table waits in FijarClave on the
// ID index, and only the code field is enabled for typing. After Enter, the table goes back to
// Navegar and to the index it had before.
TEST_F(Busquedas, ConsultaEnLosPropiosCamposDeLaPantalla) {
    carga();
    // A second module in place of the screen's: the query is typed into the code field itself.
    auto* cajas = new CajasConsulta(*ficha);
    // The module is built on the screen's own view and boxes and replaces the screen's module in
    // the engine.
    TModuloConsultas mod(dm, ficha->vista(), *cajas, ui);
    cajas->modulo = &mod;
    mod.Nombre = u("ConsultaPlus1");
    mod.Motor = &ficha->motor();
    mod.Padre = u("TFPrueba");
    mod.ConsultaPlus = true;
    mod.Indice = u("ID");
    mod.CamposEdit = {u("DBEditValores15")};
    ficha->motor().ModuloConsultas = &mod;
    muestra();
    pulsa("BtnConsultas");
    EXPECT_EQ(mod.estado(), 3);
    EXPECT_TRUE(mod.esperandoConsulta());
    EXPECT_EQ(pjs().estado(), EstadoTabla::FijarClave);
    EXPECT_EQ(pjs().nombreIndice(), u("ID"));
    EXPECT_TRUE(edit("DBEditValores15")->isEnabled());
    EXPECT_FALSE(edit("EditFNombre")->isEnabled());
    EXPECT_FALSE(hijo("Navegador1")->isEnabled());
    EXPECT_EQ(foco(), u("DBEditValores15"));
    teclea(u("00003"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(actual(pjs()), u("002/00003"));
    EXPECT_EQ(mod.estado(), 1);
    EXPECT_EQ(pjs().estado(), EstadoTabla::Navegar);
    EXPECT_EQ(pjs().nombreIndice(), QString());   // the index in use before the query
    EXPECT_FALSE(ficha->menu().HayBotonActivo());
    EXPECT_TRUE(hijo("Navegador1")->isEnabled());
    EXPECT_EQ(edit("EditFNombre")->text(), u("Saruman"));
    // Escape gives up a query: nothing moves.
    pulsa("BtnConsultas");
    teclea(u("00001"));
    // Escape abandons the query: the module goes back to estado 1, the table stays where it was,
    // and the screen stays open.
    tecla(Qt::Key_Escape);
    EXPECT_EQ(mod.estado(), 1);
    EXPECT_EQ(pjs().estado(), EstadoTabla::Navegar);
    EXPECT_EQ(actual(pjs()), u("002/00003"));
    EXPECT_FALSE(ficha->menu().HayBotonActivo());
    EXPECT_TRUE(ficha->isVisible());
    // mod is a local, so the engine and the boxes are pointed away from it before it goes out of
    // scope.
    ficha->motor().ModuloConsultas = nullptr;
    cajas->modulo = nullptr;
}

// With the code field as the engine's DBEditCodigo, a typed code is padded to five digits. An
// unknown code gives "El Código no Existe" and leaves the table where it was. Code "1" finds
// 001/00001, the first record with 00001 on the ID index.
TEST_F(Busquedas, ConsultaPorElCodigoPrincipalQueNoExiste) {
    carga();
    auto* cajas = new CajasConsulta(*ficha);
    TModuloConsultas mod(dm, ficha->vista(), *cajas, ui);
    cajas->modulo = &mod;
    mod.Nombre = u("PorCodigo");
    mod.Motor = &ficha->motor();
    mod.Padre = u("TFPrueba");
    mod.CamposEdit = {u("DBEditValores15,ID,SI,5,0,SI")};
    ficha->motor().DBEditCodigo = u("DBEditValores15");
    ficha->motor().ModuloConsultas = &mod;
    muestra();
    struct Caso { const char* tecleado; const char* esperado; QStringList mensajes; };
    const Caso casos[] = {
        {"3", "002/00003", {}},                         // padded to "00003", found exactly
        {"99999", "002/00003", {u("El Código no Existe")}},
        {"1", "001/00001", {}},
    };
    for (const Caso& c : casos) {
        ui.preguntas.clear();
        pulsa("BtnConsultas");
        // The entry box is named after the module, "PorCodigo" plus "Caja1".
        EXPECT_EQ(foco(), u("PorCodigoCaja1")) << c.tecleado;
        teclea(u(c.tecleado));
        tecla(Qt::Key_Return);
        EXPECT_EQ(actual(pjs()), u(c.esperado)) << c.tecleado;
        EXPECT_EQ(ui.textos(), c.mensajes) << c.tecleado;
        EXPECT_FALSE(ficha->menu().HayBotonActivo()) << c.tecleado;
        EXPECT_EQ(pjs().nombreIndice(), u("ID"));   // the query's index stays selected
    }
    ficha->motor().ModuloConsultas = nullptr;
    cajas->modulo = nullptr;
}

// Pictures for review, written when KZ_CAPTURAS names a folder.
TEST_F(Busquedas, CapturasParaRevision) {
    const QString carpeta = qEnvironmentVariable("KZ_CAPTURAS");
    if (carpeta.isEmpty()) GTEST_SKIP() << "KZ_CAPTURAS no está puesto";
    QDir().mkpath(carpeta);
    // Processes pending events first, so the saved PNG shows the widget's last state.
    auto guarda = [&](QWidget* w, const char* nombre) {
        QApplication::processEvents();
        w->grab().save(QDir(carpeta).filePath(u(nombre)));
    };
    carga();
    muestra();
    pulsa("BtnBusquedas");
    TFBusquedas* d = dialogo();
    ASSERT_NE(d, nullptr);
    en<QComboBox>(d, "ComboBox1")->setCurrentText(u("Nombre"));
    QTest::keyClicks(en<QLineEdit>(d, "EditValores1"), u("Sab"));
    guarda(d, "busquedas_estandar.png");
    clic(d, "BtnAvanzado");
    en<QComboBox>(d, "ComboBox3")->setCurrentText(u("NOMBRE"));
    QTest::keyClicks(en<QLineEdit>(d, "EditContenido"), u("sab"));
    en<QPlainTextEdit>(d, "Memo1")->setPlainText(u("TURNO = '002' And NOMBRE = 'Sa*'"));
    guarda(d, "busquedas_avanzada.png");
    clic(d, "BtnCerrar");
    // The dialog stays on top, so the screen is made active again and the test waits for it before
    // typing in its grid.
    ficha->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ficha.get()));
    enColumna(2);
    enRejillaTeclea(u("*ab"));
    guarda(ficha.get(), "grid_filtro_tecleando.png");
    enRejillaTecla(Qt::Key_Return);
    guarda(ficha.get(), "grid_filtro.png");
    pulsa("BtnOrdenar");
    EXPECT_EQ(enRejilla().size(), 5);   // the grid was left: its typed filter is off
    guarda(ficha.get(), "listaorden.png");
    tecla(Qt::Key_Escape);
}

// TFGrupC's linea gives the chosen line's index: Down then Return on the first line picks 1, and
// Escape gives -1.
TEST(EleccionConsulta, ElDialogoDelGrupoTieneSuTituloYEligeConIntro) {
    aplicacionVentanas();
    TFGrupC d(u("Seleccione Metodo Consutla"), {u("Por Código"), u("Por Nombre")});
    EXPECT_EQ(d.windowTitle(), u("Seleccione Metodo Consutla"));
    // exec blocks in its own event loop, so the keys are queued with a zero-delay timer that fires
    // once that loop is running.
    QTimer::singleShot(0, &d, [&] {
        QTest::keyClick(d.lista(), Qt::Key_Down);
        QTest::keyClick(d.lista(), Qt::Key_Return);
    });
    d.exec();
    EXPECT_EQ(d.linea(), 1);
    TFGrupC e(u("Seleccione Metodo Consutla"), {u("Por Código")});
    QTimer::singleShot(0, &e, [&] { QTest::keyClick(e.lista(), Qt::Key_Escape); });
    e.exec();
    EXPECT_EQ(e.linea(), -1);
}

} // namespace
} // namespace kz::prueba
