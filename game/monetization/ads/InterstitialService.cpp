/*
 * Shows an interstitial and lets the caller await its end through one shared flag, _showing. A
 * request raises the flag, the mediation's closed and failed listeners lower it, and
 * WaitUntilClosed polls it each frame. Listeners and waiting task hold the flag rather than the
 * service, so a wait can outlast the service.
 */
#include "game/monetization/ads/InterstitialService.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/routines/Waits.h"
#include "engine/time/Time.h"
#include "platform/publisher/mediation/ZTMediation.h"
#include "platform/publisher/mediation/ZTMediationSettings.h"

#include <utility>

namespace Game {

namespace {

// The by-value pointer keeps the flag alive across frames. For a wait started at 100 s, a close at
// 112 s ends it without a warning; with no report, the first check at or after 130 s warns and
// lowers the flag.
Engine::Task<> WaitUntilClosed(std::shared_ptr<bool> showing) {
    const double start = Engine::Time::UnscaledTimeAsDouble();
    // The first check is on the next frame, even when nothing was shown.
    do {
        Engine::NextFrame frame;
        co_await frame;
        if (*showing && Engine::Time::UnscaledTimeAsDouble() - start >= InterstitialService::TimeoutSeconds) {
            Engine::Log::Warning("[InterstitialService] No closed or failed report within 30 s; the interstitial is given up");
            *showing = false;
        }
    } while (*showing);
}

} // namespace

InterstitialService::InterstitialService(std::shared_ptr<GameModel> model)
    : _model(std::move(model)), _adUnitId(Zentrio::ZTMediationSettings::Instance().AndroidInterstitialAdUnitId) {
    std::shared_ptr<Zentrio::IMediation> mediation = Zentrio::ZTMediation::Shared();
    _mediation = mediation;
    auto& callbacks = mediation->Callbacks;
    _closedListener = callbacks.OnInterstitialClosed.Add(
        [showing = _showing](const std::string&, const Zentrio::ZTAdInfo&) { *showing = false; });
    _loadFailedListener = callbacks.OnInterstitialAdFailedToLoad.Add(
        [showing = _showing](const std::string&, const Zentrio::ZTErrorInfo&) { *showing = false; });
    _displayFailedListener = callbacks.OnInterstitialAdFailedToDisplay.Add(
        [showing = _showing](const std::string&, const Zentrio::ZTErrorInfo&, const Zentrio::ZTAdInfo&) { *showing = false; });
}

// Once the listeners are removed no report can lower the flag, so a wait still running ends by its
// timeout.
InterstitialService::~InterstitialService() {
    if (auto mediation = _mediation.lock()) {
        mediation->Callbacks.OnInterstitialClosed.Remove(_closedListener);
        mediation->Callbacks.OnInterstitialAdFailedToLoad.Remove(_loadFailedListener);
        mediation->Callbacks.OnInterstitialAdFailedToDisplay.Remove(_displayFailedListener);
    }
}

bool InterstitialService::IsInterstitialAvailable() const {
    return Zentrio::ZTMediationManager::isInitialized() && _model->IsAdsAvailable() && !Engine::Application::IsEditor() &&
           Zentrio::ZTMediationLibrary::IsInterstitialReady(_adUnitId);
}

Engine::Task<> InterstitialService::ShowInterstitialAsync(InterstitialPlacementType placement) {
    *_showing = true;
    // The flag is raised before this call, so a failure reported from inside it is not
    // overwritten. With no ad available the flag drops at once and the wait lasts one frame.
    if (IsInterstitialAvailable()) Zentrio::ZTMediation::ShowInterstitial(ToString(placement));
    else *_showing = false;
    return WaitUntilClosed(_showing);
}

} // namespace Game
