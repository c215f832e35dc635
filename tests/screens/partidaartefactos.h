#pragma once
// A fresh game folder with the tables the artefacts and sightings screens work on (Artef, Pjs,
// Paises, UbiArtef), opened through the data module, and small writers of their rows.

#include "comun/carpetaprueba.h"
#include "comun/interaccionguion.h"
#include "database/tdm.h"
#include "database/ttabla.h"

#include <QMap>
#include <gtest/gtest.h>

namespace kz::prueba {

class PartidaArtefactos : public ::testing::Test {
protected:
    void SetUp() override {
        dm.fijaCarpetaPrograma(carpeta.ruta());
        dm.fijaCarpetaPartida(carpeta.ruta());
        for (const char* f : {"DSArtef", "DSPjs", "DSPais", "DSUbiArtef"})
            ASSERT_TRUE(dm.Abrir(QString::fromLatin1(f), false, false)) << f;
    }
    void TearDown() override {
        ui.alPreguntar = nullptr;
        for (const char* f : {"DSArtef", "DSPjs", "DSPais", "DSUbiArtef"})
            if (TTabla* t = dm.tabla(QString::fromLatin1(f)); t && (t->estado() == EstadoTabla::Editar ||
                                                                   t->estado() == EstadoTabla::Insertar))
                t->cancela();
    }

    TTabla& tabla(const char* fuente) { return *dm.tabla(QString::fromLatin1(fuente)); }
    TTabla& artef() { return tabla("DSArtef"); }
    TTabla& ubi() { return tabla("DSUbiArtef"); }

    // Appends a row to a table: field name -> value.
    void anade(const char* fuente, const QMap<QString, QVariant>& campos) {
        TTabla& t = tabla(fuente);
        ASSERT_TRUE(t.anade());
        for (auto it = campos.begin(); it != campos.end(); ++it) t.fija(it.key(), it.value());
        ASSERT_TRUE(t.graba()) << fuente << ": " << t.mensajeError().toStdString();
    }
    void anadeArtefacto(const QString& codigo, const QString& nombre, const QString& alin = {},
                        const QString& tipo = {}) {
        anade("DSArtef", {{"CODIGO", codigo}, {"NOMBRE", nombre}, {"ALINEAMIENTO", alin}, {"TIPO", tipo}});
    }
    void anadePais(const QString& codigo, const QString& nombre) {
        anade("DSPais", {{"CODIGO", codigo}, {"NOMBRE", nombre}});
    }
    // A character with the artefact `art` in its field ART`n`.
    void anadePj(const QString& turno, const QString& codigo, const QString& nombre, const QString& pais,
                 const QString& hex = {}, int n = 1, const QString& art = {}) {
        QMap<QString, QVariant> c{{"TURNO", turno}, {"CODIGO", codigo}, {"NOMBRE", nombre}, {"PAIS", pais},
                                  {"HEX", hex}};
        if (!art.isEmpty()) c.insert(QStringLiteral("ART%1").arg(n), art);
        anade("DSPjs", c);
    }
    void anadeUbicacion(const QString& codigo, const QString& turno, const QString& hex, const QString& art,
                        const QString& nombre, const QString& origen = QStringLiteral("2")) {
        anade("DSUbiArtef", {{"CODIGO", codigo}, {"TURNO", turno}, {"HEX", hex}, {"ARTEF", art},
                             {"NOMBRE", nombre}, {"ORIGEN", origen}, {"RESUELTO", false}});
    }

    // Every artefact as "codigo/nombre", in key order, read through a cursor of its own.
    QStringList artefactos() {
        TTabla t;
        t.fijaCarpeta(artef().carpeta());
        t.fijaFichero(artef().fichero());
        QStringList l;
        if (!t.abre()) return {QStringLiteral("no se abre")};
        for (t.primero(); !t.eof(); t.siguiente())
            l << t.texto(QStringLiteral("CODIGO")) + QLatin1Char('/') + t.texto(QStringLiteral("NOMBRE"));
        return l;
    }
    // The rows of a query as lines of its fields joined by "/", and the row it is on.
    static QStringList filasConsulta(TConsulta& q, QStringList campos, int* actual = nullptr) {
        QStringList l;
        if (actual) *actual = q.filaActual();
        const int pos = q.filaActual();
        for (int i = 0; q.irAFila(i); ++i) {
            QStringList v;
            for (const QString& c : campos) v << q.texto(c);
            l << v.join(QLatin1Char('/'));
        }
        q.irAFila(pos);
        return l;
    }

    CarpetaPrueba carpeta;
    InteraccionGuion ui;
    TDM dm{ui};
};

} // namespace kz::prueba
