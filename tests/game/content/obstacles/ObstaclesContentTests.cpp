/*
 * Loads the hazard templates by the names the settings hold and checks them twice: first their
 * build (view type, colliders, tags, layers, bricks), then their effect on a running hero. The
 * fixture prepares the content and settings that each test reads its template names from.
 * ExpectHazardColliders holds the collider rules the obstacle, spikes and brick wall tests share.
 * RunThrough stands an instance on a road, moves a hero-shaped trigger past it frame by frame, and
 * returns the fail type of the first hazard that HazardRecorder hears, or nothing.
 */
#include "engine/app/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Text3D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "game/content/hero/HeroContent.h"
#include "game/content/obstacles/ObstaclesContent.h"
#include "game/run/level/controllers/ObstaclesController.h"
#include "game/run/obstacles/BrickLayers.h"
#include "game/run/obstacles/DamageableWallView.h"
#include "game/run/obstacles/ObstacleKinds.h"
#include "game/run/obstacles/SpikesViews.h"
#include "game/run/obstacles/WallView.h"
#include "game/shell/settings/SettingsContainer.h"
#include "game/shell/settings/gameplay/ObstaclesSettings.h"
#include "game/shell/settings/gameplay/PrefabsSettings.h"
#include "game/shell/settings/gameplay/WallsSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Game;

namespace {

class ObstaclesContentTest : public ::testing::Test {
protected:
    // The order matters: the content directory and both asset registrations come before Load,
    // which reads settings that refer to them. The runtime member is already built when this body
    // runs, so the settings object is created inside a live engine.
    ObstaclesContentTest() {
        Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
        Content::ObstaclesContent::RegisterAssets();
        HeroContent::RegisterAssets(); // the hero settings name his clips
        settings = Engine::GameObject::Create("settings")->AddComponent<SettingsContainer>();
        settings->Load();
    }
    // EXPECT is used because gtest's ASSERT only works in functions returning void. A missing
    // template therefore comes back as null, and each caller must assert on it before use.
    std::shared_ptr<Engine::GameObject> Template(const TemplateRef& ref) {
        auto root = Engine::Resources::Load<Engine::GameObject>(ref.Name);
        EXPECT_NE(root, nullptr) << ref.Name;
        return root;
    }
    // The walk up the parents starts at the part itself, so a part equal to the root also counts
    // as below it. A caller that needs a true descendant has to rule that case out separately.
    static bool IsBelow(const Engine::Transform& part, const Engine::Transform& root) {
        for (const Engine::Transform* t = &part; t; t = t->Parent())
            if (t == &root) return true;
        return false;
    }

    Engine::Runtime runtime;
    // A plain pointer to the component on the "settings" object; the fixture does not own it.
    SettingsContainer* settings = nullptr;
};

// Every collider a hazard brings hurts: a trigger on an object tagged "Obstacle" on the default
// layer, with the hazard's view among its parents. Bricks and their floor are the exception.
void ExpectHazardColliders(Engine::GameObject& root, const std::string& name, int expectedHazards) {
    int hazards = 0;
    for (Engine::Collider* collider : root.GetComponentsInChildren<Engine::Collider>(true)) {
        Engine::GameObject& object = collider->GetGameObject();
        // Bricks are checked for the opposite traits and left out of the count. That is why the
        // brick wall, with its 40 bricks, still expects exactly one hazard.
        if (object.Layer() == BrickLayers::Bricks) {
            EXPECT_FALSE(collider->IsTrigger()) << name << "/" << object.Name();
            EXPECT_FALSE(object.CompareTag("Obstacle")) << name << "/" << object.Name();
            continue;
        }
        ++hazards;
        EXPECT_TRUE(collider->IsTrigger()) << name << "/" << object.Name();
        EXPECT_TRUE(object.CompareTag("Obstacle")) << name << "/" << object.Name();
        EXPECT_EQ(object.Layer(), 0) << name << "/" << object.Name();
        // The view may sit above the collider's own object, so the search goes up the parents.
        // HazardRecorder finds the view in the same way, so a collider that fails here would
        // record no hit in a run.
        EXPECT_NE(object.GetComponentInParent<DamageBaseView>(true), nullptr) << name << "/" << object.Name();
    }
    // The exact count catches what the loop cannot: a template with no colliders at all would pass
    // every check above.
    EXPECT_EQ(hazards, expectedHazards) << name;
}

TEST_F(ObstaclesContentTest, EveryMovingObstacleHurtsThroughItsMovingPart) {
    const PrefabsSettings& prefabs = *settings->Get<PrefabsSettings>();
    struct Case {
        const TemplateRef& Ref;
        ObstacleType Type;
        int Hazards;
        bool HazardMoves; // the saw's blade spins inside a still hazard box
    };
    const Case table[] = {
        {prefabs.ObstacleAxePrefab, ObstacleType::Axe, 1, true},
        {prefabs.ObstacleColumnPrefab, ObstacleType::Column, 1, true},
        {prefabs.ObstacleHammerPrefab, ObstacleType::Hammer, 1, true},
        {prefabs.ObstacleRailColumnPrefab, ObstacleType::RailColumn, 1, true},
        {prefabs.ObstacleRotatorPrefab, ObstacleType::Rotator, 2, true},
        {prefabs.ObstacleRotatorDoublePrefab, ObstacleType::RotatorDouble, 3, true},
        {prefabs.ObstacleSawPrefab, ObstacleType::Saw, 1, false},
    };
    for (const Case& c : table) {
        auto root = Template(c.Ref);
        ASSERT_NE(root, nullptr);
        auto* view = root->GetComponent<ObstacleView>();
        ASSERT_NE(view, nullptr) << c.Ref.Name;
        EXPECT_EQ(view->Type(), c.Type) << c.Ref.Name;
        Engine::Transform* part = view->_transform.Get();
        ASSERT_NE(part, nullptr) << c.Ref.Name;
        // IsBelow accepts the root itself, so this line is what demands a separate moving part.
        EXPECT_NE(part, &root->GetTransform()) << c.Ref.Name;
        EXPECT_TRUE(IsBelow(*part, root->GetTransform())) << c.Ref.Name;
        ExpectHazardColliders(*root, c.Ref.Name, c.Hazards);
        // A hazard moves when at least one collider hangs under the driven part. For the saw the
        // list is empty, so moves is false and matches its row; the axe has its collider below the
        // part and gives true.
        const bool moves = !part->GetGameObject().GetComponentsInChildren<Engine::Collider>(true).empty();
        EXPECT_EQ(moves, c.HazardMoves) << c.Ref.Name;
    }
}

TEST_F(ObstaclesContentTest, SpikesComeInThreeWideningSizes) {
    const PrefabsSettings& prefabs = *settings->Get<PrefabsSettings>();
    const std::pair<const TemplateRef*, SpikesSize> table[] = {
        {&prefabs.SpikesSmallPrefab, SpikesSize::Small},
        {&prefabs.SpikesMediumPrefab, SpikesSize::Medium},
        {&prefabs.SpikesLargePrefab, SpikesSize::Large},
    };
    // Carries the width of the previous size through the loop. Starting from zero makes the first
    // box prove a positive width, and the rows must stay in the order small, medium, large for the
    // comparison to mean widening.
    float width = 0.0f;
    for (auto [ref, size] : table) {
        auto root = Template(*ref);
        ASSERT_NE(root, nullptr);
        auto* view = root->GetComponent<SpikesBaseView>();
        ASSERT_NE(view, nullptr) << ref->Name;
        EXPECT_EQ(view->Size(), size);
        ExpectHazardColliders(*root, ref->Name, 1);
        const float next = root->GetComponent<Engine::BoxCollider>()->Size().x;
        EXPECT_GT(next, width) << ref->Name;
        width = next;
    }
    // The widest still leaves room at the road's edge (half-width 4).
    EXPECT_LT(width, 6.0f);
}

TEST_F(ObstaclesContentTest, TheBrickWallHoldsItsBricksStillBehindOneHurtingTrigger) {
    auto root = Template(settings->Get<PrefabsSettings>()->DamageableWallPrefab);
    ASSERT_NE(root, nullptr);
    auto* wall = root->GetComponent<DamageableWallView>();
    ASSERT_NE(wall, nullptr);
    ExpectHazardColliders(*root, "DamageableWall", 1);
    ASSERT_NE(wall->triggerCollider.Get(), nullptr);
    EXPECT_EQ(&wall->triggerCollider.Get()->GetGameObject(), root.get()) << "the view hears its own trigger";
    ASSERT_NE(wall->text.Get(), nullptr);
    EXPECT_EQ(wall->bricks.size(), 40u);
    for (const auto& handle : wall->bricks) {
        Engine::Rigidbody* brick = handle.Get();
        ASSERT_NE(brick, nullptr);
        // A kinematic body does not answer to forces, and with gravity off as well the stack stays
        // as it was laid.
        EXPECT_TRUE(brick->IsKinematic());
        EXPECT_FALSE(brick->UseGravity());
        EXPECT_EQ(brick->GetGameObject().Layer(), BrickLayers::Bricks);
    }
    // Bricks meet only bricks (and their floor).
    EXPECT_EQ(Engine::LayerMask::LayerToName(BrickLayers::Bricks), BrickLayers::BricksName);
    // The query answers whether a pair is ignored, so false means that bricks do collide with each
    // other, while true on the next lines means that they pass through those layers. Layer 0 is
    // the one the hurting triggers must be on.
    EXPECT_FALSE(Engine::Physics::GetIgnoreLayerCollision(BrickLayers::Bricks, BrickLayers::Bricks));
    EXPECT_TRUE(Engine::Physics::GetIgnoreLayerCollision(BrickLayers::Bricks, 0));
    EXPECT_TRUE(Engine::Physics::GetIgnoreLayerCollision(BrickLayers::Bricks, 8));
}

TEST_F(ObstaclesContentTest, TheMultiplierWallIsWhatTheWallsSettingsName) {
    auto root = Template(settings->Get<WallsSettings>()->WallPrefab);
    ASSERT_NE(root, nullptr);
    auto* wall = root->GetComponent<WallView>();
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(wall->_mainCollider.Get(), nullptr);
    EXPECT_TRUE(wall->_mainCollider.Get()->IsTrigger());
    // Every brick needs its collider, so the two lists must be equally long. The part list must be
    // a real portion: at least one brick, but fewer than all.
    EXPECT_EQ(wall->_bricks.size(), wall->_bricksColliders.size());
    EXPECT_FALSE(wall->_bricksPart.empty());
    EXPECT_LT(wall->_bricksPart.size(), wall->_bricks.size());
    EXPECT_NE(wall->_hideMultiplierTween.Get(), nullptr);
    // A fractional multiplier must keep its decimal in the label.
    wall->SetMultiplier(2.5f);
    EXPECT_EQ(wall->_multiplierText.Get()->Text(), "X2.5");
}

} // namespace

namespace {

// What a hero-sized trigger running along the road meets first.
class HazardRecorder : public Engine::Behaviour<HazardRecorder> {
public:
    // Null until the first hazard is met, then never replaced, so a run reports the first hit even
    // if several triggers overlap.
    DamageBaseView* Met = nullptr;
    void OnTriggerEnter(Engine::Collider& other) override {
        // The tag filter drops bricks, which do not carry "Obstacle", and leaves only the hurting
        // triggers.
        if (Met || !other.GetGameObject().CompareTag("Obstacle")) return;
        Met = other.GetGameObject().GetComponentInParent<DamageBaseView>(true);
    }
};

// The hero runs through a hazard standing 10 units down a straight road at 9 units a second,
// the obstacle driven from his distance as the obstacles controller does.
std::optional<FailType> RunThrough(Engine::Runtime& runtime, const Engine::GameObject& prefab, float offset,
                                   const ObstaclesSettings& steps) {
    Engine::GameObject* hazard = Engine::Object::Instantiate(prefab);
    hazard->SetActive(true);
    hazard->GetTransform().SetPosition(Engine::Vector3(0.0f, 0.0f, 10.0f));
    auto* obstacle = hazard->GetComponent<ObstacleView>();
    // The wall gets a small count of its own and is not driven by distance. The branch below
    // clears obstacle for it, and for a hazard without an ObstacleView, so the loop simply leaves
    // such hazards standing.
    if (auto* wall = hazard->GetComponent<DamageableWallView>()) wall->SetCount(3);
    if (obstacle && !hazard->GetComponent<DamageableWallView>()) obstacle->Initialize(false, false);
    else obstacle = nullptr;
    Engine::GameObject* hero = Engine::GameObject::Create("Hero");
    hero->SetTag("Hero");
    auto* capsule = hero->AddComponent<Engine::CapsuleCollider>();
    capsule->SetTrigger(true);
    capsule->SetRadius(HeroContent::CapsuleRadius);
    capsule->SetHeight(HeroContent::CapsuleHeight);
    // Lifting the centre by half the height puts the capsule's foot at the hero's position, on the
    // road.
    capsule->SetCenter(Engine::Vector3(0.0f, HeroContent::CapsuleHeight * 0.5f, 0.0f));
    auto* body = hero->AddComponent<Engine::Rigidbody>();
    body->SetKinematic(true);
    auto* recorder = hero->AddComponent<HazardRecorder>();
    // The step depends on the obstacle's type. The zero for undriven hazards is never used, since
    // the loop skips UpdatePosition for them.
    const float step = obstacle ? steps.GetObstacleStep(obstacle->Type()) : 0.0f;
    // At 60 frames a second, 9 units a second makes 9 / 60 = 0.15 units a frame. The run from 4 to
    // 16 takes about 80 frames and ends early at the first hit.
    for (float z = 4.0f; z < 16.0f && !recorder->Met; z += 0.15f) {
        hero->GetTransform().SetPosition(Engine::Vector3(offset, 0.0f, z));
        // The phase follows the distance left to the hazard: 6 at the start, 0 when the hero is
        // level with it, negative once he is past. Hero and obstacle are both placed before the
        // frame runs, so physics sees them at matching positions.
        if (obstacle) obstacle->UpdatePosition(ObstaclesController::GetPhase(10.0f - z, step));
        runtime.RunFrame();
    }
    std::optional<FailType> met;
    // Met points into the hazard, so its fail type is copied out before the hazard is destroyed.
    if (recorder->Met) met = recorder->Met->GetFailType();
    Engine::Object::Destroy(hazard);
    Engine::Object::Destroy(hero);
    // One more frame follows the Destroy calls, because the next run puts its own hazard and hero
    // on the same stretch of road.
    runtime.RunFrame();
    return met;
}

TEST_F(ObstaclesContentTest, EveryHazardHurtsInTheMiddleOfTheRoadAndAllButTheWallLeaveAWayPast) {
    // RunThrough's step of 0.15 units a frame equals 9 units a second only at this frame length;
    // change the two together.
    runtime.SetFrameDelta(1.0 / 60.0);
    const PrefabsSettings& prefabs = *settings->Get<PrefabsSettings>();
    const ObstaclesSettings& steps = *settings->Get<ObstaclesSettings>();
    struct Case {
        const TemplateRef& Ref;
        FailType Fail;
        float SafeOffset; // 0: no way past
    };
    const Case table[] = {
        {prefabs.ObstacleAxePrefab, FailType::Axe, 3.0f},
        {prefabs.ObstacleColumnPrefab, FailType::Column, 2.5f},
        {prefabs.ObstacleHammerPrefab, FailType::Hammer, -3.0f},
        {prefabs.ObstacleRotatorPrefab, FailType::Rotator, 3.1f},
        {prefabs.ObstacleRotatorDoublePrefab, FailType::RotatorDouble, 3.1f},
        {prefabs.ObstacleSawPrefab, FailType::Saw, 2.5f},
        {prefabs.SpikesSmallPrefab, FailType::SpikesSmall, 2.5f},
        {prefabs.SpikesMediumPrefab, FailType::SpikesMedium, 3.0f},
        {prefabs.SpikesLargePrefab, FailType::SpikesLarge, 3.1f},
        {prefabs.DamageableWallPrefab, FailType::Wall, 0.0f},
    };
    for (const Case& c : table) {
        auto prefab = Template(c.Ref);
        ASSERT_NE(prefab, nullptr);
        EXPECT_EQ(RunThrough(runtime, *prefab, 0.0f, steps), std::optional<FailType>(c.Fail)) << c.Ref.Name << " in the middle";
        // A nonzero offset is a sideways position where the run must end without a hit; the
        // hammer's is at x = -3, on the other side from the rest. Zero marks the wall, which must
        // also hit at 3.1, the widest offset that clears any other hazard here.
        if (c.SafeOffset != 0.0f) {
            EXPECT_EQ(RunThrough(runtime, *prefab, c.SafeOffset, steps), std::nullopt) << c.Ref.Name << " at " << c.SafeOffset;
        } else {
            EXPECT_EQ(RunThrough(runtime, *prefab, 3.1f, steps), std::optional<FailType>(c.Fail)) << c.Ref.Name << " at the edge";
        }
    }
}

} // namespace
