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

namespace Detail {

// Listeners of one report: added with an id, removed by it, called in the order added on a copy
// of the list, so a listener may add or remove listeners while it runs.
template <class... Args>
class ReportList {
public:
    using Listener = std::function<void(const Args&...)>;

    int Add(Listener listener) {
        const int id = _nextId++;
        _listeners.emplace_back(id, std::move(listener));
        return id;
    }
    void Remove(int id) {
        std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void Clear() { _listeners.clear(); }
    size_t Count() const { return _listeners.size(); }

    void Invoke(const Args&... args) const {
        auto listeners = _listeners;
        for (auto& entry : listeners) entry.second(args...);
    }

private:
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextId = 1;
};

} // namespace Detail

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
