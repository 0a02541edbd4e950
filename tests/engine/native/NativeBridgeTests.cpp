/*
 * Checks the desktop side of the native bridge, where vibrations and opened addresses are kept in
 * lists that a test can read back. The SDK version and network state have defaults that a test can
 * replace, and Reset drops such replacements. This state is static, so the fixture resets it
 * before and after each test.
 */
#include "engine/native/NativeBridge.h"

#include "engine/app/AppOptions.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

class NativeBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { NativeBridge::Reset(); }
    void TearDown() override { NativeBridge::Reset(); }
};

TEST_F(NativeBridgeTest, VibrationsAreRecordedNotPlayed) {
    // There is no vibrator, yet the calls below are still recorded.
    EXPECT_FALSE(Vibrator::HasVibrator());
    Vibrator::OneShot(25, 16);
    Vibrator::Waveform({50, 25, 50}, {64, 1, 32}, -1);
    Vibrator::Vibrate({50, 50}, -1);
    Vibrator::Vibrate(25);
    Vibrator::Cancel();
    auto requests = Vibrator::Requests();
    ASSERT_EQ(requests.size(), 5u);
    // A one-shot is stored as a pattern with one timing and one amplitude, with -1 for no repeat.
    EXPECT_EQ(requests[0], (VibrationRequest{{25}, {16}, -1, false}));
    EXPECT_EQ(requests[1].Amplitudes, (std::vector<int>{64, 1, 32}));
    // Calls that give only timings leave Amplitudes empty. A cancel takes its own place in the
    // list, after the requests made before it.
    EXPECT_TRUE(requests[2].Amplitudes.empty());
    EXPECT_EQ(requests[3].Timings, (std::vector<int64_t>{25}));
    EXPECT_TRUE(requests[4].Cancel);
    Vibrator::ClearRequests();
    EXPECT_TRUE(Vibrator::Requests().empty());
}

TEST_F(NativeBridgeTest, DeviceFacts) {
    EXPECT_EQ(NativeBridge::NavigationBarHeight(), 0);
    EXPECT_GE(NativeBridge::SdkVersion(), 26);
    NativeBridge::SetSdkVersion(25);
    EXPECT_EQ(NativeBridge::SdkVersion(), 25);
    // rfind from position 0 can only match at the start, so this tests for a prefix.
    EXPECT_EQ(NativeBridge::SystemVersion().rfind("Linux", 0), 0u);
    EXPECT_EQ(NativeBridge::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    NativeBridge::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(NativeBridge::InternetReachability(), NetworkReachability::NotReachable);
}

TEST_F(NativeBridgeTest, OfflineOnTheCommandLineMeansNoNetworkUnlessATestSetsOne) {
    // The fixture resets the bridge but not the options, so this test puts them back itself.
    const AppOptions saved = AppOptions::Current();
    OptionTable table;
    table.Add(NativeBridge::CommandLineOptions());
    // A flag: a value is refused.
    EXPECT_NE(AppOptions::Parse({"--offline", "yes"}, table).Error, "");
    AppOptions offline = AppOptions::Parse({"--offline"}, table);
    ASSERT_EQ(offline.Error, "");
    AppOptions::SetCurrent(offline);
    EXPECT_EQ(NativeBridge::InternetReachability(), NetworkReachability::NotReachable);
    EXPECT_FALSE(NativeBridge::IsInternetReachable());
    // A value set by a test is stronger than --offline.
    NativeBridge::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(NativeBridge::IsInternetReachable());
    // Reset goes back to what the command line says.
    NativeBridge::Reset();
    EXPECT_FALSE(NativeBridge::IsInternetReachable());
    AppOptions::SetCurrent(saved);
    // Changing the options is enough, with no Reset in between: the command line is looked at on
    // each query and not remembered.
    EXPECT_TRUE(NativeBridge::IsInternetReachable());
}

TEST_F(NativeBridgeTest, EachRequestIsLoggedAtDebugLevelWhileDebugLinesAreOn) {
    LogCapture log;
    Vibrator::Vibrate({50, 25, 50}, -1);
    // The first call writes no line but is still recorded, which is why three requests stand
    // against two lines at the end.
    EXPECT_EQ(log.Count(LogType::Debug), 0);
    Log::SetDebugEnabled(true);
    Vibrator::Vibrate({50, 25, 50}, -1);
    Vibrator::Vibrate(25);
    // The switch is global, so it is turned off again for the tests that follow.
    Log::SetDebugEnabled(false);
    EXPECT_EQ(log.Messages(LogType::Debug), (std::vector<std::string>{"[Vibrator] pattern 50,25,50 repeat -1", "[Vibrator] vibrate 25 ms"}));
    EXPECT_EQ(Vibrator::Requests().size(), 3u);
}

TEST_F(NativeBridgeTest, OpeningAnAddressIsLogged) {
    LogCapture log;
    NativeBridge::OpenURL("https://example.invalid/privacy");
    EXPECT_TRUE(log.Contains(LogType::Info, "Open URL: https://example.invalid/privacy"));
    EXPECT_EQ(NativeBridge::OpenedURLs(), (std::vector<std::string>{"https://example.invalid/privacy"}));
}

} // namespace
} // namespace Engine
