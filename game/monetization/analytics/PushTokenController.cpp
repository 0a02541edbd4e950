/*
 * Waits for the push service's dependency check, then forwards received tokens to the attribution
 * service until the controller is disposed or destroyed.
 */
#include "game/monetization/analytics/PushTokenController.h"

#include "platform/attribution/Attribution.h"
#include "platform/push/PushMessaging.h"

namespace Game {

PushTokenController::PushTokenController() {
    Push::PushMessaging::Instance().CheckDependencies([this, alive = std::weak_ptr<bool>(_alive)](Push::DependencyStatus status) {
        // The check may answer late. An expired pointer means the controller is destroyed; a false
        // flag means it was disposed but still exists, and no listener should be added then.
        if (alive.expired() || !*alive.lock()) return;
        if (status != Push::DependencyStatus::Available) return;
        _tokenListener = Push::PushMessaging::Instance().AddTokenReceivedListener(
            [](const std::string& token) { Attribution::AttributionSdk::SetDeviceToken(token); });
    });
}

PushTokenController::~PushTokenController() { StopListening(); }

void PushTokenController::OnDispose() { StopListening(); }

void PushTokenController::StopListening() {
    *_alive = false;
    // Zero means no listener, so a second call, from the destructor after OnDispose, does nothing.
    if (_tokenListener == 0) return;
    Push::PushMessaging::Instance().RemoveTokenReceivedListener(_tokenListener);
    _tokenListener = 0;
}

} // namespace Game
