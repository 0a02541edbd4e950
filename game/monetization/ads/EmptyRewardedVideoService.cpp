/*
 * Starts two independent waits per request over one shared State: Reward answers the callback and
 * Cooldown makes the service ready again. Both hold State weakly, so they do not keep it alive.
 */
#include "game/monetization/ads/EmptyRewardedVideoService.h"

#include "engine/routines/Task.h"

#include <utility>

namespace Game {

namespace {

Engine::Task<> Cooldown(std::weak_ptr<void> life, bool* isReady, const int* requests, int request) {
    auto delay = Engine::Tasks::Delay(EmptyRewardedVideoService::CooldownMs / 1000.0, {}, true);
    co_await delay;
    // The life check comes first because requests and isReady point into State. With a second
    // request 1 s after the first, the first cooldown ends at 3 s, reads 2 instead of 1 and stops;
    // the second sets ready at 4 s.
    if (life.expired() || *requests != request) co_return;
    *isReady = true;
}

Engine::Task<> Reward(std::weak_ptr<void> life, std::function<void(bool)> callback) {
    auto delay = Engine::Tasks::Delay(EmptyRewardedVideoService::DelayMs / 1000.0, {}, true);
    co_await delay;
    if (life.expired() || !callback) co_return;
    callback(true);
}

} // namespace

EmptyRewardedVideoService::EmptyRewardedVideoService() : _state(std::make_shared<State>()) {}

void EmptyRewardedVideoService::ShowRewardedVideo(RewardedVideoTrigger trigger, std::function<void(bool)> callback) {
    ShowRewardedVideo(ToString(trigger), std::move(callback));
}

void EmptyRewardedVideoService::ShowRewardedVideo(const std::string&, std::function<void(bool)> callback) {
    _state->IsVideoReady = false;
    const int request = ++_state->Requests;
    std::weak_ptr<void> life = _state;
    Cooldown(life, &_state->IsVideoReady, &_state->Requests, request);
    Reward(life, std::move(callback));
}

} // namespace Game
