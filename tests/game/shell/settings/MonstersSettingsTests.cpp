/*
 * Checks where monsters stand in fights and squads, what each size is worth, and how designs are
 * found by type. Positions and size values are read straight from the settings, while each test
 * that looks up a design calls Initialize() first. The flag and source passed there decide whether
 * the special set joins the designs.
 */
#include "game/shell/settings/monsters/MonstersSettings.h"
#include "tests/game/shell/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Game;
using Game::Settings::SettingsReport;

namespace {

// The settings come back loaded but not initialized. The check is non-fatal because the fatal
// GoogleTest macros need a function that returns void.
std::shared_ptr<MonstersSettings> AuthoredMonsters() {
    SettingsReport report;
    auto monsters = SettingsTest::LoadOne<MonstersSettings>(SettingsTest::AuthoredSettings(), report);
    EXPECT_FALSE(report.HasErrors()) << report.ErrorText();
    return monsters;
}

} // namespace

TEST(MonstersSettings, FightPositions) {
    MonstersSettings monsters;
    monsters.PositionSpacing = 2;
    monsters.PositionOffset = 3;
    // The row is centred on x 0: index 0 of 3 is one place before the middle, so with a spacing of
    // 2 x is -2. The good side stands at minus the offset, the bad side at plus.
    const Engine::Vector3 first = monsters.GetFightPosition(0, 3, MonsterCategory::Good);
    EXPECT_FLOAT_EQ(first.x, -2);
    EXPECT_FLOAT_EQ(first.y, 0);
    EXPECT_FLOAT_EQ(first.z, -3);
    // With a count of 1 the middle is index 0, so index 1 lies one spacing beyond it, at x 2.
    const Engine::Vector3 single = monsters.GetFightPosition(1, 1, MonsterCategory::Bad);
    EXPECT_FLOAT_EQ(single.x, 2);
    EXPECT_FLOAT_EQ(single.z, 3);
}

TEST(MonstersSettings, SquadPlacesHealthAndCosts) {
    auto monsters = AuthoredMonsters();
    EXPECT_EQ(monsters->GetSquadPosition(2, 2), SplinePosition(0, 0)); // a squad of two has no third place
    // The squad size picks the table: three reads the large offsets, two the small ones. An index
    // outside the squad gives (0, 0).
    EXPECT_EQ(monsters->GetSquadPosition(2, 3), monsters->_largeSquadOffset[2]);
    EXPECT_EQ(monsters->GetSquadPosition(1, 2), monsters->_smallSquadOffset[1]);
    EXPECT_EQ(monsters->GetSquadPosition(-1, 3), SplinePosition(0, 0));
    EXPECT_EQ(monsters->GetCenterSquadPosition(), monsters->_largeSquadOffset[0]);
    EXPECT_FLOAT_EQ(monsters->GetHealthPoints(MonsterSize::Large), 350);
    // Casts to values without an entry, above and below the range, must give 0 and not read past
    // the table.
    EXPECT_FLOAT_EQ(monsters->GetHealthPoints(static_cast<MonsterSize>(5)), 0);
    EXPECT_EQ(monsters->GetCost(MonsterSize::Medium), 20);
    EXPECT_EQ(monsters->GetCost(static_cast<MonsterSize>(-1)), 0);
}

TEST(MonstersSettings, DesignsAreSharedNamedAssetsWithTheirLoadableAssets) {
    auto monsters = AuthoredMonsters();
    monsters->Initialize(false);
    MonsterSettingsData& dragon = monsters->GetMonsterData(MonsterType::Dragon);
    EXPECT_EQ(dragon.Type, MonsterType::Dragon);
    // The pointer is dereferenced below, so this check is fatal. A size without an evolution gives
    // null.
    ASSERT_NE(dragon.GetEvolutionData(MonsterSize::Large), nullptr);
    EXPECT_EQ(dragon.GetEvolutionData(static_cast<MonsterSize>(3)), nullptr);
    EXPECT_EQ(dragon.GetEvolutionData(MonsterSize::Large)->PrefabReference().GetAssetPath(), "Monsters/Dragon/DragonLarge");
    const auto assets = dragon.GetLoadableAssets();
    // Per evolution: its six clips, then its template.
    ASSERT_EQ(assets.size(), 21u);
    // Three evolutions with seven assets each make 21, so index 6 closes the first block after
    // clips 0 to 5. Addresses are compared: the list points into the design itself and holds no
    // copies.
    EXPECT_EQ(assets[6], &dragon.Evolutions[0].PrefabReference());
    EXPECT_EQ(assets[0], &dragon.Evolutions[0].Animations()[0].AnimationReference);
    EXPECT_EQ(dragon.Evolutions[1].GetAnimationData(MonsterAnimationType::Die).Type, MonsterAnimationType::Die);
}

TEST(MonstersSettings, TheSpecialSetLoadsOnlyInDevelopmentBuilds) {
    auto source = SettingsTest::AuthoredSettings();
    auto monsters = AuthoredMonsters();
    // A source alone does not bring in the special set; the flag must be true as well. An unknown
    // type throws here, unlike a missing evolution, which gives null.
    monsters->Initialize(false, &source);
    EXPECT_THROW(monsters->GetMonsterData(MonsterType::Shellgun), std::out_of_range);
    // The same object is initialized again. The designs from the first call must not count as
    // duplicates, and the ordinary ones such as Bat must still be found.
    monsters->Initialize(true, &source);
    EXPECT_EQ(monsters->GetMonsterData(MonsterType::Shellgun).Type, MonsterType::Shellgun);
    EXPECT_EQ(monsters->GetMonsterData(MonsterType::Bat).Type, MonsterType::Bat);
}

TEST(MonstersSettings, TwoDesignsOfOneTypeAreAnAuthoringError) {
    auto source = SettingsTest::AuthoredSettings();
    // The special file now holds a second design of type Bat. Only the source given to
    // Initialize() is changed, since AuthoredMonsters() loads from a fresh copy, so the clash
    // appears when the special set is added.
    source.Set("settings/monsters/vexlings/Shellgun.json", *source.ReadFile("settings/monsters/Bat.json"));
    auto monsters = AuthoredMonsters();
    EXPECT_THROW(monsters->Initialize(true, &source), std::logic_error);
}
