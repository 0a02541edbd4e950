#pragma once

#include "engine/scene/Component.h"

namespace Engine {

// Clips everything below it to its rectangle (the screen-space box of its corners), for
// drawing and for the pointer alike: a scroll view's viewport carries one.
class RectMask2D : public Behaviour<RectMask2D> {};

} // namespace Engine
