/*
 * Answers a purchase request with one result signal, without raising PurchaseStarted or
 * PurchaseFinished around it.
 */
#include "game/shell/services/purchases/EmptyIAPService.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"

namespace Game {

void EmptyIAPService::BuyProduct(IAPType type) {
    if (Engine::Application::IsEditor()) {
        PurchaseSuccess.Invoke(type);
        // Without this return, the same purchase would also raise PurchaseFailed.
        return;
    }
    Engine::Log::Warning("[EmptyIAPService] There is no store: the purchase of " + ToString(type) + " failed.");
    PurchaseFailed.Invoke(type);
}

} // namespace Game
