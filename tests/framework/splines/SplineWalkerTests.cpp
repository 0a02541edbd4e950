/*
 * Checks how a walker turns frame time into progress along a spline in its PingPong, Once and Loop
 * modes. Each frame lasts a fixed 0.25 seconds and the spline is straight with x = 3t, so progress
 * and position follow from the number of frames run. Per frame, progress changes by the frame time
 * divided by the duration.
 */
#include "framework/splines/SplineWalker.h"

#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "tests/framework/splines/SplineTestSupport.h"

using namespace Corvane::Splines::Components;
using WalkerMode = Corvane::Splines::Constants::SplineWalkerMode;
using PointMode = Corvane::Splines::Constants::BezierControlPointMode;
using Engine::GameObject;
using Engine::Vector3;

namespace {

class SplineWalkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.SetFrameDelta(0.25);
        spline = GameObject::Create("Spline")->AddComponent<BezierSpline>();
        // Evenly spaced points along x: GetPoint(t) = (3t, 0, 0).
        spline->SetPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {PointMode::Free, PointMode::Free});
    }

    // Each call overwrites walkerObject, so it refers to the walker made last.
    SplineWalker* Walker(WalkerMode mode, float duration, bool lookForward = false) {
        walkerObject = GameObject::Create("Walker");
        return walkerObject->AddComponent<SplineWalker>(spline, duration, mode, lookForward);
    }

    Engine::Runtime runtime;
    BezierSpline* spline = nullptr;
    GameObject* walkerObject = nullptr;
};

TEST_F(SplineWalkerTest, PingPongReachesTheEndAndComesBack) {
    auto* walker = Walker(WalkerMode::PingPong, 2.0f);
    // Each frame adds 0.25 / 2 = 0.125, so four frames give 0.5 and x = 1.5.
    runtime.RunFrames(4);
    EXPECT_FLOAT_EQ(0.5f, walker->Progress());
    ExpectNearVector({1.5f, 0, 0}, walkerObject->GetTransform().LocalPosition());
    runtime.RunFrames(4);
    EXPECT_FLOAT_EQ(1.0f, walker->Progress());
    // The walker rests on 1 after eight frames. The ninth would reach 1.125, which mirrored at the
    // end gives 0.875 and turns the direction.
    runtime.RunFrames(1);
    EXPECT_FALSE(walker->GoingForward());
    EXPECT_FLOAT_EQ(0.875f, walker->Progress());
    runtime.RunFrames(7);
    EXPECT_FLOAT_EQ(0.0f, walker->Progress());
    runtime.RunFrames(1);
    EXPECT_TRUE(walker->GoingForward());
    EXPECT_FLOAT_EQ(0.125f, walker->Progress());
}

TEST_F(SplineWalkerTest, OnceStopsAtTheEndAndLoopWrapsAround) {
    auto* once = Walker(WalkerMode::Once, 1.0f);
    auto* loop = Walker(WalkerMode::Loop, 1.0f);
    // Five frames make 1.25 trips: Once is held at 1, Loop keeps the remainder of 0.25. The
    // position checked is the Loop walker's, x = 0.75.
    runtime.RunFrames(5);
    EXPECT_FLOAT_EQ(1.0f, once->Progress());
    EXPECT_FLOAT_EQ(0.25f, loop->Progress());
    ExpectNearVector({0.75f, 0, 0}, walkerObject->GetTransform().LocalPosition());
}

TEST_F(SplineWalkerTest, ZeroDurationArrivesAtOnce) {
    auto* walker = Walker(WalkerMode::Once, 0.0f);
    runtime.RunFrames(1);
    EXPECT_FLOAT_EQ(1.0f, walker->Progress());
    ExpectNearVector({3, 0, 0}, walkerObject->GetTransform().LocalPosition());

    auto* pingPong = Walker(WalkerMode::PingPong, 0.0f);
    // With no duration each frame covers a whole trip, so PingPong stands at 1 and then at 0.
    runtime.RunFrames(1);
    EXPECT_FLOAT_EQ(1.0f, pingPong->Progress());
    runtime.RunFrames(1);
    EXPECT_FLOAT_EQ(0.0f, pingPong->Progress());
}

TEST_F(SplineWalkerTest, LooksAlongTheSplineAndWaitsWithoutOne) {
    Walker(WalkerMode::Once, 2.0f, true);
    runtime.RunFrames(1);
    ExpectNearVector({1, 0, 0}, walkerObject->GetTransform().Forward());

    auto* idle = Walker(WalkerMode::Once, 2.0f);
    // The spline is taken away before the walker's first frame, so progress never starts.
    idle->SetSpline(nullptr);
    runtime.RunFrames(2);
    EXPECT_FLOAT_EQ(0.0f, idle->Progress());
}

} // namespace
