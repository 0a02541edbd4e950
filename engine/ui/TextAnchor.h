#pragma once

#include "engine/math/Vector.h"

namespace Engine {

// Where text or a row of children sits in its rectangle (numbered 0-8, rows from the top).
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// The anchor as fractions of the rectangle from its lower-left corner (x: 0, 0.5, 1; y: 1, 0.5, 0).
inline Vector2 AnchorFraction(TextAnchor anchor) {
    int i = static_cast<int>(anchor);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

} // namespace Engine
