/*
 * Runs frames over a strip renderer and watches when its mesh changes. The mesh version tells a
 * rebuild from an idle frame, and the bounds show whether a changed spline point or width reached
 * the geometry. The mesh object itself must stay the same throughout, because others may hold the
 * shared pointer.
 */
#include "engine/spline/SplineStripRenderer.h"

#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplineComponent.h"
#include "tests/engine/spline/SplineTestCurves.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(SplineStripRenderer, KeepsTheRoadMeshInStepWithTheSpline) {
    Runtime runtime;
    GameObject* level = GameObject::Create("Level");
    auto* spline = level->AddComponent<SplineComponent>(Testing::Straight(20.0f));
    GameObject* road = GameObject::Create("RoadMesh");
    road->GetTransform().SetPosition({0, 0, 5});
    auto* strip = road->AddComponent<SplineStripRenderer>();
    strip->Spline = spline;
    strip->Settings.Width = 6.0f;
    // Fills the mesh without waiting for a frame, so the first checks need no RunFrame.
    strip->Rebuild();
    std::shared_ptr<Mesh> mesh = strip->SharedMesh();
    ASSERT_FALSE(mesh->Vertices.empty());
    // Built in the mesh object's own space: world z 0 is local z -5.
    EXPECT_NEAR(glm::length(mesh->Vertices.front() - Vector3(-3, 0, -5)), 0.0f, 1e-4f);
    uint64_t version = mesh->Version();

    runtime.RunFrame(); // nothing changed: no rebuild
    EXPECT_EQ(mesh->Version(), version);

    // The point is edited as a local copy and takes effect only through SetPoint.
    SplinePoint end = spline->GetPoint(1);
    end.Position.z = 40.0f;
    spline->SetPoint(1, end);
    runtime.RunFrame();
    EXPECT_GT(mesh->Version(), version);
    EXPECT_EQ(strip->SharedMesh(), mesh); // the same mesh object, updated in place
    // The road object stands at z 5, so a world end at 40 is 35 in the mesh's own space.
    EXPECT_NEAR(mesh->Bounds.Max().z, 35.0f, 1e-3f);

    // The setting is a plain field and nothing announces the change; the next frame has to find it
    // by itself.
    strip->Settings.Width = 2.0f;
    runtime.RunFrame();
    EXPECT_NEAR(mesh->Bounds.Size().x, 2.0f, 1e-4f);
}

TEST(SplineStripRenderer, WithoutASplineTheMeshIsEmpty) {
    Runtime runtime;
    auto* strip = GameObject::Create("Lonely")->AddComponent<SplineStripRenderer>();
    runtime.RunFrame();
    // The mesh exists even without a spline, so callers can use the pointer without a null check
    // here.
    EXPECT_TRUE(strip->SharedMesh()->Vertices.empty());
}

} // namespace
} // namespace Engine
