#include "controlfichas.h"

namespace kz {

namespace {
ControlFichas* control_ = nullptr;
} // namespace

ControlFichas* ControlFichas::actual() { return control_; }

void ControlFichas::fija(ControlFichas* control) { control_ = control; }

} // namespace kz
