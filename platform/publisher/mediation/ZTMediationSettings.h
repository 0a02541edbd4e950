#pragma once

#include <string>

namespace Zentrio {

// The ad unit ids the publisher assigned to this game, per store.
struct ZTMediationSettings {
    std::string AndroidRewardedAdUnitId = "critterhold-android-rewarded";
    std::string AndroidInterstitialAdUnitId = "critterhold-android-interstitial";
    std::string AndroidBannerAdUnitId = "critterhold-android-banner";
    std::string IOSRewardedAdUnitId = "critterhold-ios-rewarded";
    std::string IOSInterstitialAdUnitId = "critterhold-ios-interstitial";
    std::string IOSBannerAdUnitId = "critterhold-ios-banner";

    static const ZTMediationSettings& Instance() {
        static const ZTMediationSettings settings;
        return settings;
    }
};

} // namespace Zentrio
