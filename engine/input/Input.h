#pragma once

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector.h"

#include <string>

namespace Engine {

// What the game reads: the state of this frame, from the current runtime's input system
// (nothing pressed and no touches when there is none).
class Input {
public:
    static int TouchCount();
    // Touches in the order the fingers went down; an index out of range gives a default touch.
    static Touch GetTouch(int index);
    static Vector3 MousePosition(); // z is 0
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKey();
    static bool AnyKeyDown();
    // The text typed this frame (UTF-8).
    static std::string InputString();
    // A text field wants typed text (the window turns text input on).
    static void SetTextInputActive(bool active);
};

} // namespace Engine
