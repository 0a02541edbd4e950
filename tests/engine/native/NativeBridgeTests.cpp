#include "engine/native/NativeBridge.h"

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
    EXPECT_FALSE(Vibrator::HasVibrator());
    Vibrator::OneShot(25, 16);
    Vibrator::Waveform({50, 25, 50}, {64, 1, 32}, -1);
    Vibrator::Vibrate({50, 50}, -1);
    Vibrator::Vibrate(25);
    Vibrator::Cancel();
    auto requests = Vibrator::Requests();
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0], (VibrationRequest{{25}, {16}, -1, false}));
    EXPECT_EQ(requests[1].Amplitudes, (std::vector<int>{64, 1, 32}));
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
    EXPECT_EQ(NativeBridge::SystemVersion().rfind("Linux", 0), 0u);
    EXPECT_EQ(NativeBridge::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    NativeBridge::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(NativeBridge::InternetReachability(), NetworkReachability::NotReachable);
}

TEST_F(NativeBridgeTest, OpeningAnAddressIsLogged) {
    LogCapture log;
    NativeBridge::OpenURL("https://example.invalid/privacy");
    EXPECT_TRUE(log.Contains(LogType::Info, "Open URL: https://example.invalid/privacy"));
    EXPECT_EQ(NativeBridge::OpenedURLs(), (std::vector<std::string>{"https://example.invalid/privacy"}));
}

} // namespace
} // namespace Engine
