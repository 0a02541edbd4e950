/*
 * Checks the sampled Catmull-Rom curve first as a plain object and then as a scene component. The
 * plain tests build a spline from control points and a resolution, then read the samples with
 * their position, tangent and normal. Each segment contributes as many samples as the resolution,
 * so expected counts are segments times resolution, and closing a spline adds one segment. The
 * component tests need a live runtime before they create objects, and they read the drawn lines
 * from the last rendered frame.
 */
#include "framework/splines/CatmullRomSpline.h"
#include "framework/splines/CatmullRomSplineComponent.h"

#include "engine/app/Runtime.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "tests/framework/splines/SplineTestSupport.h"

#include <cmath>
#include <stdexcept>

using Corvane::Splines::Components::CatmullRomSplineComponent;
using Corvane::Splines::DataTypes::CatmullRomSpline;
using Engine::Vector3;

namespace {

// The middle point is off the straight line in z while y stays 0. Open, these points give two
// segments; closed, three.
const std::vector<Vector3> Three = {{0, 0, 0}, {2, 0, 1}, {4, 0, 0}};

TEST(CatmullRomSplineTest, OpenSplineRunsFromTheFirstToTheLastPoint) {
    CatmullRomSpline spline(Three, 16);
    const auto& points = spline.GetPoints();
    ASSERT_EQ(32u, points.size());
    ExpectNearVector(Three[0], points.front().Position);
    // Each segment holds 16 samples, so index 16 is the first sample of the second segment and
    // sits on the middle point.
    ExpectNearVector(Three[1], points[16].Position);
    ExpectNearVector(Three[2], points.back().Position);
    for (const auto& p : points) {
        EXPECT_NEAR(1.0f, glm::length(p.Tangent), 1e-4f);
        EXPECT_NEAR(0.5f, glm::length(p.Normal), 1e-4f);
        EXPECT_NEAR(0.0f, glm::dot(p.Tangent, p.Normal), 1e-4f);
        EXPECT_NEAR(0.0f, p.Normal.y, 1e-4f);
    }
    // The first segment starts along p1 - p0 (halved, then normalised).
    ExpectNearVector(glm::normalize(Vector3(2, 0, 1)), points.front().Tangent);
}

TEST(CatmullRomSplineTest, ClosedSplineEndsOnTheFirstPoint) {
    CatmullRomSpline spline(Three, 16, true);
    const auto& points = spline.GetPoints();
    ASSERT_EQ(48u, points.size());
    ExpectNearVector(Three[0], points.front().Position);
    // The closing segment starts at 2 * 16 = 32, on the last control point, and its 16 samples
    // lead back to the first.
    ExpectNearVector(Three[2], points[32].Position);
    ExpectNearVector(Three[0], points.back().Position);
}

TEST(CatmullRomSplineTest, VerticalTangentHasNoNormal) {
    CatmullRomSpline spline({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}, 4);
    // A tangent along y has no single horizontal perpendicular, so a zero vector is expected; a
    // NaN would fail the comparison too.
    for (const auto& p : spline.GetPoints()) ExpectNearVector({0, 0, 0}, p.Normal);
}

TEST(CatmullRomSplineTest, InvalidSettingsAreRefusedAndKeepTheFormerState) {
    CatmullRomSpline spline(Three, 8);
    // Runs a call that must throw, looks for the message as a substring, then confirms the old
    // state: 2 segments * 8 = 16 samples, resolution 8, open. The calls share one spline, so a
    // change left behind by one also shows in the checks after it.
    const auto check = [&](auto&& call, const char* message) {
        try {
            call();
            ADD_FAILURE() << "no error for " << message;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string::npos, std::string(error.what()).find(message)) << error.what();
        }
        EXPECT_EQ(16u, spline.GetPoints().size());
        EXPECT_EQ(8, spline.Resolution());
        EXPECT_FALSE(spline.IsClosed());
    };
    check([&] { spline.Setup({}, 8); }, "Invalid control points");
    check([&] { spline.SetControlPoints({}); }, "Invalid control points");
    check([&] { spline.Setup(Three, 1); }, "Invalid Resolution. Make sure it's >= 2");
    check([&] { spline.SetResolution(0); }, "Invalid Resolution. Make sure it's >= 2");
    // Two points are enough for an open spline, so only the closed flag makes this call invalid.
    check([&] { spline.Setup({{0, 0, 0}, {1, 0, 0}}, 8, true); }, "closed spline needs at least 3");

    CatmullRomSpline two({{0, 0, 0}, {1, 0, 0}}, 8);
    EXPECT_THROW(two.SetIsClosed(true), std::invalid_argument);
    EXPECT_FALSE(two.IsClosed());
    // With three points the valid indices are 0 to 2, so 3 is the first one past the end.
    EXPECT_THROW(spline.SetControlPoint(3, {}), std::out_of_range);
    EXPECT_THROW(spline.GetControlPoint(-1), std::out_of_range);
}

TEST(CatmullRomSplineTest, ChangesRegenerateTheSamples) {
    CatmullRomSpline spline(Three, 4);
    spline.SetControlPoint(2, {8, 0, 0});
    ExpectNearVector({8, 0, 0}, spline.GetPoints().back().Position);
    // The counts follow each change: 2 segments * 5 = 10, closed 3 * 5 = 15, then four closed
    // points 4 * 5 = 20.
    spline.SetResolution(5);
    EXPECT_EQ(10u, spline.GetPoints().size());
    spline.SetIsClosed(true);
    EXPECT_EQ(15u, spline.GetPoints().size());
    spline.SetControlPoints({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
    EXPECT_EQ(20u, spline.GetPoints().size());
}

TEST(CatmullRomSplineComponentTest, SamplesAndDrawsOnItsFirstFrame) {
    Engine::Runtime runtime;
    Engine::DebugDraw::SetEnabled(true);
    auto* object = Engine::GameObject::Create("Path");
    object->GetTransform().SetPosition({0, 0, 10});
    auto* component = object->AddComponent<CatmullRomSplineComponent>();
    EXPECT_EQ(3, component->ControlPointsCount());
    // Changing a point before the first frame only stores it; the samples stay empty until the
    // frame below runs.
    component->SetControlPoint(2, {0, 4, 0});
    EXPECT_TRUE(component->Spline().GetPoints().empty());

    runtime.RunFrames(1);
    Engine::DebugDraw::SetEnabled(false);

    const auto& samples = component->Spline().GetPoints();
    ASSERT_EQ(32u, samples.size());
    ExpectNearVector({0, 4, 0}, samples.back().Position);
    const auto& lines = Engine::RenderSystem::Current().LastFrame().DebugLines;
    // 32 samples joined in sequence give 31 lines. The samples stay in local space, while the
    // lines are in world space and carry the object's z of 10.
    ASSERT_EQ(31u, lines.size());
    ExpectNearVector({0, 0, 10}, lines.front().From);
    ExpectNearVector({0, 4, 10}, lines.back().To);
}

TEST(CatmullRomSplineComponentTest, ClosedDrawingJoinsTheEnds) {
    Engine::Runtime runtime;
    auto* component = Engine::GameObject::Create("Ring")->AddComponent<CatmullRomSplineComponent>();
    component->SetControlPoints(Three);
    component->SetIsClosed(true);
    component->SetResolution(4);
    // No frame has run here, so the samples are requested by hand before anything is drawn.
    component->Recalculate();
    Engine::DebugDraw::SetEnabled(true);
    component->DrawSpline();
    component->DrawNormals(1.0f, Engine::Color::Red());
    Engine::DebugDraw::SetEnabled(false);
    Engine::RenderSystem::Current().RenderFrameNow();
    const auto& lines = Engine::RenderSystem::Current().LastFrame().DebugLines;
    // 3 segments * 4 = 12 samples. A closed spline draws 12 lines, the last one joining the ends,
    // and the normals add 12 more. The spline is drawn first, so index 11 is its closing line.
    ASSERT_EQ(24u, lines.size());
    ExpectNearVector(Three[0], lines[11].To);
}

} // namespace
