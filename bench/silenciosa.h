#pragma once
// The benchmarks' answer to every question of the program: its default button, as a player who
// only presses Enter.

#include "database/interaccion.h"

namespace kz::bench {

class Silenciosa : public Interaccion {
public:
    ResultadoMensaje pregunta(const QString&, TipoMensaje, Botones, Boton defecto) override {
        return resultadoDeBoton(defecto);
    }
};

} // namespace kz::bench
