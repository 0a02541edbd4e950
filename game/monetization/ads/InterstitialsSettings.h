#pragma once

#include "engine/reflect/Reflect.h"

namespace Game {

// The interstitials' settings: none yet (there is no pacing or cap; the callers decide when to
// ask).
class InterstitialsSettings {
public:
    InterstitialsSettings() = default;
};
REFLECT_TYPE(InterstitialsSettings);

} // namespace Game
