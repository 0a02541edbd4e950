#pragma once

#include "platform/publisher/mediation/MediationTypes.h"

#include <functional>
#include <string>

namespace Zentrio {

enum class BannerState { Hidden, Requested, Shown };

// The mediation of the current runtime: the SDK's show calls, the mediation library's readiness
// queries and initialised event, and the reports.
class IMediation {
public:
    virtual ~IMediation() = default;

    virtual void ShowRewarded(std::function<void(bool)> callback, const std::string& placement) = 0;
    virtual void ShowInterstitial(const std::string& placement, std::function<void()> displayed) = 0;
    virtual void ShowBanner(const std::string& placement) = 0;
    virtual void HideBanner() = 0;

    virtual bool IsInitialized() const = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual BannerState Banner() const = 0;
    // Fires once the library is initialised (listeners added later are not called).
    virtual int AddInitializedListener(std::function<void(bool)> listener) = 0;
    virtual void RemoveInitializedListener(int id) = 0;

    ZTMediationCallbacks Callbacks;
};

} // namespace Zentrio
