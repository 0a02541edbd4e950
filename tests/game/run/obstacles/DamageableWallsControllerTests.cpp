/*
 * Checks that level events, sent through a bare context, make the walls controller store the brick
 * places at the load and stand the walls up again when a run ends. The controller and the test
 * share one list of two walls, filled before the controller is made. Loaded has to be dispatched
 * before any reset or any call to Standing, as both rely on the stored places.
 */
#include "engine/app/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Text3D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/context/ContextBase.h"
#include "game/content/obstacles/ObstaclesContent.h"
#include "game/run/obstacles/DamageableWallsController.h"
#include "game/shell/events/LevelEvents.h"
#include "tests/game/support/BareContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Game;
using namespace Game::Events;
using Engine::Vector3;

namespace {

using WallsContext = TestSupport::BareContext;

class WallsControllerTest : public ::testing::Test {
protected:
    WallsControllerTest() {
        runtime.SetFrameDelta(1.0 / 60.0);
        Content::ObstaclesContent::RegisterAssets();
        prefab = Engine::Resources::Load<Engine::GameObject>("Obstacles/DamageableWall");
        // Two walls, of which the test bursts just the first; the second shows that a reset leaves
        // a standing wall standing.
        for (float z : {10.0f, 20.0f}) {
            Engine::GameObject* object = Engine::Object::Instantiate(*prefab);
            object->SetActive(true);
            auto* wall = object->GetComponent<DamageableWallView>();
            wall->SetCount(2);
            wall->SetTransform(Vector3(0.0f, 0.0f, z), Engine::IdentityRotation());
            walls->push_back(wall);
        }
        context = Engine::GameObject::Create("context")->AddComponent<WallsContext>();
        // The list is passed as a shared pointer, so the controller works on the same walls the
        // test inspects.
        context->Add(std::make_shared<DamageableWallsController>(walls));
        context->Initialize();
        runtime.RunFrame();
    }
    // Knocks a wall down as its bullets would.
    static void Burst(DamageableWallView& wall) {
        // Setting the count to 1 lets a single hit burst the wall. It also replaces the starting
        // count of 2, so after a reset the wall stands with 1.
        wall.SetCount(1);
        Engine::GameObject* object = Engine::GameObject::Create("Bullet");
        object->SetTag("Bullet");
        auto* collider = object->AddComponent<Engine::BoxCollider>();
        // The contact is made directly, without a flight; here the bullet is no more than a tagged
        // object with a collider.
        wall.OnTriggerEnter(*collider);
    }
    // True when the bricks are held in their stored places, the count is back at its starting
    // value, and both trigger and label are on. The checked access at(i) throws if no places were
    // stored, so Loaded must have come first.
    static bool Standing(DamageableWallView& wall) {
        for (size_t i = 0; i < wall.bricks.size(); ++i) {
            Engine::Rigidbody* brick = wall.bricks[i].Get();
            if (!brick->IsKinematic() || brick->GetTransform().LocalPosition() != wall.CachedPositions().at(i)) return false;
        }
        return wall.CurrentCount() == wall.count && wall.triggerCollider.Get()->IsEnabled() &&
               wall.text.Get()->GetGameObject().ActiveSelf();
    }

    Engine::Runtime runtime;
    std::shared_ptr<Engine::GameObject> prefab;
    std::shared_ptr<std::vector<DamageableWallView*>> walls = std::make_shared<std::vector<DamageableWallView*>>();
    WallsContext* context = nullptr;
};

TEST_F(WallsControllerTest, WallsRememberTheirBricksAtTheLoadAndStandUpAgainAfterARun) {
    context->DispatchEvent(LevelEvents::Loaded);
    for (DamageableWallView* wall : *walls) ASSERT_EQ(wall->CachedPositions().size(), wall->bricks.size());
    // The wall is knocked down anew for each event, so each of the three must stand it up by
    // itself.
    for (const Corvane::Essence::CorvaneEvent<>* event : {&LevelEvents::Restart, &LevelEvents::Completed, &LevelEvents::Clear}) {
        Burst(*(*walls)[0]);
        // Half a second lets the bricks leave their places. The assertion after it makes sure
        // there is something to restore, or the checks that follow would prove nothing.
        runtime.RunFrames(30);
        ASSERT_FALSE(Standing(*(*walls)[0]));
        context->DispatchEvent(*event);
        EXPECT_TRUE(Standing(*(*walls)[0]));
        EXPECT_TRUE(Standing(*(*walls)[1]));
        // Burst set the count to 1, and the reset goes back to that, not to the 2 from the
        // constructor.
        EXPECT_EQ((*walls)[0]->text.Get()->Text(), "1");
    }
}

} // namespace
