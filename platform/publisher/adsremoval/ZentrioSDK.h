#pragma once

#include "platform/publisher/adsremoval/IAdsRemoval.h"

#include <memory>

namespace Zentrio {

// The publisher kit's entry for the removal of ads (of the current runtime; by default simulated).
class ZentrioSDK {
public:
    static void RemoveAds() { AdsRemoval().RemoveAds(); }
    static bool IsAdsRemoved() { return AdsRemoval().IsAdsRemoved(); }

    static IAdsRemoval& AdsRemoval();
    static void InstallAdsRemoval(std::shared_ptr<IAdsRemoval> removal);
};

} // namespace Zentrio
