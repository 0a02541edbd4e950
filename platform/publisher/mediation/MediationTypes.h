#pragma once

#include "platform/publisher/core/ListenerTable.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Zentrio {

// What a report tells about the ad it concerns; Revenue is the impression's revenue in dollars.
struct ZTAdInfo {
    std::string AdUnitId;
    std::string Placement;
    double Revenue = 0.0;
};

// Why an ad could not load or show.
struct ZTErrorInfo {
    int Code = 0;
    std::string Message;
};

// The six reports of the mediation, all delivered on the main loop.
struct ZTMediationCallbacks {
    Detail::ReportList<std::string, ZTAdInfo> OnRewardedAdClosed;
    Detail::ReportList<std::string, ZTErrorInfo> OnRewardedAdFailedToLoad;
    Detail::ReportList<std::string, ZTAdInfo> OnInterstitialClosed;
    Detail::ReportList<std::string, ZTErrorInfo> OnInterstitialAdFailedToLoad;
    Detail::ReportList<std::string, ZTErrorInfo, ZTAdInfo> OnInterstitialAdFailedToDisplay;
    Detail::ReportList<std::string, ZTAdInfo> OnBannerAdDisplayed;
};

} // namespace Zentrio
