/*
 * Checks how a CameraBrain moves the real camera to follow the virtual camera of highest priority.
 * Tests change priorities or settings, run a frame, and then compare the camera's position and
 * field of view with values worked out by hand. The first camera is taken at once, later switches
 * blend over time, and the chosen virtual camera may itself follow and aim at a target. The
 * numbers rest on the fixture's frame time of 0.25 s and its default blend of 1 s.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/app/Runtime.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

class CameraBrainTest : public ::testing::Test {
protected:
    CameraBrainTest() {
        runtime.SetFrameDelta(0.25);
        GameObject* main = GameObject::Create("Main Camera");
        camera = main->AddComponent<Camera>();
        brain = main->AddComponent<CameraBrain>();
        // With quarter-second frames a linear blend of 1 s takes four frames. Idle and Running are
        // 20 apart on x, so each frame moves the camera by 5.
        brain->DefaultBlend = {CameraBlendStyle::Linear, 1.0f};
        idle = Virtual("Idle", {0, 10, 0}, 10, 40.0f);
        running = Virtual("Running", {20, 10, 0}, 0, 60.0f);
    }
    VirtualCamera* Virtual(const std::string& name, Vector3 position, int priority, float fov) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(position);
        auto* v = go->AddComponent<VirtualCamera>();
        v->Priority = priority;
        v->FieldOfView = fov;
        return v;
    }
    Vector3 CameraPosition() { return camera->GetTransform().Position(); }

    Runtime runtime;
    Camera* camera;
    CameraBrain* brain;
    VirtualCamera *idle, *running;
};

TEST_F(CameraBrainTest, TheFirstCameraIsACut) {
    runtime.RunFrame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), idle);
    EXPECT_TRUE(idle->IsLive());
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(CameraPosition(), Vector3(0, 10, 0));
    EXPECT_FLOAT_EQ(camera->FieldOfView, 40.0f);
}

TEST_F(CameraBrainTest, BlendsToTheHighestPriorityOverTheBlendTime) {
    runtime.RunFrame();
    idle->Priority = 0;
    running->Priority = 10;
    std::vector<float> xs, fovs;
    for (int i = 0; i < 5; ++i) {
        runtime.RunFrame();
        xs.push_back(CameraPosition().x);
        fovs.push_back(camera->FieldOfView);
    }
    // The frame that notices the switch already counts as a quarter of the blend, so the first
    // value is 5, not 0. The fifth frame shows that the camera stays at the end.
    std::vector<float> expected{5, 10, 15, 20, 20};
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-4f) << i;
    // Two of four frames are done, so the field of view is halfway between 40 and 60.
    EXPECT_NEAR(fovs[1], 50.0f, 1e-4f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveVirtualCamera(), running);
}

TEST_F(CameraBrainTest, ASwitchDuringABlendStartsWhereTheBlendIs) {
    runtime.RunFrame();
    idle->Priority = 0;
    running->Priority = 10;
    runtime.RunFrames(2); // halfway: x = 10
    VirtualCamera* battle = Virtual("Battle", {10, 30, 0}, 20, 60.0f);
    runtime.RunFrame(); // a quarter of the way from (10, 10, 0) to (10, 30, 0)
    // The new blend starts from the blended position, not from Running: y goes from 10 to 30, and
    // a quarter of that is 5.
    EXPECT_NEAR(glm::length(CameraPosition() - Vector3(10, 15, 0)), 0.0f, 1e-4f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), battle);
}

TEST_F(CameraBrainTest, EqualPrioritiesPreferTheMostRecentlyEnabled) {
    // Both cameras now have priority 10. The fixture made Running last, so it wins until Idle is
    // enabled again.
    running->Priority = 10;
    runtime.RunFrame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), running);
    idle->GetGameObject().SetActive(false);
    idle->GetGameObject().SetActive(true);
    // The rig is asked directly, so no frame has to run first.
    EXPECT_EQ(CameraRig::Current().HighestPriority(), idle);
}

TEST_F(CameraBrainTest, ResetAndReenablingCut) {
    runtime.RunFrame();
    idle->Priority = 0;
    running->Priority = 10;
    // Switching the brain off and on makes it forget its live camera. Otherwise the next frame
    // would be a quarter into a blend, at x = 5.
    brain->SetEnabled(false);
    brain->SetEnabled(true);
    runtime.RunFrame();
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(CameraPosition(), Vector3(20, 10, 0));
    idle->Priority = 20;
    brain->Reset();
    runtime.RunFrame();
    EXPECT_EQ(CameraPosition(), Vector3(0, 10, 0));
}

TEST_F(CameraBrainTest, FollowsItsTargetWithAWritableOffset) {
    GameObject* pointer = GameObject::Create("Pointer");
    pointer->GetTransform().SetPosition({5, 0, 5});
    pointer->GetTransform().SetRotation(Rotation::Euler(0, 90, 0)); // looking along +x
    running->Follow = &pointer->GetTransform();
    running->Body.FollowOffset = {0, 3, -8};
    running->Priority = 100;
    brain->DefaultBlend = {CameraBlendStyle::Cut, 0.0f};
    runtime.RunFrame();
    // The offset turns with the target: its -8 on z becomes -8 on x, so 5 - 8 = -3, while y is 3
    // and z stays 5.
    EXPECT_NEAR(glm::length(CameraPosition() - Vector3(-3, 3, 5)), 0.0f, 1e-4f); // 8 behind, along -x
    EXPECT_NEAR(glm::length(running->GetTransform().Position() - Vector3(-3, 3, 5)), 0.0f, 1e-4f);

    running->Body.FollowOffset = {0, 5, -2};
    pointer->GetTransform().SetPosition({10, 0, 5});
    // The offset and the target are read again on this frame, giving x = 10 - 2 = 8.
    runtime.RunFrame();
    EXPECT_NEAR(glm::length(CameraPosition() - Vector3(8, 5, 5)), 0.0f, 1e-4f);

    // In world space the target's rotation no longer counts, so the offset is added as it is: (10,
    // 0, 5) + (0, 5, -2) = (10, 5, 3).
    running->Body.Binding = FollowBinding::WorldSpace;
    running->Aim = CameraAim::LookAtTarget;
    runtime.RunFrame();
    EXPECT_NEAR(glm::length(CameraPosition() - Vector3(10, 5, 3)), 0.0f, 1e-4f);
    Vector3 forward = camera->GetTransform().Forward();
    // The way from the camera to the target is (10, 0, 5) - (10, 5, 3) = (0, -5, 2). A dot product
    // of 1 between unit vectors means the same direction.
    EXPECT_NEAR(glm::dot(forward, glm::normalize(Vector3(0, -5, 2))), 1.0f, 1e-4f);
}

TEST_F(CameraBrainTest, ACamerasOwnBlendOverridesTheDefaultWhenSwitchingToIt) {
    runtime.RunFrame();
    running->UseCustomBlend = true;
    running->CustomBlend = {CameraBlendStyle::Linear, 0.5f};
    idle->Priority = 0;
    running->Priority = 10;
    runtime.RunFrame();
    EXPECT_NEAR(CameraPosition().x, 10.0f, 1e-4f); // half of the half-second blend
    runtime.RunFrame();
    EXPECT_NEAR(CameraPosition().x, 20.0f, 1e-4f);
    EXPECT_FALSE(brain->IsBlending());

    // Back to a camera without its own blend: the default second again.
    running->Priority = 0;
    // The blend of the camera being switched to decides, so Running's half second does not apply
    // here and one frame moves x from 20 to 15.
    idle->Priority = 10;
    runtime.RunFrame();
    EXPECT_NEAR(CameraPosition().x, 15.0f, 1e-4f);

    // This switch comes in the middle of a blend and still jumps at once: a cut takes no time,
    // even with a time of 1 set.
    running->CustomBlend = {CameraBlendStyle::Cut, 1.0f};
    running->Priority = 20;
    runtime.RunFrame();
    EXPECT_NEAR(CameraPosition().x, 20.0f, 1e-4f);
}

TEST_F(CameraBrainTest, ScreenYPlacesTheLookAtTargetAtThatHeight) {
    GameObject* pointer = GameObject::Create("Pointer");
    pointer->GetTransform().SetPosition({0, 0, 10});
    running->Follow = &pointer->GetTransform();
    running->Body.FollowOffset = {0, 7, -9};
    running->Aim = CameraAim::LookAtTarget;
    running->Priority = 100;
    brain->DefaultBlend = {CameraBlendStyle::Cut, 0.0f};
    // The camera hangs 7 above and 9 behind the target. ScreenY runs the same way as the
    // viewport's y, so the target must show up at exactly the given value, whether in the middle
    // or to either side of it.
    for (float screenY : {0.5f, 0.3f, 0.7f}) {
        running->ScreenY = screenY;
        runtime.RunFrame();
        const Vector3 viewport = camera->WorldToViewportPoint(pointer->GetTransform().Position());
        EXPECT_NEAR(viewport.x, 0.5f, 1e-4f) << screenY;
        EXPECT_NEAR(viewport.y, screenY, 1e-4f) << screenY;
        // A positive z means the target is in front of the camera.
        EXPECT_GT(viewport.z, 0.0f);
    }
}

TEST_F(CameraBrainTest, DampingLagsAndStartsOverOnReactivation) {
    GameObject* pointer = GameObject::Create("Pointer");
    running->Follow = &pointer->GetTransform();
    running->Body.FollowOffset = {0, 0, 0};
    running->Body.Binding = FollowBinding::WorldSpace;
    running->Body.Damping = {1, 1, 1};
    running->Priority = 100;
    brain->DefaultBlend = {CameraBlendStyle::Cut, 0.0f};
    runtime.RunFrame();
    pointer->GetTransform().SetPosition({10, 0, 0});
    // Without damping this frame would put the camera at x = 10; with it, only part of the way is
    // covered.
    runtime.RunFrame();
    float x = CameraPosition().x;
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 10.0f);
    // Switching the object off and on drops the damped position, so the next frame lands on the
    // target with no lag.
    running->GetGameObject().SetActive(false);
    running->GetGameObject().SetActive(true);
    runtime.RunFrame();
    EXPECT_NEAR(CameraPosition().x, 10.0f, 1e-4f);
}

TEST_F(CameraBrainTest, TheFixedStepMethodUpdatesOncePerFixedStep) {
    int updates = 0;
    int id = brain->AddCameraUpdatedListener([&](CameraBrain&) { ++updates; });
    runtime.RunFrame();
    EXPECT_EQ(updates, 1);
    // Until here the brain updated once per frame; from now on it updates with the fixed steps.
    brain->UpdateMethod = CameraUpdateMethod::FixedUpdate;
    updates = 0;
    runtime.RunFrame(); // a quarter second holds 15 fixed steps of 1/60 s
    EXPECT_EQ(updates, 15);
    brain->RemoveCameraUpdatedListener(id);
    // This frame runs fixed steps too, so the unchanged count shows that the listener is gone.
    runtime.RunFrame();
    EXPECT_EQ(updates, 15);
}

} // namespace
} // namespace Engine
