/*
 * Fires bullets through the running physics at the wall prefab from the game's content, and checks
 * its count, label, trigger and bricks before, during and after a burst. The fixture stands one
 * wall with a count of 3 at z 10; Fire sends a bullet and runs frames until its flight ends, and
 * Snapshot copies the brick poses so that two bursts can be compared. CacheBricksPositions has to
 * run while the wall is intact, since Reset puts the bricks back to the places it stored.
 */
#include "engine/app/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Text3D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/content/obstacles/ObstaclesContent.h"
#include "game/run/obstacles/DamageableWallView.h"
#include "game/run/pools/Bullet.h"
#include "game/run/pools/CombatLayers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Game;
using Engine::Vector3;

namespace {

// The game's brick wall template across a road running along +z, and squad bullets fired at it.
class BrickWall : public ::testing::Test {
protected:
    // The layers are configured and the assets registered before the prefab is loaded and the
    // first wall is made from it.
    BrickWall() {
        runtime.SetFrameDelta(1.0 / 60.0);
        CombatLayers::Configure();
        Content::ObstaclesContent::RegisterAssets();
        prefab = Engine::Resources::Load<Engine::GameObject>("Obstacles/DamageableWall");
        wall = Make(Vector3(0.0f, 0.0f, 10.0f), Engine::IdentityRotation());
    }

    // Each call makes a separate copy of the prefab, so a test can stand a second wall without
    // touching the fixture's own. The count of 3 is what the burst tests count down from.
    DamageableWallView* Make(const Vector3& position, const Engine::Quaternion& rotation) {
        Engine::GameObject* object = Engine::Object::Instantiate(*prefab);
        object->SetActive(true);
        auto* view = object->GetComponent<DamageableWallView>();
        view->SetCount(3);
        view->SetTransform(position, rotation);
        return view;
    }

    // A squad bullet flying from 4 units in front of the wall until something ends its flight.
    Bullet* Fire(float x) {
        // A bullet assembled by hand, without a pool. Its tag and layer are set before Setup
        // launches it, so it already counts as a squad bullet when it moves.
        Engine::GameObject* object = Engine::GameObject::Create("Bullet");
        object->SetTag("Bullet");
        auto* collider = object->AddComponent<Engine::SphereCollider>();
        collider->SetRadius(0.22f);
        collider->SetTrigger(true);
        auto* body = object->AddComponent<Engine::Rigidbody>();
        body->SetKinematic(true);
        // Without gravity the bullet keeps the height it was fired at.
        body->SetUseGravity(false);
        auto* bullet = object->AddComponent<Bullet>();
        object->SetLayer(CombatLayers::GoodMonsters);
        // Relative to the wall, so for the wall at z 10 the flight starts at z 6, at a height of
        // 1.2.
        const Vector3 start = wall->GetTransform().Position() + Vector3(x, 1.2f, -4.0f);
        bullet->Setup(1.0f, 20.0f, start, Vector3(0.0f, 0.0f, 1.0f), Bullet::Speed);
        // The limit of 60 frames, one second, ends the loop for a bullet that meets nothing; the
        // caller then gets it back still in flight.
        for (int i = 0; i < 60 && bullet->IsInFlight(); ++i) runtime.RunFrame();
        return bullet;
    }

    std::vector<Engine::Rigidbody*> Bricks(DamageableWallView& view) {
        std::vector<Engine::Rigidbody*> bricks;
        for (const auto& handle : view.bricks) bricks.push_back(handle.Get());
        return bricks;
    }

    // Index i means the same brick in both lists, in the order of the view's own bricks, which is
    // what makes two snapshots comparable.
    struct Rest {
        std::vector<Vector3> Positions;
        std::vector<Engine::Quaternion> Rotations;
    };
    Rest Snapshot(DamageableWallView& view) {
        Rest rest;
        for (Engine::Rigidbody* brick : Bricks(view)) {
            rest.Positions.push_back(brick->GetTransform().Position());
            rest.Rotations.push_back(brick->GetTransform().Rotation());
        }
        return rest;
    }

    Engine::Runtime runtime;
    std::shared_ptr<Engine::GameObject> prefab;
    DamageableWallView* wall = nullptr;
};

// Follows one wall from its full count through the burst to a bullet that comes too late.
TEST_F(BrickWall, EveryBulletIsStoppedAndCountsTheWallDownUntilItBursts) {
    ASSERT_NE(wall, nullptr);
    Engine::Text3D* label = wall->text.Get();
    ASSERT_NE(label, nullptr);
    ASSERT_FALSE(wall->bricks.empty());
    // One frame passes before the brick places are stored, while nothing has hit the wall yet.
    runtime.RunFrame();
    wall->CacheBricksPositions();
    EXPECT_EQ(label->Text(), "3");

    // What the label shows after the first and the second hit: 3 - 1 = 2, then 1. The third hit
    // hides the label, so it has no entry.
    const char* shown[] = {"2", "1"};
    for (int hit = 0; hit < 2; ++hit) {
        Bullet* bullet = Fire(0.5f * static_cast<float>(hit));
        EXPECT_FALSE(bullet->IsInFlight());
        EXPECT_FALSE(bullet->GetGameObject().ActiveSelf()) << "a stopped bullet goes back";
        EXPECT_EQ(wall->CurrentCount(), 2 - hit);
        EXPECT_EQ(label->Text(), shown[hit]);
        // Before the last hit the bricks must stay kinematic, or physics would already pull the
        // wall apart.
        for (Engine::Rigidbody* brick : Bricks(*wall)) EXPECT_TRUE(brick->IsKinematic());
    }
    // The third bullet takes the count from 1 to 0 and sets off the burst.
    Fire(-1.0f);
    EXPECT_EQ(wall->CurrentCount(), 0);
    EXPECT_FALSE(label->GetGameObject().ActiveSelf()) << "no count on a burst wall";
    EXPECT_FALSE(wall->triggerCollider.Get()->IsEnabled()) << "a burst wall no longer blocks";
    for (Engine::Rigidbody* brick : Bricks(*wall)) {
        EXPECT_FALSE(brick->IsKinematic());
        EXPECT_TRUE(brick->UseGravity());
    }
    // The bricks fly away from the hero's side, and stay on their floor.
    runtime.RunFrames(90);
    // The mean is tested because single bricks may tumble back while the heap as a whole moves on
    // past the wall's own z of 10. The height limit of -0.5 leaves some room around the floor.
    float meanZ = 0.0f;
    for (Engine::Rigidbody* brick : Bricks(*wall)) {
        meanZ += brick->GetTransform().Position().z;
        EXPECT_GT(brick->GetTransform().Position().y, -0.5f);
    }
    meanZ /= static_cast<float>(wall->bricks.size());
    EXPECT_GT(meanZ, 10.0f);

    // A bullet that reaches a burst wall is stopped and counted nowhere.
    Bullet* late = Fire(0.0f);
    // The burst wall's trigger is disabled, so the contact is made by hand. The count must stay at
    // 0 and not drop to -1.
    wall->OnTriggerEnter(*late->GetGameObject().GetComponent<Engine::SphereCollider>());
    EXPECT_EQ(wall->CurrentCount(), 0);
}

TEST_F(BrickWall, AResetStandsItUpAgainAndASecondBurstRestsBitForBit) {
    runtime.RunFrame();
    wall->CacheBricksPositions();
    // A copy, so the later comparison does not depend on what Reset does to the wall's own list.
    const std::vector<Vector3> cached = wall->CachedPositions();
    // The same three shots in the same order, then 240 frames, or four seconds, for the bricks to
    // settle. Any difference in the input would spoil the exact comparison below.
    auto burst = [&] {
        for (float x : {0.0f, 0.5f, -1.0f}) Fire(x);
        runtime.RunFrames(240);
        return Snapshot(*wall);
    };
    const Rest first = burst();
    ASSERT_EQ(wall->CurrentCount(), 0);

    wall->Reset();
    EXPECT_EQ(wall->CurrentCount(), 3);
    EXPECT_TRUE(wall->text.Get()->GetGameObject().ActiveSelf());
    EXPECT_EQ(wall->text.Get()->Text(), "3");
    EXPECT_TRUE(wall->triggerCollider.Get()->IsEnabled());
    std::vector<Engine::Rigidbody*> bricks = Bricks(*wall);
    // The places are compared exactly because Reset should restore the stored values, not compute
    // them anew. A leftover velocity or gravity flag would give the second burst a different
    // start.
    for (size_t i = 0; i < bricks.size(); ++i) {
        EXPECT_EQ(bricks[i]->GetTransform().LocalPosition(), cached[i]);
        EXPECT_EQ(bricks[i]->GetTransform().LocalRotation(), Engine::IdentityRotation());
        EXPECT_TRUE(bricks[i]->IsKinematic());
        EXPECT_FALSE(bricks[i]->UseGravity());
        EXPECT_EQ(bricks[i]->Velocity(), Vector3(0.0f));
    }
    runtime.RunFrame();

    const Rest second = burst();
    ASSERT_EQ(second.Positions.size(), first.Positions.size());
    // Exact equality is intended: identical shots at an identically restored wall must give
    // identical results, so any state that survives Reset shows up here, even in the last bits.
    for (size_t i = 0; i < first.Positions.size(); ++i) {
        EXPECT_EQ(second.Positions[i], first.Positions[i]) << "brick " << i;
        EXPECT_EQ(second.Rotations[i], first.Rotations[i]) << "brick " << i;
    }
}

// The point is the wall's position plus its own (0, 1, -1), turned with the wall. For the wall at
// (0, 0, 10) that gives (0, 1, 9).
TEST_F(BrickWall, TheBurstPointIsTheWallsOwnBack) {
    // Unturned: up one and one towards the hero, in the world.
    EXPECT_EQ(wall->ExplosionPoint(), Vector3(0.0f, 1.0f, 9.0f));
    // On a road turned to +x the back is towards -x.
    DamageableWallView* turned = Make(Vector3(5.0f, 0.0f, 0.0f), Engine::Rotation::Euler(0.0f, 90.0f, 0.0f));
    // A quarter turn takes the local (0, 1, -1) to (-1, 1, 0), and adding the position (5, 0, 0)
    // gives (4, 1, 0). The tolerance covers the rounding of the rotation.
    const Vector3 point = turned->ExplosionPoint();
    EXPECT_NEAR(point.x, 4.0f, 1e-5f);
    EXPECT_NEAR(point.y, 1.0f, 1e-5f);
    EXPECT_NEAR(point.z, 0.0f, 1e-5f);
}

TEST_F(BrickWall, ItReadsBackAsItsLevelRecord) {
    // Differs from the fixture's 3, so the record has to carry the count that was set last.
    wall->SetCount(7);
    const WallLevelData data = wall->GetData();
    EXPECT_EQ(data.Count, 7);
    EXPECT_EQ(data.Position, Vector3(0.0f, 0.0f, 10.0f));
    EXPECT_EQ(wall->GetFailType(), FailType::Wall);
    EXPECT_EQ(wall->Type(), ObstacleType::Wall);
}

} // namespace
