#pragma once
// A player's sitting at a game screen, through the keyboard alone, on a game of the catalogue's
// layout (program folder, game folder T012), and what kzdb volcar shows afterwards.

#include "pantallajuego.h"

#include "database/carpetaprograma.h"
#include "database/volcado.h"

#include <QProcess>

namespace kz::prueba {

template <class Pantalla>
class SesionJugador : public PantallaJuego<Pantalla> {
protected:
    void SetUp() override {
        aplicacionVentanas();
        this->dm.fijaCarpetaPrograma(this->carpeta.ruta());
        const QString partida = carpetaPartida(this->carpeta.ruta(), u("T012"));
        QDir().mkpath(partida);
        this->dm.fijaCarpetaPartida(partida);
        ASSERT_TRUE(this->dm.Abrir(u("DSPais"), false, false));
        TMotor::continuar() = true;
        this->sesion.carpetaPrograma = this->carpeta.ruta();
        this->sesion.partida = u("T012");
        this->sesion.turno = u("012");
    }

    // The rows kzdb volcar prints for a table of the game, each as the named fields joined by "/".
    QStringList volcado(const char* tabla, std::initializer_list<const char*> campos) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u("GESTORKZ_HOME"), this->carpeta.ruta());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KZ_KZDB), {u("volcar"), u(tabla), u("T012")});
        p.closeWriteChannel();
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return {u("kzdb falló: ") + QString::fromUtf8(p.readAllStandardError())};
        QList<QStringList> filas;
        QString error;
        if (!leeVolcado(QString::fromUtf8(p.readAllStandardOutput()), filas, error)) return {error};
        if (filas.isEmpty()) return {u("sin cabecera")};
        const QStringList cabecera = filas.takeFirst();
        QStringList l;
        for (const QStringList& f : filas) {
            QStringList v;
            for (const char* c : campos) v << f.value(cabecera.indexOf(u(c)));
            l << v.join(QLatin1Char('/'));
        }
        return l;
    }
    // Ctrl+A and the text, as a player retypes a field.
    void reescribe(const QString& t) {
        this->tecla(Qt::Key_A, Qt::ControlModifier);
        this->teclea(t);
    }
};

} // namespace kz::prueba
