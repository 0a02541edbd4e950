/*
 * Checks how bodies rise onto a gym stage and come down behind it, first through the two ramp
 * functions alone and then through frames of a running context. LiftHeight and LowerHeight turn a
 * distance from the arena's centre into an optional height. In the fixture, ArenaReached starts
 * the lift, GymArenaWin starts the descent and Restart stops the lift. The tests put a body at a
 * chosen distance, send the event, run frames and read the body's y.
 */
#include "game/run/gym/CharactersYPositionController.h"

#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "tests/game/run/gym/GymTestScene.h"
#include "tests/game/run/support/RunTestContext.h"

#include <gtest/gtest.h>

namespace {

using Game::CharactersYPositionController;
using Game::Events::BattleEvents;
using Game::Events::GameEvents;
using Game::Events::LevelEvents;

TEST(LiftRamps, RiseFromTwelveToEightUnitsAndStayWithinTheStageHeight) {
    // The defaults are used on purpose: the rows below hold only for a ramp from 12 to 8 units, 4
    // long and 0.4 high.
    const Game::GymLevelSettings settings; // 12, 8, 4, 0.4
    // An empty height means the ramp has nothing to set at that distance. In between, the height
    // is the share of the ramp already covered: at 10 units it is (12 - 10) / 4 * 0.4 = 0.2, in
    // both directions.
    struct Case {
        float Distance;
        std::optional<float> Up, Down;
    } cases[] = {
        {12.0f, 0.0f, std::nullopt},  // the foot of both ramps
        {10.0f, 0.2f, 0.2f},          // half way
        {8.0f, std::nullopt, 0.4f},   // the top: the lift is complete
        {20.0f, 0.0f, std::nullopt},  // arriving from far away: on the road, not below it
        {4.0f, std::nullopt, 0.4f},   // well inside the stage: never above it
    };
    for (const Case& c : cases) {
        const std::optional<float> up = CharactersYPositionController::LiftHeight(c.Distance, settings);
        const std::optional<float> down = CharactersYPositionController::LowerHeight(c.Distance, settings);
        // These two assertions must come before the comparisons below, which read c.Up and c.Down
        // whenever the function returned a height.
        ASSERT_EQ(up.has_value(), c.Up.has_value()) << c.Distance;
        ASSERT_EQ(down.has_value(), c.Down.has_value()) << c.Distance;
        if (up) {
            EXPECT_NEAR(*up, *c.Up, 1e-5f) << c.Distance;
        }
        if (down) {
            EXPECT_NEAR(*down, *c.Down, 1e-5f) << c.Distance;
        }
    }
}

// One stage centred at z 20.4 and the main arena at z 60, with the hero and one running squad
// monster. Bodies are moved through their rigidbodies, and what the controller does to them shows
// after a frame.
class LiftTest : public ::testing::Test {
protected:
    LiftTest() {
        hero = GymTest::MakeHero();
        // Centres on the road's level, so distances read plainly.
        model->ActiveArenasData = {Game::ArenaTransformData(Engine::Vector3(0, 0, 20.4f), Engine::IdentityRotation()),
                                   Game::ArenaTransformData(Engine::Vector3(0, 0, 60), Engine::IdentityRotation())};
        squad = GymTest::MakeMonster("squad", Game::MonsterState::Running);
        model->SquadMonsters = {squad};
        context = Engine::GameObject::Create("context")->AddComponent<RunTest::Context>();
        context->Bindings = [this](RunTest::Context& c) {
            c.BindInstance(model);
            c.BindInstance(settings);
            // The hero is a component in the scene, so he is bound by reference, unlike the model
            // and settings, which are shared pointers.
            c.BindInstance<Game::HeroView, Game::HeroView>(*hero);
            c.BindController<CharactersYPositionController>();
        };
        context->Initialize();
    }
    Engine::Rigidbody& Hero() { return *hero->Rigidbody(); }

    Engine::Runtime runtime;
    std::shared_ptr<Game::GameModel> model = std::make_shared<Game::GameModel>();
    std::shared_ptr<Game::GymLevelSettings> settings = std::make_shared<Game::GymLevelSettings>();
    Game::HeroView* hero = nullptr;
    Game::MonsterDataPtr squad;
    RunTest::Context* context = nullptr;
};

TEST_F(LiftTest, TheHeroAndTheSquadRiseAsTheyWalkOntoTheStage) {
    Hero().SetPosition(Engine::Vector3(0, 0, 10.4f)); // 10 from the centre
    // The monster stands 10 units beyond the centre and the hero 10 units before it. Both rise to
    // 0.2, so the side does not matter, only the distance.
    GymTest::BodyOf(squad).SetPosition(Engine::Vector3(0, 0, 30.4f));
    context->DispatchEvent(GameEvents::ArenaReached);
    runtime.RunFrame();
    EXPECT_NEAR(Hero().Position().y, 0.2f, 1e-3f);
    EXPECT_NEAR(GymTest::PositionOf(squad).y, 0.2f, 1e-3f);
    // Walking on: the ramp ends at 8 units and the last height stays.
    Hero().SetPosition(Engine::Vector3(0, Hero().Position().y, 11.4f));
    runtime.RunFrame();
    // At 9 units from the centre the ramp gives (12 - 9) / 4 * 0.4 = 0.3.
    EXPECT_NEAR(Hero().Position().y, 0.3f, 1e-2f);
    Hero().SetPosition(Engine::Vector3(0, Hero().Position().y, 13.0f));
    runtime.RunFrames(3);
    // The height is read, not assumed, because the jump from 9 to 7.4 units skips the point where
    // the ramp ends.
    const float top = Hero().Position().y;
    Hero().SetPosition(Engine::Vector3(0, top, 20.0f));
    runtime.RunFrames(3);
    // Exact equality is meant: past the end of the ramp no further change of height is accepted,
    // however small.
    EXPECT_EQ(Hero().Position().y, top);
}

TEST_F(LiftTest, AFarBodyStaysOnTheRoadUntilTheRampReachesIt) {
    Hero().SetPosition(Engine::Vector3(0, 0, -10)); // 30 from the centre
    context->DispatchEvent(GameEvents::ArenaReached);
    runtime.RunFrames(3);
    // Without a lower limit the ramp would give about (12 - 30) / 4 * 0.4 = -1.8 here and sink him
    // into the road.
    EXPECT_EQ(Hero().Position().y, 0.0f);
}

TEST_F(LiftTest, TheMainArenaHasNoLift) {
    // With the stage gone, the one entry left is the main arena at z 60. The hero then stands 10
    // units from it, where a stage would raise him to 0.2.
    model->ActiveArenasData.erase(model->ActiveArenasData.begin());
    Hero().SetPosition(Engine::Vector3(0, 0, 50));
    context->DispatchEvent(GameEvents::ArenaReached);
    runtime.RunFrames(3);
    EXPECT_EQ(Hero().Position().y, 0.0f);
}

TEST_F(LiftTest, AfterAStageWinTheBodiesComeDownBehindIt) {
    Hero().SetPosition(Engine::Vector3(0, 0.4f, 20.4f));
    context->DispatchEvent(GameEvents::ArenaReached);
    runtime.RunFrame();
    // From here the descent applies. At the centre it still gives the full 0.4, so he stays up
    // until he has walked far enough past it.
    context->DispatchEvent(BattleEvents::GymArenaWin);
    runtime.RunFrames(3);
    EXPECT_NEAR(Hero().Position().y, 0.4f, 1e-4f); // still on the stage
    Hero().SetPosition(Engine::Vector3(0, 0.4f, 30.4f)); // 10 past the centre
    runtime.RunFrames(2);
    EXPECT_NEAR(Hero().Position().y, 0.2f, 1e-3f);
}

TEST_F(LiftTest, ARestartStopsTheLift) {
    Hero().SetPosition(Engine::Vector3(0, 0, 10.4f));
    context->DispatchEvent(GameEvents::ArenaReached);
    runtime.RunFrame();
    context->DispatchEvent(LevelEvents::Restart);
    // He is put back on the road 9 units from the centre, where a lift still running would raise
    // him to 0.3.
    Hero().SetPosition(Engine::Vector3(0, 0, 11.4f));
    runtime.RunFrames(3);
    EXPECT_EQ(Hero().Position().y, 0.0f);
}

} // namespace
