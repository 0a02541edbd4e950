#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace Zentrio {
class IMediation;
struct ZTAdInfo;
} // namespace Zentrio

namespace Game {

// Sums the ad revenue of the player's first day from the mediation's impression reports (banner
// displayed, interstitial and rewarded closed) and reports each revenue threshold the sum has
// passed to the app-analytics event log, at every impression. The first impression only starts
// the window ("timerTest"); the window lasts 24 hours, measured between universal instants, so
// a change of time zone or daylight-saving time neither lengthens nor shortens it.
class CpaSolutionController : public Corvane::Essence::Controller {
public:
    static constexpr const char* TimerKey = "timerTest";
    static constexpr const char* CurrentDayLtvKey = "currentDayLTV";
    static constexpr double HourSeconds = 3600.0;
    static constexpr double DaySeconds = 86400.0;

    struct Threshold {
        double Revenue;
        const char* EventName;
    };
    // Highest first; each pairs with the event name at its position.
    static constexpr std::array<Threshold, 5> Thresholds{{{0.354, "AdLTV_OneDay_Top50Percent"},
                                                          {0.2027, "AdLTV_OneDay_Top40Percent"},
                                                          {0.133, "AdLTV_OneDay_Top30Percent"},
                                                          {0.0905, "AdLTV_OneDay_Top20Percent"},
                                                          {0.0614, "AdLTV_OneDay_Top10Percent"}}};

    CpaSolutionController();
    ~CpaSolutionController() override;

    // One impression report of the given kind ("banner", "interstitial", "rewarded"): the timer
    // check, then an "ad_revenue" record of what it made of it ("opened", "counted", "closed").
    void OnImpression(const Zentrio::ZTAdInfo& info, const std::string& adKind);

    // The shortest text that reads back as the same double, in the invariant culture.
    static std::string RoundTripText(double value);
    static std::optional<double> ParseRoundTrip(const std::string& text);

protected:
    void OnInitialized() override;
    void OnDispose() override;

private:
    std::string CheckTimer(const Zentrio::ZTAdInfo& info);
    void CountImpression(double revenue);
    void Unsubscribe();

    std::weak_ptr<Zentrio::IMediation> _mediation;
    int _bannerListener = 0;
    int _interstitialListener = 0;
    int _rewardedListener = 0;
};
REFLECT_TYPE(CpaSolutionController, Corvane::Essence::Controller);

} // namespace Game
