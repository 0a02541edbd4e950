/*
 * Checks that the rigidbody helpers change just the named axes of a position or rotation, and that
 * the object's transform shows the same result as the body. Each test gets a fresh crate at (1, 2,
 * 3), and the steps inside a test build on the state left by the steps before them.
 */
#include "SceneTestFixture.h"

#include "framework/extensions/scene/RigidBodyExtension.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

using Corvane::Extensions::RigidBodyExtension;
using namespace SceneTesting;
using Engine::Vector3;

namespace {

class RigidBodyExtensionTest : public SceneTest {
protected:
    RigidBodyExtensionTest() {
        crate->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
        crate->AddComponent<Engine::BoxCollider>();
        body = crate->AddComponent<Engine::Rigidbody>();
        body->SetKinematic(true);
    }
    // Member initializers run after the base fixture has built its runtime and before the
    // constructor body, which already needs the crate.
    Engine::GameObject* crate = Engine::GameObject::Create("crate");
    Engine::Rigidbody* body = nullptr;
};

TEST_F(RigidBodyExtensionTest, MovesTheBodyAndItsTransform) {
    RigidBodyExtension::SetXZ(*body, 5.0f, 6.0f);
    RigidBodyExtension::AddY(*body, 1.0f);
    // y was not replaced but raised from its starting 2 to 3.
    ExpectNear(body->Position(), {5.0f, 3.0f, 6.0f});
    ExpectNear(crate->GetTransform().Position(), {5.0f, 3.0f, 6.0f});
    RigidBodyExtension::AddXY(*body, -5.0f, -3.0f);
    RigidBodyExtension::SetZ(*body, 0.0f);
    ExpectNear(body->Position(), {0.0f, 0.0f, 0.0f});
}

TEST_F(RigidBodyExtensionTest, TurnsTheBodyByEulerAngles) {
    RigidBodyExtension::SetRotation(*body, 10.0f, 0.0f, 20.0f);
    RigidBodyExtension::SetRotationY(*body, 90.0f);
    ExpectNear(RigidBodyExtension::GetRotation(*body), {10.0f, 90.0f, 20.0f});
    RigidBodyExtension::AddRotationX(*body, 5.0f);
    EXPECT_NEAR(RigidBodyExtension::GetRotationX(*body), 15.0f, 1e-3f);
    ExpectNear(crate->GetTransform().EulerAngles(), {15.0f, 90.0f, 20.0f});
}

} // namespace
