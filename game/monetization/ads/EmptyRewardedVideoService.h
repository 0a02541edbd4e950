#pragma once

#include "game/monetization/ads/IRewardedVideoService.h"

#include <memory>

namespace Game {

// The rewarded-video service of builds without ads: every request is a watched video, reported
// DelayMs later; the service then reads not ready for CooldownMs (a new request restarts that
// wait), as a real video would need time to load again. Both waits run in real time on the
// main loop and end silently when the service is gone.
class EmptyRewardedVideoService : public IRewardedVideoService {
public:
    static constexpr int DelayMs = 10;
    static constexpr int CooldownMs = 3000;

    EmptyRewardedVideoService();

    void ShowRewardedVideo(RewardedVideoTrigger trigger, std::function<void(bool)> callback) override;
    void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> callback) override;
    bool IsVideoReady() const override { return _state->IsVideoReady; }

private:
    struct State {
        bool IsVideoReady = true;
        // Raised by each request; only the cooldown of the latest request makes the video ready.
        int Requests = 0;
    };

    std::shared_ptr<State> _state;
};
REFLECT_TYPE(EmptyRewardedVideoService, Game::IRewardedVideoService);

} // namespace Game
