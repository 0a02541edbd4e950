#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Task.h"
#include "game/shell/data/AdsEnums.h"

namespace Game {

// Interstitials by placement; the task completes when the ad closed or could not be shown.
class IInterstitialService {
public:
    virtual ~IInterstitialService() = default;
    virtual Engine::Task<> ShowInterstitialAsync(InterstitialPlacementType placement) = 0;
};
REFLECT_INTERFACE(IInterstitialService);

} // namespace Game
