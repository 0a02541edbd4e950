/*
 * Runs small scenes through Runtime and checks which physics callbacks arrive, and in what order.
 * Each test places named objects, runs frames, and compares the lines that ContactLog components
 * append to one shared list. Order matters throughout: pairs are delivered by collider id, which
 * follows creation, so the sequence of the Place and Hero calls is part of each expectation.
 * Further tests change the scene inside a callback, filter by layer, let a ball fall, and query a
 * box between steps.
 */
#include "engine/physics/PhysicsScene.h"

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Components are created by the engine and have no link to the fixture, so they reach its list
// through this pointer. While it is null, as after TearDown, the hooks write nothing.
std::vector<std::string>* g_log = nullptr;

// Writes "<object> <hook> <other object>" for every physics callback it gets.
class ContactLog : public Behaviour<ContactLog> {
public:
    // Runs after the line is written, so an enter shows in the log even when this destroys an
    // object or throws.
    std::function<void(Collider&)> OnEnter;
    void OnTriggerEnter(Collider& other) override {
        Write("enter", other);
        if (OnEnter) OnEnter(other);
    }
    // Counted and not logged, since a line for each step of contact would bury the enters and
    // exits.
    void OnTriggerStay(Collider& other) override { ++Stays; (void)other; }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }
    void OnCollisionEnter(const Collision& c) override {
        Write("hit", c.GetCollider());
        // Keeps the normal of the first contact, or zero when the collision brings none.
        LastHit = c.Contacts().empty() ? Vector3(0.0f) : c.Contacts().front().Normal;
    }
    void OnCollisionExit(const Collision& c) override { Write("left", c.GetCollider()); }
    int Stays = 0;
    Vector3 LastHit{0.0f};

private:
    void Write(const char* what, Collider& other) {
        if (g_log) g_log->push_back(GetGameObject().Name() + " " + what + " " + other.GetGameObject().Name());
    }
};

class PhysicsSceneTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }

    // T is a collider type. The object is moved before the collider is added, so it never exists
    // at the origin by accident.
    template <class T>
    T* Place(const std::string& name, Vector3 position, bool trigger) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(position);
        go->AddComponent<ContactLog>();
        T* c = go->AddComponent<T>();
        c->SetTrigger(trigger);
        return c;
    }
    // Kinematic, so it moves only where a test puts it. Its capsule is a trigger, so even solid
    // colliders report to it through the trigger hooks and not the collision hooks.
    GameObject* Hero(Vector3 position) {
        GameObject* hero = GameObject::Create("hero");
        hero->GetTransform().SetPosition(position);
        hero->AddComponent<Rigidbody>()->SetKinematic(true);
        hero->AddComponent<CapsuleCollider>()->SetTrigger(true);
        hero->AddComponent<ContactLog>();
        return hero;
    }

    // Declared before runtime and so destroyed after it: the list outlives the objects that write
    // to it.
    std::vector<std::string> log;
    Runtime runtime;
};

} // namespace

TEST_F(PhysicsSceneTest, KinematicCapsuleThroughBoxesAndSpheresEntersAndExitsInOrder) {
    Place<BoxCollider>("box1", {0, 0, 3}, true);
    Place<SphereCollider>("sphere2", {0, 0, 5}, true);
    Place<BoxCollider>("wall3", {0, 0, 6.5f}, false)->SetSize({1, 2, 1}); // 6..7: touches sphere2's exit step
    GameObject* hero = Hero({0, 0, 0});
    // The radius makes the timing work. sphere2 ends at 5.5, so contact ends at 5.75, and wall3
    // starts at 6, so contact begins at 5.75 as well. The step to 5.8 is the first one past both.
    hero->GetComponent<CapsuleCollider>()->SetRadius(0.25f);
    // The hero moves 0.1 along z before each fixed step, as the runner does.
    for (int i = 1; i <= 80; ++i) {
        hero->GetTransform().SetPosition({0, 0, 0.1f * static_cast<float>(i)});
        runtime.RunFrame();
    }
    // Each event goes to the lower id first: the targets were made before the hero. At z 5.8 the
    // hero leaves sphere2 and touches wall3 in one step: exits come before enters.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "box1 enter hero", "hero enter box1", "box1 exit hero", "hero exit box1",
                       "sphere2 enter hero", "hero enter sphere2", "sphere2 exit hero", "hero exit sphere2",
                       "wall3 enter hero", "hero enter wall3", "wall3 exit hero", "hero exit wall3"}));
    // Contact with sphere2 or wall3 lasts 1.5 units, about 15 steps each, so 20 is a loose lower
    // bound.
    EXPECT_GT(hero->GetComponent<ContactLog>()->Stays, 20);
}

TEST_F(PhysicsSceneTest, ColliderSwitchedOffDuringDeliveryGetsNoMoreCallbacks) {
    auto* first = Place<SphereCollider>("first", {0, 0, 0}, true);
    auto* second = Place<SphereCollider>("second", {0, 0, 0.2f}, true);
    // Taking the first pickup switches off the second one before its turn.
    first->GetComponent<ContactLog>()->OnEnter = [&](Collider&) { second->SetEnabled(false); };
    // At the origin the hero overlaps both spheres, so both pairs are found in the same step,
    // before any hook has run.
    Hero({0, 0, 0});
    runtime.RunFrame();
    // The hero is still told about first. Both halves of the second pair are dropped, although
    // they were already due.
    EXPECT_EQ(log, (std::vector<std::string>{"first enter hero", "hero enter first"}));
    // Switched off while touching: no exit. Back on: a fresh enter.
    log.clear();
    // The contact is forgotten without an exit, which is why switching it on again can bring a new
    // enter.
    first->SetEnabled(false);
    runtime.RunFrame();
    EXPECT_TRUE(log.empty());
    first->GetComponent<ContactLog>()->OnEnter = nullptr;
    first->SetEnabled(true);
    runtime.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"hero enter first", "first enter hero"})); // first has a new id now
}

TEST_F(PhysicsSceneTest, ObjectDestroyedInACallbackDropsOutAndOthersGoOn) {
    auto* pickup = Place<SphereCollider>("pickup", {0, 0, 0}, true);
    Place<SphereCollider>("gem", {0, 0, 0.1f}, true);
    // Destroys the hero at once, in the middle of delivery. Its own enter for pickup and the whole
    // pair with gem must then be skipped, as they would reach an object that is gone.
    pickup->GetComponent<ContactLog>()->OnEnter = [](Collider& other) { Object::DestroyImmediate(&other.GetGameObject()); };
    Hero({0, 0, 0});
    runtime.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"pickup enter hero"}));
}

TEST_F(PhysicsSceneTest, ExceptionInACallbackIsLoggedAndDeliveryGoesOn) {
    LogCapture capture;
    auto* a = Place<SphereCollider>("a", {0, 0, 0}, true);
    Place<SphereCollider>("b", {0, 0, 0.1f}, true);
    a->GetComponent<ContactLog>()->OnEnter = [](Collider&) { throw std::runtime_error("broken gate"); };
    Hero({0, 0, 0});
    runtime.RunFrame();
    EXPECT_TRUE(capture.Contains(LogType::Error, "broken gate"));
    // Two pairs with two sides each. The hook that throws is counted too, because it wrote its
    // line first.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(PhysicsSceneTest, ChildColliderReportsToItsBodysObjectToo) {
    Place<BoxCollider>("gate", {0, 0, 0}, true);
    GameObject* monster = GameObject::Create("monster");
    monster->GetTransform().SetPosition({0, 0, 5});
    monster->AddComponent<Rigidbody>()->SetKinematic(true);
    monster->AddComponent<ContactLog>();
    GameObject* body = GameObject::Create("body", &monster->GetTransform());
    auto* collider = body->AddComponent<SphereCollider>();
    body->AddComponent<ContactLog>();
    // The body has no Rigidbody of its own; the collider finds the one on its parent.
    EXPECT_EQ(collider->AttachedRigidbody(), monster->GetComponent<Rigidbody>());
    // Moving the parent carries the child collider into the gate.
    monster->GetTransform().SetPosition({0, 0, 0});
    runtime.RunFrame();
    // The gate hears once, and the other object it is given is the one with the collider, not the
    // one with the Rigidbody. On the monster's side both are told, the collider's object first.
    EXPECT_EQ(log, (std::vector<std::string>{"gate enter body", "body enter gate", "monster enter gate"}));
}

TEST_F(PhysicsSceneTest, NamedLayersAndTheCollisionMatrixFilterContacts) {
    LayerMask::SetLayerName(8, "GoodMonsters");
    LayerMask::SetLayerName(9, "BadMonsters");
    const int good = LayerMask::NameToLayer("GoodMonsters");
    const int bad = LayerMask::NameToLayer("BadMonsters");
    // Switches off contacts within one layer; good against bad still works.
    Physics::IgnoreLayerCollision(good, good); // ally bullets pass the squad
    auto* ally = Place<SphereCollider>("ally", {0, 0, 0}, false);
    ally->GetGameObject().SetLayer(good);
    auto* enemy = Place<SphereCollider>("enemy", {3, 0, 0}, false);
    enemy->GetGameObject().SetLayer(bad);
    GameObject* bullet = Hero({0, 0, 0});
    bullet->SetName("bullet");
    bullet->SetLayer(good);
    runtime.RunFrame();
    // The bullet lies right on the ally here, so silence shows that the matrix was applied.
    EXPECT_TRUE(log.empty());
    bullet->GetTransform().SetPosition({3, 0, 0});
    runtime.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"enemy enter bullet", "bullet enter enemy"}));
    // A layer change takes effect at the next step; the pair leaves with an exit.
    log.clear();
    // This makes the pair one that the matrix ignores. Unlike a collider that is switched off, it
    // ends with an exit on both sides.
    enemy->GetGameObject().SetLayer(good);
    runtime.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"enemy exit bullet", "bullet exit enemy"}));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(good, good));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(bad, good));
}

TEST_F(PhysicsSceneTest, FallingBallHitsTheGroundOnce) {
    // A height of 1 centred at -0.5 puts the top face at y 0.
    Place<BoxCollider>("ground", {0, -0.5f, 0}, false)->SetSize({10, 1, 10});
    GameObject* ball = GameObject::Create("ball");
    ball->GetTransform().SetPosition({0, 2, 0});
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>();
    auto* ballLog = ball->AddComponent<ContactLog>();
    runtime.RunFrames(120);
    // Both colliders are solid, so the collision hooks run and not the trigger ones. One hit and
    // no "left" means the ball stays down once it has landed.
    EXPECT_EQ(log, (std::vector<std::string>{"ground hit ball", "ball hit ground"}));
    EXPECT_NEAR(ballLog->LastHit.y, 1.0f, 1e-3f); // from the ground towards the ball
    // At rest the centre is one radius, 0.5, above the ground.
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsSceneTest, OverlapBoxSeesObjectsPlacedSinceTheLastStep) {
    LayerMask::SetLayerName(8, "GoodMonsters");
    const uint32_t mask = LayerMask::GetMask({"GoodMonsters"});
    auto* gate = Place<BoxCollider>("gate", {0, 0, 10}, true);
    // The centre is an offset from the object, so the query below has to add it to the position.
    // The box then spans x -2 to 2, y 0 to 2 and z 9.5 to 10.5.
    gate->SetCenter({0, 1, 0});
    gate->SetSize({4, 2, 1});
    auto* monster = Place<SphereCollider>("monster", {50, 0, 0}, false);
    monster->GetGameObject().SetLayer(8);
    auto* other = Place<SphereCollider>("other", {50, 0, 0}, false);
    other->GetGameObject().SetLayer(8);
    // This step sees both spheres far away at x 50. The query must use the positions set after it
    // and not the ones from this step.
    runtime.RunFrame();
    // The level places the monsters inside the gate, then links them before any step.
    monster->GetTransform().SetPosition({1, 1, 10});
    other->GetTransform().SetPosition({-1, 1, 10});
    const Transform& t = gate->GetTransform();
    // OverlapBox takes half the size. Adding Center() straight to the position is right because
    // this gate is neither turned nor scaled. The gate lies in the box as well, but its layer is
    // not in the mask.
    auto found = Physics::OverlapBox(t.Position() + gate->Center(), gate->Size() * 0.5f, t.Rotation(), mask);
    EXPECT_EQ(found, (std::vector<Collider*>{monster, other})); // creation order
    // Switching an object off counts for the next query at once, with no step in between.
    other->GetGameObject().SetActive(false);
    found = Physics::OverlapBox(t.Position() + gate->Center(), gate->Size() * 0.5f, t.Rotation(), mask);
    EXPECT_EQ(found, (std::vector<Collider*>{monster}));
    // The same box written out in numbers. The monster is still inside it, so the mask alone
    // empties the result.
    EXPECT_TRUE(Physics::OverlapBox({0, 1, 10}, {2, 1, 0.5f}, IdentityRotation(), LayerMask::GetMask({"BadMonsters"})).empty());
}
