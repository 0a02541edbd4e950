/*
 * Plays vibration patterns through the Android manager and compares the exact requests that reach
 * a recording vibrator. The manager does its set-up while it is built, so a test first chooses the
 * SDK level, the default amplitude or a missing service and only then creates it. After that the
 * runtime's frames have to run before a pattern is accepted, because a request too close to the
 * last one is dropped. The bridge, the records and the debug switch are shared by the whole
 * process, so the fixture puts them back around each test.
 */
#include "game/ui/vibration/AndroidVibrationManager.h"

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/native/NativeBridge.h"
#include "engine/time/Time.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Game;
using Engine::VibrationRequest;
using Engine::Vibrator;

namespace {

class AndroidVibrationManagerTest : public ::testing::Test {
protected:
    // The members are built before this body, so the runtime is there when its step is set. With
    // 0.01 s a frame, 3 frames are 30 ms and 6 are 60 ms, on either side of the 50 ms gap.
    AndroidVibrationManagerTest() {
        Engine::NativeBridge::Reset();
        runtime.SetFrameDelta(0.01);
    }
    // One test turns debug lines on, so they go off here even when that test fails half-way.
    ~AndroidVibrationManagerTest() override {
        Engine::Log::SetDebugEnabled(false);
        Engine::NativeBridge::Reset();
    }

    // Past the start-up gap, with the records emptied.
    void Settle() {
        // Ten frames are 100 ms, twice the gap, so the next request is accepted whatever was
        // played before.
        runtime.RunFrames(10);
        Vibrator::ClearRequests();
    }

    // Built before the test body, so the capture already listens when a manager logs its set-up.
    Engine::Runtime runtime;
    Engine::LogCapture log;
};

// One row for each type: the request expected where amplitudes are supported and the one expected
// where they are not.
struct PatternCase {
    VibrationType Type;
    VibrationRequest Modern;
    VibrationRequest Legacy;
};

// Has to stand above the table: both are filled at start-up in the order they are written, and the
// table copies this list.
const std::vector<int64_t> Triple{50, 25, 50, 25, 50};

// Without amplitudes the first four rows are the same plain 25 ms, so only the modern column tells
// them apart. The allocation test picks rows with % 7, so a new row needs a change there too.
const PatternCase Patterns[] = {
    {VibrationType::Light, {{25}, {16}, -1, false}, {{25}, {}, -1, false}},
    {VibrationType::Normal, {{25}, {32}, -1, false}, {{25}, {}, -1, false}},
    {VibrationType::Medium, {{25}, {64}, -1, false}, {{25}, {}, -1, false}},
    {VibrationType::Heavy, {{25}, {128}, -1, false}, {{25}, {}, -1, false}},
    {VibrationType::Double, {{50, 50}, {64, 64}, -1, false}, {{50, 50}, {}, -1, false}},
    {VibrationType::Triple, {Triple, {64, 1, 32, 1, 16}, -1, false}, {Triple, {}, -1, false}},
    {VibrationType::HeavyTriple, {Triple, {255, 1, 128, 1, 64}, -1, false}, {Triple, {}, -1, false}},
};

TEST_F(AndroidVibrationManagerTest, EachPatternPlaysItsTimingsAndAmplitudesOnEitherSideOfTheModernSdkLevel) {
    // 26 is the first level with effects and amplitudes; 25 has the plain calls only.
    for (const int sdk : {26, 33, 25, 21}) {
        // Set before the manager is built, as the level is taken during its set-up.
        Engine::NativeBridge::SetSdkVersion(sdk);
        AndroidVibrationManager manager;
        EXPECT_EQ(manager.IsModernVibroAvailable(), sdk >= 26) << sdk;
        for (const PatternCase& pattern : Patterns) {
            // Needed for each row: it opens the gap again and empties the record, so exactly one
            // request is left to compare.
            Settle();
            manager.PlayVibration(pattern.Type);
            const VibrationRequest& expected = sdk >= 26 ? pattern.Modern : pattern.Legacy;
            EXPECT_EQ(Vibrator::Requests(), std::vector<VibrationRequest>{expected}) << "sdk " << sdk << " " << ToString(pattern.Type);
        }
    }
}

// With a default of 3 both pulses play at 3 x 64 = 192; with 5 the product is 320 and is held at
// 255.
TEST_F(AndroidVibrationManagerTest, DoubleTakesTheSystemDefaultAmplitudeTimes64WithinTheEffectRange) {
    struct Case {
        int Sdk;
        int SystemDefault;
        int Played;
    };
    // The real constant is negative; 0 and 1 count as no default; 5 x 64 is past what an effect takes.
    for (const Case& c : {Case{33, -1, 64}, Case{33, 0, 64}, Case{33, 1, 64}, Case{33, 3, 192}, Case{33, 5, 255}, Case{25, 5, 0}}) {
        Engine::NativeBridge::SetSdkVersion(c.Sdk);
        Vibrator::SetEffectDefaultAmplitude(c.SystemDefault);
        AndroidVibrationManager manager;
        // Older systems have no effect class to read a default from.
        EXPECT_EQ(manager.DefaultAmplitude(), c.Sdk >= 26 && c.SystemDefault >= 2 ? c.SystemDefault : 1) << c.SystemDefault;
        Settle();
        manager.PlayVibration(VibrationType::Double);
        // The 0 in the SDK 25 row is never compared: the expected amplitude list is simply empty
        // there.
        const std::vector<int> amplitudes = c.Sdk >= 26 ? std::vector<int>{c.Played, c.Played} : std::vector<int>{};
        EXPECT_EQ(Vibrator::Requests(), (std::vector<VibrationRequest>{{{50, 50}, amplitudes, -1, false}})) << c.SystemDefault;
    }
}

TEST_F(AndroidVibrationManagerTest, RequestsCloserThanFiftyMillisecondsOfRealTimeAreDropped) {
    AndroidVibrationManager manager;
    // Right after start-up the gap to the (zero) last time stamp is too small.
    manager.PlayVibration(VibrationType::Light);
    // No frame has run yet, so no time has passed since the zero stamp.
    EXPECT_TRUE(Vibrator::Requests().empty());
    runtime.RunFrames(10); // 0.1 s
    manager.PlayVibration(VibrationType::Light);
    runtime.RunFrames(3); // 30 ms later: dropped, not queued
    manager.PlayVibration(VibrationType::Heavy);
    // Only 30 ms after the dropped request, yet this one plays: a dropped request does not move
    // the time stamp, so the gap counts from the last one that played.
    runtime.RunFrames(3); // 60 ms after the first: plays
    manager.PlayVibration(VibrationType::Normal);
    EXPECT_EQ(Vibrator::Requests(), (std::vector<VibrationRequest>{{{25}, {16}, -1, false}, {{25}, {32}, -1, false}}));

    // The gap is real time: a stopped game clock does not hold it open.
    Engine::Time::SetTimeScale(0.0f);
    // 60 ms of real time, while the scaled clock gains nothing.
    runtime.RunFrames(6);
    manager.PlayVibration(VibrationType::Medium);
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(Vibrator::Requests().size(), 3u);
}

TEST_F(AndroidVibrationManagerTest, TheSetUpLogsTheSdkLevelAndTheDefaultAmplitudeAndEachRequestAtDebugLevel) {
    Engine::NativeBridge::SetSdkVersion(30);
    Vibrator::SetEffectDefaultAmplitude(-1);
    AndroidVibrationManager manager;
    EXPECT_TRUE(manager.IsSetUp());
    // The whole list is compared, so a further info line in the set-up would fail here. The system
    // default of -1 is logged as the 1 that replaces it.
    EXPECT_EQ(log.Messages(Engine::LogType::Info), (std::vector<std::string>{"[AndroidVibrationManager] is initialized with SDK version: 30",
                                                                             "[AndroidVibrationManager] Default amplitude: 1"}));
    Settle();
    // Debug lines are off unless asked for (the executable asks).
    manager.PlayVibration(VibrationType::Light);
    EXPECT_EQ(Vibrator::Requests().size(), 1u);
    EXPECT_EQ(log.Count(Engine::LogType::Debug), 0);
    Engine::Log::SetDebugEnabled(true);
    // Opens the gap after the light pattern, which was played with debug lines off and so is
    // absent from the list below.
    runtime.RunFrames(10);
    manager.PlayVibration(VibrationType::Heavy);
    runtime.RunFrames(10);
    manager.PlayVibration(VibrationType::Triple);
    manager.StopAllVibrations();
    EXPECT_EQ(log.Messages(Engine::LogType::Debug),
              (std::vector<std::string>{"[Vibrator] one shot 25 ms amplitude 128", "[Vibrator] waveform 50,25,50,25,50 amplitudes 64,1,32,1,16 repeat -1",
                                        "[Vibrator] cancel"}));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
}

TEST_F(AndroidVibrationManagerTest, PlayingAndRecordingPatternsAllocatesNothingAndKeepsTheLatestRequests) {
    AndroidVibrationManager manager;
    // Run before counting starts, so what the set-up allocates is left out.
    Settle();
    uint64_t allocations = 0;
    int played = 0;
    {
        Support::AllocationScope scope;
        // Longer than the record: it wraps and keeps the latest.
        for (int i = 0; i < 1500; ++i) {
            // 60 ms a turn keeps each request outside the gap; with fewer frames some would be
            // dropped and the indexes below would not fit.
            runtime.RunFrames(6);
            manager.PlayVibration(Patterns[i % 7].Type);
            ++played;
        }
        // Read while the scope is open; the copies and checks that follow may allocate freely.
        allocations = scope.Allocations();
    }
    EXPECT_EQ(allocations, 0u);
    const std::vector<VibrationRequest> kept = Vibrator::Requests();
    // Stops the test on a wrong size, as front and back need a filled list.
    ASSERT_EQ(kept.size(), 1024u);
    // 1499 % 7 is 1, the Normal row.
    EXPECT_EQ(kept.back(), Patterns[(played - 1) % 7].Modern);
    // The oldest one kept is number 1500 - 1024 = 476, and 476 % 7 is 0, the Light row.
    EXPECT_EQ(kept.front(), Patterns[(played - 1024) % 7].Modern);
}

TEST_F(AndroidVibrationManagerTest, AVibratorThatFailedToSetUpVibratesOnceLogsTheErrorAndThenPlaysNothing) {
    Vibrator::SetServiceMissing(true);
    // The count runs on through the process, so only the difference is checked.
    const int errors = Engine::Log::ErrorCount();
    AndroidVibrationManager manager;
    EXPECT_FALSE(manager.IsSetUp());
    // The one default vibration of the failed set-up.
    EXPECT_EQ(Vibrator::Requests(), (std::vector<VibrationRequest>{{{400}, {}, -1, false}}));
    EXPECT_EQ(log.Messages(Engine::LogType::Error), std::vector<std::string>{"[AndroidVibrationManager] the device has no vibrator service"});
    EXPECT_EQ(Engine::Log::ErrorCount(), errors + 1);
    EXPECT_FALSE(log.Contains(Engine::LogType::Info, "is initialized"));
    // Also removes the 400 ms request, so the empty record at the end speaks for the later calls
    // alone.
    Settle();
    for (const PatternCase& pattern : Patterns) {
        EXPECT_NO_THROW(manager.PlayVibration(pattern.Type));
        // 100 ms between calls, so the silence cannot come from the gap.
        runtime.RunFrames(10);
    }
    manager.StopAllVibrations();
    EXPECT_TRUE(Vibrator::Requests().empty());
}

} // namespace
