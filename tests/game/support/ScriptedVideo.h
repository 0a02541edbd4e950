#pragma once
// A rewarded video service the test answers: ready or not as set, each request is recorded by its
// placement and waits until `Finish` says whether the video was watched.
#include "game/monetization/ads/IRewardedVideoService.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

class ScriptedVideo : public Game::IRewardedVideoService {
public:
    bool IsReady = true;
    std::vector<std::string> Placements;
    std::function<void(bool)> Pending;

    void ShowRewardedVideo(Game::RewardedVideoTrigger trigger, std::function<void(bool)> callback) override {
        ShowRewardedVideo(Game::ToString(trigger), std::move(callback));
    }
    void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> callback) override {
        Placements.push_back(placement);
        Pending = std::move(callback);
    }
    bool IsVideoReady() const override { return IsReady; }
    // Answers the waiting request; the callback is taken first, so it may request again.
    void Finish(bool watched) {
        auto callback = std::move(Pending);
        if (callback) callback(watched);
    }
};

} // namespace TestSupport
