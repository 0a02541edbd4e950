/*
 * Pins down how JSON text becomes settings objects and which problems are reported. Each test
 * reads one or more types from an in-memory source into a SettingsReport, then checks both the
 * object and the issues, which are identified by severity, file and field path. Reading goes on
 * after a bad value: the object is still returned, the field keeps its default and the report
 * collects the error. Some texts carry extra fields because the checks of that type would
 * otherwise add errors of their own. A report passed to several loads accumulates their issues.
 */
#include "game/shell/settings/features/TournamentSettings.h"
#include "game/shell/settings/gameplay/CitySettings.h"
#include "game/shell/settings/gameplay/EvoGatesSettings.h"
#include "game/shell/settings/gameplay/GymLevelSettings.h"
#include "game/shell/settings/gameplay/HeroSettings.h"
#include "game/shell/settings/gameplay/LevelsLoopSettings.h"
#include "game/shell/settings/gameplay/SunSettings.h"
#include "game/shell/settings/gameplay/UpgradesSettings.h"
#include "game/shell/settings/interface/TransitionSettings.h"
#include "engine/math/Rotation.h"
#include "tests/game/shell/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

using namespace Game;
using Game::Settings::MemorySettingsSource;
using Game::Settings::SettingsIssue;
using Game::Settings::SettingsReport;
using SettingsTest::LoadOne;
using SettingsTest::LoadText;

namespace {
// Short names for the severities, used in the report lookups below.
constexpr auto Error = SettingsIssue::Severity::Error;
constexpr auto Warning = SettingsIssue::Severity::Warning;
} // namespace

TEST(SettingsReader, MissingFileGivesCodeDefaults) {
    MemorySettingsSource source;
    SettingsReport report;
    auto loop = LoadOne<DefaultLevelsLoopSettings>(source, report);
    // Not silent: one warning names the file and says the defaults are used.
    EXPECT_FALSE(report.HasErrors());
    // Counted before the hero load further down, which uses the same report and has no file
    // either.
    ASSERT_EQ(report.Warnings().size(), 1u);
    EXPECT_EQ(report.Warnings()[0].Text(),
              "settings/DefaultLevelsLoopSettings.json: no such file; the code defaults are used");
    EXPECT_EQ(loop->CycleSize, 6);
    EXPECT_EQ(loop->RegularLevelsCycle, 4);
    EXPECT_EQ(loop->FirstGymCycleSize, 7);
    EXPECT_EQ(loop->GymCycleSize, 13);
    EXPECT_EQ(loop->BossLevelIndex, 4);
    EXPECT_EQ(loop->BonusLevelIndex, 5);
    EXPECT_EQ(loop->FirstGymLevelIndex, 6);
    EXPECT_EQ(loop->SecondGymLevelIndex, 19);
    // The same empty source serves a second type, to show that the fallback is not special to one
    // class.
    auto hero = LoadOne<HeroSettings>(source, report);
    EXPECT_FLOAT_EQ(hero->RotationTime, 0.25f);
    EXPECT_FLOAT_EQ(hero->ReviveAccelerationDuration, 1.0f);
    EXPECT_FLOAT_EQ(hero->ReviveEffectScale, 1.25f);
}

TEST(SettingsReader, AuthoredFieldsOverrideAndMissingFieldsKeepDefaults) {
    SettingsReport report;
    // BossLevelIndex is written as 3.0: a number with a zero fraction is accepted for an integer
    // field, without a warning.
    auto loop = LoadText<DefaultLevelsLoopSettings>(R"({"CycleSize": 8, "BossLevelIndex": 3.0})", report);
    EXPECT_TRUE(report.Issues().empty()) << report.ErrorText();
    EXPECT_EQ(loop->CycleSize, 8);
    EXPECT_EQ(loop->BossLevelIndex, 3);
    // Absent from the text, so it stays at the code default of 13.
    EXPECT_EQ(loop->GymCycleSize, 13);
}

TEST(SettingsReader, EnumsByNameOrValueAndUnknownMembersAreErrors) {
    SettingsReport report;
    // FirstCycle mixes the two accepted spellings, a name and a number, where 4 is the value of
    // Boss. SecondCycle has one good entry, then an unknown name, a number that is no member and a
    // value of the wrong kind.
    auto advanced = LoadText<AdvancedLevelsLoopSettings>(
        R"({"FirstCycle": ["Regular", 4, "Bonus"], "SecondCycle": ["Gym", "Dragon", 42, true]})", report);
    ASSERT_EQ(advanced->FirstCycle.size(), 3u);
    EXPECT_EQ(advanced->FirstCycle[1], LevelType::Boss);
    EXPECT_EQ(advanced->FirstCycle[2], LevelType::Bonus);
    EXPECT_EQ(advanced->FirstCycleLevelsCount(), 9);
    // Each bad element is reported under its own index, so one mistake in a list does not hide the
    // next.
    EXPECT_TRUE(report.Has(Error, "settings/AdvancedLevelsLoopSettings.json", "SecondCycle[1]"));
    EXPECT_TRUE(report.Has(Error, "settings/AdvancedLevelsLoopSettings.json", "SecondCycle[2]"));
    EXPECT_TRUE(report.Has(Error, "settings/AdvancedLevelsLoopSettings.json", "SecondCycle[3]"));
    EXPECT_FALSE(report.Has(Error, "settings/AdvancedLevelsLoopSettings.json", "FirstCycle[1]"));
}

struct WrongKindCase {
    const char* Text;
    // Path of the offending value, with dots between members and brackets around indices. An empty
    // path stands for the file as a whole.
    const char* Field;
};

class SettingsReaderWrongKind : public ::testing::TestWithParam<WrongKindCase> {};

TEST_P(SettingsReaderWrongKind, IsAnErrorNamingTheFieldAndKeepsTheDefault) {
    SettingsReport report;
    auto hero = LoadText<HeroSettings>(GetParam().Text, report);
    ASSERT_TRUE(report.HasErrors());
    EXPECT_TRUE(report.Has(Error, "settings/HeroSettings.json", GetParam().Field)) << report.ErrorText();
    // Holds for each case: either RotationTime itself was rejected, or the text does not set it.
    EXPECT_FLOAT_EQ(hero->RotationTime, 0.25f);
}

// The cases go from a wrong kind at the top level to nested members and list elements. 1e300 is
// valid JSON but too large for a float, so it is an error and not an infinity. The last text is an
// array where an object is expected, which has no field to name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsReaderWrongKind,
    ::testing::Values(WrongKindCase{R"({"RotationTime": "fast"})", "RotationTime"},
                      WrongKindCase{R"({"RotationTime": 1e300})", "RotationTime"},
                      WrongKindCase{R"({"FightPosition": [1, 2, 3]})", "FightPosition"},
                      WrongKindCase{R"({"FightPosition": {"x": "1"}})", "FightPosition.x"},
                      WrongKindCase{R"({"ImpactEffectCurve": {"keys": [{"time": 0, "value": null}, 5]}})",
                                    "ImpactEffectCurve.keys[1]"},
                      WrongKindCase{R"({"_transitions": [{"FirstTrigger": "Jump"}]})", "_transitions[0].FirstTrigger"},
                      WrongKindCase{R"([1, 2])", ""}));

TEST(SettingsReader, UnknownFieldsAreWarningsAndCommentsAreSilent) {
    SettingsReport report;
    // A key that begins with // is a note and gives no issue. RotatoinTime is misspelt, and Z
    // differs from z by case alone, which shows that field names are case-sensitive.
    auto hero = LoadText<HeroSettings>(
        R"({"// note": "tuned for the first levels", "RotatoinTime": 2, "FightPosition": {"x": 1, "Z": 2}})", report);
    EXPECT_FALSE(report.HasErrors());
    EXPECT_TRUE(report.Has(Warning, "settings/HeroSettings.json", "RotatoinTime"));
    EXPECT_TRUE(report.Has(Warning, "settings/HeroSettings.json", "FightPosition.Z"));
    // Exactly two, which proves that the note was not reported.
    EXPECT_EQ(report.Warnings().size(), 2u);
    EXPECT_FLOAT_EQ(hero->FightPosition.x, 1.0f);
}

TEST(SettingsReader, MalformedJsonIsAnErrorOfTheFile) {
    SettingsReport report;
    auto hero = LoadText<HeroSettings>(R"({"RotationTime": 2,)", report);
    ASSERT_EQ(report.Errors().size(), 1u);
    EXPECT_EQ(report.Errors()[0].File, "settings/HeroSettings.json");
    EXPECT_NE(report.Errors()[0].Message.find("malformed JSON"), std::string::npos);
    // The text sets RotationTime to 2 before it breaks off. Nothing from a malformed file is
    // applied, so the default remains.
    EXPECT_FLOAT_EQ(hero->RotationTime, 0.25f);
}

TEST(SettingsReader, ColoursByHexAndRotationsByEulerAngles) {
    SettingsReport report;
    // The digits are read in pairs as red, green, blue and alpha: FF is 255, 80 is 128, 00 is 0
    // and 40 is 64, each divided by 255.
    auto transition = LoadText<TransitionSettings>(R"({"Color": "#FF800040"})", report);
    EXPECT_FLOAT_EQ(transition->Color.r, 1.0f);
    EXPECT_NEAR(transition->Color.g, 128.0f / 255.0f, 1e-6);
    EXPECT_NEAR(transition->Color.a, 64.0f / 255.0f, 1e-6);
    // Rotations have two forms: Euler angles under "euler", or the four quaternion members
    // directly.
    auto sun = LoadText<SunSettings>(R"({"DefaultRotation": {"euler": {"x": 50, "y": -30, "z": 0}},
                                         "BadgeRotation": {"x": 0, "y": 0, "z": 0, "w": 2}})",
                                     report);
    EXPECT_TRUE(report.Issues().empty()) << report.ErrorText();
    const Engine::Quaternion expected = Engine::Rotation::Euler(50, -30, 0);
    EXPECT_NEAR(sun->DefaultRotation.x, expected.x, 1e-6);
    EXPECT_NEAR(sun->DefaultRotation.w, expected.w, 1e-6);
    // The authored quaternion has length 2, so its w of 2 is divided down to 1.
    EXPECT_FLOAT_EQ(sun->BadgeRotation.w, 1.0f); // normalised

    // Five digits do not form whole pairs, so the colour is an error rather than a guess.
    LoadText<TransitionSettings>(R"({"Color": "#12345"})", report);
    // A quaternion of length zero cannot be normalised and must be reported.
    LoadText<SunSettings>(R"({"PosingRotation": {"x": 0, "y": 0, "z": 0, "w": 0}})", report);
    EXPECT_TRUE(report.Has(Error, "settings/TransitionSettings.json", "Color"));
    EXPECT_TRUE(report.Has(Error, "settings/SunSettings.json", "PosingRotation"));
}

TEST(SettingsReader, NamedFormattersAreSharedFilesAndInlineWorksToo) {
    MemorySettingsSource source;
    // Stored under settings/formatters, where the string "Prices" in the upgrades file is looked
    // up.
    source.Set("settings/formatters/Prices.json",
               R"({"_rules": [{"MinValue": 1000000, "Divider": 1000000, "Format": "{0:0.#}M"},
                              {"MinValue": 1000, "Divider": 1000, "Format": "{0:0.#}K"}]})");
    source.Set("settings/UpgradesSettings.json",
               R"({"PriceFormatter": "Prices", "RoundRule": {"_rules": [{"MinValue": 100, "Divider": 10}]},
                   "PowerPriceBase": 100, "TotalMultipliers": 5, "MultiplierStep": 1})");
    SettingsReport report;
    auto upgrades = LoadOne<UpgradesSettings>(source, report);
    EXPECT_TRUE(report.Issues().empty()) << report.ErrorText();
    // 1500 reaches the threshold of 1000 but not that of 1000000, so it is shown as 1500 / 1000 =
    // 1.5 with a K.
    EXPECT_EQ(upgrades->PriceFormatter.Format(1500), "1.5K");
    // This amount meets both thresholds and the M rule is used: 2300000 / 1000000 = 2.3.
    EXPECT_EQ(upgrades->PriceFormatter.Format(2300000), "2.3M");
    // The divider is the rounding step: 1234 holds 123 whole tens, which gives 1230.
    EXPECT_EQ(upgrades->RoundRule.Round(1234), 1230);
}

struct NamedAssetCase {
    const char* Name;
    // A part of the expected message, searched for inside the full text.
    const char* Message;
};

class SettingsReaderBadName : public ::testing::TestWithParam<NamedAssetCase> {};

TEST_P(SettingsReaderBadName, IsAnErrorOfTheReferringField) {
    MemorySettingsSource source;
    // The other fields are given valid values so that their checks stay quiet and the formatter
    // name causes the one expected error.
    source.Set("settings/UpgradesSettings.json", std::string(R"({"PriceFormatter": ")") + GetParam().Name +
                                                     R"(", "PowerPriceBase": 1, "TotalMultipliers": 1, "MultiplierStep": 1})");
    // This is where "../../secret" would lead from settings/formatters. As the file exists, the
    // error must come from the form of the name, not from a failed search.
    source.Set("secret.json", R"({"_rules": []})");
    SettingsReport report;
    LoadOne<UpgradesSettings>(source, report);
    ASSERT_EQ(report.Errors().size(), 1u) << report.ErrorText();
    EXPECT_EQ(report.Errors()[0].Field, "PriceFormatter");
    EXPECT_NE(report.Errors()[0].Message.find(GetParam().Message), std::string::npos) << report.Errors()[0].Message;
}

// A well-formed name without a file gets a message with the path that was tried. Names that are
// empty or contain a slash are refused as names.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsReaderBadName,
                         ::testing::Values(NamedAssetCase{"Missing", "settings/formatters/Missing.json is missing"},
                                           NamedAssetCase{"../../secret", "not a valid asset name"},
                                           NamedAssetCase{"", "not a valid asset name"},
                                           NamedAssetCase{"a/b", "not a valid asset name"}));

TEST(SettingsReader, ErrorsInsideANamedAssetNameItsOwnFile) {
    MemorySettingsSource source;
    // A divider of 0 would make the rule divide by zero when it formats an amount, so it is
    // rejected at load.
    source.Set("settings/formatters/Broken.json", R"({"_rules": [{"MinValue": 1000, "Divider": 0, "Format": "{0}K"}]})");
    source.Set("settings/UpgradesSettings.json",
               R"({"PriceFormatter": "Broken", "PowerPriceBase": 1, "TotalMultipliers": 1, "MultiplierStep": 1})");
    SettingsReport report;
    LoadOne<UpgradesSettings>(source, report);
    // The issue names the formatter file, and the field path starts at that file's root rather
    // than at PriceFormatter, so the author is sent to the place to edit.
    EXPECT_TRUE(report.Has(Error, "settings/formatters/Broken.json", "_rules[0].Divider")) << report.ErrorText();
}

TEST(SettingsReader, ContentPathsMustStayInsideTheContentFolder) {
    SettingsReport report;
    // Three forms of path: a relative one, one that climbs out with .. and an absolute one. The
    // first is kept as written, and the other two are errors.
    auto gates = LoadText<EvoGatesSettings>(
        R"({"_presets": [{"Type": "Upgrade", "ArrowMaterial": "materials/Gates/Up"},
                         {"Type": "Downgrade", "ArrowMaterial": "../../etc/passwd"},
                         {"Type": "Chargeable", "ArrowMaterial": "/abs/path"}]})",
        report);
    EXPECT_EQ(gates->GetColorPreset(EvoGateType::Upgrade).ArrowMaterial.Path, "materials/Gates/Up");
    EXPECT_TRUE(report.Has(Error, "settings/EvoGatesSettings.json", "_presets[1].ArrowMaterial"));
    EXPECT_TRUE(report.Has(Error, "settings/EvoGatesSettings.json", "_presets[2].ArrowMaterial"));
    // The rejected path is not stored. The preset itself still exists and can be looked up by
    // type, with an empty material path.
    EXPECT_TRUE(gates->GetColorPreset(EvoGateType::Downgrade).ArrowMaterial.Path.empty());
}
