#pragma once

#include "engine/reflect/Reflect.h"
#include "game/ui/vibration/IVibrationManager.h"

namespace Game {

// The iOS build's manager: the game plays no haptics there.
class IOSVibrationManager : public IVibrationManager {
public:
    IOSVibrationManager() = default;
    void PlayVibration(VibrationType) override {}
};
REFLECT_TYPE(IOSVibrationManager, Game::IVibrationManager);

} // namespace Game
