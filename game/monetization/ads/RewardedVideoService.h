#pragma once

#include "framework/popups/IPopupsManager.h"
#include "game/monetization/ads/IRewardedVideoService.h"
#include "game/shell/state/PlayerStateData.h"

#include <memory>
#include <string>

namespace Zentrio {
class IMediation;
}

namespace Game {

// Rewarded videos through the publisher's mediation. A request with a video ready shows it and
// its callback learns the result once; without one it is handed to the popup "AdLoader", which
// owns the callback from then on and asks again once a video is ready (or answers false when the
// player cancels). A request that replaces a pending one answers the replaced callback false,
// so every requester hears exactly once.
class RewardedVideoService : public IRewardedVideoService {
public:
    RewardedVideoService(std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager,
                         std::shared_ptr<PlayerStateData> playerState);
    ~RewardedVideoService() override;
    RewardedVideoService(const RewardedVideoService&) = delete;
    RewardedVideoService& operator=(const RewardedVideoService&) = delete;

    void ShowRewardedVideo(RewardedVideoTrigger trigger, std::function<void(bool)> callback) override;
    void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> callback) override;
    bool IsVideoReady() const override;

    const std::string& AdUnitId() const { return _adUnitId; }
    // The trigger of the latest trigger-based request (Unknown after a request by placement text):
    // the one "AdLoader" re-issues a deferred request under.
    RewardedVideoTrigger RememberedTrigger() const { return _trigger; }
    bool HasPendingCallback() const { return static_cast<bool>(_pendingCallback); }

private:
    void Request(const std::string& placement, std::function<void(bool)> callback);
    void OnResult(int request, bool watched);
    void FailPending();

    // Weak: the popups' controllers hold this service, and the popups manager holds them.
    std::weak_ptr<Corvane::Popups::IPopupsManager> _popupsManager;
    std::shared_ptr<PlayerStateData> _playerState;
    std::string _adUnitId;
    RewardedVideoTrigger _trigger = RewardedVideoTrigger::Unknown;
    std::function<void(bool)> _pendingCallback;
    int _request = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::weak_ptr<Zentrio::IMediation> _mediation;
    int _closedListener = 0;
    int _failedListener = 0;
};
REFLECT_TYPE(RewardedVideoService, Game::IRewardedVideoService);

} // namespace Game
