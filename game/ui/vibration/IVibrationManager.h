#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/settings/gameplay/VibrationType.h"

namespace Game {

// Plays a short haptic pattern. Callers decide which pattern a moment gets and whether the
// player's vibration switch is on; a manager only plays what it is asked (with its own rate limit).
class IVibrationManager {
public:
    virtual ~IVibrationManager() = default;
    virtual void PlayVibration(VibrationType type) = 0;
};
REFLECT_INTERFACE(IVibrationManager);

} // namespace Game
