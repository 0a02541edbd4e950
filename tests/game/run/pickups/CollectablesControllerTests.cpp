/*
 * Drives the pickup controllers through a small context: views are made on a straight road,
 * controllers are hung under the context, and level events start, restart and clear them. A
 * pickup's trigger signal leads to collectable events, which a journal controller records as text,
 * and to the shrinking and hiding of the view. Controllers are added before the context is
 * initialised, and the Loaded event follows, since that is when they take in their views. Frames
 * have a fixed length, so durations can be checked as frame counts.
 */
#include "engine/app/Runtime.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplineComponent.h"
#include "engine/time/Time.h"
#include "framework/context/ContextBase.h"
#include "framework/extensions/CorvaneMath.h"
#include "game/run/pickups/CollectableKinds.h"
#include "game/run/pickups/CollectablesController.h"
#include "game/run/pickups/CollectablesRootController.h"
#include "game/shell/events/CollectablesEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Game;
using namespace Game::Events;
using Engine::Vector3;

namespace {

// Supplies the bindings the pickup controllers need. The fixture fills in the public fields first,
// and a test then calls Initialize.
class PickupsContext : public Engine::Behaviour<PickupsContext, Corvane::Essence::ContextBase> {
public:
    // Automatic initialisation is off because settings, road and extra controllers are assigned
    // after the component has been created.
    PickupsContext() { _isAutoInitialize = false; }
    std::shared_ptr<CollectablesSettings> Settings;
    std::shared_ptr<RoadService> Road;
    // Shared pointers, so the bound list and this field are one vector, and a view pushed after
    // Initialize is seen by whoever holds the binding.
    std::shared_ptr<std::vector<BallView*>> Balls = std::make_shared<std::vector<BallView*>>();
    std::shared_ptr<std::vector<GemView*>> Gems = std::make_shared<std::vector<GemView*>>();
    void Add(std::shared_ptr<Corvane::Essence::Controller> controller) { RootController().AddController(std::move(controller)); }
    Corvane::Essence::Controller& Root() { return RootController(); }

protected:
    void InstallBindings() override {
        BindInstance<CollectablesSettings>(Settings);
        BindInstance<RoadService>(Road);
        BindInstance<std::vector<BallView*>>(Balls);
        BindInstance<std::vector<GemView*>>(Gems);
        // The kinds for which no test supplies views through the context are bound to empty lists.
        BindInstance<std::vector<EnergyView*>>(std::make_shared<std::vector<EnergyView*>>());
        BindInstance<std::vector<UpgraderView*>>(std::make_shared<std::vector<UpgraderView*>>());
        BindInstance<std::vector<DowngraderView*>>(std::make_shared<std::vector<DowngraderView*>>());
        BindInstance<std::vector<KeyView*>>(std::make_shared<std::vector<KeyView*>>());
        BindInstance<std::vector<HealSphereView*>>(std::make_shared<std::vector<HealSphereView*>>());
        BindController<CollectablesRootController>();
        // The root is expected to hold seven separate controllers of this class, so a single
        // shared instance would not do.
        Bind<CollectablesController>().AsMultiply();
    }
};

// Writes events down in order of arrival, so a comparison of Lines checks both which events came
// and their sequence. Tests clear Lines before the step they want to look at.
class EventJournal : public Corvane::Essence::Controller {
public:
    std::vector<std::string> Lines;
    EventJournal() {
        AddListener(CollectablesEvents::Received, Corvane::Signals::Callback<const CollectableType&>(
                                                      [this](const CollectableType& type) { Lines.push_back("Received " + ToString(type)); }));
        AddListener(CollectablesEvents::EggCollected, Corvane::Signals::Callback<>([this] { Lines.push_back("EggCollected"); }));
        AddListener(CollectablesEvents::GemCollected, Corvane::Signals::Callback<>([this] { Lines.push_back("GemCollected"); }));
        AddListener(CollectablesEvents::KeyCollected, Corvane::Signals::Callback<>([this] { Lines.push_back("KeyCollected"); }));
    }
};

class PickupsTest : public ::testing::Test {
protected:
    PickupsTest() {
        runtime.SetFrameDelta(1.0 / 60.0);
        auto* spline = Engine::GameObject::Create("Road")->AddComponent<Engine::SplineComponent>();
        // A straight line along z from 0 to 100 makes the distance on the road equal to a pickup's
        // z.
        spline->SetSpline(Engine::Spline(Engine::SplineType::Linear, 10,
                                         {Engine::SplinePoint(Vector3(0.0f)), Engine::SplinePoint(Vector3(0.0f, 0.0f, 100.0f))}));
        road->SetSpline(*spline);
        // At 60 frames a second the shrink takes 12 frames and the hide comes after 30, which
        // leaves a gap in which a pickup is shrunk but still active.
        settings->SizeTweenTime = 0.2f;
        settings->HideDelay = 0.5f;
        // The kinds share the same numbers, so a test can work out the motion without regard to
        // the kind. Upgrader and Downgrader get no preset here.
        for (CollectableType type : {CollectableType::Egg, CollectableType::Gem, CollectableType::Energy, CollectableType::Key,
                                     CollectableType::HealSphere}) {
            CollectablesAnimationPreset preset;
            preset.Type = type;
            preset.MovingAmplitudeY = 0.25f;
            preset.MovingSpeedY = 3.0f;
            preset.DistanceFactor = 0.5f;
            preset.RotationSpeed = 90.0f;
            settings->_presets.push_back(preset);
        }
        context = Engine::GameObject::Create("context")->AddComponent<PickupsContext>();
        context->Settings = settings;
        context->Road = road;
        context->Add(journal);
    }

    // A pickup at road distance z: root, inner part, trigger collider.
    template <class View>
    View* Make(float z) {
        Engine::GameObject* root = Engine::GameObject::Create("Pickup_" + std::to_string(static_cast<int>(z)));
        // The root carries the road position while the inner part starts at its local origin, so
        // bobbing and scaling can be read from the inner part's local transform alone.
        root->GetTransform().SetPosition(Vector3(0.0f, 0.0f, z));
        auto* view = root->AddComponent<View>();
        Engine::GameObject* inner = Engine::GameObject::Create("Inner", &root->GetTransform());
        // The handles are filled by hand because the view is built in code and not loaded from a
        // prefab.
        view->_localTransform = Engine::Handle<Engine::Transform>(&inner->GetTransform());
        auto* collider = root->AddComponent<Engine::SphereCollider>();
        collider->SetTrigger(true);
        view->_collider = Engine::Handle<Engine::Collider>(collider);
        return view;
    }

    // A controller of one kind over the given views, hung under the context.
    template <class View>
    std::shared_ptr<CollectablesController> Controller(CollectableType type, std::vector<View*>& views) {
        auto source = std::make_shared<CollectablesSource>();
        source->Type = type;
        // The list is captured by reference and read when the controller asks for its items. It
        // must therefore stay alive, and at the same address, for as long as the controller may
        // ask.
        source->Items = [&views](std::vector<CollectableView*>& into) { into.insert(into.end(), views.begin(), views.end()); };
        auto controller = std::make_shared<CollectablesController>(source, settings, road);
        context->Add(controller);
        return controller;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.RunFrame();
    }

    // Comes first so that it outlives the shared settings, road and journal declared after it.
    Engine::Runtime runtime;
    std::shared_ptr<CollectablesSettings> settings = std::make_shared<CollectablesSettings>();
    std::shared_ptr<RoadService> road = std::make_shared<RoadService>();
    std::shared_ptr<EventJournal> journal = std::make_shared<EventJournal>();
    PickupsContext* context = nullptr;
};

TEST_F(PickupsTest, PickupsFurtherAlongBobAheadInPhase) {
    std::vector<GemView*> gems{Make<GemView>(10.0f), Make<GemView>(11.0f)};
    auto controller = Controller(CollectableType::Gem, gems);
    context->Initialize();
    // Loading is what fills the animation data, and it has to follow Initialize so that the
    // controller is connected when the event goes out.
    context->DispatchEvent(LevelEvents::Loaded);
    ASSERT_EQ(controller->AnimationData().size(), 2u);
    EXPECT_NEAR(controller->AnimationData()[0].Distance, 10.0f, 1e-3f);
    EXPECT_NEAR(controller->AnimationData()[1].Distance, 11.0f, 1e-3f);
    Frames(3);
    // Read after the last frame, so it is the time that frame's bobbing was calculated from.
    const float t = Engine::Time::GameTime();
    using Corvane::Utils::CorvaneMath;
    // One unit further with a distance factor of 0.5: half a second ahead.
    EXPECT_NEAR(gems[0]->LocalTransform().LocalPosition().y, 0.25f * CorvaneMath::FastSin(3.0f * (t + 5.0f)), 1e-4f);
    // The phase shift is distance times factor: 11 * 0.5 = 5.5 here against 10 * 0.5 = 5.0 for the
    // first gem. The amplitude 0.25 and speed 3 come from the preset.
    EXPECT_NEAR(gems[1]->LocalTransform().LocalPosition().y, 0.25f * CorvaneMath::FastSin(3.0f * (t + 5.5f)), 1e-4f);
    // Three frames at 90 degrees a second amount to a few degrees, far from the full turn that
    // would read as zero again.
    EXPECT_GT(gems[0]->LocalTransform().LocalEulerAngles().y, 0.0f);
}

TEST_F(PickupsTest, TakingRaisesTheKindsEventsShrinksAndHides) {
    struct Case {
        CollectableType Type;
        std::vector<std::string> Lines;
    };
    // Energy and HealSphere raise just the general event; the other three add one of their own
    // after it.
    const Case table[] = {
        {CollectableType::Gem, {"Received Gem", "GemCollected"}},
        {CollectableType::Egg, {"Received Egg", "EggCollected"}},
        {CollectableType::Key, {"Received Key", "KeyCollected"}},
        {CollectableType::Energy, {"Received Energy"}},
        {CollectableType::HealSphere, {"Received HealSphere"}},
    };
    // One view class serves the five kinds, as the kind comes from the source and not from the
    // view. The outer vector gets its full size up front because the controllers keep references
    // to its elements, which growth would invalidate.
    std::vector<std::vector<HealSphereView*>> lists(std::size(table));
    std::vector<std::shared_ptr<CollectablesController>> controllers;
    for (size_t i = 0; i < std::size(table); ++i) {
        lists[i].push_back(Make<HealSphereView>(20.0f + static_cast<float>(i)));
        controllers.push_back(Controller(table[i].Type, lists[i]));
    }
    context->Initialize();
    context->DispatchEvent(LevelEvents::Loaded);
    for (size_t i = 0; i < std::size(table); ++i) {
        journal->Lines.clear();
        HealSphereView* view = lists[i][0];
        // Raises the signal directly, so no collider or tag is involved in this test.
        view->Triggered.Invoke(*view);
        EXPECT_EQ(journal->Lines, table[i].Lines) << ToString(table[i].Type);
        // The collider must be off at once, before a frame has run, so that it cannot be touched
        // again while shrinking.
        EXPECT_FALSE(view->_collider.Get()->IsEnabled());
    }
    // 18 frames are 0.3 s: past the 0.2 s shrink, short of the 0.5 s delay. Another 18 make 0.6 s,
    // and the pickup must be hidden by then, so the delay counts from the taking and not from the
    // end of the shrink.
    Frames(static_cast<int>(0.3f * 60.0f));
    EXPECT_NEAR(lists[0][0]->LocalTransform().LocalScale().x, 0.0f, 1e-4f);
    EXPECT_TRUE(lists[0][0]->GetGameObject().ActiveSelf());
    Frames(static_cast<int>(0.3f * 60.0f));
    EXPECT_FALSE(lists[0][0]->GetGameObject().ActiveSelf());
}

TEST_F(PickupsTest, ARestartCancelsAPendingHideAndTheSecondContactOfAStepIsIgnored) {
    std::vector<GemView*> gems{Make<GemView>(10.0f)};
    Controller(CollectableType::Gem, gems);
    context->Initialize();
    context->DispatchEvent(LevelEvents::Loaded);
    GemView* gem = gems[0];
    Engine::GameObject* hero = Engine::GameObject::Create("Hero");
    hero->SetTag("Hero");
    auto* heroCollider = hero->AddComponent<Engine::SphereCollider>();
    Engine::GameObject* monster = Engine::GameObject::Create("Monster");
    monster->SetTag("Monster");
    auto* monsterCollider = monster->AddComponent<Engine::SphereCollider>();
    // The hero and a squad monster reach the gem in one physics step: taken once.
    gem->OnTriggerEnter(*heroCollider);
    gem->OnTriggerEnter(*monsterCollider);
    EXPECT_EQ(journal->Lines, (std::vector<std::string>{"Received Gem", "GemCollected"}));
    // 0.1 s, halfway through the shrink, so the restart finds both the tween and the hide
    // unfinished.
    Frames(6);
    context->DispatchEvent(LevelEvents::Restart);
    // A full second, twice the hide delay: a hide that survived the restart would have struck by
    // now.
    Frames(60);
    EXPECT_TRUE(gem->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(gem->LocalTransform().LocalScale().x, 1.0f);
    EXPECT_TRUE(gem->_collider.Get()->IsEnabled());
    // Restored, it can be taken again.
    journal->Lines.clear();
    gem->OnTriggerEnter(*heroCollider);
    EXPECT_EQ(journal->Lines, (std::vector<std::string>{"Received Gem", "GemCollected"}));
    // After the clearing the pickup no longer reaches the controller.
    context->DispatchEvent(LevelEvents::Restart);
    // The restart just before makes the gem takeable again. Without it, the silence checked below
    // could come from the gem having been taken already.
    context->DispatchEvent(LevelEvents::Clear);
    journal->Lines.clear();
    gem->OnTriggerEnter(*heroCollider);
    EXPECT_TRUE(journal->Lines.empty());
}

TEST_F(PickupsTest, TheRootMakesOneControllerPerKindInOrder) {
    context->Initialize();
    std::vector<CollectableType> types;
    // The journal hangs under the same root, so the cast picks out the pickup root among the
    // children.
    for (const auto& child : context->Root().Children()) {
        if (auto* root = dynamic_cast<CollectablesRootController*>(child.get())) {
            for (const auto& kind : root->Children()) {
                // A cast to a reference throws on a child of another type, which fails the test
                // and does not skip the child.
                types.push_back(dynamic_cast<CollectablesController&>(*kind).Type());
            }
        }
    }
    EXPECT_EQ(types, (std::vector<CollectableType>{CollectableType::Egg, CollectableType::Gem, CollectableType::Energy,
                                                   CollectableType::Key, CollectableType::Upgrader,
                                                   CollectableType::Downgrader, CollectableType::HealSphere}));
    // The live lists: what the factory adds later is what the load sees.
    context->Gems->push_back(Make<GemView>(30.0f));
    // The gem was added after Initialize, so its events below show that the list is read at load
    // time.
    context->DispatchEvent(LevelEvents::Loaded);
    journal->Lines.clear();
    GemView* gem = (*context->Gems)[0];
    gem->Triggered.Invoke(*gem);
    EXPECT_EQ(journal->Lines, (std::vector<std::string>{"Received Gem", "GemCollected"}));
}

} // namespace
