/*
 * Checks the rules of the model that holds the state of a running level: the squad size limit, the
 * collectable counters, upgrades, level types, arenas and queries about the squad. The tests set
 * public fields directly and then ask the model, since its answers are worked out from those
 * fields. Upgrades also reach the preference store, which the fixture puts in a temporary folder.
 */
#include "game/shell/state/GameModel.h"

#include "StateFixture.h"

namespace Game {
namespace {

using Testing::StateTest;

// Builds a squad member without a view; the squad queries are answered from the model's state and
// size.
MonsterDataPtr Monster(MonsterState state, MonsterSize size) {
    auto model = std::make_shared<MonsterModel>(MonsterType::Bat);
    model->State = state;
    model->Size = size;
    return std::make_shared<MonsterData>(MonsterType::Bat, nullptr, model);
}

// Values outside the range are moved to the nearer end and not refused: 5 becomes 3 and -4 becomes
// 2.
TEST_F(StateTest, MaxSquadSizeStaysWithinTwoAndThree) {
    GameModel model;
    EXPECT_EQ(model.MaxSquadSize(), 3);
    for (auto [given, kept] : {std::pair{1, 2}, {2, 2}, {3, 3}, {5, 3}, {-4, 2}}) {
        model.SetMaxSquadSize(given);
        EXPECT_EQ(model.MaxSquadSize(), kept) << given;
    }
}

// Egg goes from 4 to 3 and Key from 0 to 2. Writes to Upgrader and HealSphere leave nothing to
// read back: Upgrader is still 0 after adding 3.
TEST_F(StateTest, CollectableCountersOfTheFourKinds) {
    GameModel model;
    model.SetCollectableValue(CollectableType::Egg, 4);
    model.ChangeCollectableValue(CollectableType::Egg, -1);
    model.ChangeCollectableValue(CollectableType::Key, 2);
    model.ChangeCollectableValue(CollectableType::Upgrader, 3);
    model.SetCollectableValue(CollectableType::HealSphere, 3);
    EXPECT_EQ(model.EggsCounter, 3);
    EXPECT_EQ(model.GetCollectableValue(CollectableType::Key), 2);
    EXPECT_EQ(model.GetCollectableValue(CollectableType::Upgrader), 0);
    EXPECT_TRUE(model.HasCollectable(CollectableType::Egg));
    EXPECT_FALSE(model.HasCollectable(CollectableType::Gem));
    EXPECT_FALSE(model.HasCollectable(CollectableType::HealSphere));
}

TEST_F(StateTest, UpgradeSavesForEveryType) {
    GameModel model;
    // An unknown type raises no level, yet the call still writes the player's document.
    model.Upgrade(UpgradeType::Unknown);
    EXPECT_EQ(model.PowerLevel, 1);
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey("PlayerState"));
    model.Upgrade(UpgradeType::Power);
    EXPECT_EQ(model.GetUpgradeLevel(UpgradeType::Power), 2);
    EXPECT_EQ(model.GetUpgradeLevel(UpgradeType::Unknown), 0);
    EXPECT_NE(StoredOnDisk("PlayerState").find(R"("PowerLevel":2)"), std::string::npos);
}

TEST_F(StateTest, LevelTypeQueriesAndClear) {
    GameModel model;
    EXPECT_EQ(model.LevelType, LevelType::Regular);
    model.LevelType = LevelType::Bonus;
    EXPECT_TRUE(model.IsCompanionMode());
    EXPECT_TRUE(model.IsBonusLevel());
    model.LevelType = LevelType::Gym;
    EXPECT_FALSE(model.IsCompanionMode());
    EXPECT_TRUE(model.IsGymLevel());
    model.LevelAttempt = 3;
    model.MonstersCounter = 2;
    model.Power = 0.7f;
    model.EggsCounter = 5;
    // Clear resets what belongs to the level attempt but keeps the eggs.
    model.Clear();
    EXPECT_EQ(model.LevelAttempt, 0);
    EXPECT_EQ(model.MonstersCounter, 0);
    EXPECT_EQ(model.Power, 0.0f);
    EXPECT_EQ(model.EggsCounter, 5);
}

TEST_F(StateTest, ArenasFirstAndLast) {
    GameModel model;
    // With no arenas there is no last one to return, so the call throws.
    EXPECT_THROW(model.LastArenaTransformData(), std::logic_error);
    model.ActiveArenasData = {{{0, 0, 10}, Engine::IdentityRotation()}, {{0, 0, 90}, Engine::IdentityRotation()}};
    EXPECT_EQ(model.CurrentBattleArena().Position.z, 10.0f);
    EXPECT_EQ(model.LastArenaTransformData().Position.z, 90.0f);
    EXPECT_FALSE(model.IsOneArenaLeft());
}

TEST_F(StateTest, SquadQueries) {
    GameModel model;
    EXPECT_FALSE(model.IsSquadCanBeUpgraded());
    EXPECT_FALSE(model.IsArenaReaching());
    model.SquadMonsters = {Monster(MonsterState::Running, MonsterSize::Large)};
    EXPECT_FALSE(model.IsSquadCanBeUpgraded());
    model.SquadMonsters.push_back(Monster(MonsterState::ArenaReaching, MonsterSize::Medium));
    EXPECT_TRUE(model.IsSquadCanBeUpgraded());
    EXPECT_TRUE(model.IsArenaReaching());
    // The monster that remains is Running, so from here the hero's state alone must make the
    // answer true.
    model.SquadMonsters.pop_back();
    model.HeroState = HeroState::ArenaReaching;
    EXPECT_TRUE(model.IsArenaReaching());
    EXPECT_TRUE(model.IsInterstitialsAvailable());
}

} // namespace
} // namespace Game
