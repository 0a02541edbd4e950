#pragma once

#include "game/monetization/ads/IInterstitialService.h"

namespace Game {

// The interstitial service of builds without ads: shows nothing and completes one frame later.
class EmptyInterstitialService : public IInterstitialService {
public:
    EmptyInterstitialService() = default;

    Engine::Task<> ShowInterstitialAsync(InterstitialPlacementType placement) override;
};
REFLECT_TYPE(EmptyInterstitialService, Game::IInterstitialService);

} // namespace Game
