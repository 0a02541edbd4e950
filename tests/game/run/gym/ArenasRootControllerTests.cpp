/*
 * Runs an ArenasRootController in a test context over three hand-built stages and a straight
 * 100-unit road. The fixture's constructor does the setup in order: road, stages, bindings,
 * Initialize, recorder, then a Loaded event with the main arena already in the model. The tests
 * send level and battle events or fire a stage's Triggered signal, and read the outcome from the
 * shared stage list, from ActiveArenasData and from the recorded ArenaReached events.
 */
#include "game/run/gym/ArenasRootController.h"

#include "engine/spline/SplineComponent.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "tests/game/run/gym/GymTestScene.h"
#include "tests/game/run/support/RunTestContext.h"

#include <gtest/gtest.h>

namespace {

using Game::Events::BattleEvents;
using Game::Events::GameEvents;
using Game::Events::LevelEvents;

class ArenasRootControllerTest : public ::testing::Test {
protected:
    ArenasRootControllerTest() {
        Engine::Spline spline(Engine::SplineType::Linear, 10,
                              {Engine::SplinePoint(Engine::Vector3(0, 0, 0)), Engine::SplinePoint(Engine::Vector3(0, 0, 100))});
        // The spline is a single straight line along z from 0 to 100, so a stage's z is also its
        // distance along the road.
        road->SetSpline(*Engine::GameObject::Create("Road")->AddComponent<Engine::SplineComponent>(std::move(spline)));
        // Authored out of road order; the second and third less than a unit apart.
        far = GymTest::MakeStage("far", Engine::Vector3(0, 0, 40));
        nearLate = GymTest::MakeStage("near, authored first", Engine::Vector3(0, 0, 20.6f));
        // By exact distance this stage would come first, 20.0 before 20.6. It is expected to stay
        // second, because the two count as a tie.
        nearEarly = GymTest::MakeStage("near, authored second", Engine::Vector3(0, 0, 20.0f));
        *stages = {far, nearLate, nearEarly};
        context = Engine::GameObject::Create("context")->AddComponent<RunTest::Context>();
        context->Bindings = [this](RunTest::Context& c) {
            c.BindInstance(stages);
            c.BindInstance(road);
            c.BindInstance(model);
            c.BindController<Game::ArenasRootController>();
        };
        context->Initialize();
        // The recorder is given the address of heard, so the tests count events straight from the
        // fixture's vector.
        auto recorder = std::make_shared<RunTest::Recorder>(&heard);
        recorder->Listen(GameEvents::ArenaReached, "ArenaReached");
        context->Root().AddController(recorder);
        LoadLevel();
    }
    // Puts the list back to the main arena alone before Loaded, because the controller adds the
    // stages in front of whatever the list holds.
    void LoadLevel() {
        model->ActiveArenasData = {Game::ArenaTransformData(Engine::Vector3(0, 0, 100), Engine::IdentityRotation())};
        context->DispatchEvent(LevelEvents::Loaded);
    }
    std::vector<float> ArenaDistances() const {
        std::vector<float> z;
        for (const auto& arena : model->ActiveArenasData) z.push_back(arena.Position.z);
        return z;
    }

    Engine::Runtime runtime;
    std::shared_ptr<std::vector<Game::MiddleArenaView*>> stages = std::make_shared<std::vector<Game::MiddleArenaView*>>();
    std::shared_ptr<Game::RoadService> road = std::make_shared<Game::RoadService>();
    std::shared_ptr<Game::GameModel> model = std::make_shared<Game::GameModel>();
    Game::MiddleArenaView* far = nullptr;
    Game::MiddleArenaView* nearLate = nullptr;
    Game::MiddleArenaView* nearEarly = nullptr;
    RunTest::Context* context = nullptr;
    std::vector<RunTest::Heard> heard;
};

TEST_F(ArenasRootControllerTest, StagesGoInFrontOfTheMainArenaInRoadOrderKeepingTiesAsAuthored) {
    // The controller sorts the shared vector in place, so the order shows through the fixture's
    // own pointer.
    EXPECT_EQ(*stages, (std::vector<Game::MiddleArenaView*>{nearLate, nearEarly, far}));
    EXPECT_EQ(ArenaDistances(), (std::vector<float>{20.6f, 20.0f, 40.0f, 100.0f}));
    // The order of handlers matters here: GymMonstersController places enemies from
    // ActiveArenasData on the same Loaded event.
    EXPECT_EQ(context->Find<Game::ArenasRootController>()->EventsPriority(), Corvane::Essence::ControllerEventPriority::High);
}

TEST_F(ArenasRootControllerTest, TheHeroOnAStageIsAnArrival) {
    far->Triggered.Invoke();
    nearEarly->Triggered.Invoke();
    EXPECT_EQ(RunTest::Count(heard, "ArenaReached"), 2);
    // Clear ends the listening, so the next trigger leaves the count at 2.
    context->DispatchEvent(LevelEvents::Clear);
    far->Triggered.Invoke();
    EXPECT_EQ(RunTest::Count(heard, "ArenaReached"), 2);
}

TEST_F(ArenasRootControllerTest, AWonStageLeavesTheListWithItsEffectsAndARestartBringsEveryStageBack) {
    // Each pre-win takes the front entry off the list and plays that stage's effects: 20.6 goes
    // first, then 20.0, then 40.
    context->DispatchEvent(BattleEvents::GymArenaPreWin);
    EXPECT_TRUE(nearLate->_winEffects[0].Get()->IsPlaying());
    EXPECT_EQ(ArenaDistances(), (std::vector<float>{20.0f, 40.0f, 100.0f}));
    context->DispatchEvent(BattleEvents::GymArenaPreWin);
    EXPECT_TRUE(nearEarly->_winEffects[0].Get()->IsPlaying());
    context->DispatchEvent(BattleEvents::GymArenaPreWin);
    EXPECT_TRUE(far->_winEffects[0].Get()->IsPlaying());
    EXPECT_EQ(ArenaDistances(), (std::vector<float>{100.0f}));
    // The model is not refilled by hand here: the controller itself puts all three stages back
    // before the main arena that was left.
    context->DispatchEvent(LevelEvents::Restart);
    EXPECT_EQ(ArenaDistances(), (std::vector<float>{20.6f, 20.0f, 40.0f, 100.0f}));
    // Listened to once each, not once per registration.
    far->Triggered.Invoke();
    // Restart comes without a Clear in between, so a second subscription on top of the one from
    // Loaded would make this 2.
    EXPECT_EQ(RunTest::Count(heard, "ArenaReached"), 1);
}

} // namespace
