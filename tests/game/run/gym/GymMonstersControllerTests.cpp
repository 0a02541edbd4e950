/*
 * Checks where a gym level's enemies stand, how large they are and which of them fights first. The
 * fixture fills the model with arenas and fixed formation distances; each test adds a team and
 * then sends Loaded or Restart, on which the controller places the team, sets sizes and resets
 * BattleBadMonsters. A last case sends AddToSquad to place a monster on the good side during a
 * fight. Team has to run before Loaded, since placement uses the list as it stands at that moment.
 */
#include "game/run/gym/GymMonstersController.h"

#include "engine/core/Log.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/MonsterEvents.h"
#include "tests/game/run/gym/GymTestScene.h"
#include "tests/game/run/support/RunTestContext.h"

#include <gtest/gtest.h>

namespace {

using Game::MonsterSize;
using Game::Events::LevelEvents;
using Game::Events::MonsterEvents;
using GymTest::ExpectNear;

class GymMonstersControllerTest : public ::testing::Test {
protected:
    GymMonstersControllerTest() {
        // With a spacing of 2 and an offset of 3, the first of a row of k enemies stands at x =
        // -(k - 1) * 2 / 2 and z = 3 from the arena's centre, so sideways and forward shifts
        // cannot be confused.
        monsters->PositionSpacing = 2.0f;
        monsters->PositionOffset = 3.0f;
        // The stage centres below already have y 0.4, and enemies are expected at 0.4, not 0.8:
        // the height is not added twice.
        gym->ArenaYPosition = 0.4f;
        model->LevelType = Game::LevelType::Gym;
        // Two stages and the main arena; the second stage is turned right.
        model->ActiveArenasData = {Game::ArenaTransformData(Engine::Vector3(0, 0.4f, 20), Engine::IdentityRotation()),
                                   Game::ArenaTransformData(Engine::Vector3(0, 0.4f, 40), Engine::Rotation::Euler(0, 90, 0)),
                                   Game::ArenaTransformData(Engine::Vector3(0, 0, 60), Engine::IdentityRotation())};
        context = Engine::GameObject::Create("context")->AddComponent<RunTest::Context>();
        context->Bindings = [this](RunTest::Context& c) {
            c.BindInstance(model);
            c.BindInstance(monsters);
            c.BindInstance(gym);
            c.BindController<Game::GymMonstersController>();
        };
        context->Initialize();
    }

    // Appends to the team. The monsters come from MakeMonster at size Large, so any other size
    // seen later was set by the placement.
    void Team(int count) {
        for (int i = 0; i < count; ++i) model->BadMonsters.push_back(GymTest::MakeMonster("Enemy " + std::to_string(i + 1)));
    }
    // Yaw in degrees, read from the body. The second stage's row expects 270, not -90.
    float YawOf(const Game::MonsterDataPtr& monster) {
        return Engine::Rotation::ToEuler(GymTest::BodyOf(monster).Rotation()).y;
    }

    Engine::Runtime runtime;
    std::shared_ptr<Game::GameModel> model = std::make_shared<Game::GameModel>();
    std::shared_ptr<Game::MonstersSettings> monsters = std::make_shared<Game::MonstersSettings>();
    std::shared_ptr<Game::GymLevelSettings> gym = std::make_shared<Game::GymLevelSettings>();
    RunTest::Context* context = nullptr;
};

TEST_F(GymMonstersControllerTest, EachEnemyStandsAtItsArenaFirstOfAFormationOneSizeLarger) {
    Team(3);
    context->DispatchEvent(LevelEvents::Loaded);
    // Enemies look back against their arena's direction: yaw 0 + 180 = 180 at the unturned arenas
    // and 90 + 180 = 270 at the turned stage.
    struct Row {
        Engine::Vector3 Position;
        float Yaw;
        MonsterSize Size;
    } rows[] = {
        // k = 1: (0, 0, 3) at the first stage, raised.
        {{0, 0.4f, 23}, 180.0f, MonsterSize::Small},
        // k = 2: (-1, 0, 3) turned right is (3, 0, 1), raised.
        {{3, 0.4f, 41}, 270.0f, MonsterSize::Medium},
        // k = 3: (-2, 0, 3) at the main arena, on the road.
        {{-2, 0, 63}, 180.0f, MonsterSize::Large},
    };
    for (size_t i = 0; i < 3; ++i) {
        ExpectNear(GymTest::PositionOf(model->BadMonsters[i]), rows[i].Position, "enemy " + std::to_string(i + 1));
        EXPECT_NEAR(YawOf(model->BadMonsters[i]), rows[i].Yaw, 1e-2f);
        EXPECT_EQ(model->BadMonsters[i]->Size(), rows[i].Size);
    }
    // An assertion, because the next line reads element 0.
    ASSERT_EQ(model->BattleBadMonsters.size(), 1u);
    EXPECT_EQ(model->BattleBadMonsters[0], model->BadMonsters[0]);
}

TEST_F(GymMonstersControllerTest, ARestartPlacesTheTeamAgainWithOnlyTheFirstInTheFight) {
    Team(3);
    context->DispatchEvent(LevelEvents::Loaded);
    // The fight moved the enemies and the list on.
    model->BattleBadMonsters = {model->BadMonsters[1], model->BadMonsters[0]};
    // Three things are now out of place: the order of the fight list, the first enemy's position
    // and the third enemy's size. The checks after Restart cover each of them.
    GymTest::BodyOf(model->BadMonsters[0]).SetPosition(Engine::Vector3(9, 9, 9));
    model->BadMonsters[2]->SetSize(MonsterSize::Small);
    context->DispatchEvent(LevelEvents::Restart);
    ExpectNear(GymTest::PositionOf(model->BadMonsters[0]), {0, 0.4f, 23});
    EXPECT_EQ(model->BadMonsters[2]->Size(), MonsterSize::Large);
    ASSERT_EQ(model->BattleBadMonsters.size(), 1u);
    EXPECT_EQ(model->BattleBadMonsters[0], model->BadMonsters[0]);
}

TEST_F(GymMonstersControllerTest, SurplusEnemiesStandAtTheLastArena) {
    // Leaves arenas at z 20 and z 60 for four enemies, so those from the second on share the main
    // arena.
    model->ActiveArenasData.erase(model->ActiveArenasData.begin() + 1); // one stage and the main arena
    Team(4);
    context->DispatchEvent(LevelEvents::Loaded);
    // The sideways shift keeps growing with the enemy's number although the arena stays the same:
    // -1, -2, -3. This keeps the surplus enemies from standing inside one another.
    ExpectNear(GymTest::PositionOf(model->BadMonsters[1]), {-1, 0, 63});
    ExpectNear(GymTest::PositionOf(model->BadMonsters[2]), {-2, 0, 63});
    ExpectNear(GymTest::PositionOf(model->BadMonsters[3]), {-3, 0, 63});
    // Sizes keep cycling after Large.
    EXPECT_EQ(model->BadMonsters[3]->Size(), MonsterSize::Small);
    EXPECT_EQ(model->BattleBadMonsters.size(), 1u);
}

TEST_F(GymMonstersControllerTest, AnEmptyTeamPlacesNothing) {
    // The leftover entry shows that the fight list is emptied even when there is no first enemy to
    // put in it.
    model->BattleBadMonsters = {GymTest::MakeMonster("left over")};
    context->DispatchEvent(LevelEvents::Loaded);
    EXPECT_TRUE(model->BattleBadMonsters.empty());
    context->DispatchEvent(LevelEvents::Restart);
    EXPECT_TRUE(model->BattleBadMonsters.empty());
}

TEST_F(GymMonstersControllerTest, AMonsterJoiningInAFightGoesToItsSlotAtTheCurrentArena) {
    Team(3);
    context->DispatchEvent(LevelEvents::Loaded);
    // The monster already in the squad takes slot 0, which leaves slot 1 for the joiner.
    model->SquadMonsters = {GymTest::MakeMonster("squad 1", Game::MonsterState::Battle)};
    auto joiner = GymTest::MakeMonster("joiner");
    // A spot that is no slot of the formation, so both staying and moving are visible.
    GymTest::BodyOf(joiner).SetPosition(Engine::Vector3(5, 0, 5));
    // Outside a fight nothing moves it.
    model->LevelState = Game::LevelState::Gameplay;
    context->DispatchEvent(MonsterEvents::AddToSquad, joiner);
    ExpectNear(GymTest::PositionOf(joiner), {5, 0, 5});
    // Slot 1 of the good side against one enemy: (2, 0, -3) at the first stage, raised.
    model->LevelState = Game::LevelState::Battle;
    context->DispatchEvent(MonsterEvents::AddToSquad, joiner);
    // The row is laid out for one enemy, so slot 0 is at x 0 and slot 1 one spacing further, at 2.
    // The good side stands at -3 along z: 20 - 3 = 17.
    ExpectNear(GymTest::PositionOf(joiner), {2, 0.4f, 17});
}

} // namespace
