/*
 * Simulates an ad service as a small state machine driven by Advance, which a frame system calls
 * when there is a world. Time first runs towards initialization, then towards the end of each
 * unit's load and of the ad on screen. Showing an ad takes the loaded one, and its end starts the
 * next load. Answers that would otherwise arrive inside a caller's own call are queued in _due and
 * run at the start of the next Advance. At most one full-screen ad shows at a time, whichever its
 * kind.
 */
#include "platform/publisher/mediation/SimulatedMediation.h"

#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SystemRegistry.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "platform/publisher/mediation/SimulatedAdPanel.h"

#include <algorithm>
#include <utility>

namespace Zentrio {

namespace {
constexpr int NoFillCode = 204;
constexpr int DisplayFailedCode = -23;
} // namespace

std::shared_ptr<SimulatedMediation> SimulatedMediation::Create(SimulatedMediationOptions options,
                                                               const ZTMediationSettings& settings) {
    auto mediation = std::shared_ptr<SimulatedMediation>(new SimulatedMediation(options, settings));
    // A separate step after construction, because weak_from_this yields an empty pointer until a
    // shared_ptr owns the object.
    mediation->StartTicking();
    return mediation;
}

SimulatedMediation::SimulatedMediation(SimulatedMediationOptions options, const ZTMediationSettings& settings)
    : _options(options), _bannerUnit(settings.AndroidBannerAdUnitId) {
    _rewarded.Id = settings.AndroidRewardedAdUnitId;
    _interstitial.Id = settings.AndroidInterstitialAdUnitId;
}

void SimulatedMediation::StartTicking() {
    Engine::World* world = Engine::World::TryCurrent();
    if (!world) return; // without a runtime, Advance drives it
    // The system holds the mediation weakly: it does not keep it alive and does nothing once it is
    // gone. The lock keeps the object valid through Advance even if a listener releases the last
    // other owner.
    world->Systems().Register(Engine::FramePhase::FrameStart, "Zentrio mediation", [weak = weak_from_this()] {
        if (auto mediation = weak.lock()) mediation->Advance(Engine::Time::UnscaledDeltaTime());
    });
}

bool SimulatedMediation::IsRewardedAdReady(const std::string& adUnitId) const {
    return _initialized && adUnitId == _rewarded.Id && _rewarded.Loaded;
}

bool SimulatedMediation::IsInterstitialReady(const std::string& adUnitId) const {
    return _initialized && adUnitId == _interstitial.Id && _interstitial.Loaded;
}

void SimulatedMediation::Advance(double seconds) {
    // What was due since the last frame goes first, in the order it was queued.
    if (!_due.empty()) {
        std::vector<std::function<void()>> due;
        // Swapped out before running, since a report may queue another one. Growing the vector
        // during the loop would invalidate its iterators; this way the new report waits for the
        // next call.
        due.swap(_due);
        for (auto& report : due) report();
    }

    if (!_initialized) {
        _elapsed += seconds;
        // Time beyond InitDelay is not passed on to the loads. With the default values,
        // Advance(2.0) only initializes, and a further Advance(1.0) is needed to finish the loads.
        if (_elapsed + 1e-9 >= _options.InitDelay) Initialize();
        return;
    }
    // Loads move before the ad on screen, so a load started by EndShowing below gets none of this
    // step's time.
    Tick(_rewarded, Kind::Rewarded, seconds);
    Tick(_interstitial, Kind::Interstitial, seconds);
    if (_showing) {
        _showing->Left -= seconds;
        if (_showing->Left <= 1e-9) EndShowing(_showing->EndsWatched);
    }
}

void SimulatedMediation::Initialize() {
    // Set before the rest: ShowBanner would otherwise just note the request again, and listeners
    // would still find the mediation uninitialized.
    _initialized = true;
    Engine::Log::Info("Zentrio: mediation initialized");
    StartLoad(_rewarded);
    StartLoad(_interstitial);
    if (_banner == BannerState::Requested) ShowBanner("default");
    _initializedListeners.Invoke(true, "mediation");
}

// A latency of 0 still counts as loading, because only a negative Wait means idle; the result then
// comes with the next Tick.
void SimulatedMediation::StartLoad(Unit& unit) {
    unit.Loaded = false;
    unit.Wait = std::max(0.0, _options.LoadLatency);
}

void SimulatedMediation::Tick(Unit& unit, Kind kind, double seconds) {
    if (unit.Wait < 0.0) return;
    unit.Wait -= seconds;
    // The tolerance covers rounding: taking 0.1 from 1.0 ten times leaves about 1.4e-16, which
    // would otherwise cost another frame.
    if (unit.Wait > 1e-9) return;
    unit.Wait = -1.0;
    const bool filled = Engine::Random::Value() < static_cast<float>(_options.FillChance);
    if (filled) {
        unit.Loaded = true;
        return;
    }
    // The retry covers the pause and a whole new load, 2.0 + 1.0 = 3.0 seconds by default, and
    // repeats without limit until an ad is found. It is scheduled before the listeners hear of the
    // failure.
    unit.Wait = std::max(0.0, _options.RetryDelay) + std::max(0.0, _options.LoadLatency);
    const ZTErrorInfo error{NoFillCode, "No fill"};
    if (kind == Kind::Rewarded) Callbacks.OnRewardedAdFailedToLoad.Invoke(unit.Id, error);
    else Callbacks.OnInterstitialAdFailedToLoad.Invoke(unit.Id, error);
}

// Takes one number from the global generator per call, so adding or moving a call changes what a
// seeded run draws afterwards.
ZTAdInfo SimulatedMediation::Info(const std::string& unitId, const std::string& placement) const {
    const double revenue = Engine::Random::Range(static_cast<float>(_options.RevenueMin), static_cast<float>(_options.RevenueMax));
    return {unitId, placement, revenue};
}

void SimulatedMediation::ShowRewarded(std::function<void(bool)> callback, const std::string& placement) {
    if (_showing || !IsRewardedAdReady(_rewarded.Id) || _options.Outcome == SimulatedAdOutcome::Failed) {
        // Nothing to show: the answer comes on the next frame, never inside the caller's call.
        const bool hadAd = _rewarded.Loaded && !_showing;
        // hadAd is settled at the time of the call. It is true only when a loaded ad met the
        // Failed outcome; if another ad is on screen, the loaded one is kept for later.
        _due.push_back([this, callback = std::move(callback), hadAd] {
            if (callback) callback(false);
            if (hadAd) StartLoad(_rewarded); // the failed ad is spent
        });
        return;
    }
    _rewarded.Loaded = false;
    const bool watched = _options.Outcome == SimulatedAdOutcome::Watched;
    // An ad closed early runs half its length, 2.5 of 5 seconds by default, and then ends through
    // the same timer with watched false.
    const double length = watched ? _options.AdDuration : _options.AdDuration / 2.0;
    _showing = Showing{Kind::Rewarded, placement, length, watched, std::move(callback)};
    ShowPanel();
}

// Of the outcomes only Failed matters here; with Closed an interstitial still runs its full
// length. On failure the displayed callback is dropped and the display report goes out with
// revenue 0, without a random draw.
void SimulatedMediation::ShowInterstitial(const std::string& placement, std::function<void()> displayed) {
    if (_showing || !IsInterstitialReady(_interstitial.Id) || _options.Outcome == SimulatedAdOutcome::Failed) {
        const bool hadAd = _interstitial.Loaded && !_showing;
        _due.push_back([this, placement, hadAd] {
            if (hadAd) StartLoad(_interstitial);
            Callbacks.OnInterstitialAdFailedToDisplay.Invoke(_interstitial.Id, ZTErrorInfo{DisplayFailedCode, "Ad display failed"},
                                                             ZTAdInfo{_interstitial.Id, placement, 0.0});
        });
        return;
    }
    _interstitial.Loaded = false;
    _showing = Showing{Kind::Interstitial, placement, _options.AdDuration, true, {}};
    if (displayed) _due.push_back(std::move(displayed));
    ShowPanel();
}

void SimulatedMediation::ShowPanel() {
    if (_options.Panel == SimulatedAdPanelMode::Never || !Engine::World::TryCurrent()) return;
    if (_options.Panel == SimulatedAdPanelMode::WhenDrawn) {
        // Headless runs draw nothing: the ad only lasts its length there.
        Engine::RenderSystem* render = Engine::RenderSystem::TryCurrent();
        if (!render || render->Null()) return;
    }
    // Built at the first show that needs it and reused while the handle is valid. shared_from_this
    // relies on Create being the way to make an instance.
    if (!_panel.Get()) _panel = Engine::Handle<SimulatedAdPanel>(&SimulatedAdPanel::For(shared_from_this()));
    _panel.Get()->Refresh();
}

// A second press after the ad has ended does nothing. A rewarded ad passes false here even when
// its timer would have ended it as watched.
void SimulatedMediation::CloseShowingAd() {
    if (!_showing) return;
    EndShowing(_showing->AdKind == Kind::Interstitial);
}

void SimulatedMediation::EndShowing(bool watched) {
    // Moved out and cleared before any callback runs, so a callback may show another ad at once
    // without that ad being wiped here. The panel refresh also needs the cleared state to hide.
    Showing showing = std::move(*_showing);
    _showing.reset();
    if (SimulatedAdPanel* panel = _panel.Get()) panel->Refresh();
    if (showing.AdKind == Kind::Rewarded) {
        Engine::Log::Info("[ZTMediation] Rewarded " + showing.Placement + (watched ? " watched" : " closed early"));
        const ZTAdInfo info = Info(_rewarded.Id, showing.Placement);
        StartLoad(_rewarded);
        // The reward is reported before the closed report, as the mediation promises.
        if (showing.Callback) showing.Callback(watched);
        Callbacks.OnRewardedAdClosed.Invoke(_rewarded.Id, info);
    } else {
        Engine::Log::Info("[ZTMediation] Interstitial " + showing.Placement + " closed");
        const ZTAdInfo info = Info(_interstitial.Id, showing.Placement);
        StartLoad(_interstitial);
        Callbacks.OnInterstitialClosed.Invoke(_interstitial.Id, info);
    }
}

// A repeated call while the banner is shown neither reports nor draws a revenue.
void SimulatedMediation::ShowBanner(const std::string& placement) {
    if (!_initialized) {
        _banner = BannerState::Requested;
        return;
    }
    if (_banner == BannerState::Shown) return;
    _banner = BannerState::Shown;
    const ZTAdInfo info = Info(_bannerUnit, placement);
    _due.push_back([this, info] {
        // Checked again at delivery, so a banner hidden before the next frame is not reported as
        // displayed.
        if (_banner == BannerState::Shown) Callbacks.OnBannerAdDisplayed.Invoke(info.AdUnitId, info);
    });
}

// Also cancels a request made before initialization, which then shows no banner.
void SimulatedMediation::HideBanner() { _banner = BannerState::Hidden; }

} // namespace Zentrio
