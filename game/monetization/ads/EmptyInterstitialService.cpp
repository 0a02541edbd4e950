/*
 * Suspends once whatever the placement, so an awaiting caller resumes on a later frame.
 */
#include "game/monetization/ads/EmptyInterstitialService.h"

#include "engine/routines/Waits.h"

namespace Game {

Engine::Task<> EmptyInterstitialService::ShowInterstitialAsync(InterstitialPlacementType) {
    Engine::NextFrame frame;
    co_await frame;
}

} // namespace Game
