#pragma once

#include "engine/math/Vector.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* ToString(TouchPhase phase);

// One finger on the screen this frame. Positions in pixels from the lower-left corner.
struct Touch {
    int FingerId = 0;
    Vector2 Position{0.0f};
    Vector2 DeltaPosition{0.0f}; // since the previous frame (zero when it began)
    TouchPhase Phase = TouchPhase::Began;
};

} // namespace Engine
