// Durations and speeds cannot be negative, and a range cannot end below its start: each such
// value is refused with the file, the field and what is wrong. Rotation speeds keep their sign,
// which is a direction.
#include "game/shell/settings/GameSettingsCatalogue.h"
#include "tests/game/shell/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

using Game::Settings::SettingsIssue;
using Game::Settings::SettingsReport;

namespace {

// One row of the table: a JSON patch for a single settings file and the one error it must cause,
// or none.
struct SignCase {
    const char* File; // under settings/
    const char* Text;  // merged over the authored file
    // Path of the value at fault, with dots for nested objects and zero-based indexes for arrays.
    // An accepted row leaves it empty, as it is not read then.
    const char* Field;
    const char* Message; // null: accepted
};

SettingsReport LoadWith(const SignCase& c) {
    auto source = SettingsTest::AuthoredSettings();
    const std::string path = std::string("settings/") + c.File;
    Engine::Json file = Engine::ParseJson(source.ReadFile(path).value_or("{}"));
    // The true merges nested objects key by key, so a patch of WallPreset.FadeInTime keeps the
    // preset's other authored fields. An array such as _presets is replaced whole.
    file.update(Engine::ParseJson(c.Text), true);
    source.Set(path, file.dump());
    SettingsReport report;
    auto objects = Game::Settings::SettingsLoader::Load(Game::GameSettingsCatalogue(), source, report);
    // Writes into the same report as the load, so the caller sees the issues of both steps
    // together.
    Game::CheckGameSettings(objects, report);
    return report;
}

class SettingsSigns : public ::testing::TestWithParam<SignCase> {};

TEST_P(SettingsSigns, NegativeDurationsSpeedsAndInvertedRangesAreRefused) {
    const SignCase& c = GetParam();
    SettingsReport report = LoadWith(c);
    // Accepted rows return here, before the null Message could be appended to a string.
    if (!c.Message) {
        EXPECT_FALSE(report.HasErrors()) << report.ErrorText();
        return;
    }
    // Exactly one error is allowed: the rest of the authored content must add none, and the index
    // below needs an entry to read.
    ASSERT_EQ(report.Errors().size(), 1u) << report.ErrorText();
    EXPECT_EQ(report.Errors()[0].Text(), std::string("settings/") + c.File + ": " + c.Field + ": " + c.Message);
}

// An inverted range is reported on the range itself, a negative bound on that bound: Min 3 with
// Max 1 names HeightRange, while Min -0.5 names SpreadDurationRange.Min. OffsetRange from -4 to -1
// passes because its start is still below its end.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsSigns,
    ::testing::Values(
        SignCase{"HeroSettings.json", R"({"RunningSpeedZ": -9})", "RunningSpeedZ", "a speed must not be negative, got -9"},
        SignCase{"HeroSettings.json", R"({"RotationTime": -0.25})", "RotationTime",
                 "a duration must not be negative, got -0.25"},
        SignCase{"GameLoopSettings.json", R"({"BossWinDelay": -1})", "BossWinDelay", "a duration must not be negative, got -1"},
        SignCase{"SlowMoSettings.json", R"({"WallPreset": {"FadeInTime": -0.1}})", "WallPreset.FadeInTime",
                 "a duration must not be negative, got -0.1"},
        SignCase{"CollectablesSettings.json", R"({"_presets": [{"Type": "Gem", "MovingSpeedY": -2}]})",
                 "_presets[0].MovingSpeedY", "a speed must not be negative, got -2"},
        SignCase{"LimitedOfferSettings.json", R"({"TimerInSeconds": -60})", "TimerInSeconds",
                 "a duration must not be negative, got -60"},
        SignCase{"OneTimeOfferSettings.json", R"({"CooldownSeconds": -60})", "CooldownSeconds",
                 "a duration must not be negative, got -60"},
        SignCase{"CitySettings.json", R"({"HeightRange": {"Min": 3, "Max": 1}})", "HeightRange", "Min 3 is above Max 1"},
        SignCase{"RewardsAnimationSettings.json", R"({"SpreadDurationRange": {"Min": -0.5, "Max": 1}})",
                 "SpreadDurationRange.Min", "a duration must not be negative, got -0.5"},
        // A sign that means a direction, and ranges that may lie below zero, are authored freely.
        SignCase{"AttackEffectSettings.json", R"({"OuterRotationSpeed": -45, "TwirlRotationSpeed": -1})", "", nullptr},
        SignCase{"MonsterUnlockPopupSettings.json", R"({"RaysSpeedA": 20, "RaysSpeedB": -12})", "", nullptr},
        SignCase{"CitySettings.json", R"({"OffsetRange": {"Min": -4, "Max": -1}})", "", nullptr},
        SignCase{"HeroSettings.json", R"({"MaxMoveOffsetX": -3.2, "RotationOffsetX": -1})", "", nullptr}));

} // namespace
