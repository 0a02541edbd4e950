/*
 * Counts every removal call, but sets the flag and logs only on the first.
 */
#include "platform/publisher/adsremoval/SimulatedAdsRemoval.h"

#include "engine/core/Log.h"

namespace Zentrio {

void SimulatedAdsRemoval::RemoveAds() {
    ++_calls;
    if (_removed) return;
    _removed = true;
    Engine::Log::Info("Zentrio: ads removed");
}

} // namespace Zentrio
