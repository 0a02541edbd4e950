/*
 * The phase calculation is tested directly as a static function; the controllers run inside the
 * context that the scene builds. Each of those tests adds its controllers, initializes the
 * context, then dispatches a level event or fires a view's signal, and reads the outcome from a
 * spy view or from a counter behind a small listening controller. Initialization has to come
 * before the dispatch, because that is when the tests expect the controllers to start reacting.
 */
#include "engine/scene/GameObject.h"
#include "engine/spline/SplineComponent.h"
#include "game/run/gates/HealGateView.h"
#include "game/run/level/controllers/HealGateController.h"
#include "game/run/level/controllers/MainArenaController.h"
#include "game/run/level/controllers/ObstaclesController.h"
#include "game/run/obstacles/ObstacleView.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/GatesEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/settings/gameplay/ObstaclesSettings.h"
#include "tests/game/run/level/controllers/LevelTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Game;
using namespace Game::Events;
using Engine::Vector3;

namespace {

// The distance is the obstacle's minus the hero's, and the phase is what remains after whole
// steps, divided by the step, with the sign of the distance. For 9 and a step of 4, two steps are
// dropped, 1 is left and 1 / 4 = 0.25.
TEST(ObstaclePhase, FollowsTheHerosDistanceWithinOneStep) {
    struct Case {
        float Distance;
        float Step;
        float Phase;
    };
    const Case table[] = {
        {0.0f, 4.0f, -0.0f},   // level with the hero
        {0.4f, 4.0f, 0.1f},    // just ahead
        {-0.4f, 4.0f, -0.1f},  // just behind
        {4.0f, 4.0f, 0.0f},    // exactly one step ahead: the swing starts again
        {9.0f, 4.0f, 0.25f},   // two steps and a quarter
        {-9.0f, 4.0f, -0.25f}, //
        {3.0f, 0.0f, 0.0f},    // no step: no motion, never NaN
        {3.0f, -2.0f, 0.0f},
    };
    for (const Case& c : table) {
        const float phase = ObstaclesController::GetPhase(c.Distance, c.Step);
        EXPECT_FALSE(std::isnan(phase)) << c.Distance << " / " << c.Step;
        EXPECT_NEAR(phase, c.Phase, 1e-5f) << c.Distance << " / " << c.Step;
    }
    // The comparison in the loop cannot tell -0.0 from 0.0, so the sign of the level position is
    // checked by its bit.
    EXPECT_TRUE(std::signbit(ObstaclesController::GetPhase(0.0f, 4.0f)));
}

// An obstacle that remembers the phases it was driven with.
class PhaseSpy : public Engine::Behaviour<PhaseSpy, ObstacleView> {
public:
    // Grows by one with each call, so the size tells how often the obstacle was driven and the
    // last element is its current phase.
    std::vector<float> Phases;
    int Redraws = 0;
    void UpdatePosition(float phase) override { Phases.push_back(phase); }
    void Redraw() override { ++Redraws; }
};

class RunControllersTest : public ::testing::Test, protected LevelTest::Scene {
protected:
    RunControllersTest() {
        Engine::SplineComponent* spline = levelView->Spline();
        // The component gets the level's line first, so the road service receives a spline that
        // already has its points.
        spline->SetSpline(levels->Data.Spline);
        road->SetSpline(*spline);
    }
    // The obstacle stands 1 to the side of the road. Its measured distance must still be z, which
    // shows that the position is projected onto the spline.
    PhaseSpy* Obstacle(ObstacleType type, float z) {
        auto* view = Engine::GameObject::Create("Obstacle")->AddComponent<PhaseSpy>();
        view->_type = type;
        view->GetTransform().SetPosition(Vector3(1.0f, 0.0f, z));
        obstacles->push_back(view);
        return view;
    }
    LevelTest::Scene& scene = *this;
};

TEST_F(RunControllersTest, ObstaclesAreMeasuredAtTheLoadAndDrivenByTheHerosDistance) {
    auto obstaclesSettings = settings->Get<ObstaclesSettings>();
    PhaseSpy* saw = Obstacle(ObstacleType::Saw, 30.0f);
    PhaseSpy* axe = Obstacle(ObstacleType::Axe, 50.0f);
    auto controller = std::make_shared<ObstaclesController>(obstacles, model, obstaclesSettings, road);
    context->Add(controller);
    context->Initialize();
    // Set before the load, because loading also drives the obstacles once: 30 - 10 = 20 for the
    // saw.
    model->HeroDistance = 10.0f;
    context->DispatchEvent(LevelEvents::Loaded);
    ASSERT_EQ(controller->Distances(), (std::vector<float>{30.0f, 50.0f}));
    ASSERT_EQ(saw->Phases.size(), 1u);
    EXPECT_NEAR(saw->Phases[0], ObstaclesController::GetPhase(20.0f, obstaclesSettings->GetObstacleStep(ObstacleType::Saw)), 1e-5f);
    // Each frame, from wherever the hero is; standing still, the same phase.
    model->HeroDistance = 45.0f;
    // The hero is now at 45, so the axe is 50 - 45 = 5 ahead and the saw 30 - 45 = -15, which is
    // behind.
    runtime.RunFrame();
    EXPECT_NEAR(axe->Phases.back(), ObstaclesController::GetPhase(5.0f, obstaclesSettings->GetObstacleStep(ObstacleType::Axe)), 1e-5f);
    EXPECT_LE(saw->Phases.back(), 0.0f); // behind the hero
    const float standing = axe->Phases.back();
    runtime.RunFrame();
    // Exact equality is intended: the phase depends on distance alone, so time that passes must
    // not shift it.
    EXPECT_EQ(axe->Phases.back(), standing);
    // An obstacle made after the load is not driven until the next one measures it.
    PhaseSpy* late = Obstacle(ObstacleType::Saw, 70.0f);
    runtime.RunFrame();
    EXPECT_TRUE(late->Phases.empty());
}

TEST_F(RunControllersTest, HealGatesReportTheHerosPassageFromTheLoadUntilTheClearing) {
    auto gates = std::make_shared<std::vector<HealGateView*>>();
    auto* gate = Engine::GameObject::Create("HealGate")->AddComponent<HealGateView>();
    gates->push_back(gate);
    int passed = 0;
    class Probe : public Corvane::Essence::Controller {
    public:
        explicit Probe(int* count) {
            AddListener(GatesEvents::HealGatePassed, Corvane::Signals::Callback<>([count] { ++*count; }));
        }
    };
    context->Add(std::make_shared<HealGateController>(gates));
    context->Add(std::make_shared<Probe>(&passed));
    context->Initialize();
    gate->Passed.Invoke();
    EXPECT_EQ(passed, 0); // not before the load
    context->DispatchEvent(LevelEvents::Loaded);
    // With a second handler attached, the passage below would be counted as 2.
    context->DispatchEvent(LevelEvents::Loaded); // a second load adds no second handler
    gate->Passed.Invoke();
    EXPECT_EQ(passed, 1);
    // Clearing detaches the gate, so the next passage leaves the count at 1.
    context->DispatchEvent(LevelEvents::Clear);
    gate->Passed.Invoke();
    EXPECT_EQ(passed, 1);
}

TEST_F(RunControllersTest, TheHeroEnteringTheMainArenaIsArenaReached) {
    int reached = 0;
    class Probe : public Corvane::Essence::Controller {
    public:
        explicit Probe(int* count) {
            AddListener(GameEvents::ArenaReached, Corvane::Signals::Callback<>([count] { ++*count; }));
        }
    };
    // No load event is sent in this test: unlike the heal gates, the arena is listened to from
    // initialization on.
    context->Add(std::make_shared<MainArenaController>(*mainArena, model, road, settings->Get<ArenaSettings>()));
    context->Add(std::make_shared<Probe>(&reached));
    context->Initialize();
    mainArena->Triggered.Invoke();
    EXPECT_EQ(reached, 1);
}

} // namespace
