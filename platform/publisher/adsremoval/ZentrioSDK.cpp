/*
 * Gives out the current runtime's ads-removal module, building the simulated one on first use.
 */
#include "platform/publisher/adsremoval/ZentrioSDK.h"

#include "platform/publisher/adsremoval/SimulatedAdsRemoval.h"
#include "platform/publisher/core/ModuleSlot.h"

namespace Zentrio {

IAdsRemoval& ZentrioSDK::AdsRemoval() {
    return Detail::CurrentModule<IAdsRemoval>([]() -> std::shared_ptr<IAdsRemoval> {
        return std::make_shared<SimulatedAdsRemoval>();
    });
}

// Installing null makes the next AdsRemoval() call build the default again.
void ZentrioSDK::InstallAdsRemoval(std::shared_ptr<IAdsRemoval> removal) { Detail::InstallModule(std::move(removal)); }

} // namespace Zentrio
