/*
 * Releases the preloader from its consent wait by one of three routes: Awake finds the module
 * initialized, the module's event arrives, or Update runs out of time. Each route ends in
 * Preloader::SetReadyState, which acts only on a loading preloader, so an event after the timeout
 * does no harm.
 */
#include "game/shell/startup/SdkSceneController.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/shell/startup/Preloader.h"
#include "platform/publisher/consent/ZTConsent.h"

namespace Game {

void SdkSceneController::Awake() {
    Zentrio::IConsentModule& consent = Zentrio::ZTConsent::Instance();
    if (consent.IsInitialized()) {
        Engine::Log::Info("SdkSceneController: the consent module is initialized; the preloader is ready");
        Preloader::SetReadyState();
        return;
    }
    Engine::Log::Info("SdkSceneController: waiting for the consent module");
    _waiting = true;
    // One shared handler, never removed: it touches nothing but the preloader's static state.
    consent.AddInitializedListener(&SdkSceneController::OnConsentInitialized);
}

// The reported value is ignored: the preloader waits for an answer, not for a particular one.
void SdkSceneController::OnConsentInitialized(bool) {
    Engine::Log::Info("SdkSceneController: the consent module reported; the preloader is ready");
    Preloader::SetReadyState();
}

void SdkSceneController::Update() {
    if (!_waiting) return;
    // Stops the clock only; marking the preloader ready is left to the listener added in Awake.
    if (Zentrio::ZTConsent::Instance().IsInitialized()) {
        _waiting = false;
        return;
    }
    _waited += Engine::Time::UnscaledDeltaTime();
    // The small tolerance lets a sum of frame times that rounds to just under 5 count as 5,
    // instead of costing another frame.
    if (_waited + 1e-6f < ConsentTimeoutSeconds) return;
    _waiting = false;
    Engine::Log::Warning("SdkSceneController: the consent module did not report within 5 s; starting without it");
    Preloader::SetReadyState();
}

} // namespace Game
