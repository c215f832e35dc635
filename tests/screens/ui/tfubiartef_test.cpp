// The sightings screen through its real widgets: the card of a lead and of an encounter with
// the nation of its character, and the key proposals of a new sighting.

#include "pantallasartefactos.h"

#include <QCheckBox>

using namespace kz;
using namespace kz::prueba;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class TFUbiArtefPrueba : public PantallasArtefactos {
protected:
    void SetUp() override {
        PantallasArtefactos::SetUp();
        anadePais("07", "Rohan");
        anadePj("003", "00012", "Eomer", "07");
    }
    bool seVe(const char* nombre) { return hijo(nombre)->isVisibleTo(ficha.get()); }
    QString ubicacion() {
        TTabla& t = ubi();
        return QStringList{t.texto("CODIGO"), t.texto("TURNO"), t.texto("HEX"), t.texto("RESUELTO")}.join('/');
    }
};

TEST_F(TFUbiArtefPrueba, LaFichaDeUnEncuentroMuestraLaNacionDelPersonaje) {
    anadeUbicacion("0001", "003", "0101", "005", "Alfa", "0");
    anadeUbicacion("0002", "004", "0102", "", "00012 al turno siguiente", "1");
    anadeUbicacion("0003", "003", "0103", "", "00012 se encontro con un dragon", "1");
    abre<TFUbiArtef>();
    EXPECT_EQ(ficha->windowTitle(), u("Ubicación de Artefactos - Ordenado por Codigo -"));
    ASSERT_EQ(texto("DBEditValores1"), u("0003"));
    EXPECT_EQ(texto("Label1"), u("Personaje que tubo el Encuentro"));
    EXPECT_TRUE(seVe("Label2"));
    EXPECT_TRUE(seVe("StaticText1"));
    EXPECT_EQ(texto("StaticText1"), u("07 Rohan"));
    EXPECT_EQ(texto("StaticText8"), u("Rumor"));
    captura("tfubiartef");

    // The character is not recorded in turn 4.
    QTest::keyClick(destino(), Qt::Key_Left);
    ASSERT_EQ(texto("DBEditValores1"), u("0002"));
    EXPECT_EQ(texto("StaticText1"), u("Desconocido"));
    EXPECT_TRUE(seVe("StaticText1"));

    // A lead on artefact 005 hides the nation.
    QTest::keyClick(destino(), Qt::Key_Left);
    ASSERT_EQ(texto("DBEditValores1"), u("0001"));
    EXPECT_EQ(texto("Label1"), u("Nombre Artefacto"));
    EXPECT_EQ(texto("StaticText8"), u("Senda"));
    EXPECT_FALSE(seVe("Label2"));
    EXPECT_FALSE(seVe("StaticText1"));
}

// A new sighting on an empty table is proposed "0001"; from the menu without an earlier
// double-click in the tree it gets no turn and no hex; it starts unsolved.
TEST_F(TFUbiArtefPrueba, UnaUbicacionNuevaSinDobleClicPrevio) {
    abre<TFUbiArtef>();
    EXPECT_FALSE(seVe("StaticText1"));
    ui.responde({mrSi});
    pulsa("BtnAltas");
    EXPECT_EQ(foco(), u("DBEditValores1"));
    EXPECT_EQ(texto("DBEditValores1"), u("0001"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(foco(), u("DBEditValores18"));
    EXPECT_TRUE(texto("DBEditValores17").isEmpty());
    EXPECT_TRUE(texto("DBEditValores18").isEmpty());
    EXPECT_FALSE(hijo<QCheckBox>("DBCheckBox1")->isChecked());
}

// The turn and hex of the tree's last double-click, as the run left them: a key of turn and hex
// joined by "|" keeps its turn.
TEST_F(TFUbiArtefPrueba, UnaUbicacionNuevaTomaLoQueDejoElUltimoDobleClic) {
    const struct { const char* clave; const char* hex; const char* turno; const char* hexFicha; const char* codigo; } casos[] = {
        {"012", "0513", "012", "0513", "0042"},
        {"012|0513", "", "012", "", "0043"},
    };
    anadeUbicacion("0041", "001", "0101", "005", "Alfa", "0");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clave);
        sesion.claveNueva = u(c.clave);
        sesion.hexNuevo = u(c.hex);
        abre<TFUbiArtef>();
        pulsa("BtnAltas");
        const QString codigo = u(c.codigo);   // the last code + 1
        EXPECT_EQ(texto("DBEditValores1"), codigo);
        tecla(Qt::Key_Return);
        EXPECT_EQ(texto("DBEditValores17"), u(c.turno));
        EXPECT_EQ(texto("DBEditValores18"), u(c.hexFicha));
        EXPECT_FALSE(hijo<QCheckBox>("DBCheckBox1")->isChecked());
        // Typed through to the last field and stored.
        EXPECT_EQ(foco(), u("DBEditValores18"));
        for (const char* campo : {"DBEditValores17", "DBEditValores10", "DBEditValores4", "DBCheckBox1", "DBEdit1"}) {
            tecla(Qt::Key_Return);
            EXPECT_EQ(foco(), u(campo));
            if (foco() == u("DBEditValores10")) teclea(u("1"));
        }
        teclea(u("Rumor de un anillo"));
        ui.responde({mrSi});
        tecla(Qt::Key_Return);
        EXPECT_EQ(ui.textos().value(0), u("¿Datos Correctos?"));
        tecla(Qt::Key_Escape);   // the next alta's key entry
        ubi().fijaIndice(QString());
        ASSERT_TRUE(ubi().buscaClave({codigo})) << codigo.toStdString();
        EXPECT_EQ(ubicacion(), codigo + u("/") + u(c.turno) + u("/") + u(c.hexFicha) + u("/False"));
        EXPECT_EQ(ubi().texto("NOMBRE"), u("Rumor de un anillo"));
        EXPECT_EQ(ubi().texto("ORIGEN"), u("1"));
        ficha->close();
        ui.preguntas.clear();
    }
}

} // namespace
