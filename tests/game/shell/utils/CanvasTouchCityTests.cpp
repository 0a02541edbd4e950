/*
 * Checks how points move between world, screen and canvas space, how a touch becomes a fraction of
 * the screen, and what city meshes are generated from given ranges. Canvas tests build a camera
 * and a scaled canvas by hand and read the results without running a frame. Touch tests queue
 * input events, run frames to deliver them and then read the position. Mesh tests use ranges with
 * equal ends where exact vertices are expected, and a fixed seed where random output must repeat.
 */
#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/random/Random.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/content/views/CanvasView.h"
#include "game/shell/utils/CanvasUtil.h"
#include "game/shell/utils/CityMeshGenerator.h"
#include "game/shell/utils/TouchUtil.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Game;

namespace {

// The tolerance is absolute and applies to x and y separately, so a failure shows which axis is
// off.
void ExpectNear(const Engine::Vector2& actual, const Engine::Vector2& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

} // namespace

class CanvasUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::SetSize(540, 960);
        Engine::GameObject* cameraObject = Engine::GameObject::Create("camera");
        camera = cameraObject->AddComponent<Engine::Camera>();
        Engine::GameObject* canvasObject = Engine::GameObject::Create("canvas");
        canvas = canvasObject->AddComponent<Engine::Canvas>();
        auto* scaler = canvasObject->AddComponent<Engine::CanvasScaler>();
        // The screen is half the reference size on both axes (540 / 1080 = 960 / 1920 = 0.5), so
        // the scale factor is 0.5 whichever axis the scaler goes by.
        scaler->ReferenceResolution = {1080.0f, 1920.0f};
        view = canvasObject->AddComponent<CanvasView>();
        view->_canvas = Engine::Handle<Engine::Canvas>(canvas);
        view->_rectTransform = Engine::Handle<Engine::RectTransform>(&canvas->GetRectTransform());
        // Lays the canvas out at once; the tests of this fixture run no frame that could do it
        // before they read sizes and positions.
        Engine::Canvas::ForceUpdateCanvases();
    }
    // Built before SetUp creates any object. The pointers below are plain references to components
    // of scene objects; the fixture does not delete them.
    Engine::Runtime runtime;
    Engine::Camera* camera = nullptr;
    Engine::Canvas* canvas = nullptr;
    CanvasView* view = nullptr;
};

TEST_F(CanvasUtilTest, WorldPointsMapFromTheCanvasCentre) {
    CanvasUtil util(*view, *camera);
    EXPECT_FLOAT_EQ(util.GetScaleFactor(), 0.5f);
    // The size is in canvas units, not pixels: 540 / 0.5 = 1080 and 960 / 0.5 = 1920.
    const Engine::Vector2 size = view->RectTransform()->SizeDelta();
    ExpectNear(size, {1080.0f, 1920.0f});

    // Starts as the opposite of the expected answer, so the check passes only if the call really
    // writes the flag.
    bool behind = true;
    ExpectNear(util.WorldToCanvasPosition({0.0f, 0.0f, 10.0f}, behind), {0.0f, 0.0f});
    EXPECT_FALSE(behind);
    // The viewport's lower left corner, 10 units in front of the camera. Canvas positions count
    // from the centre, so it must land at (-540, -960); the wider tolerance allows for rounding
    // through the projection and back.
    const Engine::Vector3 lowerLeft = camera->ViewportToWorldPoint({0.0f, 0.0f, 10.0f});
    ExpectNear(util.WorldToCanvasPosition(lowerLeft), {-size.x / 2, -size.y / 2}, 0.05f);
    // Only the flag matters for a point behind the camera, so the returned position is ignored.
    util.WorldToCanvasPosition({0.0f, 0.0f, -10.0f}, behind);
    EXPECT_TRUE(behind);

    // The middle of the 540 x 960 screen at depth 10. The camera has not been moved, so the depth
    // comes back as the world z.
    const Engine::Vector3 world = util.CanvasToWorldPosition({270.0f, 480.0f, 10.0f});
    EXPECT_NEAR(world.z, 10.0f, 1e-3f);
}

TEST_F(CanvasUtilTest, ScreenLowerLeftIsTheAnchoredOriginForAnyPivot) {
    CanvasUtil util(*view, *camera);
    // A pivot shifts the rectangle's local origin, and the conversion has to cancel that. With
    // pivot (1, 0.2) the lower left corner is locally at (-1080, -384), yet its anchored position
    // must still be (0, 0).
    for (Engine::Vector2 pivot : {Engine::Vector2(0.5f, 0.5f), Engine::Vector2(0.0f, 0.0f), Engine::Vector2(1.0f, 0.2f)}) {
        canvas->GetRectTransform().SetPivot(pivot);
        Engine::Canvas::ForceUpdateCanvases();
        ExpectNear(util.ScreenPointToAnchoredPosition({0.0f, 0.0f}), {0.0f, 0.0f});
        ExpectNear(util.ScreenPointToAnchoredPosition({540.0f, 960.0f}), {1080.0f, 1920.0f});
    }
}

class TouchUtilTest : public ::testing::Test {
protected:
    Engine::Runtime runtime;
};

TEST_F(TouchUtilTest, DeviceTouchIsAFractionOfTheCurrentScreen) {
    Engine::Screen::SetSize(500, 1000);
    // Mouse simulation is off, so the queued finger is the only touch.
    Engine::InputSystem::Current().SimulateTouchWithMouse = false;
    TouchUtil touch;
    EXPECT_FALSE(touch.HasTouch());
    ExpectNear(touch.GetNormalizedTouchPosition(), {0.0f, 0.0f}); // before any touch

    // The id is 7 rather than 0, so code that looks for finger 0 would miss it. The later move and
    // release repeat the id to stay with the same finger.
    Engine::InputSystem::Current().QueueFinger(7, Engine::InputEvent::Kind::FingerDown, {500.0f, 1000.0f});
    runtime.RunFrame();
    EXPECT_TRUE(touch.HasTouch());
    ExpectNear(touch.GetNormalizedTouchPosition(), {1.0f, 1.0f});

    Engine::InputSystem::Current().QueueFinger(7, Engine::InputEvent::Kind::FingerMove, {250.0f, 250.0f});
    runtime.RunFrame();
    Engine::Screen::SetSize(1000, 500); // resized: divided by the new size
    // 250 / 1000 = 0.25 and 250 / 500 = 0.5; dividing by the old size would give the two the other
    // way round.
    ExpectNear(touch.GetNormalizedTouchPosition(), {0.25f, 0.5f});

    Engine::InputSystem::Current().QueueFinger(7, Engine::InputEvent::Kind::FingerUp, {250.0f, 250.0f});
    // Two frames, so that the one carrying the release is over before the check.
    runtime.RunFrames(2);
    EXPECT_FALSE(touch.HasTouch());
    ExpectNear(touch.GetNormalizedTouchPosition(), {0.25f, 0.5f}); // the last position seen
}

TEST_F(TouchUtilTest, EditorReadsTheMouse) {
    Engine::Application::SetIsEditor(true);
    Engine::Screen::SetSize(400, 800);
    TouchUtil touch;
    Engine::InputSystem::Current().QueueMouseButton(0, true, {100.0f, 600.0f});
    runtime.RunFrame();
    EXPECT_TRUE(touch.HasTouch());
    ExpectNear(touch.GetNormalizedTouchPosition(), {0.25f, 0.75f});
    // The editor flag is set on the application, not on this test, so it is put back for the tests
    // that follow. The checks above are EXPECTs, which do not return early, so this line is
    // reached even when they fail.
    Engine::Application::SetIsEditor(false);
}

namespace {

using Corvane::DataTypes::FloatRange;

// The bounds start inside out, so the first vertex replaces both; a mesh without vertices keeps
// them and fails.
void ExpectSpan(const Engine::Mesh& mesh, Engine::Vector3 min, Engine::Vector3 max) {
    Engine::Vector3 lo(1e9f), hi(-1e9f);
    for (const auto& v : mesh.Vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_FLOAT_EQ(lo[axis], min[axis]) << axis;
        EXPECT_FLOAT_EQ(hi[axis], max[axis]) << axis;
    }
}

} // namespace

TEST(CityMeshGenerator, OneBox) {
    // Ranges with equal ends leave nothing to chance: height 5, width 2 and no offset, hence x and
    // z from -1 to 1 and y from 0 to 5.
    auto mesh = CityMeshGenerator::Generate(1, 10.0f, FloatRange(5, 5), FloatRange(2, 2), FloatRange(0, 0),
                                            CityMeshGenerator::ShapeType::Cube);
    // Six faces with four corners of their own make 24 vertices, which lets each face have its own
    // normal; two triangles a face make 36 indices.
    ASSERT_EQ(mesh->Vertices.size(), 24u);
    ASSERT_EQ(mesh->Indices.size(), 36u);
    ExpectSpan(*mesh, {-1, 0, -1}, {1, 5, 1});
    // Bottom faces down, top faces up.
    EXPECT_LT(mesh->Normals[0].y, -0.9f);
    EXPECT_GT(mesh->Normals[4].y, 0.9f);
    EXPECT_EQ(mesh->Bounds.Max().y, 5.0f);
}

TEST(CityMeshGenerator, OnePyramidStandsOnItsRaisedBase) {
    auto mesh = CityMeshGenerator::Generate(1, 10.0f, FloatRange(5, 5), FloatRange(2, 2), FloatRange(0, 0),
                                            CityMeshGenerator::ShapeType::Pyramid);
    // Four base corners plus three vertices for each of four sides make 16; two base triangles and
    // four sides make 18 indices.
    ASSERT_EQ(mesh->Vertices.size(), 16u);
    ASSERT_EQ(mesh->Indices.size(), 18u);
    // Vertices 0 to 3 are the base. Each side then adds two base corners and the apex, which puts
    // the apex at 6, 9, 12 and 15.
    for (int i : {0, 1, 2, 3, 4, 5, 7, 8, 10, 11, 13, 14}) EXPECT_EQ(mesh->Vertices[static_cast<size_t>(i)].y, 8.0f);
    for (int i : {6, 9, 12, 15}) EXPECT_EQ(mesh->Vertices[static_cast<size_t>(i)], Engine::Vector3(0, 5, 0));
}

TEST(CityMeshGenerator, GridCellsAndIndicesAndRandomness) {
    Engine::Runtime runtime;
    const int grid = 60; // beyond what 16-bit indices could hold
    Engine::Random::InitState(11);
    auto a = CityMeshGenerator::Generate(grid, 12.0f, FloatRange(5, 40), FloatRange(4, 8), FloatRange(-2, 2),
                                         CityMeshGenerator::ShapeType::Cube);
    ASSERT_EQ(a->Vertices.size(), static_cast<size_t>(grid * grid * 24));
    // 60 x 60 x 24 = 86400 vertices, so the largest index is 86399; an index cut to 16 bits could
    // not exceed 65535.
    EXPECT_EQ(*std::max_element(a->Indices.begin(), a->Indices.end()), static_cast<uint32_t>(grid * grid * 24 - 1));
    // Cell (column 2, row 1) sits at k = 2 + 1 x grid, centred near (24, 12).
    const size_t k = 2 + 1 * grid;
    // The corner lies up to 4 from the box's centre (half the largest width) and the offset adds
    // up to 2, hence the tolerance of 6.
    const Engine::Vector3 corner = a->Vertices[k * 24];
    EXPECT_NEAR(corner.x, 24.0f, 6.0f);
    EXPECT_NEAR(corner.z, 12.0f, 6.0f);
    EXPECT_EQ(a->Indices[k * 36], static_cast<uint32_t>(k * 24));

    // Generated without seeding again, so it continues the random sequence and differs from the
    // first mesh; seeding with 11 again brings the first one back.
    auto b = CityMeshGenerator::Generate(grid, 12.0f, FloatRange(5, 40), FloatRange(4, 8), FloatRange(-2, 2),
                                         CityMeshGenerator::ShapeType::Cube);
    EXPECT_NE(a->Vertices, b->Vertices);
    Engine::Random::InitState(11);
    auto c = CityMeshGenerator::Generate(grid, 12.0f, FloatRange(5, 40), FloatRange(4, 8), FloatRange(-2, 2),
                                         CityMeshGenerator::ShapeType::Cube);
    EXPECT_EQ(a->Vertices, c->Vertices);

    // A grid of 0 still gives a mesh object, only an empty one.
    auto empty = CityMeshGenerator::Generate(0, 12.0f, FloatRange(5, 40), FloatRange(4, 8), FloatRange(-2, 2),
                                             CityMeshGenerator::ShapeType::Pyramid);
    EXPECT_TRUE(empty->Vertices.empty());
    EXPECT_TRUE(empty->Indices.empty());
}
