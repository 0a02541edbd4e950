/*
 * Adds up ad revenue over a 24-hour window and logs the thresholds the sum has reached. Each
 * mediation callback leads to OnImpression, which has CheckTimer open the window, count the
 * revenue or find the window closed, and then records the outcome. The window's start and the
 * running sum live in the player prefs as text, so both carry over between sessions. The listeners
 * capture this directly and must be removed before the object goes, which Unsubscribe does.
 */
#include "game/monetization/analytics/CpaSolutionController.h"

#include "engine/core/Log.h"
#include "engine/dates/DateTime.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/shell/utils/DateTimeUtil.h"
#include "platform/publisher/analytics/AnalyticsLog.h"
#include "platform/publisher/analytics/ZTAnalytics.h"
#include "platform/publisher/mediation/ZTMediation.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace Game {

CpaSolutionController::CpaSolutionController() = default;

CpaSolutionController::~CpaSolutionController() { Unsubscribe(); }

void CpaSolutionController::OnInitialized() {
    std::shared_ptr<Zentrio::IMediation> mediation = Zentrio::ZTMediation::Shared();
    _mediation = mediation;
    auto& callbacks = mediation->Callbacks;
    _bannerListener = callbacks.OnBannerAdDisplayed.Add(
        [this](const std::string&, const Zentrio::ZTAdInfo& info) { OnImpression(info, "banner"); });
    _interstitialListener = callbacks.OnInterstitialClosed.Add(
        [this](const std::string&, const Zentrio::ZTAdInfo& info) { OnImpression(info, "interstitial"); });
    _rewardedListener = callbacks.OnRewardedAdClosed.Add(
        [this](const std::string&, const Zentrio::ZTAdInfo& info) { OnImpression(info, "rewarded"); });
}

void CpaSolutionController::OnDispose() { Unsubscribe(); }

void CpaSolutionController::Unsubscribe() {
    // Called from both OnDispose and the destructor. Resetting the weak pointer makes the second
    // call do nothing, as does a call before OnInitialized or after the mediation is gone.
    auto mediation = _mediation.lock();
    _mediation.reset();
    if (!mediation) return;
    mediation->Callbacks.OnBannerAdDisplayed.Remove(_bannerListener);
    mediation->Callbacks.OnInterstitialClosed.Remove(_interstitialListener);
    mediation->Callbacks.OnRewardedAdClosed.Remove(_rewardedListener);
}

void CpaSolutionController::OnImpression(const Zentrio::ZTAdInfo& info, const std::string& adKind) {
    // Has to run before the record is built, so that "currentDayLTV" below already includes this
    // impression when it was counted.
    const std::string window = CheckTimer(info);
    // What the revenue check made of the impression, beside the thresholds it sent.
    Zentrio::AnalyticsLog::Send("ad_revenue", adKind,
                                {{"placement", info.Placement},
                                 {"revenue", info.Revenue},
                                 {"window", window},
                                 {"currentDayLTV", Engine::PlayerPrefs::GetString(CurrentDayLtvKey, "0")}});
}

std::string CpaSolutionController::CheckTimer(const Zentrio::ZTAdInfo& info) {
    const std::string stored = Engine::PlayerPrefs::GetString(TimerKey, "0");
    // "0" is the default for a missing key and so means that no window has been opened.
    if (stored == "0") {
        // The first impression opens the window; its revenue is not counted.
        Engine::PlayerPrefs::SetString(TimerKey, DateTimeUtil::ToBinaryString(Engine::DateTime::Now()));
        return "opened";
    }
    // The packed local form holds the universal instant: compare instants, not wall times.
    const Engine::DateTime first = DateTimeUtil::ToDateTime(stored).ToUniversalTime();
    const double elapsed = (Engine::DateTime::UtcNow() - first).TotalSeconds();
    if (elapsed > HourSeconds) Engine::Log::Info("!!! timer difference is more than 1h");
    // An impression at exactly 86400 seconds still counts. Nothing here resets the stored start,
    // so once the window has closed, later impressions are closed too. The one-hour check above
    // only writes a log line.
    const bool closed = elapsed > DaySeconds;
    if (closed) Engine::Log::Info("!!! timer indicate that 24h passed since first impression");
    else CountImpression(info.Revenue);
    Engine::Log::Info("!!! timer now is : " + DateTimeUtil::ToBinaryString(Engine::DateTime::Now()));
    return closed ? "closed" : "counted";
}

void CpaSolutionController::CountImpression(double revenue) {
    const std::string storedText = Engine::PlayerPrefs::GetString(CurrentDayLtvKey, "0");
    double summed = 0.0;
    if (auto parsed = ParseRoundTrip(storedText)) summed = *parsed;
    else Engine::Log::Warning("[CpaSolutionController] unreadable \"currentDayLTV\" value counts as 0");
    const double total = revenue + summed;
    for (const Threshold& threshold : Thresholds) {
        // Skips to the next lower threshold, so one sum can log several events. A stored 0.1 plus
        // a revenue of 0.04 gives 0.14, which logs the events for 0.133, 0.0905 and 0.0614, and
        // logs them again at the next counted impression.
        if (total < threshold.Revenue) continue;
        Engine::Log::Info(std::string("!!!! ") + threshold.EventName);
        Zentrio::AppEventLog::LogEvent(threshold.EventName);
    }
    const std::string text = RoundTripText(total);
    // Replaces the old text even when it was unreadable, so the sum goes on from this impression's
    // revenue.
    Engine::PlayerPrefs::SetString(CurrentDayLtvKey, text);
    Engine::Log::Info("!!!! current impression revenu : " + RoundTripText(revenue));
    Engine::Log::Info("!!!! currentDayLTV is : " + text);
}

std::string CpaSolutionController::RoundTripText(double value) {
    char text[64];
    // Without a precision argument std::to_chars writes the shortest exact form, which fits well
    // within 64 characters. It adds no terminating zero, so the string is built up to result.ptr.
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::optional<double> CpaSolutionController::ParseRoundTrip(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    // The whole text must be one finite number. Empty text and "1e999" fail with an error code,
    // "0.12x" leaves characters unread, and "inf" parses but is not finite.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace Game
