#pragma once
// A characters screen over the Pjs table of a fresh game folder, configured as the data screens
// configure their engine: turn and code asked at an alta, both required.

#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "framework/tmotor.h"
#include "vistagrabada.h"

#include <gtest/gtest.h>

namespace kz::prueba {

class FichaPjs : public ::testing::Test {
protected:
    void SetUp() override {
        dm.fijaCarpetaPrograma(carpetaJuego());
        dm.fijaCarpetaPartida(carpetaJuego());
        ASSERT_TRUE(dm.Abrir(QStringLiteral("DSPjs"), false, false));
        ASSERT_TRUE(dm.Abrir(QStringLiteral("DSPais"), false, false));
        vista.tabla = [this] { return dm.tabla(QStringLiteral("DSPjs")); };
        vista.agrega(QStringLiteral("MenuStandar1"), TipoControl::Panel);
        vista.agrega(QStringLiteral("Navegador1"), TipoControl::Otro);
        vista.agrega(QStringLiteral("Panel1"), TipoControl::Panel);
        vista.agrega(QStringLiteral("DBEditValores17"), TipoControl::Edicion, QStringLiteral("TURNO"));
        vista.agrega(QStringLiteral("DBEditValores15"), TipoControl::Edicion, QStringLiteral("CODIGO"));
        vista.agrega(QStringLiteral("EditFNombre"), TipoControl::Edicion, QStringLiteral("NOMBRE"));
        vista.agrega(QStringLiteral("DBEditValores13"), TipoControl::Edicion, QStringLiteral("HEX"));
        menu.fijaBotones({"BtnAltas,&Altas", "BtnBajas,&Bajas", "BtnModificaciones,&Modifica...",
                          "BtnConsultas,&Consultas", "BtnBusquedas,B&usquedas", "BtnOrdenar,&Ordenar",
                          "BtnListados,&Listados"});
        menu.Motor = &motor;
        motor.DataSource = QStringLiteral("DSPjs");
        motor.Codigo = QStringLiteral("TURNO");
        motor.CodLong = 3;
        motor.CodChar = QStringLiteral("0");
        motor.IndiceAlta = QStringLiteral("TURNO");
        motor.CamposAlta = {QStringLiteral("DBEditValores17,R"), QStringLiteral("DBEditValores15,R")};
        motor.CamposIniciales = {QStringLiteral("EditFNombre")};
        motor.CamposFinales = {QStringLiteral("DBEditValores13")};
        motor.PanelFicha = QStringLiteral("Panel1");
        motor.Navegador = QStringLiteral("Navegador1");
        motor.Menu = &menu;
        motor.Titulo = QStringLiteral("Personajes");
        motor.TablasAAbrir = {QStringLiteral("DSPjs")};
        motor.continuar() = true;
    }
    void TearDown() override {
        if (pjs().estado() != EstadoTabla::Navegar) pjs().cancela();
    }

    // The folder of the game the screen works on: a fresh one unless a fixture names another.
    virtual QString carpetaJuego() { return carpeta.ruta(); }
    TTabla& pjs() { return *dm.tabla(QStringLiteral("DSPjs")); }
    void anadePj(const QString& turno, const QString& codigo, const QString& nombre = {}, const QString& pais = {}) {
        TTabla& t = pjs();
        ASSERT_TRUE(t.anade());
        t.fija(QStringLiteral("TURNO"), turno);
        t.fija(QStringLiteral("CODIGO"), codigo);
        if (!nombre.isEmpty()) t.fija(QStringLiteral("NOMBRE"), nombre);
        if (!pais.isEmpty()) t.fija(QStringLiteral("PAIS"), pais);
        ASSERT_TRUE(t.graba()) << t.mensajeError().toStdString();
    }
    void anadePais(const QString& codigo) {
        TTabla& t = *dm.tabla(QStringLiteral("DSPais"));
        ASSERT_TRUE(t.anade());
        t.fija(QStringLiteral("CODIGO"), codigo);
        ASSERT_TRUE(t.graba());
    }
    int filas() {
        pjs().refresca();
        return pjs().numeroRegistros();
    }
    QString actual() { return pjs().texto(QStringLiteral("TURNO")) + "/" + pjs().texto(QStringLiteral("CODIGO")); }

    // Keys as the screen forwards them.
    int pulsa(int tecla, unsigned mayus = 0) {
        motor.AlPulsarTecla(tecla, mayus);
        return tecla;
    }
    int suelta(int tecla) {
        motor.AlSoltarTecla(tecla, 0);
        return tecla;
    }
    void enfoca(const QString& c) { vista.enfoca(c); }
    // Types a key into the alta fields and accepts it with Enter in the last one.
    void tecleaClave(const QString& turno, const QString& codigo) {
        vista.escribe(QStringLiteral("DBEditValores17"), turno);
        vista.escribe(QStringLiteral("DBEditValores15"), codigo);
        enfoca(QStringLiteral("DBEditValores15"));
        pulsa(tecla::Intro);
    }

    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    TDM dm{ui};
    VistaGrabada vista;
    TMenuStandar menu{vista};
    TMotor motor{dm, vista, ui};
};

} // namespace kz::prueba
