/*
 * Checks how monster gates get their materials from a colour preset and how each waiting monster
 * is tied to the gate it stands in. On Started the controller goes through the gates and stores
 * the gate in the GateView of the monster found in its box; FindMonster does the search for a
 * single gate and can be called without a running level. One fixture uses hand-made monsters, the
 * other takes them from the monsters factory.
 */
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Renderer.h"
#include "game/run/monsters/MonsterView.h"
#include "game/run/pools/CombatLayers.h"
#include "tests/game/run/gates/GatesTestScene.h"
#include "tests/game/run/monsters/StandInMonsters.h"
#include "tests/game/support/BareContext.h"

namespace Game::Tests {
namespace {

class MonsterGatesTest : public GatesTest {
protected:
    MonsterGatesTest() {
        GateColorPreset blue;
        blue.Color = GateColor::Blue;
        blue.ArcMaterial = MaterialRef("materials/Gates/ArcBlue");
        blue.TrackMaterial = MaterialRef("materials/Gates/TrackBlue");
        blue.TextMaterial = MaterialRef("materials/Gates/TextBlue");
        blue.ParticlesColor = Engine::Color(0.2f, 0.5f, 1.0f, 1.0f);
        // Presets are registered here, ahead of Initialize and Load, because the load is what
        // applies them. Blue is enough, as Make builds blue gates.
        context->MonsterGates->SetColorPresets({blue});
    }

    MonsterGateView* Make(float z, const Engine::Quaternion& rotation = Engine::IdentityRotation()) {
        MonsterGateView* gate = factory->Instantiate<MonsterGateView>();
        gate->Initialize(GateColor::Blue, MonsterSize::Small);
        gate->SetChargeCapacity(3);
        gate->SetTransform(Engine::Vector3(0.0f, 0.0f, z), rotation);
        return gate;
    }
    // A good monster standing at the point, its capsule on the squad's layer.
    static MonsterView* Monster(const Engine::Vector3& at) {
        Engine::GameObject* object = Engine::GameObject::Create("Monster");
        // The layer and the capsule are what make this bare object look like a squad monster to
        // the search; the capsule is also handed to the view through its handle.
        object->SetLayer(CombatLayers::GoodMonsters);
        object->GetTransform().SetPosition(at);
        auto* view = object->AddComponent<MonsterView>();
        auto* capsule = object->AddComponent<Engine::CapsuleCollider>();
        capsule->SetTrigger(true);
        view->_collider = Engine::Handle<Engine::CapsuleCollider>(capsule);
        return view;
    }
};

TEST_F(MonsterGatesTest, TheLoadColoursEveryGateByItsPreset) {
    MonsterGateView* gate = Make(10.0f);
    Initialize();
    Load();
    EXPECT_EQ(gate->_gateRenderer.Get()->SharedMaterial(), Engine::Resources::Load<Engine::Material>("materials/Gates/ArcBlue"));
    EXPECT_EQ(gate->_trackRenderer.Get()->SharedMaterial(), Engine::Resources::Load<Engine::Material>("materials/Gates/TrackBlue"));
}

TEST_F(MonsterGatesTest, TheStartLinksEveryGateToItsMonsterPastAnEmptyOne) {
    MonsterGateView* first = Make(10.0f);
    MonsterGateView* empty = Make(20.0f);
    MonsterGateView* third = Make(30.0f);
    MonsterView* inFirst = Monster(Engine::Vector3(0.0f, 0.0f, 10.0f));
    MonsterView* inThird = Monster(Engine::Vector3(0.0f, 0.0f, 30.0f));
    // Level with the empty gate in z but 6 units to its side, so it must stay unlinked. Without
    // it, a search by distance along the track alone would pass too.
    MonsterView* outside = Monster(Engine::Vector3(6.0f, 0.0f, 20.0f));
    Initialize();
    Load();
    context->DispatchEvent(LevelEvents::Started);
    EXPECT_EQ(inFirst->GateView, first);
    EXPECT_EQ(inThird->GateView, third) << "the empty gate does not end the linking";
    EXPECT_EQ(outside->GateView, nullptr);
    // An empty gate yields null, which the linking has to step over to reach the third gate.
    EXPECT_EQ(MonsterGatesController::FindMonster(*empty), nullptr);
}

TEST_F(MonsterGatesTest, TheBoxFollowsTheGatesRotationAndScale) {
    // The gate's box centre is moved 2 units ahead of it; the gate is turned a quarter and scaled
    // twice: the box then stands 4 units to the side, where the monster waits.
    MonsterGateView* gate = Make(10.0f, Engine::Rotation::Euler(0.0f, 90.0f, 0.0f));
    gate->GetTransform().SetLocalScale(Engine::Vector3(2.0f));
    gate->Collider()->SetCenter(Engine::Vector3(0.0f, 0.75f, 2.0f));
    MonsterView* aside = Monster(gate->GetTransform().TransformPoint(Engine::Vector3(0.0f, 0.0f, 2.0f)));
    // A decoy at z = 12, where the box would be if both the rotation and the scale were ignored
    // (10 + 2). Finding this one instead of the other would mean that the centre was added in
    // world axes.
    MonsterView* unturned = Monster(Engine::Vector3(0.0f, 0.0f, 12.0f));
    // Proves the setup first: the waiting monster really is off the track's axis. The absolute
    // value keeps the check free of the direction of the turn.
    EXPECT_GT(std::abs(aside->GetTransform().Position().x), 3.0f);
    EXPECT_EQ(MonsterGatesController::FindMonster(*gate), aside);
    (void)unturned;
}

} // namespace
} // namespace Game::Tests

// The same linking with monsters built as the game builds them (the monsters factory, stand-in art).

namespace Game::Tests {
namespace {

using LinkingContext = TestSupport::BareContext;

// Gates are assembled by hand here, while the monsters come complete from the factory, so the
// linking is tried against the colliders and layers that the factory gives them.
class FactoryMonstersAtGatesTest : public StandIn::StandInFixture {
protected:
    MonsterGateView* Gate(float z) {
        Engine::GameObject* object = Engine::GameObject::Create("MonsterGate");
        object->GetTransform().SetPosition(Engine::Vector3(0.0f, 0.0f, z));
        auto* box = object->AddComponent<Engine::BoxCollider>();
        box->SetTrigger(true);
        // With its centre 1.5 up, the box reaches from the ground to a height of 3. It is 1.2
        // deep, so a gate at z = 10 covers 9.4 to 10.6 and cannot catch a monster meant for a gate
        // 10 units further on.
        box->SetSize(Engine::Vector3(3.2f, 3.0f, 1.2f));
        box->SetCenter(Engine::Vector3(0.0f, 1.5f, 0.0f));
        MonsterGateView* gate = object->AddComponent<MonsterGateView>();
        gates->push_back(gate);
        return gate;
    }
    // A good monster from the factory, standing where the level controller spawns it: at its gate.
    MonsterView& Spawn(MonsterType type, float z) {
        MonsterView& view = Build(type, MonsterCategory::Good);
        view.SetSize(MonsterSize::Small);
        view.SetPosition(Engine::Vector3(0.0f, 0.0f, z));
        return view;
    }

    // The controller receives this same vector, so gates pushed by Gate are the ones it links.
    std::shared_ptr<std::vector<MonsterGateView*>> gates = std::make_shared<std::vector<MonsterGateView*>>();
};

TEST_F(FactoryMonstersAtGatesTest, EveryFactoryMonsterIsLinkedToItsGateAndAnEmptyGateEndsNothing) {
    MonsterGateView* first = Gate(10.0f);
    Gate(20.0f); // nobody waits here
    MonsterGateView* third = Gate(30.0f);
    MonsterView& bat = Spawn(MonsterType::Bat, 10.0f);
    MonsterView& cat = Spawn(MonsterType::Cat, 30.0f);
    auto* context = Engine::GameObject::Create("context")->AddComponent<LinkingContext>();
    context->Add(std::make_shared<MonsterGatesController>(gates, std::make_shared<MonsterGatesSettings>()));
    context->Initialize();
    // No Loaded event is sent in this test: Started alone is enough for the links.
    context->DispatchEvent(Events::LevelEvents::Started);
    EXPECT_EQ(bat.GateView, first);
    EXPECT_EQ(cat.GateView, third);
}

} // namespace
} // namespace Game::Tests
