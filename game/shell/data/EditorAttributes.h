#pragma once

#include "framework/datatypes/Attributes.h"

namespace Game {

// Marks on editor-set fields of the gate and obstacle views: the level-editing tools redraw the
// view when such a field changes (capacity, rewards, gun step, flip and invert flags:
// Redrawable; a monster gate's colour and size: GateRedraw; an evolution gate's type:
// EvoGateRedraw). They carry no data.
struct RedrawableAttribute : Corvane::Attributes::PropertyAttribute {};
struct GateRedrawAttribute : Corvane::Attributes::PropertyAttribute {};
struct EvoGateRedrawAttribute : Corvane::Attributes::PropertyAttribute {};

} // namespace Game
