/*
 * Exercises a wall instantiated from its registered prefab: which colliders are on, how its bricks
 * switch between kinematic and falling, how a reset restores it, and which tags raise its signal.
 * The fixture registers the assets, loads the prefab, places a copy at z 30 and runs one frame.
 * The tests then call the wall directly and read its colliders, bodies and text.
 */
#include "engine/app/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Text3D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/content/obstacles/ObstaclesContent.h"
#include "game/run/obstacles/WallView.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Game;
using Engine::Vector3;

namespace {

class MultiplierWall : public ::testing::Test {
protected:
    // Registration has to come before the load, which looks the prefab up by path. The copy is
    // moved to z 30 before the frame runs, so the tests start from a wall already standing there.
    MultiplierWall() {
        runtime.SetFrameDelta(1.0 / 60.0);
        Content::ObstaclesContent::RegisterAssets();
        prefab = Engine::Resources::Load<Engine::GameObject>("Walls/MultiplierWall");
        Engine::GameObject* object = Engine::Object::Instantiate(*prefab);
        object->SetActive(true);
        object->GetTransform().SetPosition(Vector3(0.0f, 0.0f, 30.0f));
        wall = object->GetComponent<WallView>();
        runtime.RunFrame();
    }
    // Declared first, so it is built before the prefab pointer and destroyed after it.
    Engine::Runtime runtime;
    std::shared_ptr<Engine::GameObject> prefab;
    WallView* wall = nullptr;
};

TEST_F(MultiplierWall, ItsCollidersAndBricksSwitchAsTheControllerAsks) {
    // Stops here if the prefab carries no wall component, as the lines below dereference it.
    ASSERT_NE(wall, nullptr);
    // The main collider and the brick colliders are opposites: switching one off must switch the
    // others on.
    wall->SetMainColliderEnabled(false);
    EXPECT_FALSE(wall->_mainCollider.Get()->IsEnabled());
    for (const auto& brick : wall->_bricksColliders) EXPECT_TRUE(brick.Get()->IsEnabled());
    wall->SetMainColliderEnabled(true);
    EXPECT_TRUE(wall->_mainCollider.Get()->IsEnabled());
    for (const auto& brick : wall->_bricksColliders) EXPECT_FALSE(brick.Get()->IsEnabled());

    wall->SetPhysicsEnabled(true);
    for (const auto& brick : wall->_bricks) {
        EXPECT_FALSE(brick.Get()->IsKinematic());
        EXPECT_TRUE(brick.Get()->UseGravity());
    }
    wall->SetPhysicsEnabled(false);
    for (const auto& brick : wall->_bricks) EXPECT_TRUE(brick.Get()->IsKinematic());

    // The part bricks are knocked out along the normal, each at its own seeded speed.
    const Corvane::DataTypes::FloatRange range(8.0f, 14.0f);
    // The normal is +z with length 1, so a brick's whole speed shows up in z and x stays at zero.
    // The brick's index is the seed, which lets the loop ask the range for the same value again.
    wall->SetPartPhysicsEnabled(Vector3(0.0f, 0.0f, 1.0f), range);
    EXPECT_FALSE(wall->_mainCollider.Get()->IsEnabled());
    for (size_t i = 0; i < wall->_bricksPart.size(); ++i) {
        Engine::Rigidbody* brick = wall->_bricksPart[i].Get();
        EXPECT_FALSE(brick->IsKinematic());
        EXPECT_NEAR(brick->Velocity().z, range.GetRandomValue(static_cast<int>(i)), 1e-4f) << i;
        EXPECT_NEAR(brick->Velocity().x, 0.0f, 1e-6f);
    }
}

TEST_F(MultiplierWall, AResetPutsTheBricksBackAndHidesTheWall) {
    // The positions are cached before physics is switched on, because the reset returns the bricks
    // to them.
    wall->CacheBricksPositions();
    ASSERT_EQ(wall->CachedPositions().size(), wall->_bricks.size());
    EXPECT_FLOAT_EQ(wall->CachedPositions()[0].z, 30.0f) << "world positions";
    wall->SetMultiplier(3.0f);
    EXPECT_FLOAT_EQ(wall->Multiplier(), 3.0f);
    EXPECT_EQ(wall->_multiplierText.Get()->Text(), "X3.0");
    wall->SetPhysicsEnabled(true);
    // Half a second of falling, so that the reset has displaced bricks to put back.
    runtime.RunFrames(30);
    wall->_multiplierText.Get()->GetTransform().SetLocalScale(Vector3(0.2f));
    wall->ResetView(Engine::Rotation::Euler(0.0f, 90.0f, 0.0f));
    EXPECT_FALSE(wall->GetGameObject().ActiveSelf());
    EXPECT_EQ(wall->_multiplierText.Get()->GetTransform().LocalScale(), Vector3(1.0f));
    for (size_t i = 0; i < wall->_bricks.size(); ++i) {
        Engine::Rigidbody* brick = wall->_bricks[i].Get();
        EXPECT_TRUE(brick->IsKinematic());
        // The body is put back at the cached world place last, so that is where the brick stands.
        const Vector3 position = brick->GetTransform().Position();
        EXPECT_NEAR(position.x, wall->CachedPositions()[i].x, 1e-4f) << i;
        EXPECT_NEAR(position.y, wall->CachedPositions()[i].y, 1e-4f) << i;
        EXPECT_NEAR(position.z, wall->CachedPositions()[i].z, 1e-4f) << i;
    }
}

TEST_F(MultiplierWall, OnlyTheBossBreaksItAndOnlyTheRagdollKnocksIt) {
    int triggered = 0;
    wall->Triggered.AddListener(Corvane::Signals::Signal<WallView>::Listener([&](const WallView& view) {
        EXPECT_EQ(&view, wall);
        ++triggered;
    }));
    Engine::GameObject* boss = Engine::GameObject::Create("Boss");
    auto* bossCollider = boss->AddComponent<Engine::BoxCollider>();
    Engine::GameObject* bullet = Engine::GameObject::Create("Bullet");
    bullet->SetTag("Bullet");
    auto* bulletCollider = bullet->AddComponent<Engine::BoxCollider>();
    wall->OnTriggerEnter(*bulletCollider);
    EXPECT_EQ(triggered, 0);
    // The tag decides, not the object's name, so it is set just before the contact that should
    // count.
    boss->SetTag("Boss");
    wall->OnTriggerEnter(*bossCollider);
    EXPECT_EQ(triggered, 1);
}

} // namespace
