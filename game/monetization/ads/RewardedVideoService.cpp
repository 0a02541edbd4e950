/*
 * Runs rewarded-video requests through a single callback slot and a counter that numbers each
 * request. Both public overloads end in Request, which either shows a video and leaves the
 * callback in the slot, or empties the slot into the popup's data. For a shown video the answer
 * comes through OnResult or, when the mediation reports a close or a failed load, through
 * FailPending. Whichever comes first empties the slot, and the other then finds nothing to answer.
 */
#include "game/monetization/ads/RewardedVideoService.h"

#include "game/shell/data/PopupData.h"
#include "game/shell/data/PopupType.h"
#include "game/shell/startup/App.h"
#include "platform/publisher/mediation/ZTMediation.h"
#include "platform/publisher/mediation/ZTMediationSettings.h"

#include <utility>

namespace Game {

RewardedVideoService::RewardedVideoService(std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager,
                                           std::shared_ptr<PlayerStateData> playerState)
    : _popupsManager(std::move(popupsManager)), _playerState(std::move(playerState)) {
    const auto& settings = Zentrio::ZTMediationSettings::Instance();
    _adUnitId = App::IsAndroid ? settings.AndroidRewardedAdUnitId : settings.IOSRewardedAdUnitId;
    std::shared_ptr<Zentrio::IMediation> mediation = Zentrio::ZTMediation::Shared();
    _mediation = mediation;
    // Both listeners capture this directly, so their ids are kept for the destructor to remove
    // them.
    _closedListener = mediation->Callbacks.OnRewardedAdClosed.Add(
        [this](const std::string&, const Zentrio::ZTAdInfo&) { FailPending(); });
    _failedListener = mediation->Callbacks.OnRewardedAdFailedToLoad.Add(
        [this](const std::string&, const Zentrio::ZTErrorInfo&) { FailPending(); });
}

RewardedVideoService::~RewardedVideoService() {
    *_alive = false;
    if (auto mediation = _mediation.lock()) {
        mediation->Callbacks.OnRewardedAdClosed.Remove(_closedListener);
        mediation->Callbacks.OnRewardedAdFailedToLoad.Remove(_failedListener);
    }
}

bool RewardedVideoService::IsVideoReady() const { return Zentrio::ZTMediationLibrary::IsRewardedAdReady(_adUnitId); }

void RewardedVideoService::ShowRewardedVideo(RewardedVideoTrigger trigger, std::function<void(bool)> callback) {
    // Set before Request runs, because a deferred request puts this trigger into the popup's data.
    _trigger = trigger;
    Request(ToString(trigger), std::move(callback));
}

void RewardedVideoService::ShowRewardedVideo(const std::string& placement, std::function<void(bool)> callback) {
    _trigger = RewardedVideoTrigger::Unknown; // a placement text has no trigger to re-issue under
    Request(placement, std::move(callback));
}

void RewardedVideoService::Request(const std::string& placement, std::function<void(bool)> callback) {
    // The new callback and its number are in place before the old callback is answered, since that
    // answer may call back into this service.
    std::function<void(bool)> replaced = std::move(_pendingCallback);
    _pendingCallback = std::move(callback);
    const int request = ++_request;
    if (replaced) replaced(false);
    // Say request 3 answers the callback of request 2, which asks again as request 4: that call
    // has already answered request 3's callback false, so request 3 must stop here.
    if (request != _request) return; // the replaced requester asked again meanwhile

    if (IsVideoReady()) {
        Zentrio::ZTMediation::ShowRewarded(
            [this, alive = std::weak_ptr<bool>(_alive), request](bool watched) {
                if (!alive.expired()) OnResult(request, watched);
            },
            placement);
        return;
    }
    // No video yet: "AdLoader" takes the callback and re-issues the request once one is ready.
    std::function<void(bool)> deferred = std::move(_pendingCallback);
    // A moved-from std::function has unspecified content; clearing it keeps the tests for a
    // pending callback reliable.
    _pendingCallback = {};
    if (std::shared_ptr<Corvane::Popups::IPopupsManager> popups = _popupsManager.lock()) {
        popups->ShowPopupAdditive(PopupType::AdLoader,
                                  Engine::AnyRef(std::make_shared<AdLoaderPopupData>(_trigger, std::move(deferred))));
    } else if (deferred) {
        deferred(false); // no popups any more (the game is closing): nobody can watch
    }
}

void RewardedVideoService::OnResult(int request, bool watched) {
    if (request != _request || !_pendingCallback) return; // replaced: already answered false
    std::function<void(bool)> callback = std::move(_pendingCallback);
    _pendingCallback = {};
    callback(watched);
}

void RewardedVideoService::FailPending() {
    if (!_pendingCallback) return;
    // The slot is emptied before the call, so a callback that asks for another video can store its
    // new one without losing it.
    std::function<void(bool)> callback = std::move(_pendingCallback);
    _pendingCallback = {};
    callback(false);
}

} // namespace Game
