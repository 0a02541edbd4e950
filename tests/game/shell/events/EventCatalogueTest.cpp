/*
 * Checks that catalogue events work as separate channels on an event bus. A listener is attached
 * to an event object, and sending that object with its payload runs the matching callbacks before
 * the call returns. Identity comes from the event and its holder, not from the member name alone,
 * so two holders can reuse a name with different payload types.
 */
#include "game/shell/events/EventCatalogue.h"

#include "framework/events/EventBus.h"

#include <gtest/gtest.h>

#include <set>

using namespace Game::Events;

TEST(EventCatalogueTest, SameNamesInTwoHoldersAreDistinctEvents) {
    Corvane::Essence::EventBus bus;
    int level = 0, battle = 0, gameUpgrades = 0, monsterUpgrades = 0;
    bus.AddListener(LevelEvents::Failed, Corvane::Signals::Callback<const Game::FailType&>([&](const Game::FailType&) { ++level; }));
    bus.AddListener(BattleEvents::Failed, Corvane::Signals::Callback<>([&] { ++battle; }));
    bus.AddListener(GameEvents::Upgrade, Corvane::Signals::Callback<const Game::UpgradeType&>([&](const Game::UpgradeType&) { ++gameUpgrades; }));
    bus.AddListener(MonsterEvents::Upgrade, Corvane::Signals::Callback<>([&] { ++monsterUpgrades; }));

    // Were events matched by bare name, these two sends would also reach the level and game
    // listeners, which expect a payload that is not supplied.
    bus.ReceiveEvent(BattleEvents::Failed);
    bus.ReceiveEvent(MonsterEvents::Upgrade);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(battle, 1);
    EXPECT_EQ(gameUpgrades, 0);
    EXPECT_EQ(monsterUpgrades, 1);
    // The reverse direction: the level event must leave the battle counter at 1.
    bus.ReceiveEvent(LevelEvents::Failed, Game::FailType::Saw);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(battle, 1);
}

TEST(EventCatalogueTest, EveryEventHasItsOwnIdentity) {
    std::set<int32_t> hashes;
    for (const Corvane::Essence::CorvaneEventBase* event :
         std::initializer_list<const Corvane::Essence::CorvaneEventBase*>{
             &LevelEvents::Load, &LevelEvents::Failed, &BattleEvents::Failed, &GameEvents::HeroDead,
             &GameEvents::PlayerStateLoaded, &MonsterEvents::Dying, &GatesEvents::GateCharged,
             &GunsEvents::GunRateUpgrade, &TouchEvents::TouchMoved, &KeyboardEvents::UpKeyPressed,
             &CollectablesEvents::Claim, &BonusEvents::ChestOpened}) {
        EXPECT_FALSE(event->IsCrossContext());
        // The set drops duplicates, so two events sharing a hash would leave fewer than the twelve
        // listed. An event added to the list needs the count below raised as well.
        hashes.insert(event->Hash());
    }
    EXPECT_EQ(hashes.size(), 12u);
}

TEST(EventCatalogueTest, PayloadsReachTypedListeners) {
    Corvane::Essence::EventBus bus;
    // The callback copies the payload here, so it can be examined after the send has finished.
    Game::MonsterSpawnData received;
    bus.AddListener(MonsterEvents::SpawnGoodMonster,
                    Corvane::Signals::Callback<const Game::MonsterSpawnData&>([&](const Game::MonsterSpawnData& d) { received = d; }));
    bus.ReceiveEvent(MonsterEvents::SpawnGoodMonster,
                     Game::MonsterSpawnData(Game::MonsterType::Cat, Game::MonsterSize::Large, {1, 2, 3}, 7));
    EXPECT_EQ(received.Type, Game::MonsterType::Cat);
    EXPECT_EQ(received.Capacity, 7);
}
