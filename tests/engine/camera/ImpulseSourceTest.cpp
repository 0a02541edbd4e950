/*
 * Runs whole frames to see impulses travel from a source, through the camera rig, to the main
 * camera's transform. The virtual camera stays still, so a height other than zero comes from a
 * shake. Impulses are generated between frames and their effect is read after each later frame.
 * The last test builds its scene twice to compare complete runs.
 */
#include "engine/camera/ImpulseSource.h"

#include "engine/app/Runtime.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// A still camera at the origin; the shake is what moves it.
class ImpulseSourceTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the runtime already exists when the objects
    // are created. The envelope adds up to 0.1 + 0.2 + 0.2 = 0.5 s, which is ten frames of 0.05 s.
    ImpulseSourceTest() {
        runtime.SetFrameDelta(0.05);
        GameObject* main = GameObject::Create("Main Camera");
        camera = main->AddComponent<Camera>();
        main->AddComponent<CameraBrain>();
        GameObject::Create("Fixed")->AddComponent<VirtualCamera>();
        source = GameObject::Create("Shaker")->AddComponent<ImpulseSource>();
        source->Definition.TimeEnvelope = {0.1f, 0.2f, 0.2f, EnvelopeShape::Linear, EnvelopeShape::Linear};
        source->DefaultVelocity = {0, 1, 0};
    }
    // The camera's height each frame for a number of frames.
    std::vector<float> Heights(int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            runtime.RunFrame();
            out.push_back(camera->GetTransform().Position().y);
        }
        return out;
    }
    Runtime runtime;
    Camera* camera;
    ImpulseSource* source;
};

TEST_F(ImpulseSourceTest, ShakesWithinTheEnvelopeOnly) {
    runtime.RunFrame();
    source->GenerateImpulse(2.0f);
    EXPECT_EQ(CameraRig::Current().ActiveImpulseCount(), 1u);
    auto heights = Heights(14);
    // Frames at 0.05 s: the envelope lasts 0.5 s, so frames 0..9 may move and the rest are still.
    float moved = 0.0f;
    for (int i = 0; i < 10; ++i) moved = std::max(moved, std::abs(heights[static_cast<size_t>(i)]));
    EXPECT_GT(moved, 0.1f);
    for (size_t i = 10; i < heights.size(); ++i) EXPECT_EQ(heights[i], 0.0f) << i;
    // A finished impulse is dropped from the rig, not just silenced.
    EXPECT_EQ(CameraRig::Current().ActiveImpulseCount(), 0u);
    EXPECT_EQ(camera->GetTransform().Position().x, 0.0f);
}

TEST_F(ImpulseSourceTest, StrengthFollowsTheGainAndForce) {
    // Without randomising, both shakes follow the same wave and can be compared frame by frame.
    source->Definition.Randomize = false;
    runtime.RunFrame();
    source->GenerateImpulse(1.0f);
    // Twelve frames cover 0.6 s, so the first shake has ended before the second starts.
    auto weak = Heights(12);
    source->Definition.AmplitudeGain = 2.0f;
    source->GenerateImpulse(1.5f);
    auto strong = Heights(12);
    // Gain 2 times force 1.5 gives three times the first shake.
    for (size_t i = 0; i < weak.size(); ++i) EXPECT_NEAR(strong[i], 3.0f * weak[i], 1e-4f) << i;
}

TEST_F(ImpulseSourceTest, OverlappingImpulsesAdd) {
    source->Definition.Randomize = false;
    runtime.RunFrame();
    source->GenerateImpulse();
    auto single = Heights(3);
    // Three frames are only 0.15 s, so the first impulse is still active and would add to the next
    // measurement.
    CameraRig::Current().ClearImpulses();
    source->GenerateImpulse();
    source->GenerateImpulse();
    auto both = Heights(3);
    for (size_t i = 0; i < single.size(); ++i) EXPECT_NEAR(both[i], 2.0f * single[i], 1e-5f);
}

TEST(ImpulseSourceRuns, RandomisedShakesRepeatRunAfterRun) {
    // Each call builds and destroys its own runtime, so nothing but state kept outside it could
    // make the second run differ. Positions are compared exactly, without a tolerance.
    auto run = [] {
        Runtime runtime;
        runtime.SetFrameDelta(0.05);
        GameObject* main = GameObject::Create("Main Camera");
        Camera* camera = main->AddComponent<Camera>();
        main->AddComponent<CameraBrain>();
        GameObject::Create("Fixed")->AddComponent<VirtualCamera>();
        auto* source = GameObject::Create("Shaker")->AddComponent<ImpulseSource>();
        runtime.RunFrame();
        source->GenerateImpulse();
        source->GenerateImpulse();
        std::vector<Vector3> out;
        for (int i = 0; i < 10; ++i) {
            runtime.RunFrame();
            out.push_back(camera->GetTransform().Position());
        }
        return out;
    };
    EXPECT_EQ(run(), run());
}

} // namespace
} // namespace Engine
