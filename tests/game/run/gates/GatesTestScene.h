/*
 * Gives the gate tests a context with the real controllers, a factory that makes gates from the
 * content's templates, and a journal that records the events raised. A derived fixture first tunes
 * the settings in its constructor. A test then makes gates, calls Initialize and Load, and fires
 * with Shoot, which also runs the frames the bullet needs. The factory and the controllers share
 * the same gate lists, so gates may be made before or after Initialize, as long as it is before
 * the load that should pick them up.
 */
#pragma once
// The gates as the game makes them: the content's templates through the objects factory, the
// chargeable-gates root and the kinds' controllers under a bare context, the run's bullet pool
// (squad bullets fired at a gate are what charges it), a straight road and a journal of events.
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplineComponent.h"
#include "engine/time/Time.h"
#include "framework/context/ContextBase.h"
#include "game/content/gates/GatesContent.h"
#include "game/run/gates/ChargeableGatesController.h"
#include "game/run/gates/ChargeableGatesRootController.h"
#include "game/run/gates/ChestGatesController.h"
#include "game/run/gates/EvoGatesController.h"
#include "game/run/gates/GateTemplates.h"
#include "game/run/gates/GunGatesController.h"
#include "game/run/gates/MonsterGatesController.h"
#include "game/run/level/controllers/HealGateController.h"
#include "game/shell/data/CollectableRecords.h"
#include "game/shell/events/BonusEvents.h"
#include "game/shell/events/CollectablesEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/GatesEvents.h"
#include "game/shell/events/GunsEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/MonsterEvents.h"
#include "game/shell/services/factories/ObjectsFactory.h"
#include "game/shell/settings/gameplay/PrefabsSettings.h"
#include "tests/game/run/pools/PoolsTestScene.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Game::Tests {

using namespace Game::Events;

// Its members are public so that a test can change settings and the model through the same shared
// objects the controllers receive.
class GatesContext : public Engine::Behaviour<GatesContext, Corvane::Essence::ContextBase> {
public:
    // Initialization waits for an explicit call, because the anchor is assigned only after the
    // component has been added, and the bindings need it.
    GatesContext() { _isAutoInitialize = false; }
    // Shared vectors, created once: the fixture passes them to RegisterGateTemplates and the
    // bindings hand the same ones to the controllers.
    GateLists Lists{std::make_shared<std::vector<MonsterGateView*>>(), std::make_shared<std::vector<EvoGateView*>>(),
                    std::make_shared<std::vector<ChestGateView*>>(), std::make_shared<std::vector<GunGateView*>>(),
                    std::make_shared<std::vector<HealGateView*>>()};
    std::shared_ptr<ChargeableGatesSettings> Counting = std::make_shared<ChargeableGatesSettings>();
    std::shared_ptr<MonsterGatesSettings> MonsterGates = std::make_shared<MonsterGatesSettings>();
    std::shared_ptr<EvoGatesSettings> EvoGates = std::make_shared<EvoGatesSettings>();
    std::shared_ptr<ChestGatesSettings> ChestGates = std::make_shared<ChestGatesSettings>();
    std::shared_ptr<GameModel> Model = std::make_shared<GameModel>();
    std::shared_ptr<RoadService> Road = std::make_shared<RoadService>();
    // Not owned, and it must be set before Initialize: InstallBindings dereferences it.
    GemsAnchorView* Anchor = nullptr;

    void Add(std::shared_ptr<Corvane::Essence::Controller> controller) { RootController().AddController(std::move(controller)); }
    Corvane::Essence::Controller& Root() { return RootController(); }

protected:
    void InstallBindings() override {
        BindInstance<std::vector<MonsterGateView*>>(Lists.MonsterGates);
        BindInstance<std::vector<EvoGateView*>>(Lists.EvoGates);
        BindInstance<std::vector<ChestGateView*>>(Lists.ChestGates);
        BindInstance<std::vector<GunGateView*>>(Lists.GunGates);
        BindInstance<std::vector<HealGateView*>>(Lists.HealGates);
        BindInstance<ChargeableGatesSettings>(Counting);
        BindInstance<MonsterGatesSettings>(MonsterGates);
        BindInstance<EvoGatesSettings>(EvoGates);
        BindInstance<ChestGatesSettings>(ChestGates);
        BindInstance<GameModel>(Model);
        BindInstance<RoadService>(Road);
        BindInstance<GemsAnchorView>(*Anchor);
        // In the table's order: the counting root before the kinds, so its listeners come first.
        BindController<ChargeableGatesRootController>();
        // These are not added beside the kinds' controllers: they are found as children of the
        // counting root, one for each list it counts.
        Bind<ChargeableGatesController>().AsMultiply();
        BindController<ChestGatesController>();
        BindController<GunGatesController>();
        BindController<EvoGatesController>();
        BindController<HealGateController>();
        BindController<MonsterGatesController>();
    }
};

// Every event the gates raise, with its payload, in order, stamped with the game time.
class GatesJournal : public Corvane::Essence::Controller {
public:
    // The two vectors run in parallel: Times[i] is the game time at which Lines[i] was added, so
    // they are filled and cleared together.
    std::vector<std::string> Lines;
    std::vector<float> Times;

    GatesJournal() {
        Plain(GatesEvents::EvoGateCharged, "EvoGateCharged");
        Plain(GatesEvents::EvoGatePassed, "EvoGatePassed");
        Plain(GatesEvents::HealGatePassed, "HealGatePassed");
        Plain(MonsterEvents::Upgrade, "Upgrade");
        Plain(MonsterEvents::Downgrade, "Downgrade");
        Plain(BonusEvents::ChestActivated, "ChestActivated");
        Plain(GameEvents::FireworksShot, "FireworksShot");
        Plain(GameEvents::FireworksExplosion, "FireworksExplosion");
        Plain(GameEvents::CounterTick, "CounterTick");
        AddListener(GatesEvents::GateCharged,
                    Corvane::Signals::Callback<ChargeableGate* const&>([this](ChargeableGate* const&) { Add("GateCharged"); }));
        AddListener(GatesEvents::GunGatePassed,
                    Corvane::Signals::Callback<GunGateView* const&>([this](GunGateView* const&) { Add("GunGatePassed"); }));
        Amount(GunsEvents::GunRateUpgrade, "GunRateUpgrade");
        Amount(GunsEvents::GunDamageUpgrade, "GunDamageUpgrade");
        Amount(GunsEvents::ResistanceUpgrade, "ResistanceUpgrade");
        AddListener(CollectablesEvents::Claim, Corvane::Signals::Callback<const CollectableClaimData&>([this](const CollectableClaimData& claim) {
                        Add("Claim " + ToString(claim.Type) + " " + std::to_string(claim.Amount));
                    }));
    }

    // Public, so that a test can mix lines of its own, such as a gate's signals, into the same
    // order.
    void Add(const std::string& line) {
        Lines.push_back(line);
        Times.push_back(Engine::Time::GameTime());
    }
    // Counts whole lines that match exactly, so a claim has to be asked for with its type and
    // amount, as in "Claim Gem 10".
    int Count(const std::string& line) const { return static_cast<int>(std::count(Lines.begin(), Lines.end(), line)); }
    void Clear() {
        Lines.clear();
        Times.clear();
    }

private:
    template <class Event>
    void Plain(const Event& event, const char* name) {
        // The callback keeps the pointer and not a copy of the text, so the name must outlive the
        // journal; string literals do.
        AddListener(event, Corvane::Signals::Callback<>([this, name] { Add(name); }));
    }
    template <class Event>
    void Amount(const Event& event, const char* name) {
        AddListener(event, Corvane::Signals::Callback<const float&>([this, name](const float& amount) {
                        char text[32];
                        // Two fixed decimals make the line predictable: an amount of 0.5 is
                        // recorded as "GunRateUpgrade 0.50". Text too long for the buffer is cut
                        // off and still terminated.
                        std::snprintf(text, sizeof text, " %.2f", static_cast<double>(amount));
                        Add(name + std::string(text));
                    }));
    }
};

class GatesTest : public ::testing::Test {
protected:
    // Builds the scene but does not initialize the context. Base constructors run first, so a
    // derived fixture still finds the settings untouched by controllers and can change them.
    GatesTest() {
        // Seconds counts 60 frames to a second, so the two must be changed together.
        pools.Runtime.SetFrameDelta(1.0 / 60.0);
        auto* spline = Engine::GameObject::Create("Road")->AddComponent<Engine::SplineComponent>();
        // The road runs straight along z from 0 to 200, so a gate's distance along it equals its
        // z: a gate placed at 30 has distance 30.
        spline->SetSpline(Engine::Spline(Engine::SplineType::Linear, 10,
                                         {Engine::SplinePoint(Engine::Vector3(0.0f)), Engine::SplinePoint(Engine::Vector3(0.0f, 0.0f, 200.0f))}));
        Engine::GameObject* contextObject = Engine::GameObject::Create("context");
        Engine::GameObject* anchor = Engine::GameObject::Create("GemsAnchor", &contextObject->GetTransform());
        anchor->GetTransform().SetPosition(Engine::Vector3(0.0f, 10.0f, 0.0f));
        context = contextObject->AddComponent<GatesContext>();
        context->Anchor = anchor->AddComponent<GemsAnchorView>();
        context->Road->SetSpline(*spline);
        std::vector<EvoGateColorPreset> presets;
        // Each type gets a preset, all with the same two materials, so the tests cannot tell the
        // types apart by their look.
        for (EvoGateType type : EnumMembers<EvoGateType>()) {
            EvoGateColorPreset preset;
            preset.Type = type;
            preset.ArrowMaterial = MaterialRef("materials/Gates/EvoUpArrow");
            preset.FieldMaterial = MaterialRef("materials/Gates/EvoUpField");
            presets.push_back(preset);
        }
        context->EvoGates->SetPresets(presets);
        // InstallBindings does not bind the journal, so it is added by hand, before Initialize.
        context->Add(journal);
        // The content is registered before the prefab references below are turned into factory
        // templates.
        Content::GatesContent::RegisterAssets();
        prefabs.MonsterGatePrefab = TemplateRef("Gates/MonsterGate");
        prefabs.EvoGatePrefab = TemplateRef("Gates/EvoGate");
        prefabs.ChestGatePrefab = TemplateRef("Gates/ChestGate");
        prefabs.GunGatePrefab = TemplateRef("Gates/GunGate");
        prefabs.HealGatePrefab = TemplateRef("Gates/HealGate");
        levelRoot = Engine::GameObject::Create("Level");
        factory = std::make_shared<ObjectsFactory>(levelRoot->GetTransform());
        // The returned pointers are kept in a member, so the templates live as long as the test
        // that makes gates from them.
        templates = RegisterGateTemplates(*factory, prefabs, context->Lists);
        hero = Engine::GameObject::Create("Hero");
        hero->SetTag("Hero");
        heroCollider = hero->AddComponent<Engine::SphereCollider>();
        // At z = -50 the hero is 60 units from a gate at 10, so no field is touched by accident
        // and crossings happen when a test causes them.
        hero->GetTransform().SetPosition(Engine::Vector3(0.0f, 0.0f, -50.0f));
    }

    template <class View>
    View* Gate(float z, int capacity) {
        // The view type cannot be deduced from the arguments, so callers name it, as in
        // Gate<ChestGateView>(10.0f, 1). The level may be loaded before or after, but a gate made
        // after the load is not part of it.
        View* view = factory->Instantiate<View>();
        view->SetChargeCapacity(capacity);
        view->SetTransform(Engine::Vector3(0.0f, 0.0f, z), Engine::IdentityRotation());
        return view;
    }

    void Initialize() { context->Initialize(); }
    void Load() { context->DispatchEvent(LevelEvents::Loaded); }

    // A squad bullet from the pool, fired along the road at the gate's middle from 2 units in
    // front; it flies into the gate within a few frames.
    Bullet* Shoot(const ChargeableGate& gate) {
        // The cast is there to reach the transform of a const gate; its position is read and
        // nothing is changed.
        const Engine::Vector3 at = const_cast<ChargeableGate&>(gate).GetTransform().Position();
        // For a gate at z = 10 the bullet starts at (0, 1.5, 8) and flies towards +z.
        Bullet* bullet = pools.Fire(at + Engine::Vector3(0.0f, 1.5f, -2.0f), Engine::Vector3(0.0f, 0.0f, 1.0f), Bullet::Speed, 10.0f);
        // These 8 frames, about 0.13 seconds, also advance animations and delays, so a test that
        // measures time has to allow for them or start from a journal stamp. The bullet is
        // returned after its flight so that the caller can ask whether the gate stopped it.
        Frames(8);
        return bullet;
    }

    void Frames(int n) { pools.Runtime.RunFrames(n); }
    // Adding a half rounds to the nearest frame: 0.4 seconds gives 24 frames, and a product that
    // falls just under a whole number does not lose one.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Declared first, so its runtime exists before the constructor creates objects and outlives
    // the factory and the templates, which are destroyed before it.
    PoolsTestScene pools;
    std::shared_ptr<GatesJournal> journal = std::make_shared<GatesJournal>();
    // The plain pointers here refer to objects and components of the scene and own nothing.
    GatesContext* context = nullptr;
    PrefabsSettings prefabs;
    Engine::GameObject* levelRoot = nullptr;
    std::shared_ptr<ObjectsFactory> factory;
    std::vector<std::shared_ptr<Engine::GameObject>> templates;
    Engine::GameObject* hero = nullptr;
    Engine::SphereCollider* heroCollider = nullptr;
};

} // namespace Game::Tests
