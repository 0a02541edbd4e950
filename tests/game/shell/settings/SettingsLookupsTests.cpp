/*
 * Checks the small calculations and lookups that settings objects offer to gameplay code. Simple
 * cases set public fields on a default object, while those with private lists go through the local
 * Load helper, which parses JSON text and fails the test on a reported error. The cases fix how
 * each lookup treats absent and repeated entries, and this differs between types: some throw
 * std::out_of_range, some return null, an empty preset or a fallback number. Code that calls a
 * lookup has to follow the convention of that particular class.
 */
#include "engine/random/SeededRandom.h"
#include "game/shell/settings/features/ChestRoomSettings.h"
#include "game/shell/settings/features/TournamentSettings.h"
#include "game/shell/settings/gameplay/AttackEffectSettings.h"
#include "game/shell/settings/gameplay/BattleSettings.h"
#include "game/shell/settings/gameplay/CitySettings.h"
#include "game/shell/settings/gameplay/CollectablesSettings.h"
#include "game/shell/settings/gameplay/ConfettiSettings.h"
#include "game/shell/settings/gameplay/EvoGatesSettings.h"
#include "game/shell/settings/gameplay/FinishTrackSettings.h"
#include "game/shell/settings/gameplay/GameLoopSettings.h"
#include "game/shell/settings/gameplay/LevelsSettings.h"
#include "game/shell/settings/gameplay/MonsterGatesSettings.h"
#include "game/shell/settings/gameplay/ObstaclesSettings.h"
#include "game/shell/settings/gameplay/ThrowingSettings.h"
#include "game/shell/settings/gameplay/UpgradesSettings.h"
#include "game/shell/settings/interface/LevelsProgressSettings.h"
#include "game/shell/settings/interface/RewardsAnimationSettings.h"
#include "game/shell/settings/interface/WinPopupSettings.h"
#include "game/shell/settings/monsters/OrbsSettings.h"
#include "game/shell/settings/monsters/ProjectilesSettings.h"
#include "game/shell/settings/monsters/ShootSettings.h"
#include "tests/game/shell/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Game;
using Game::Settings::SettingsReport;
using SettingsTest::LoadText;

namespace {
// Parses text as the settings of type T and returns the object. The EXPECT does not end the test,
// so a reported error is printed with its text and the caller still receives the value. Text that
// is meant to fail needs LoadText and its own report instead.
template <class T>
std::shared_ptr<T> Load(const std::string& text) {
    SettingsReport report;
    auto value = LoadText<T>(text, report);
    EXPECT_FALSE(report.HasErrors()) << report.ErrorText();
    return value;
}
} // namespace

// Level types without a delay of their own fall back to the general one: Gym wins after WinDelay,
// and Bonus, which has a win delay but no fail delay, fails after FailDelay.
TEST(SettingsLookups, GameLoopDelaysByLevelType) {
    GameLoopSettings loop;
    loop.WinDelay = 1;
    loop.BonusWinDelay = 2;
    loop.BossWinDelay = 3;
    loop.FailDelay = 4;
    loop.BossFailDelay = 5;
    EXPECT_FLOAT_EQ(loop.GetWinDelay(LevelType::Boss), 3);
    EXPECT_FLOAT_EQ(loop.GetWinDelay(LevelType::Bonus), 2);
    EXPECT_FLOAT_EQ(loop.GetWinDelay(LevelType::Gym), 1);
    EXPECT_FLOAT_EQ(loop.GetFailDelay(LevelType::Boss), 5);
    EXPECT_FLOAT_EQ(loop.GetFailDelay(LevelType::Bonus), 4);
}

TEST(SettingsLookups, BattleDamage) {
    BattleSettings battle;
    battle.FirstLevelDamageValue = 7;
    battle.RegularDamageValue = 10;
    // Two coefficients for three sizes, on purpose: Small takes 0.5 (10 × 0.5 = 5), Medium takes
    // 2.0 (10 × 2 = 20), and Large has none, so the damage stays at 10.
    battle.GymDamageCoefficients = {0.5f, 2.0f};
    EXPECT_FLOAT_EQ(battle.GetDamage(0, LevelType::Gym, MonsterSize::Medium), 7);  // level 0 ignores the type
    EXPECT_FLOAT_EQ(battle.GetDamage(3, LevelType::Gym, MonsterSize::Small), 5);
    EXPECT_FLOAT_EQ(battle.GetDamage(3, LevelType::Gym, MonsterSize::Medium), 20);
    EXPECT_FLOAT_EQ(battle.GetDamage(3, LevelType::Gym, MonsterSize::Large), 10);  // no third coefficient
    // The coefficients belong to Gym levels, so a Small monster on a Regular level deals the
    // unscaled 10 rather than 5.
    EXPECT_FLOAT_EQ(battle.GetDamage(3, LevelType::Regular, MonsterSize::Small), 10);
}

// The speeds run opposite to size: Small gets the high decrease speed and Large the low one.
TEST(SettingsLookups, AttackEffectDecreaseSpeedBySize) {
    AttackEffectSettings effect;
    effect.PowerHighDecreaseSpeed = 3;
    effect.PowerMediumDecreaseSpeed = 2;
    effect.PowerLowDecreaseSpeed = 1;
    EXPECT_FLOAT_EQ(effect.GetDecreaseSpeed(MonsterSize::Small), 3);
    EXPECT_FLOAT_EQ(effect.GetDecreaseSpeed(MonsterSize::Large), 1);
    // A value outside the enum gives 0 instead of throwing.
    EXPECT_FLOAT_EQ(effect.GetDecreaseSpeed(static_cast<MonsterSize>(7)), 0);
}

TEST(SettingsLookups, EvoGatePresetsByTypeAndMissingTypeIsALookupError) {
    // The entries are out of order on purpose, so a lookup by list position instead of by Type
    // would return the wrong colour.
    auto gates = Load<EvoGatesSettings>(R"({"_presets": [{"Type": "Downgrade", "ParticlesColor": "#FF0000"},
                                                         {"Type": "Upgrade", "ParticlesColor": "#00FF00"},
                                                         {"Type": "Chargeable"}]})");
    EXPECT_FLOAT_EQ(gates->GetColorPreset(EvoGateType::Upgrade).ParticlesColor.g, 1.0f);
    EXPECT_FLOAT_EQ(gates->GetColorPreset(EvoGateType::Downgrade).ParticlesColor.r, 1.0f);
    // Replacing the list must also drop what was found through the old one. A lookup that still
    // saw the earlier presets would return instead of throwing.
    gates->SetPresets({});
    EXPECT_THROW(gates->GetColorPreset(EvoGateType::Upgrade), std::out_of_range);
}

TEST(SettingsLookups, MonsterGatePresetForAColourWithoutOneIsEmpty) {
    auto gates = Load<MonsterGatesSettings>(
        R"({"_colorPresets": [{"Color": "Blue", "ArcMaterial": "a"}, {"Color": "Blue", "ArcMaterial": "b"}]})");
    // Two presets claim Blue and the first one is used, so "b" is never returned.
    EXPECT_EQ(gates->GetColorPreset(GateColor::Blue).ArcMaterial.Path, "a");
    // Here a missing entry gives a preset with no materials and a fully transparent colour, not an
    // exception as with the evo gates.
    const GateColorPreset empty = gates->GetColorPreset(GateColor::Red);
    EXPECT_FALSE(empty.ArcMaterial.IsSet());
    EXPECT_FALSE(empty.TextMaterial.IsSet());
    EXPECT_FLOAT_EQ(empty.ParticlesColor.a, 0.0f);
}

TEST(SettingsLookups, CollectablePresetOrNone) {
    auto pickups = Load<CollectablesSettings>(R"({"_presets": [{"Type": "Gem", "RotationSpeed": 90}]})");
    // An ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(pickups->GetPreset(CollectableType::Gem), nullptr);
    EXPECT_FLOAT_EQ(pickups->GetPreset(CollectableType::Gem)->RotationSpeed, 90);
    // No preset for a type is a normal answer, reported as null, so callers must test the pointer
    // before use.
    EXPECT_EQ(pickups->GetPreset(CollectableType::Key), nullptr);
}

TEST(SettingsLookups, ThrowingDelayAndPrefabs) {
    auto throwing = Load<ThrowingSettings>(
        R"({"ChargeDuration": 2, "MaxDelay": 0.5, "_prefabs": [{"Type": "Egg", "Prefab": "Throwables/Egg"}]})");
    // The first argument is the capacity that shares out ChargeDuration: 2 / 8 = 0.25, which is
    // below MaxDelay and so is used as it is.
    EXPECT_FLOAT_EQ(throwing->GetDelay(8, 2), 0.5f);  // min(0.5, 0.25) × 2
    // Here 2 / 2 = 1 exceeds MaxDelay, so the cap of 0.5 applies before the multiplication by the
    // number of guns.
    EXPECT_FLOAT_EQ(throwing->GetDelay(2, 3), 1.5f);  // min(0.5, 1) × 3
    // A zero capacity must not reach the division; the result is the same as for a capped delay,
    // 0.5 × 3.
    EXPECT_FLOAT_EQ(throwing->GetDelay(0, 3), 1.5f);  // capacity 0: MaxDelay × gunsNum
    EXPECT_EQ(throwing->GetPrefab(CollectableType::Egg).Name, "Throwables/Egg");
    EXPECT_THROW(throwing->GetPrefab(CollectableType::Gem), std::out_of_range);
}

// Saw is listed twice, and the later step of 3 replaces 1. The colour presets of the monster gates
// treat duplicates the other way round, so the order of entries matters in both files but with
// opposite effect.
TEST(SettingsLookups, ObstacleStepLaterEntryWins) {
    auto obstacles = Load<ObstaclesSettings>(
        R"({"_data": [{"Type": "Saw", "Step": 1}, {"Type": "Axe", "Step": 2}, {"Type": "Saw", "Step": 3}]})");
    EXPECT_FLOAT_EQ(obstacles->GetObstacleStep(ObstacleType::Saw), 3);
    EXPECT_FLOAT_EQ(obstacles->GetObstacleStep(ObstacleType::Axe), 2);
    EXPECT_THROW(obstacles->GetObstacleStep(ObstacleType::Hammer), std::out_of_range);
}

TEST(SettingsLookups, UpgradesMultipliersAndFinishTrackLengths) {
    UpgradesSettings upgrades;
    upgrades.MinBaseMultiplier = 2;
    upgrades.MultiplierStep = 0.5f;
    upgrades.TotalMultipliers = 5;
    // Five multipliers span four steps: 2 + (5 - 1) × 0.5 = 4. Counting five steps would give 4.5.
    EXPECT_FLOAT_EQ(upgrades.MaxBaseMultiplier(), 4);
    // The distance from the lowest to the highest multiplier: 4 - 2 = 2.
    EXPECT_FLOAT_EQ(upgrades.MultipliersLength(), 2);
    FinishTrackSettings track;
    track.SegmentLength = 2.5f;
    track.TotalSegments = 10;
    EXPECT_FLOAT_EQ(track.TrackLength(), 25);
    // The collider is one segment longer than the track: 25 + 2.5 = 27.5.
    EXPECT_FLOAT_EQ(track.TrackColliderLength(), 27.5f);
}

TEST(SettingsLookups, CityPatternSizes) {
    CitySettings city;
    city.Spacing = 2;
    city.ClipPlane = 100;
    // The divisor in the example below is GridSize - 1, here 4, and 200 is twice ClipPlane. A grid
    // of 1 would divide by zero, which fits the minimum of 2 that the settings check enforces.
    city.GridSize = 5;
    // R = round(2 × (200 / 4)) = 100; PatternSize = 2 + 100 / 2 = 52.
    EXPECT_FLOAT_EQ(city.PatternSize(), 52);
    // The 50 is PatternSize without one Spacing, 52 - 2, divided by the Spacing of 2.
    EXPECT_EQ(city.PatternGridSize(), 25); // ceil(50 / 2)
    // The square of GridSize, 5 × 5. It equals PatternGridSize with these inputs by coincidence.
    EXPECT_EQ(city.TotalPatterns(), 25);
    city.Spacing = 1;
    city.ClipPlane = 1.25f;
    // With a grid of 2 the divisor is 1, so the value to round is 1 × 2.5, exactly on a half.
    // Rounding halves upwards would give 3 and a pattern size of 4.
    city.GridSize = 2;
    // R = round(2.5) = 2 (halves to even); PatternSize = 1 + 2.
    EXPECT_FLOAT_EQ(city.PatternSize(), 3);
}

TEST(SettingsLookups, ConfettiPresetByLevelType) {
    auto confetti = Load<ConfettiSettings>(
        R"({"_regularPreset": {"Delay": 1}, "_bonusPreset": {"Delay": 2}, "_bossPreset": {"Interval": 0.3}})");
    // Creative levels have no preset of their own and share the regular one.
    EXPECT_FLOAT_EQ(confetti->GetPreset(LevelType::Creative)->Delay, 1);
    EXPECT_FLOAT_EQ(confetti->GetPreset(LevelType::Bonus)->Delay, 2);
    // The boss preset in the text sets Interval alone, so Delay shows the default of a nested
    // object surviving a partial entry.
    EXPECT_FLOAT_EQ(confetti->GetPreset(LevelType::Boss)->Delay, 0.5f);  // default kept
    EXPECT_FLOAT_EQ(confetti->GetPreset(LevelType::Boss)->Interval, 0.3f);
    // Gym levels have no confetti, which callers see as a null preset.
    EXPECT_EQ(confetti->GetPreset(LevelType::Gym), nullptr);
}

TEST(SettingsLookups, WinGaugeMultiplier) {
    auto win = Load<WinPopupSettings>(R"({"GaugeWedges": [{"Multiplier": 5, "MaxAngle": 10},
                                                          {"Multiplier": 3, "MaxAngle": 35},
                                                          {"Multiplier": 2, "MaxAngle": 60}]})");
    // The gauge is symmetric: the sign of the angle does not matter, so the wedges need to
    // describe one side only.
    EXPECT_FLOAT_EQ(win->GetGaugeMultiplier(-30), win->GetGaugeMultiplier(30));
    // 30 is past the first wedge, which ends at 10, and within the second, which ends at 35.
    EXPECT_FLOAT_EQ(win->GetGaugeMultiplier(30), 3);
    // MaxAngle belongs to its own wedge: exactly 10 still gives 5, not 3.
    EXPECT_FLOAT_EQ(win->GetGaugeMultiplier(10), 5);
    EXPECT_FLOAT_EQ(win->GetGaugeMultiplier(75), 2); // beyond every wedge: the last
}

TEST(SettingsLookups, LevelsProgressPointSprites) {
    auto progress = Load<LevelsProgressSettings>(
        R"({"_regularPointNormal": "ui/r", "_regularPointActive": "ui/ra", "_bossPointActive": "ui/ba",
            "_gymPointNormal": "ui/g"})");
    // Creative borrows the regular sprites. The second argument picks the active sprite when true
    // and the normal one when false.
    EXPECT_EQ(progress->GetPointSprite(LevelType::Creative, true).Path, "ui/ra");
    EXPECT_EQ(progress->GetPointSprite(LevelType::Regular, false).Path, "ui/r");
    EXPECT_EQ(progress->GetPointSprite(LevelType::Boss, true).Path, "ui/ba");
    EXPECT_EQ(progress->GetPointSprite(LevelType::Gym, false).Path, "ui/g");
}

TEST(SettingsLookups, RewardsBalanceDelay) {
    RewardsAnimationSettings rewards;
    rewards.FlyingDelay = 0.4f;
    rewards.FlyingStep = 0.05f;
    // The delay is the sum of the two fields, 0.4 + 0.05.
    EXPECT_FLOAT_EQ(rewards.UpdateBalanceDelay(), 0.45f);
}

TEST(SettingsLookups, LevelsSaveByIdAndNames) {
    LevelsSettings levels;
    LevelData a;
    a.ID = 4;
    a.Name = "first";
    LevelData b;
    b.ID = 4;
    b.Name = "second";
    // The first save adds a level to the empty boss list. The second has the same ID, so it
    // replaces that entry instead of adding another.
    levels.SaveLevelByID(a, LevelType::Boss, 4);
    levels.SaveLevelByID(b, LevelType::Boss, 4);
    // An Unknown level type has no list to go to; the boss list must keep its single entry named
    // "second".
    levels.SaveLevelByID(a, LevelType::Unknown, 4);
    ASSERT_EQ(levels.BossLevels.size(), 1u);
    EXPECT_EQ(levels.BossLevels[0].Name, "second");
    // Overwrites the stored name with one built from the ID, so the name "second" is lost.
    levels.UpdateNames();
    EXPECT_EQ(levels.BossLevels[0].Name, "Level_4");
}

TEST(SettingsLookups, TournamentCooldownsAndStars) {
    auto tournament = Load<TournamentSettings>(
        R"({"_cooldownHours": 12, "_debugCooldownMinutes": 3,
            "StarsForLevel": [{"LevelType": "Regular", "Stars": 1}, {"LevelType": "Boss", "Stars": 3},
                              {"LevelType": "Regular", "Stars": 9}]})");
    EXPECT_EQ(tournament->CooldownHours(), 12);
    EXPECT_EQ(tournament->DebugCooldownMinutes(), 3);
    // Regular appears twice and the first entry is used, giving 1 rather than 9.
    EXPECT_EQ(tournament->GetStarsForLevel(LevelType::Regular), 1);
    EXPECT_EQ(tournament->GetStarsForLevel(LevelType::Boss), 3);
    // The switch is read at each call: both cooldowns drop to 0 without a reload, although 12 and
    // 3 are still the loaded values.
    tournament->IsCooldownDisabled = true;
    EXPECT_EQ(tournament->CooldownHours(), 0);
    EXPECT_EQ(tournament->DebugCooldownMinutes(), 0);
}

TEST(SettingsLookups, ChestRoomBestPrize) {
    auto room = Load<ChestRoomSettings>(
        R"({"_firstIterationWinIndex": 2, "_bestPrizeWinIndices": [4, 1, 7],
            "_gemsBestPrizeRange": {"Min": 100, "Max": 100}})");
    // Iteration 0 uses _firstIterationWinIndex, which is 2. The list is not consulted, so its
    // first entry, 4, does not win there.
    EXPECT_TRUE(room->IsBestPrize(0, 2));
    EXPECT_FALSE(room->IsBestPrize(0, 4));
    // Later iterations index the list by the iteration number itself, so iteration 1 reads
    // position 1, which holds 1, and position 0 is first reached at iteration 3.
    EXPECT_TRUE(room->IsBestPrize(1, 1));
    EXPECT_TRUE(room->IsBestPrize(3, 4)); // 3 modulo 3 = 0
    // A fixed seed makes the drawn prize type the same on each run.
    Engine::SeededRandom generator(5);
    EXPECT_EQ(room->GetBestPrizeType(generator), RewardType::Gems);
    // Min and Max are both 100, so the value does not depend on the generator. A Skin request is
    // answered from the gems range as well.
    EXPECT_EQ(room->GetBestPrizeValue(RewardType::Skin, generator), 100);
    auto empty = Load<ChestRoomSettings>(R"({"_firstIterationWinIndex": 2})");
    // With no list there is no length to take the modulo by, so the winning index becomes 0
    // instead.
    EXPECT_TRUE(empty->IsBestPrize(5, 0)); // an empty list yields 0
}

TEST(SettingsLookups, ShootDamageAndRateBySize) {
    auto shoot = Load<ShootSettings>(R"({"smallGunDamage": 1, "mediumGunRate": 4, "largeGunDamage": 3})");
    EXPECT_FLOAT_EQ(shoot->GetDamage(GunSize::Small), 1);
    EXPECT_FLOAT_EQ(shoot->GetDamage(GunSize::Large), 3);
    EXPECT_FLOAT_EQ(shoot->GetRate(GunSize::Medium), 4);
    // Sizes outside the enum, above or below it, get 0.1 for both damage and rate. Since it is not
    // zero, code that divides by the rate still gets a finite result.
    EXPECT_FLOAT_EQ(shoot->GetDamage(static_cast<GunSize>(3)), 0.1f);
    EXPECT_FLOAT_EQ(shoot->GetRate(static_cast<GunSize>(-1)), 0.1f);
}

TEST(SettingsLookups, ProjectilesAreNamedAssetsSharedByType) {
    Game::Settings::MemorySettingsSource source;
    // The file name and the _type differ on purpose: the list refers to the asset as Ice, while
    // the lookup below finds it as IceBall.
    source.Set("settings/projectiles/Ice.json", R"({"_type": "IceBall", "_hitPrefab": "Effects/IceHit"})");
    // The list mixes both forms: a string names a file in settings/projectiles, and an object is
    // the entry itself.
    source.Set("settings/ProjectilesSettings.json",
               R"({"_projectilesData": ["Ice", {"_type": "Poison", "_hitPrefab": "Effects/PoisonHit"}]})");
    SettingsReport report;
    auto projectiles = SettingsTest::LoadOne<ProjectilesSettings>(source, report);
    EXPECT_FALSE(report.HasErrors()) << report.ErrorText();
    EXPECT_EQ(projectiles->GetData(ProjectileType::IceBall).HitPrefab().Name, "Effects/IceHit");
    EXPECT_EQ(projectiles->GetData(ProjectileType::Poison).HitPrefab().Name, "Effects/PoisonHit");
    // Neither entry has the type Pink, so the lookup throws rather than returning an empty
    // projectile.
    EXPECT_THROW(projectiles->GetData(ProjectileType::Pink), std::out_of_range);
}

TEST(SettingsLookups, OrbDataByType) {
    auto orbs = Load<OrbsSettings>(R"({"_data": [{"_type": "Pink", "_novaPrefab": "Effects/PinkNova"}]})");
    EXPECT_EQ(orbs->GetData(OrbType::Pink).NovaPrefab().Name, "Effects/PinkNova");
    // As with projectiles, a type without an entry is a lookup error.
    EXPECT_THROW(orbs->GetData(OrbType::Blue), std::out_of_range);
}
