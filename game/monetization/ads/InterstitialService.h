#pragma once

#include "game/monetization/ads/IInterstitialService.h"
#include "game/shell/state/GameModel.h"

#include <memory>
#include <string>

namespace Zentrio {
class IMediation;
}

namespace Game {

// Interstitials through the publisher's mediation. A request shows one when the mediation is
// initialised, the player has not bought no-ads, the game is not in the editor and an ad is
// loaded; the task then waits, a check per frame, for the closed or failed report. The wait
// gives up after TimeoutSeconds of unscaled time with a warning, so a lost report cannot hold the
// game loop for ever.
class InterstitialService : public IInterstitialService {
public:
    static constexpr double TimeoutSeconds = 30.0;

    explicit InterstitialService(std::shared_ptr<GameModel> model);
    ~InterstitialService() override;
    InterstitialService(const InterstitialService&) = delete;
    InterstitialService& operator=(const InterstitialService&) = delete;

    Engine::Task<> ShowInterstitialAsync(InterstitialPlacementType placement) override;

    bool IsInterstitialAvailable() const;
    bool IsShowing() const { return *_showing; }
    const std::string& AdUnitId() const { return _adUnitId; }

private:
    std::shared_ptr<GameModel> _model;
    std::string _adUnitId;
    std::shared_ptr<bool> _showing = std::make_shared<bool>(false);
    std::weak_ptr<Zentrio::IMediation> _mediation;
    int _closedListener = 0;
    int _loadFailedListener = 0;
    int _displayFailedListener = 0;
};
REFLECT_TYPE(InterstitialService, Game::IInterstitialService);

} // namespace Game
