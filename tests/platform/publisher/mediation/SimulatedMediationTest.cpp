/*
 * Tests the simulated ad mediation: start-up, loading, the outcomes of a shown ad, the banner and
 * where the options come from. Most tests install the mediation into the current runtime and count
 * frames of 1/60 s; one moves its clock by hand instead. A recorder turns the callbacks into one
 * list of strings, so both the reports and their order can be compared. Ads become ready only
 * after start-up and then a load, so a show before that fails.
 */
#include "platform/publisher/mediation/SimulatedMediation.h"
#include "platform/publisher/mediation/SimulatedServicesFile.h"
#include "platform/publisher/mediation/ZTMediation.h"

#include "engine/app/AppOptions.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zentrio {
namespace {

// 1/60 s a frame: 0.5 s of start-up is 30 frames, a 1 s load 60 more.
SimulatedMediationOptions Sure() {
    SimulatedMediationOptions options;
    options.InitDelay = 0.5;
    // Certain to fill; the test of failed loads lowers it to 0.
    options.FillChance = 1.0;
    options.LoadLatency = 1.0;
    options.AdDuration = 2.0;
    return options;
}

// Writes all callbacks into a single list, which is what lets a test see that a result came before
// a close.
struct Recorder {
    std::vector<std::string> Reports;
    // The callbacks capture this object's address, so it must not be copied or moved and has to
    // live while the mediation can still report.
    explicit Recorder(IMediation& mediation) {
        auto& c = mediation.Callbacks;
        c.OnRewardedAdClosed.Add([this](const std::string&, const ZTAdInfo& info) {
            Reports.push_back("rewarded closed " + info.Placement);
            // The limits are widened by a millionth, so rounding at either end of the range does
            // not fail the check.
            EXPECT_GE(info.Revenue, 0.002 - 1e-6);
            EXPECT_LE(info.Revenue, 0.02 + 1e-6);
        });
        c.OnRewardedAdFailedToLoad.Add([this](const std::string&, const ZTErrorInfo&) { Reports.push_back("rewarded load failed"); });
        c.OnInterstitialClosed.Add([this](const std::string&, const ZTAdInfo& info) { Reports.push_back("interstitial closed " + info.Placement); });
        c.OnInterstitialAdFailedToLoad.Add([this](const std::string&, const ZTErrorInfo&) { Reports.push_back("interstitial load failed"); });
        c.OnInterstitialAdFailedToDisplay.Add(
            [this](const std::string&, const ZTErrorInfo&, const ZTAdInfo&) { Reports.push_back("interstitial display failed"); });
        c.OnBannerAdDisplayed.Add([this](const std::string&, const ZTAdInfo&) { Reports.push_back("banner displayed"); });
    }
};

// The ready checks below go by unit id, so they ask with the same Android ids from the settings.
const std::string& RewardedUnit() { return ZTMediationSettings::Instance().AndroidRewardedAdUnitId; }
const std::string& InterstitialUnit() { return ZTMediationSettings::Instance().AndroidInterstitialAdUnitId; }

TEST(SimulatedMediationTest, InitialisesAndLoadsOnTheFrameClock) {
    Engine::Runtime runtime;
    auto mediation = SimulatedMediation::Create(Sure());
    ZTMediation::Install(mediation);
    std::vector<bool> initialised;
    ZTMediationLibrary::AddInitializedListener([&](bool value) { initialised.push_back(value); });
    // 29 frames are about 0.483 s of the 0.5 s start-up.
    runtime.RunFrames(29);
    EXPECT_FALSE(ZTMediationManager::isInitialized());
    runtime.RunFrames(1);
    EXPECT_TRUE(ZTMediationManager::isInitialized());
    EXPECT_EQ(initialised, std::vector<bool>{true});
    // Start-up only begins the load; the ad is ready 60 frames later.
    EXPECT_FALSE(ZTMediationLibrary::IsRewardedAdReady(RewardedUnit()));
    runtime.RunFrames(60);
    EXPECT_TRUE(ZTMediationLibrary::IsRewardedAdReady(RewardedUnit()));
    EXPECT_TRUE(ZTMediationLibrary::IsInterstitialReady(InterstitialUnit()));
    // An unknown unit is not ready, even with both ads loaded.
    EXPECT_FALSE(ZTMediationLibrary::IsRewardedAdReady("another unit"));
}

TEST(SimulatedMediationTest, RewardedOutcomesReportTheResultBeforeTheClose) {
    struct Case {
        SimulatedAdOutcome Outcome;
        // A watched ad runs its full 2 s, 120 frames. A closed one ends half-way, at 60. A failed
        // one reports on the next frame and has no close, as it was never on the screen.
        int FramesToEnd; // after the show
        std::vector<std::string> Expected;
    };
    const std::vector<Case> cases = {
        {SimulatedAdOutcome::Watched, 120, {"result true", "rewarded closed ReviveOnTrack"}},
        {SimulatedAdOutcome::Closed, 60, {"result false", "rewarded closed ReviveOnTrack"}},
        {SimulatedAdOutcome::Failed, 1, {"result false"}},
    };
    for (const Case& c : cases) {
        Engine::LogCapture log;
        Engine::Runtime runtime;
        SimulatedMediationOptions options = Sure();
        options.Outcome = c.Outcome;
        auto mediation = SimulatedMediation::Create(options);
        ZTMediation::Install(mediation);
        Recorder recorder(*mediation);
        // 30 frames of start-up and 60 of loading.
        runtime.RunFrames(90);
        // The result goes into the recorder's list as well, so its place before the close can be
        // checked.
        ZTMediation::ShowRewarded([&](bool watched) { recorder.Reports.push_back(watched ? "result true" : "result false"); },
                                  "ReviveOnTrack");
        EXPECT_TRUE(log.Contains(Engine::LogType::Info, "[ZTMediation] ShowRewarded ReviveOnTrack"));
        EXPECT_TRUE(recorder.Reports.empty()); // never inside the show call
        // For the failed case this runs no frame at all, and the check after it repeats the one
        // above.
        runtime.RunFrames(c.FramesToEnd - 1);
        EXPECT_TRUE(recorder.Reports.empty()) << static_cast<int>(c.Outcome);
        runtime.RunFrames(1);
        EXPECT_EQ(recorder.Reports, c.Expected) << static_cast<int>(c.Outcome);
        // Five more seconds: time enough for the next ad to load, and for a second result or close
        // to show up if there were one.
        runtime.RunFrames(300);
        EXPECT_EQ(recorder.Reports, c.Expected) << static_cast<int>(c.Outcome);
        // The unit loads again for the next video.
        EXPECT_TRUE(mediation->IsRewardedAdReady(RewardedUnit()));
    }
}

TEST(SimulatedMediationTest, InterstitialEndsClosedOrFailsToDisplay) {
    Engine::Runtime runtime;
    auto mediation = SimulatedMediation::Create(Sure());
    ZTMediation::Install(mediation);
    Recorder recorder(*mediation);
    // The failure is not reported inside the call but with the next frame, as for the rewarded ad.
    ZTMediation::ShowInterstitial("LevelComplete"); // before initialisation: nothing to show
    runtime.RunFrames(1);
    EXPECT_EQ(recorder.Reports, std::vector<std::string>{"interstitial display failed"});
    // The frame above counts too, so 91 have run and the ad is loaded.
    runtime.RunFrames(90);
    ZTMediation::ShowInterstitial("LevelComplete");
    EXPECT_TRUE(mediation->IsShowingAd());
    EXPECT_EQ(mediation->ShowingPlacement(), "LevelComplete");
    runtime.RunFrames(119);
    // Still only the failure from the start; the 120th frame brings the close.
    EXPECT_EQ(recorder.Reports.size(), 1u);
    runtime.RunFrames(1);
    EXPECT_EQ(recorder.Reports.back(), "interstitial closed LevelComplete");
    EXPECT_FALSE(mediation->IsShowingAd());
}

TEST(SimulatedMediationTest, AFailedLoadIsReportedAndRetried) {
    Engine::Runtime runtime;
    // A fixed seed makes the random draws the same in each run.
    Engine::Random::InitState(7);
    SimulatedMediationOptions options = Sure();
    options.FillChance = 0.0;
    options.RetryDelay = 1.0;
    auto mediation = SimulatedMediation::Create(options);
    Recorder recorder(*mediation);
    // The clock is moved by hand and no frames run, so the times below are exact steps.
    mediation->Advance(0.5);  // initialised
    mediation->Advance(1.0);  // first loads fail
    EXPECT_EQ(recorder.Reports, (std::vector<std::string>{"rewarded load failed", "interstitial load failed"}));
    // A retry takes 1 s of delay and 1 s of latency, so at 1.9 s nothing new can have come.
    mediation->Advance(1.9);
    EXPECT_EQ(recorder.Reports.size(), 2u);
    mediation->Advance(0.1); // retried after the delay and the latency
    // One more failure for each of the two units, so the retry covers both.
    EXPECT_EQ(recorder.Reports.size(), 4u);
    EXPECT_FALSE(mediation->IsRewardedAdReady(RewardedUnit()));
}

TEST(SimulatedMediationTest, BannerStateIsObservable) {
    Engine::Runtime runtime;
    auto mediation = SimulatedMediation::Create(Sure());
    ZTMediation::Install(mediation);
    Recorder recorder(*mediation);
    ZTMediation::ShowBanner("default");
    // Asked for before start-up is done, so the request is remembered and not refused.
    EXPECT_EQ(mediation->Banner(), BannerState::Requested);
    // Two frames past the 30 of start-up, enough for the waiting banner to appear.
    runtime.RunFrames(32);
    EXPECT_EQ(mediation->Banner(), BannerState::Shown);
    EXPECT_EQ(recorder.Reports, std::vector<std::string>{"banner displayed"});
    ZTMediation::HideBanner();
    EXPECT_EQ(mediation->Banner(), BannerState::Hidden);
}

TEST(SimulatedMediationTest, TheCommandLineOverridesTheFile) {
    Engine::LogCapture log;
    // Values inside their range replace the defaults one by one; the bad latency costs only
    // itself, and the outcome after it is still read.
    const SimulatedMediationOptions file = SimulatedServicesFile::ParseMediation(
        R"({"Mediation": {"FillChance": 0.25, "AdDuration": 4, "LoadLatency": -3, "Outcome": "closed"}})", "test.json");
    EXPECT_DOUBLE_EQ(file.FillChance, 0.25);
    EXPECT_DOUBLE_EQ(file.AdDuration, 4.0);
    EXPECT_DOUBLE_EQ(file.LoadLatency, 1.0); // out of range: the default is kept, with an error
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "test.json: Mediation.LoadLatency"));
    EXPECT_EQ(file.Outcome, SimulatedAdOutcome::Closed);

    // The parser knows an option only once it is in the table.
    Engine::OptionTable table;
    table.Add(ZTMediation::CommandLineOptions());
    Engine::AppOptions::SetCurrent(
        Engine::AppOptions::Parse({"--ads-fill", "0.5", "--ads-duration", "1", "--ads-outcome", "failed"}, table));
    // Takes the file's values as the base and replaces those given on the command line.
    const SimulatedMediationOptions options = ZTMediation::OptionsFromCommandLine(file);
    // Put back before the checks, since the options are shared by the whole process.
    Engine::AppOptions::SetCurrent(Engine::AppOptions());
    EXPECT_DOUBLE_EQ(options.FillChance, 0.5);
    EXPECT_DOUBLE_EQ(options.AdDuration, 1.0);
    // Not named on the command line, so the file's value passes through unchanged.
    EXPECT_DOUBLE_EQ(options.LoadLatency, 1.0);
    EXPECT_EQ(options.Outcome, SimulatedAdOutcome::Failed);

    // Text that is not JSON at all gives the defaults and does not throw.
    const SimulatedMediationOptions broken = SimulatedServicesFile::ParseMediation("{not json", "test.json");
    EXPECT_DOUBLE_EQ(broken.FillChance, SimulatedMediationOptions{}.FillChance);
}

} // namespace
} // namespace Zentrio
