/*
 * Tests how ad revenue is counted over the 24 hours that follow a first impression. Impressions
 * come through the mediation's callbacks or straight through OnImpression. The first stores only
 * the start time; later ones within the window add their revenue to a stored sum and send an app
 * event for each threshold passed. The clock stands still unless a test advances it, and results
 * are read from the sink, the prefs and the log.
 */
#include "AnalyticsTestSupport.h"

#include "engine/core/Log.h"
#include "game/monetization/analytics/CpaSolutionController.h"
#include "platform/publisher/mediation/SimulatedMediation.h"
#include "platform/publisher/mediation/ZTMediation.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Game;
using Engine::TimeSpan;
using Engine::WallClock;

namespace {

using Lines = std::vector<std::string>;

Zentrio::ZTAdInfo Ad(double revenue) { return Zentrio::ZTAdInfo{"unit", "placement", revenue}; }

class CpaSolutionControllerTest : public ::testing::Test, protected AnalyticsTest::Fixture {
protected:
    // The controller is a member and already exists when this body begins, before this mediation
    // is installed. Install therefore has to come before Run, so that the controller finds these
    // callbacks when it starts.
    CpaSolutionControllerTest() {
        mediation = Zentrio::SimulatedMediation::Create(Zentrio::SimulatedMediationOptions{});
        Zentrio::ZTMediation::Install(mediation);
        context = MakeContext();
        context->Run({controller});
    }
    // The log lines the revenue check writes ("!!!..."), in order.
    Lines TimerLog() const {
        Lines lines;
        // Searching backwards from position 0 matches only the start of a message. Lines with four
        // marks pass as well; the "timer now is" lines are dropped here and checked separately.
        for (const auto& message : log.Messages())
            if (message.rfind("!!!", 0) == 0 && message.rfind("!!! timer now is", 0) != 0) lines.push_back(message);
        return lines;
    }
    // The default "none" tells a sum that was never written from a stored zero.
    std::string Stored() const { return Engine::PlayerPrefs::GetString(CpaSolutionController::CurrentDayLtvKey, "none"); }

    Engine::LogCapture log;
    std::shared_ptr<Zentrio::SimulatedMediation> mediation;
    std::shared_ptr<CpaSolutionController> controller = std::make_shared<CpaSolutionController>();
    AnalyticsTest::Context* context = nullptr;
};

TEST_F(CpaSolutionControllerTest, TheFirstImpressionOnlyOpensTheWindowThenThresholdsGoOutInOrder) {
    mediation->Callbacks.OnInterstitialClosed.Invoke("unit", Ad(0.5));
    EXPECT_NE(Engine::PlayerPrefs::GetString(CpaSolutionController::TimerKey, "0"), "0");
    // The 0.5 of this impression is not counted: the window opens, but no sum is written.
    EXPECT_EQ(Stored(), "none");
    EXPECT_TRUE(Sent("app_event").empty());
    EXPECT_EQ(Sent("ad_revenue", {"window"}), (Lines{"ad_revenue interstitial opened"}));

    WallClock::Advance(TimeSpan::FromMinutes(10));
    mediation->Callbacks.OnRewardedAdClosed.Invoke("unit", Ad(0.15));
    EXPECT_EQ(Sent("app_event"), (Lines{"app_event AdLTV_OneDay_Top30Percent", "app_event AdLTV_OneDay_Top20Percent",
                                         "app_event AdLTV_OneDay_Top10Percent"}));
    // Only the second impression is in the sum; with the first it would be 0.65.
    EXPECT_EQ(Stored(), "0.15");
    EXPECT_EQ(TimerLog(), (Lines{"!!!! AdLTV_OneDay_Top30Percent", "!!!! AdLTV_OneDay_Top20Percent",
                                 "!!!! AdLTV_OneDay_Top10Percent", "!!!! current impression revenu : 0.15",
                                 "!!!! currentDayLTV is : 0.15"}));
    EXPECT_TRUE(log.Contains("!!! timer now is : -"));

    // Past the hour: noted, still counted; every passed threshold is sent again.
    Sink->Records.clear();
    WallClock::Advance(TimeSpan::FromHours(2));
    mediation->Callbacks.OnBannerAdDisplayed.Invoke("unit", Ad(0.25));
    EXPECT_TRUE(log.Contains("!!! timer difference is more than 1h"));
    EXPECT_EQ(Sent("app_event").size(), 5u);
    EXPECT_EQ(Sent("app_event").front(), "app_event AdLTV_OneDay_Top50Percent");
    // 0.15 from before plus 0.25 now.
    EXPECT_EQ(Stored(), "0.4");
    EXPECT_EQ(Sent("ad_revenue", {"window", "currentDayLTV"}), (Lines{"ad_revenue banner counted 0.4"}));

    // Past the 24 hours: logged, nothing counted or sent.
    Sink->Records.clear();
    // 10 minutes, 2 hours and now 22 hours make 24 h 10 min since the first impression, just past
    // the window.
    WallClock::Advance(TimeSpan::FromHours(22));
    mediation->Callbacks.OnInterstitialClosed.Invoke("unit", Ad(1.0));
    EXPECT_TRUE(log.Contains("!!! timer indicate that 24h passed since first impression"));
    EXPECT_TRUE(Sent("app_event").empty());
    EXPECT_EQ(Stored(), "0.4");
    EXPECT_EQ(Sent("ad_revenue", {"window"}), (Lines{"ad_revenue interstitial closed"}));
}

// The window is 24 hours of real time, whatever the phone's zone does in between: each case
// would come out the other way if local wall times were compared.
TEST_F(CpaSolutionControllerTest, AZoneChangeInsideTheWindowDoesNotMoveIt) {
    struct Case {
        double HoursLater;
        double NewOffsetHours;
        bool Counted;
    };
    // Comparing local times would shift each span by the change from +2. 23 h would look like 30
    // and be closed, 25 h like 11 and be open, 20 h like 32 and be closed, and 24.5 h like 17.5
    // and be open.
    const std::vector<Case> cases{{23.0, +9.0, true}, {25.0, -12.0, false}, {20.0, +14.0, true}, {24.5, -5.0, false}};
    for (const Case& c : cases) {
        // Each case opens a window of its own. The clock is not turned back between cases, as only
        // the time since the case's first impression matters.
        Engine::PlayerPrefs::DeleteAll();
        Sink->Records.clear();
        WallClock::SetTimeZoneOffset(TimeSpan::FromHours(2));
        // Opens the window; the 0.1 sent after the time and zone change is the one that is counted
        // or not.
        controller->OnImpression(Ad(0.0), "interstitial");
        WallClock::Advance(TimeSpan::FromHours(c.HoursLater));
        WallClock::SetTimeZoneOffset(TimeSpan::FromHours(c.NewOffsetHours));
        controller->OnImpression(Ad(0.1), "interstitial");
        EXPECT_EQ(Stored(), c.Counted ? "0.1" : "none") << c.HoursLater << " h, zone " << c.NewOffsetHours;
    }
}

TEST_F(CpaSolutionControllerTest, TheStoredSumReadsBackExactlyAndUnreadableTextCountsAsZero) {
    // The comparison is exact. 0.1 + 0.2 is not the same double as 0.3, so a text with too few
    // digits would read back as another value.
    for (double value : {0.1 + 0.2, 1.0 / 3.0, 0.0614, 1e-7, 12345.678901234567})
        EXPECT_EQ(CpaSolutionController::ParseRoundTrip(CpaSolutionController::RoundTripText(value)), value);
    // The whole text must be a finite number with a decimal point: a decimal comma, a leading
    // space or a trailing letter makes it unreadable, and nan and inf are turned down too.
    for (const char* text : {"", "0,15", "abc", "0.15x", "nan", "inf", " 0.1"})
        EXPECT_FALSE(CpaSolutionController::ParseRoundTrip(text).has_value()) << text;

    controller->OnImpression(Ad(0.0), "interstitial");
    // Spoils the sum after the window has opened, so that the next impression has to read it.
    Engine::PlayerPrefs::SetString(CpaSolutionController::CurrentDayLtvKey, "0,2");
    controller->OnImpression(Ad(0.07), "interstitial");
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "unreadable \"currentDayLTV\" value counts as 0"));
    // The unreadable sum counts as 0, so the total is 0.07 and not 0.27.
    EXPECT_EQ(Stored(), "0.07");
    EXPECT_EQ(Sent("app_event"), (Lines{"app_event AdLTV_OneDay_Top10Percent"}));
}

TEST_F(CpaSolutionControllerTest, NoReportReachesADisposedController) {
    controller->Dispose();
    // The mediation and its callbacks outlive the controller. A listener left behind would store a
    // start time here, and the key would no longer read "0".
    mediation->Callbacks.OnInterstitialClosed.Invoke("unit", Ad(0.5));
    EXPECT_EQ(Engine::PlayerPrefs::GetString(CpaSolutionController::TimerKey, "0"), "0");
}

} // namespace
