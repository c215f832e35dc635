#pragma once
// The record engine's enumerations, as the screens' handlers receive them, and the key codes
// and shift states the keyboard rules use (the virtual-key numbering the screens forward).

namespace kz {

enum TModoAcceso { maPermanecer, maSalir };
enum TMovimiento { mvAnterior, mvSiguiente, mvPrimero, mvUltimo, mvNoMover };
enum acAccion { acDesactualizar, acActualizar, acBloquear, acDesbloquear };
enum acDepAccion { adModificacion, adBaja, adAmbas };

// Virtual-key codes.
namespace tecla {
constexpr int Intro = 13;
constexpr int Escape = 27;
constexpr int RePag = 33;
constexpr int AvPag = 34;
constexpr int Fin = 35;
constexpr int Inicio = 36;
constexpr int Izquierda = 37;
constexpr int Arriba = 38;
constexpr int Derecha = 39;
constexpr int Abajo = 40;
constexpr int F5 = 116;
} // namespace tecla

// Shift state of a key event: a mask of these.
enum Mayusculas : unsigned { ssMayus = 1, ssAlt = 2, ssCtrl = 4 };

} // namespace kz
