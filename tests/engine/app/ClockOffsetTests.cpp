/*
 * Checks that a command line offset in seconds shifts the wall clock for one app run. The fixture
 * pins the time, and its helper runs a one-frame headless app whose first boot step applies the
 * offset and whose second reads the clocks. Good values must move both universal and local time,
 * while malformed ones must end the run before a boot step executes.
 */
#include "engine/app/ClockOffset.h"

#include "engine/app/AppRunner.h"
#include "engine/dates/DateTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

class ClockOffsetTest : public ::testing::Test {
protected:
    // A fixed 04:00 UTC lets the shifted times be compared exactly.
    void SetUp() override { WallClock::SetUtcNow(DateTime(2026, 12, 28, 4, 0, 0, DateTimeKind::Utc)); }
    void TearDown() override {
        // Shift, time source and zone are shared by the whole process, so all three are reset to
        // keep them out of other tests.
        WallClock::SetShift(TimeSpan(0));
        WallClock::UseSystemClock();
        WallClock::UseSystemTimeZone();
    }

    // Runs an app with the row and reads the clocks from its boot step; -1 when no step ran.
    static int Run(std::vector<std::string> arguments, DateTime* utc = nullptr, DateTime* local = nullptr) {
        // Inserted in front so that a case ending in a bare --clock-offset still ends the command
        // line and really lacks its value.
        arguments.insert(arguments.begin(), {"--headless", "--frames", "1"});
        AppRunner app(arguments);
        app.AddOptions(ClockOffset::CommandLineOptions());
        // Must be added before the probe, which would otherwise read the unshifted clock.
        app.AddBootStep("clock", [](Runtime&, const AppOptions& options) { ClockOffset::Apply(options); });
        app.AddBootStep("probe", [utc, local](Runtime&, const AppOptions&) {
            if (utc) *utc = DateTime::UtcNow();
            if (local) *local = DateTime::Now();
        });
        return app.Run();
    }
};

TEST_F(ClockOffsetTest, MovesUniversalAndLocalNowForTheRun) {
    WallClock::SetTimeZoneOffset(TimeSpan(9, 0, 0));
    struct Case {
        const char* Seconds;
        DateTime Utc;
    };
    // 90000 s is 25 hours, so 04:00 on the 28th becomes 05:00 on the 29th. Each row counts from
    // the pinned time, so offsets of successive runs must not add up.
    const Case cases[] = {
        {"90000", DateTime(2026, 12, 29, 5, 0, 0)},
        {"-7200", DateTime(2026, 12, 28, 2, 0, 0)},
        {"0", DateTime(2026, 12, 28, 4, 0, 0)},
    };
    for (const Case& c : cases) {
        DateTime utc, local;
        ASSERT_EQ(Run({"--clock-offset", c.Seconds}, &utc, &local), 0) << c.Seconds;
        EXPECT_EQ(utc, c.Utc) << c.Seconds;
        EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
        // The zone offset comes on top of the shift: 05:00 UTC reads as 14:00 local time.
        EXPECT_EQ(local, c.Utc + TimeSpan(9, 0, 0)) << c.Seconds;
    }
    // A run without the option reads the clock unmoved, even after one that moved it.
    DateTime utc;
    ASSERT_EQ(Run({"--clock-offset", "600"}), 0);
    ASSERT_EQ(Run({}, &utc), 0);
    EXPECT_EQ(utc, DateTime(2026, 12, 28, 4, 0, 0));
}

TEST_F(ClockOffsetTest, MalformedValuesExitWithTwoBeforeTheRunStarts) {
    const std::string expected = "expected a whole number from -3153600000 to 3153600000";
    struct Case {
        std::vector<std::string> Arguments;
        std::string Error;
    };
    // The numeric rows include a value one above the limit and one too large for 64 bits. An
    // argument that looks like an option is not taken as the value, though negative numbers are,
    // and both spellings count towards giving the option twice.
    const std::vector<Case> cases = {
        {{"--clock-offset", "1.5"}, "--clock-offset '1.5': " + expected},
        {{"--clock-offset", "day"}, "--clock-offset 'day': " + expected},
        {{"--clock-offset", "0x10"}, "--clock-offset '0x10': " + expected},
        {{"--clock-offset", " 60"}, "--clock-offset ' 60': " + expected},
        {{"--clock-offset", "3153600001"}, "--clock-offset '3153600001': " + expected},
        {{"--clock-offset", "-99999999999999999999"}, "--clock-offset '-99999999999999999999': " + expected},
        {{"--clock-offset"}, "--clock-offset needs a value (SECONDS)"},
        {{"--clock-offset", "--levels"}, "--clock-offset needs a value (SECONDS)"},
        {{"--clock-offset", "60", "--clock-offset=90"}, "--clock-offset is given twice"},
    };
    for (const Case& c : cases) {
        DateTime utc;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Run(c.Arguments, &utc), 2) << c.Error;
        const std::string err = ::testing::internal::GetCapturedStderr();
        // Only the first line is compared, as the usage text follows it.
        EXPECT_EQ(err.substr(0, err.find('\n')), "critterhold: " + c.Error);
        EXPECT_EQ(utc, DateTime()) << "no boot step runs: " << c.Error;
        EXPECT_EQ(WallClock::Shift().Ticks(), 0) << c.Error;
    }
}

} // namespace
} // namespace Engine
