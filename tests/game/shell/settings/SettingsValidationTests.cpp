/*
 * Checks that broken settings are reported against the right file and field, at the right
 * severity. The tests start from the authored content in memory, replace up to two files, load the
 * whole catalogue and then run the game's own checks into the same report. A baseline test loads
 * the content unchanged, which shows that the errors expected elsewhere come from the replaced
 * text. The table covers faults caused by one file; the two tests at the end cover rules that span
 * several files.
 */
#include "game/shell/settings/GameSettingsCatalogue.h"
#include "tests/game/shell/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

using Game::Settings::SettingsIssue;
using Game::Settings::SettingsReport;

namespace {

// One row of the table: a file to replace and the issue that must then be in the report.
struct ValidationCase {
    const char* File; // under settings/
    // The complete new content of the file, not a patch: a field left out here no longer has its
    // authored value. That is why the UpgradesSettings rows also give PowerPriceBase and
    // TotalMultipliers when only MultiplierStep is under test.
    const char* Text;
    const char* Field;
    // Rows expect an error unless they name Warning as their last value.
    SettingsIssue::Severity Level = SettingsIssue::Severity::Error;
};

SettingsReport LoadWith(const ValidationCase& c) {
    auto source = SettingsTest::AuthoredSettings();
    // Set swaps the whole file in this test's own copy of the source, so no row sees the text of
    // another.
    source.Set(std::string("settings/") + c.File, c.Text);
    SettingsReport report;
    auto objects = Game::Settings::SettingsLoader::Load(Game::GameSettingsCatalogue(), source, report);
    // Must follow the load, since it works on the loaded objects; it adds its findings to those
    // the loader has already reported.
    Game::CheckGameSettings(objects, report);
    return report;
}

class SettingsValidation : public ::testing::TestWithParam<ValidationCase> {};

} // namespace

// Guards the rest of the suite: if the authored files had errors of their own, a row could find
// its expected error without its replacement text having caused it. Warnings do not fail this
// test.
TEST(SettingsValidationBaseline, AuthoredContentHasNoErrors) {
    SettingsReport report;
    auto objects = Game::Settings::SettingsLoader::Load(Game::GameSettingsCatalogue(), SettingsTest::AuthoredSettings(), report);
    Game::CheckGameSettings(objects, report);
    EXPECT_FALSE(report.HasErrors()) << report.ErrorText();
}

TEST_P(SettingsValidation, ReportsTheFileAndField) {
    const ValidationCase& c = GetParam();
    SettingsReport report = LoadWith(c);
    // Looks for the issue by severity, file and field and does not compare the message. Other
    // issues may be present too, because a replaced file can lack more than the row is about.
    EXPECT_TRUE(report.Has(c.Level, std::string("settings/") + c.File, c.Field))
        << c.File << " " << c.Field << "\n" << report.ErrorText();
}

// A duplicate is reported at its later position: "Upgrade" at indexes 0 and 3 gives
// _presets[3].Type, and the second "Cat" gives UnlockQueue[3]. A missing entry has no index, so
// two gate types without "Chargeable" give plain _presets. Limits are tested at their edge:
// TargetCycleLevel 6 is refused in a cycle of 6, and three bots are refused with two names. A
// misspelt key such as RotationTme is only a warning, while an unknown monster name such as "Batt"
// is an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsValidation,
    ::testing::Values(
        ValidationCase{"CitySettings.json", R"({"GridSize": 1, "Spacing": 8})", "GridSize"},
        ValidationCase{"CitySettings.json", R"({"GridSize": 4, "Spacing": 0})", "Spacing"},
        ValidationCase{"EvoGatesSettings.json", R"({"_presets": [{"Type": "Upgrade"}, {"Type": "Downgrade"}]})",
                       "_presets"},
        ValidationCase{"EvoGatesSettings.json",
                       R"({"_presets": [{"Type": "Upgrade"}, {"Type": "Downgrade"}, {"Type": "Chargeable"},
                                        {"Type": "Upgrade"}]})",
                       "_presets[3].Type"},
        ValidationCase{"WinPopupSettings.json", R"({"GaugeWedges": []})", "GaugeWedges"},
        ValidationCase{"UpgradesSettings.json", R"({"MultiplierStep": 0, "PowerPriceBase": 1, "TotalMultipliers": 3})",
                       "MultiplierStep"},
        ValidationCase{"UpgradesSettings.json", R"({"MultiplierStep": -0.5, "PowerPriceBase": 1, "TotalMultipliers": 3})",
                       "MultiplierStep"},
        ValidationCase{"DefaultLevelsLoopSettings.json", R"({"CycleSize": 0})", "CycleSize"},
        ValidationCase{"MonstersOfferSettings.json", R"({"CycleSize": 0})", "CycleSize"},
        ValidationCase{"MonstersOfferSettings.json", R"({"CycleSize": 6, "TargetCycleLevel": 6})", "TargetCycleLevel"},
        ValidationCase{"MonstersOfferSettings.json", R"({"MonstersInOffer": 0})", "MonstersInOffer"},
        ValidationCase{"LevelsSettings.json", R"({"IsAdvancedLevelsLoop": true})", "RegularLevels",
                       SettingsIssue::Severity::Warning},
        // Only tutorials: playable (the last one is replayed), so a warning.
        ValidationCase{"LevelsSettings.json", R"({"RegularLevels": [{"IsTutorial": true}]})", "RegularLevels",
                       SettingsIssue::Severity::Warning},
        ValidationCase{"AdvancedLevelsLoopSettings.json", R"({"FirstCycle": ["Regular", "Unknown"], "SecondCycle": ["Boss"]})",
                       "FirstCycle[1]"},
        ValidationCase{"GymLevelSettings.json", R"({"LevelPresets": [{"MonsterTypes": ["Bat", "Cat"]}]})",
                       "LevelPresets[0].MonsterTypes"},
        ValidationCase{"EnvironmentSettings.json", R"({"TotalRegularPresets": 3, "Presets": [{}]})", "Presets"},
        ValidationCase{"TournamentSettings.json",
                       R"({"BotsSettings": [{"BotsCount": 3, "InitialStarsValues": [1], "StarsPerDay": [1]}],
                           "NamesList": ["A", "B"]})",
                       "NamesList"},
        ValidationCase{"TournamentSettings.json", R"({"BotsSettings": [{"BotsCount": 1, "StarsPerDay": [1]}], "NamesList": ["A"]})",
                       "BotsSettings[0].InitialStarsValues"},
        ValidationCase{"WordsSettings.json", R"({"WordsList": ["CAT", ""]})", "WordsList[1]"},
        ValidationCase{"WordsSettings.json", R"({"WordsList": ["Cat"]})", "WordsList[0]", SettingsIssue::Severity::Warning},
        ValidationCase{"ChestRoomSettings.json", R"({"_gemsBestPrizeRange": {"Min": 9, "Max": 1}})", "_gemsBestPrizeRange"},
        ValidationCase{"formatters/Gems.json", R"({"_rules": [{"MinValue": 10, "Divider": -1, "Format": "{0}"}]})",
                       "_rules[0].Divider"},
        ValidationCase{"HeroSettings.json", R"({"RotationTme": 1})", "RotationTme", SettingsIssue::Severity::Warning},
        ValidationCase{"HeroSettings.json", R"({"RunningSpeedZ": 0})", "RunningSpeedZ"},
        ValidationCase{"HeroSettings.json", R"({"RunningSpeedX": -12})", "RunningSpeedX"},
        ValidationCase{"MonstersSettings.json", R"({"RunningSpeedZ": -0.15})", "RunningSpeedZ"},
        // The squad's catch-up and side easing are per fixed step: per-second values are warned of.
        ValidationCase{"MonstersSettings.json", R"({"LocalSpeed": 6})", "LocalSpeed", SettingsIssue::Severity::Warning},
        ValidationCase{"MonstersSettings.json", R"({"OffsetLerp": 8})", "OffsetLerp", SettingsIssue::Severity::Warning},
        // Resistance gates that take a monster's resistance to 0 or below (where a hit reads it as 1).
        ValidationCase{"LevelsSettings.json",
                       R"({"RegularLevels": [{"GunGates": [{"GateType": "Resistance", "UpgradeStep": -0.5},
                                                           {"GateType": "Resistance", "UpgradeStep": -0.5}]}]})",
                       "RegularLevels[0].GunGates", SettingsIssue::Severity::Warning},
        ValidationCase{"MonstersServiceSettings.json",
                       R"({"FreeAmount": 3, "UnlockQueue": ["Bat", "Cat", "Dog", "Cat"], "CompanionsQueue": ["Cat"],
                           "BossTeamDifficulty": [{"MaxLevel": 1}]})",
                       "UnlockQueue[3]"},
        ValidationCase{"MonstersServiceSettings.json",
                       R"({"FreeAmount": 2, "UnlockQueue": ["Bat", "Cat", "Dog"], "CompanionsQueue": ["Cat"],
                           "BossTeamDifficulty": [{"MaxLevel": 1}]})",
                       "FreeAmount"},
        ValidationCase{"MonstersServiceSettings.json",
                       R"({"FreeAmount": 3, "UnlockQueue": ["Bat", "Cat", "Dog"], "CompanionsQueue": ["Worm"],
                           "BossTeamDifficulty": [{"MaxLevel": 1}]})",
                       "CompanionsQueue"},
        ValidationCase{"MonstersServiceSettings.json",
                       R"({"FreeAmount": 3, "UnlockQueue": ["Bat", "Cat", "Oracloid"], "CompanionsQueue": ["Cat"],
                           "BossTeamDifficulty": [{"MaxLevel": 1}]})",
                       "UnlockQueue[2]"},
        ValidationCase{"monsters/Bat.json", R"({"Type": "Bat", "Evolutions": []})", "Evolutions"},
        ValidationCase{"MonstersSettings.json", R"({"_data": ["Bat", "Bat"]})", "_data[1]"},
        ValidationCase{"MonstersSettings.json", R"({"_data": ["Batt"]})", "_data[0]"},
        ValidationCase{"HeroSkinSettings.json", R"({"BoySkin": "Nobody"})", "BoySkin"},
        ValidationCase{"CharactersSettings.json", R"({"Skins": []})", "Skins"}));

// The flag that asks for the advanced sequence is in one file and the empty cycle in another, so
// neither file is wrong by itself.
TEST(SettingsValidationCross, TheAdvancedSequenceNeedsItsSecondCycle) {
    auto source = SettingsTest::AuthoredSettings();
    source.Set("settings/LevelsSettings.json", R"({"IsAdvancedLevelsLoop": true})");
    source.Set("settings/AdvancedLevelsLoopSettings.json", R"({"SecondCycle": []})");
    SettingsReport report;
    auto objects = Game::Settings::SettingsLoader::Load(Game::GameSettingsCatalogue(), source, report);
    // Asserted between the two steps to show that loading alone accepts both files; the error
    // checked below can then only come from CheckGameSettings.
    EXPECT_FALSE(report.HasErrors());
    Game::CheckGameSettings(objects, report);
    EXPECT_TRUE(report.Has(SettingsIssue::Severity::Error, "settings/AdvancedLevelsLoopSettings.json", "SecondCycle"));
}

// The same level is accepted as a regular level and warned of as a gym level. Its name can be
// resolved because AuthoredSettings puts the files of the levels folder into the source as well.
TEST(SettingsValidationCross, AGymLevelWithFewerArenasThanItsTeamIsWarnedOf) {
    auto source = SettingsTest::AuthoredSettings();
    // The first level has no stage: one arena for a team of three.
    source.Set("settings/LevelsSettings.json", R"({"RegularLevels": ["Level_1"], "GymLevels": ["Level_1"]})");
    SettingsReport report;
    auto objects = Game::Settings::SettingsLoader::Load(Game::GameSettingsCatalogue(), source, report);
    Game::CheckGameSettings(objects, report);
    // Too few arenas must stay a warning, so the content still counts as free of errors.
    EXPECT_FALSE(report.HasErrors()) << report.ErrorText();
    EXPECT_TRUE(report.Has(SettingsIssue::Severity::Warning, "settings/LevelsSettings.json", "GymLevels[0]"));
}
