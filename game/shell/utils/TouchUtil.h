#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"

namespace Game {

// The player's finger as a fraction of the screen (the mouse in the editor), for the hero's
// steering. Positions are divided by the screen size of the moment, so a resized window still
// maps its corners to (0, 0) and (1, 1).
class TouchUtil {
public:
    TouchUtil();

    // Editor: the mouse position / screen size. Device: the first touch / screen size; without
    // a touch, the last position seen ((0, 0) before the first touch).
    Engine::Vector2 GetNormalizedTouchPosition();
    // Editor: the primary mouse button is held. Device: a finger is on the screen.
    bool HasTouch() const;

private:
    static Engine::Vector2 ScreenSize();

    bool _isEditor;
    Engine::Vector2 _lastPosition{0.0f};
};
REFLECT_TYPE(TouchUtil);

} // namespace Game
