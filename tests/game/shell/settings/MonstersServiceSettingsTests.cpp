/*
 * Checks how difficulty tiers, sprites and character skins are looked up and how they are read
 * from JSON. The first test fills the settings by hand, the second loads a small source written
 * for it, and the third uses the authored settings. Both loading tests look at the report before
 * the values, so a reading error shows up with its text.
 */
#include "game/shell/settings/monsters/HeroSkinSettings.h"
#include "game/shell/settings/features/CharactersSettings.h"
#include "game/shell/settings/monsters/MonstersServiceSettings.h"
#include "tests/game/shell/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

using namespace Game;
using Game::Settings::SettingsReport;

TEST(MonstersServiceSettings, BossTeamLevelRange) {
    MonstersServiceSettings settings;
    // Without tiers the answer is the range 0 to 0, not an error.
    EXPECT_EQ(settings.GetBossTeamLevelRange(3), Corvane::DataTypes::IntRange(0, 0));
    // Each tier holds its highest level, inclusive, and a range. Level 0 falls into the tier up to
    // 2, level 8 still belongs to the tier up to 8, and 500 takes the last tier.
    settings.BossTeamDifficulty = {{2, {3, 3}}, {8, {3, 4}}, {20, {4, 5}}};
    EXPECT_EQ(settings.GetBossTeamLevelRange(0), Corvane::DataTypes::IntRange(3, 3));
    EXPECT_EQ(settings.GetBossTeamLevelRange(8), Corvane::DataTypes::IntRange(3, 4));
    EXPECT_EQ(settings.GetBossTeamLevelRange(500), Corvane::DataTypes::IntRange(4, 5)); // above every MaxLevel
}

TEST(MonstersServiceSettings, DifficultyTiersAndSpritesFromTheirAuthoredForms) {
    Game::Settings::MemorySettingsSource source;
    // This tier has a file of its own and is named in the list below, next to a tier written in
    // place. Level 50 is above 5 but not above 99, so it must get the range 5 to 6 from here.
    source.Set("settings/difficulty/Late.json", R"({"MaxLevel": 99, "Range": {"Min": 5, "Max": 6}})");
    source.Set("settings/MonstersServiceSettings.json",
               R"({"FreeAmount": 3, "UnlockQueue": ["Bat", "Cat", "Dog"], "CompanionsQueue": ["Cat"],
                   "BossTeamDifficulty": [{"MaxLevel": 5, "Range": {"Min": 3, "Max": 4}}, "Late"],
                   "SmallSpritesData": [{"Type": "Bat", "LoadableSprite": "Assets/Resources/Sprites/Bat.png"},
                                        {"Type": "Cat", "LoadableSprite": {"m_AssetGUID": "c4", "m_AssetPath": "Assets/Resources/Sprites/Cat.png"}}]})");
    SettingsReport report;
    auto settings = SettingsTest::LoadOne<MonstersServiceSettings>(source, report);
    EXPECT_FALSE(report.HasErrors()) << report.ErrorText();
    EXPECT_EQ(settings->GetBossTeamLevelRange(50), Corvane::DataTypes::IntRange(5, 6));
    ASSERT_EQ(settings->SmallSpritesData.size(), 2u);
    // A plain path loses its leading Assets/Resources/ and its extension. The object form in the
    // second entry also keeps its GUID.
    EXPECT_EQ(settings->SmallSpritesData[0].LoadableSprite.GetAssetPath(), "Sprites/Bat");
    EXPECT_EQ(settings->SmallSpritesData[1].LoadableSprite.AssetGUID(), "c4");
    EXPECT_EQ(settings->SmallSpritesData[1].LoadableSprite.AssetName(), "Cat");
}

TEST(MonstersServiceSettings, CharactersAreSharedBetweenTheHeroSkinsAndTheRoster) {
    auto source = SettingsTest::AuthoredSettings();
    SettingsReport report;
    Game::Settings::SettingsLibrary library(source, report);
    // Both loads go through this one context and its library, so the character assets they refer
    // to can be compared by reference.
    Game::Settings::SettingsLoadContext context{source, report, library};
    auto hero = Game::Settings::SettingsLoader::LoadOne<HeroSkinSettings>(context, "HeroSkinSettings");
    auto characters = Game::Settings::SettingsLoader::LoadOne<CharactersSettings>(context, "CharactersSettings");
    EXPECT_FALSE(report.HasErrors()) << report.ErrorText();
    // With two skins or more, the first and the last index differ, so the two clamping checks have
    // different targets.
    ASSERT_GE(characters->TotalSkins(), 2);
    EXPECT_EQ(hero->BoySkin, characters->GetSkinData(0)); // one asset, one reference
    // Indexes outside the list are clamped, not rejected: -4 gives the first skin and 99 the last.
    EXPECT_EQ(characters->GetSkinData(-4), characters->GetSkinData(0));
    EXPECT_EQ(characters->GetSkinData(99), characters->GetSkinData(characters->TotalSkins() - 1));
    EXPECT_EQ(hero->GirlSkin->Name(), "Girl");
}
