#include "engine/app/Runtime.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/assets/ObjectTemplates.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/state/GemsChangeData.h"
#include "game/ui/hud/counters/RewardsAnimationController.h"
#include "tests/game/run/flow/FlowTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Game;
using namespace Game::Events;

namespace {

// The frames the flight's events came in.
class FlightProbe : public Corvane::Essence::Controller {
public:
    FlightProbe() {
        AddListener(GameEvents::CounterTick, Corvane::Signals::Callback<>([this] { Ticks.push_back(Engine::Time::FrameCount()); }));
        AddListener(GameEvents::GemsBalanceUpdated,
                    Corvane::Signals::Callback<>([this] { Updates.push_back(Engine::Time::FrameCount()); }));
    }
    std::vector<int64_t> Ticks;
    std::vector<int64_t> Updates;
};

// A canvas-like space: the animation view at the origin, the plate's icon far to the right.
// On the manual clock at 1/60 s a frame: FlyingDelay 0.5 s, FlyingStep 0.1 s, FlyingTime 0.3 s.
class RewardsAnimationTest : public ::testing::Test {
protected:
    RewardsAnimationTest() {
        ObjectTemplates::Register("test/GemParticle", [](Engine::GameObject& root) { root.AddComponent<RewardParticleView>(); });
        settings->GemParticlePrefab = TemplateRef("test/GemParticle");
        settings->ParticlesAmount = 4;
        settings->FlyingDelay = 0.5f;
        settings->FlyingStep = 0.1f;
        settings->FlyingTime = 0.3f;
        settings->SpreadDurationRange = {0.2f, 0.2f};
        settings->SpreadDistanceRange = {100.0f, 100.0f};
        Engine::GameObject* plateObject = Engine::GameObject::Create("GemsBalance");
        plate = plateObject->AddComponent<GemsBalanceView>();
        Engine::GameObject* icon = Engine::GameObject::Create("Icon", &plateObject->GetTransform());
        plate->_iconTransform = Engine::Handle<Engine::RectTransform>(&Engine::RectTransform::Of(*icon));
        icon->GetTransform().SetPosition(Engine::Vector3(1000.0f, 500.0f, 0.0f));
        view = Engine::GameObject::Create("Rewards")->AddComponent<RewardsAnimationView>();
        context = Engine::GameObject::Create("Context")->AddComponent<FlowTest::Context>();
        controller = std::make_shared<RewardsAnimationController>(*plate, *view, model, settings);
        context->Add(controller);
        context->Add(probe);
        context->Initialize();
    }

    void Increase(int64_t amount, Engine::Vector3 from) {
        model->GemsIncreased.Invoke(GemsIncreasedData(amount, from, GemsChangerGroupType::Core, std::string("Test")));
    }

    std::vector<RewardParticleView*> Particles() const {
        std::vector<RewardParticleView*> list;
        for (int i = 0; i < view->GetTransform().ChildCount(); ++i)
            if (auto* particle = view->GetTransform().GetChild(i)->GetGameObject().GetComponent<RewardParticleView>())
                list.push_back(particle);
        return list;
    }

    Engine::Runtime runtime;
    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    std::shared_ptr<RewardsAnimationSettings> settings = std::make_shared<RewardsAnimationSettings>();
    GemsBalanceView* plate = nullptr;
    RewardsAnimationView* view = nullptr;
    std::shared_ptr<RewardsAnimationController> controller;
    std::shared_ptr<FlightProbe> probe = std::make_shared<FlightProbe>();
    FlowTest::Context* context = nullptr;
};

bool Near(const Engine::Vector3& a, const Engine::Vector3& b) { return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f; }

} // namespace

TEST_F(RewardsAnimationTest, GemsBurstRoundTheStartThenFlyNearestFirstWithATickEach) {
    const int64_t start = Engine::Time::FrameCount();
    Increase(10, Engine::Vector3(200.0f, 300.0f, 0.0f));
    std::vector<RewardParticleView*> particles = Particles();
    ASSERT_EQ(particles.size(), 4u);
    runtime.RunFrames(20); // the spread is over
    // Up, then turned round by a quarter each time, all at the same distance.
    for (const Engine::Vector3& offset : {Engine::Vector3(0, 100, 0), Engine::Vector3(-100, 0, 0), Engine::Vector3(0, -100, 0),
                                          Engine::Vector3(100, 0, 0)}) {
        bool found = false;
        for (RewardParticleView* particle : particles) found = found || Near(particle->Position(), Engine::Vector3(200, 300, 0) + offset);
        EXPECT_TRUE(found) << offset.x << " " << offset.y;
    }
    runtime.RunFrames(120);
    // The balance is told at FlyingDelay + FlyingStep, once; a tick per gem, the first at
    // FlyingDelay + FlyingTime, then one FlyingStep apart.
    ASSERT_EQ(probe->Updates.size(), 1u);
    EXPECT_NEAR(probe->Updates[0] - start, 36, 1);
    ASSERT_EQ(probe->Ticks.size(), 4u);
    EXPECT_NEAR(probe->Ticks[0] - start, 48, 1);
    for (size_t i = 1; i < probe->Ticks.size(); ++i) EXPECT_NEAR(probe->Ticks[i] - probe->Ticks[i - 1], 6, 1);
}

TEST_F(RewardsAnimationTest, TheGemNearestThePlateLeavesFirstAndEveryGemEndsOnTheIcon) {
    Increase(10, Engine::Vector3(200.0f, 300.0f, 0.0f));
    runtime.RunFrames(31); // just past FlyingDelay: the first gem is on its way
    int moving = 0;
    RewardParticleView* first = nullptr;
    for (RewardParticleView* particle : Particles()) {
        const Engine::Vector3 p = particle->Position();
        const bool atBurst = Near(p, {200, 400, 0}) || Near(p, {100, 300, 0}) || Near(p, {200, 200, 0}) || Near(p, {300, 300, 0});
        if (!atBurst) {
            ++moving;
            first = particle;
        }
    }
    ASSERT_EQ(moving, 1);
    // The right-hand gem (300, 300) is nearest the icon at (1000, 500).
    EXPECT_GT(first->Position().x, 300.0f);
    // Flights leave one FlyingStep apart and take FlyingTime: 0.5 s + 0.5 s in, three have
    // landed on the icon (switched off there until they go back to the pool).
    runtime.RunFrames(30);
    int landed = 0;
    for (RewardParticleView* particle : Particles()) {
        if (particle->GetGameObject().ActiveSelf()) continue;
        ++landed;
        EXPECT_TRUE(Near(particle->Position(), {1000, 500, 0}));
    }
    EXPECT_EQ(landed, 3);
    EXPECT_EQ(probe->Ticks.size(), 3u);
}

TEST_F(RewardsAnimationTest, ParticlesGoBackToThePoolAndTwoIncreasesFlySideBySide) {
    Increase(10, Engine::Vector3(0.0f));
    runtime.RunFrames(5);
    Increase(20, Engine::Vector3(0.0f));
    EXPECT_EQ(Particles().size(), 8u);
    runtime.RunFrames(150);
    EXPECT_EQ(probe->Ticks.size(), 8u);
    EXPECT_EQ(probe->Updates.size(), 2u);
    EXPECT_EQ(controller->PooledParticles(), 8u);
    // The next increase takes its gems from the pool.
    Increase(5, Engine::Vector3(0.0f));
    EXPECT_EQ(controller->PooledParticles(), 4u);
}

TEST_F(RewardsAnimationTest, ASingleGemBurstsStraightUp) {
    settings->ParticlesAmount = 1;
    Increase(1, Engine::Vector3(50.0f, 60.0f, 0.0f));
    runtime.RunFrames(20);
    const std::vector<RewardParticleView*> particles = Particles();
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_TRUE(Near(particles[0]->Position(), {50, 160, 0}));
}
