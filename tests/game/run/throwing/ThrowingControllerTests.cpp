/*
 * Plays throws at gates through a ThrowingController and checks what each one leaves behind. The
 * fixture builds settings, throwable templates and a hero with one gun, binds them in a bare
 * context and lets 30 frames pass, so that the first volley is already due when a test begins.
 * Tests then call Throw directly or dispatch gate and level events, and read the outcome from the
 * recorded events, the gate's counter and the pool's active and free counts. The model and
 * settings are shared with the controller, so a change made in the middle of a test counts from
 * the next call.
 */
#include "game/run/throwing/ThrowingController.h"

#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/run/gates/MonsterGateView.h"
#include "game/run/guns/GunView.h"
#include "game/run/pickups/ThrowableView.h"
#include "game/shell/assets/ObjectTemplates.h"
#include "game/shell/events/CollectablesEvents.h"
#include "game/shell/events/GatesEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "tests/game/run/support/RunTestContext.h"
#include "tests/game/shell/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Game::CollectableType;
using Game::ThrowingController;
using Game::Events::CollectablesEvents;
using Game::Events::GatesEvents;
using Game::Events::LevelEvents;

// A gate as a throw sees it, counting down from its capacity.
class FakeGate : public Game::IThrowTarget {
public:
    // By default the gate takes eggs and stands at 4 of 4, so it counts as not charged, and the
    // first throw brings Counter to 3.
    CollectableType Kind = CollectableType::Egg;
    int CapacityValue = 4;
    int Counter = 4;
    Engine::Vector3 Target{0, 1, 10};
    std::vector<int> Shown;

    CollectableType ThrowableType() const override { return Kind; }
    int Capacity() const override { return CapacityValue; }
    bool IsNotCharged() const override { return Counter > 0; }
    Engine::Vector3 TargetPosition() const override { return Target; }
    // Only the returned value stops at 0, while Counter itself keeps falling: from 4 it returns 3,
    // but from 0 it returns 0 and leaves Counter at -1.
    int UpdateCounter() override { return std::max(0, --Counter); }
    // The shown value is kept apart from Counter, so a test can tell the number passed at landing
    // from the count the gate holds by then.
    void SetCounterValue(int value) override { Shown.push_back(value); }
};

class ThrowingControllerTest : public ::testing::Test {
protected:
    ThrowingControllerTest() {
        Game::Settings::SettingsReport report;
        settings = SettingsTest::LoadText<Game::ThrowingSettings>(
            R"({"_prefabs": [{"Type": "Egg", "Prefab": "Tests/ThrownEgg"}, {"Type": "Energy", "Prefab": "Tests/ThrownEnergy"}]})",
            report);
        // With capacity 4 the charge time gives 1.2 / 4 = 0.3, which equals MaxDelay. Larger gates
        // get a shorter delay and smaller ones are held at 0.3.
        settings->ChargeDuration = 1.2f;
        settings->MaxDelay = 0.3f;
        settings->ThrowSpeed = 20.0f;
        settings->SizeTweenTime = 0.1f;
        settings->HideDelay = 0.1f;
        for (const char* path : {"Tests/ThrownEgg", "Tests/ThrownEnergy"}) {
            // The builder takes the place of a prefab. It has to set the view's collider handle by
            // hand, because no stored asset fills that field.
            Game::ObjectTemplates::Register(path, [](Engine::GameObject& root) {
                auto* collider = root.AddComponent<Engine::SphereCollider>();
                collider->SetTrigger(true);
                root.AddComponent<Game::ThrowableView>()->_collider = Engine::Handle<Engine::Collider>(collider);
            });
        }
        Engine::GameObject* heroObject = Engine::GameObject::Create("Hero");
        hero = heroObject->AddComponent<Game::HeroView>();
        Engine::GameObject* gunObject = Engine::GameObject::Create("Gun", &heroObject->GetTransform());
        gun = gunObject->AddComponent<Game::GunView>();
        Engine::GameObject* muzzle = Engine::GameObject::Create("Muzzle", &gunObject->GetTransform());
        // The muzzle at (0, 1, 0) and the fake gate's target at (0, 1, 10) differ along z alone,
        // so a throw has 10 units to cover.
        muzzle->GetTransform().SetPosition(Engine::Vector3(0, 1, 0));
        gun->_projectileOrigin = Engine::Handle<Engine::Transform>(&muzzle->GetTransform());
        hero->InitGunView();
        // The fake gate takes eggs, so the model needs some: with a counter of 0, Throw does
        // nothing.
        model->EggsCounter = 3;

        context = Engine::GameObject::Create("context")->AddComponent<RunTest::Context>();
        // This has to be set before Initialize. The context does not initialise by itself, and
        // InstallBindings binds nothing while Bindings is empty, in which case Find would return
        // null.
        context->Bindings = [this](RunTest::Context& c) {
            c.BindInstance(model);
            c.BindInstance(settings);
            c.BindInstance<Game::HeroView, Game::HeroView>(*hero);
            c.BindController<ThrowingController>();
        };
        context->Initialize();
        throwing = context->Find<ThrowingController>();
        // The recorder writes into the fixture's own list, and it joins after Initialize, so the
        // list holds what happens from here on.
        auto recorder = std::make_shared<RunTest::Recorder>(&heard);
        recorder->Listen(CollectablesEvents::Thrown, "Thrown");
        recorder->Listen(CollectablesEvents::EggThrown, "EggThrown");
        context->Root().AddController(recorder);
        // The gun starts (and turns itself on); the first volley comes one interval after start-up.
        runtime.RunFrames(30);
    }
    // The body runs before any member is destroyed, so the runtime is still alive while the
    // resources are reset.
    ~ThrowingControllerTest() override { Engine::Resources::Reset(); }

    Engine::Runtime runtime;
    // Already in place when the constructor body runs, so messages logged during set-up are
    // captured too.
    Engine::LogCapture log;
    std::shared_ptr<Game::GameModel> model = std::make_shared<Game::GameModel>();
    std::shared_ptr<Game::ThrowingSettings> settings;
    Game::HeroView* hero = nullptr;
    Game::GunView* gun = nullptr;
    RunTest::Context* context = nullptr;
    ThrowingController* throwing = nullptr;
    std::vector<RunTest::Heard> heard;
};

// The interval is min(MaxDelay, ChargeDuration / capacity) × guns / speed multiplier, and it is
// empty where that gives no usable time. An infinite multiplier would give an interval of 0, and
// zero or NaN would give no finite number at all.
TEST_F(ThrowingControllerTest, TheVolleyIntervalFollowsTheHeroSpeedAndRefusesWhatIsNotANumber) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float Multiplier;
        int Capacity, Guns;
        std::optional<float> Expected;
    } cases[] = {
        {1.0f, 4, 2, 0.6f},          // min(0.3, 1.2 / 4) × 2
        {2.0f, 4, 2, 0.3f},          // twice as fast: half the interval
        {1.0f, 8, 1, 0.15f},         // a larger gate charges faster
        {1.0f, 0, 2, 0.6f},          // capacity 0: the longest delay
        {0.0f, 4, 2, std::nullopt},  // a stopped hero throws nothing
        {-1.0f, 4, 2, std::nullopt},
        {inf, 4, 2, std::nullopt},
        {std::numeric_limits<float>::quiet_NaN(), 4, 2, std::nullopt},
    };
    for (const Case& c : cases) {
        model->HeroSpeedMultiplier = c.Multiplier;
        const std::optional<float> interval = throwing->VolleyInterval(c.Capacity, c.Guns);
        // ASSERT ends the test on a mismatch, so Expected is known to hold a value when it is read
        // below.
        ASSERT_EQ(interval.has_value(), c.Expected.has_value()) << c.Multiplier;
        if (interval) {
            EXPECT_NEAR(*interval, *c.Expected, 1e-5f) << c.Multiplier;
        }
    }
    // The last case left NaN in the multiplier. Without this reset the next check would pass
    // because of the speed and say nothing about MaxDelay.
    model->HeroSpeedMultiplier = 1.0f;
    // With capacity 0 the delay is MaxDelay itself, so an infinite setting gives an infinite
    // interval, which is refused as well.
    settings->MaxDelay = inf;
    EXPECT_FALSE(throwing->VolleyInterval(0, 1).has_value());
}

TEST_F(ThrowingControllerTest, KeepsItsLayerAndOnePoolPerKindWithATemplate) {
    ASSERT_NE(throwing->Layer(), nullptr);
    EXPECT_EQ(throwing->Layer()->Name(), "Throwables");
    EXPECT_NE(throwing->GetPool(CollectableType::Egg), nullptr);
    EXPECT_NE(throwing->GetPool(CollectableType::Energy), nullptr);
    // No key template in these settings: no pool, and a warning.
    EXPECT_EQ(throwing->GetPool(CollectableType::Key), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "No throwable template for Key"));
}

TEST_F(ThrowingControllerTest, AThrowCountsTheGateDownAtOnceAndShowsThatValueWhenItLands) {
    FakeGate gate;
    // The counter drops from 4 to 3 inside this call, before any frame runs, and both events are
    // raised in the same call, the general one first.
    throwing->Throw(gate);
    EXPECT_EQ(RunTest::Names(heard), (std::vector<std::string>{"Thrown", "EggThrown"}));
    EXPECT_EQ(gate.Counter, 3);
    Game::Utils::Pool& pool = *throwing->GetPool(CollectableType::Egg);
    EXPECT_EQ(pool.ActiveCount(), 1u);
    // The next volley waits for its interval.
    throwing->Throw(gate);
    EXPECT_EQ(gate.Counter, 3);
    gate.Counter = 1; // the bullets charged it meanwhile
    // Long enough for the throw to land. The gate must then be shown 3, the value fixed at the
    // throw, and not the 1 that Counter holds now.
    runtime.RunFrames(60);
    EXPECT_EQ(gate.Shown, std::vector<int>{3});
    EXPECT_EQ(pool.ActiveCount(), 0u);
    EXPECT_EQ(pool.FreeCount(), 1u);
}

// Each step puts the previous condition right before it breaks the next one, so a single reason
// stands against each throw: no eggs, then a full gate, then a hero at speed 0.
TEST_F(ThrowingControllerTest, NothingIsThrownWithoutThePickupAChargedGateOrAStoppedHero) {
    FakeGate gate;
    model->EggsCounter = 0;
    throwing->Throw(gate);
    model->EggsCounter = 2;
    gate.Counter = 0;
    throwing->Throw(gate);
    gate.Counter = 4;
    model->HeroSpeedMultiplier = 0.0f;
    throwing->Throw(gate);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(throwing->GetPool(CollectableType::Egg)->ActiveCount(), 0u);
}

TEST_F(ThrowingControllerTest, ATriggeredGateIsThrownAtThroughTheEvent) {
    // The event carries the gate itself: every chargeable gate is a throw target.
    Engine::GameObject* object = Engine::GameObject::Create("Gate");
    auto* gate = object->AddComponent<Game::MonsterGateView>();
    gate->SetChargeCapacity(4);
    // The cast gives the pointer the base type that listeners of this event receive. In the null
    // case below it also gives the bare nullptr a type.
    context->DispatchEvent(GatesEvents::GateTriggered, static_cast<Game::ChargeableGate*>(gate));
    EXPECT_EQ(RunTest::Count(heard, "Thrown"), 1);
    EXPECT_EQ(gate->Counter(), 3);
    context->DispatchEvent(GatesEvents::GateTriggered, static_cast<Game::ChargeableGate*>(nullptr));
    EXPECT_EQ(RunTest::Count(heard, "Thrown"), 1);
    Engine::Object::Destroy(object);
}

// The restart comes one frame after the throw, while the egg is still on its way. The pool counts
// are checked before another frame runs, so the egg has to be back within the dispatch itself, and
// the 60 frames after it show that no late landing reaches the gate.
TEST_F(ThrowingControllerTest, ARestartTakesEveryThrowBackAndNothingLands) {
    FakeGate gate;
    throwing->Throw(gate);
    runtime.RunFrame();
    context->DispatchEvent(LevelEvents::Restart);
    Game::Utils::Pool& pool = *throwing->GetPool(CollectableType::Egg);
    EXPECT_EQ(pool.ActiveCount(), 0u);
    EXPECT_EQ(pool.FreeCount(), 1u);
    runtime.RunFrames(60);
    EXPECT_TRUE(gate.Shown.empty());
    // The copy is reused, not made again.
    runtime.RunFrames(60);
    // The gate still stands at 3 and the interval has long passed, so this throw goes out. A free
    // count of 0 and a single child in the layer show that it took the returned copy.
    throwing->Throw(gate);
    EXPECT_EQ(pool.FreeCount(), 0u);
    EXPECT_EQ(throwing->Layer()->GetTransform().ChildCount(), 1u);
}

} // namespace
