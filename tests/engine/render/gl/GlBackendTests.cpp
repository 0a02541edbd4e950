/*
 * Renders small frames with a real OpenGL backend and reads pixels back to check clearing,
 * culling, instancing, shading, fog, blending, overlays and mesh uploads. The window and backend
 * are static and shared by the suite. A test usually takes a base frame from Frame, adds draw
 * items made by Item, renders, then samples with Pixel and compares with ExpectNear. Pixel reads
 * the last rendered frame, so Render has to come first.
 */
#include "engine/core/Log.h"
#include "engine/render/Primitives.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/window/Window.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>

using namespace Engine;

namespace {

// One hidden window and backend for the whole suite (the GL context is per thread).
class GlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A window that fails to open is no test failure: backend stays null and SetUp skips each
        // test.
        window = Window::Open({"gl tests", 64, 64, false, false, true});
        if (window) backend = std::make_unique<GlBackend>();
    }
    static void TearDownTestSuite() {
        // The backend goes first, because deleting GL objects needs the context that belongs to
        // the window.
        backend.reset();
        window.reset();
    }
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so the bodies use backend without a
        // null check.
        if (!backend) GTEST_SKIP() << "no display with OpenGL 3.3 core";
    }

    // At the box's front face, 4.5 units away, the 60 degree view reaches 4.5 * tan(30) = 2.6
    // units up and down. A unit box therefore covers about 6 pixels each side of the centre of a
    // 64 pixel frame: the middle pixel hits it and the corners show the background.
    static RenderFrame Frame(int w = 64, int h = 64) {
        RenderFrame f;
        f.Width = w;
        f.Height = h;
        RenderCameraData cam;
        cam.Name = "cam";
        cam.Position = {0, 0, -5};
        cam.View = glm::translate(Matrix4x4(1.0f), Vector3(0, 0, 5)); // camera at z = -5 looking +z
        // Left-handed, to match a camera looking along +z, with depth from -1 to 1, OpenGL's
        // default clip range.
        cam.Projection = glm::perspectiveLH_NO(glm::radians(60.0f), static_cast<float>(w) / h, 0.1f, 100.0f);
        cam.Background = Color::Blue();
        f.Cameras.push_back(cam);
        f.Environment.Ambient = Color::White(); // unshaded colours: ambient 1, no sun
        return f;
    }
    static MeshDrawItem Item(const std::shared_ptr<const Mesh>& mesh, Color color, Vector3 position,
                             std::shared_ptr<Material> material = nullptr) {
        MeshDrawItem item;
        item.ObjectName = "item";
        item.MeshData = mesh;
        item.MaterialData = material ? material : Material::Lit("m", color);
        item.World = glm::translate(Matrix4x4(1.0f), position);
        // Params holds the values resolved from the material at this point. Tests that want
        // another look change single fields of it afterwards.
        item.Params = DrawParams::Resolve(*item.MaterialData, nullptr);
        return item;
    }
    static Color Pixel(int x, int yFromTop) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(backend->ReadPixels(rgba, w, h));
        // Rows count down from the top at four bytes a pixel: (32, 32) in a 64 wide frame starts
        // at byte (32 * 64 + 32) * 4 = 8320.
        const uint8_t* p = &rgba[(static_cast<size_t>(yFromTop) * w + x) * 4];
        return Color::FromBytes(p[0], p[1], p[2], p[3]);
    }
    // Alpha is not compared. The default tolerance is between 7 and 8 steps of an 8-bit channel.
    static void ExpectNear(Color actual, Color expected, float tolerance = 0.03f) {
        EXPECT_NEAR(actual.r, expected.r, tolerance);
        EXPECT_NEAR(actual.g, expected.g, tolerance);
        EXPECT_NEAR(actual.b, expected.b, tolerance);
    }

    // Static because GoogleTest builds a new fixture object for each test, while these must last
    // for the whole suite.
    static inline std::unique_ptr<Window> window;
    static inline std::unique_ptr<GlBackend> backend;
};

std::shared_ptr<const Mesh> Shared(Mesh m) { return std::make_shared<const Mesh>(std::move(m)); }

} // namespace

TEST_F(GlTest, ClearsToTheCameraColourAndDrawsAMeshWithItsColour) {
    RenderFrame f = Frame();
    f.Meshes.push_back(Item(Shared(Primitives::Box()), Color::Red(), {0, 0, 0}));
    backend->Render(f);
    ExpectNear(Pixel(32, 32), Color::Red());
    ExpectNear(Pixel(1, 1), Color::Blue());
}

TEST_F(GlTest, FrontFacesAreTheClockwiseOnes) {
    // A plane seen from above is drawn; seen from below it is culled.
    auto plane = Shared(Primitives::Plane(4, 4));
    RenderFrame above = Frame();
    above.Cameras[0].Position = {0, 5, 0};
    // The view matrix is the inverse of the camera's pose. Turning 90 degrees about x swings the
    // forward axis from +z to -y, so the camera looks straight down.
    above.Cameras[0].View = glm::inverse(glm::translate(Matrix4x4(1.0f), Vector3(0, 5, 0)) *
                                         glm::mat4_cast(glm::angleAxis(glm::radians(90.0f), Vector3(1, 0, 0))));
    above.Meshes.push_back(Item(plane, Color::Green(), {0, 0, 0}));
    backend->Render(above);
    ExpectNear(Pixel(32, 32), Color::Green());

    // The copy keeps the plane and changes only the camera, which now looks up from below.
    RenderFrame below = above;
    below.Cameras[0].Position = {0, -5, 0};
    below.Cameras[0].View = glm::inverse(glm::translate(Matrix4x4(1.0f), Vector3(0, -5, 0)) *
                                         glm::mat4_cast(glm::angleAxis(glm::radians(-90.0f), Vector3(1, 0, 0))));
    backend->Render(below);
    ExpectNear(Pixel(32, 32), Color::Blue());
    // Double-sided materials show both faces.
    auto both = Material::Lit("both", Color::Green());
    both->DoubleSided = true;
    below.Meshes[0] = Item(plane, Color::Green(), {0, 0, 0}, both);
    backend->Render(below);
    ExpectNear(Pixel(32, 32), Color::Green());
}

TEST_F(GlTest, ManyObjectsOfOneMeshAreOneInstancedDraw) {
    RenderFrame f = Frame();
    auto box = Shared(Primitives::Box({0.1f, 0.1f, 0.1f}));
    auto material = Material::Lit("shared", Color::White());
    // A 10 by 10 grid: i % 10 is the column and the integer division i / 10 the row. Centres run
    // from -1.35 to 1.35, well inside the view.
    for (int i = 0; i < 100; ++i) {
        auto item = Item(box, Color::White(), {(i % 10 - 4.5f) * 0.3f, (i / 10 - 4.5f) * 0.3f, 0}, material);
        item.Params.BaseColor = Color(i / 100.0f, 1, 0); // per-object colours through the instance data
        f.Meshes.push_back(item);
    }
    backend->Render(f);
    // All items share one mesh and one material pointer; differing positions and params must not
    // split the draw.
    EXPECT_EQ(backend->LastStats().DrawCalls, 1);
    EXPECT_EQ(backend->LastStats().Instances, 100);
}

TEST_F(GlTest, EffectParametersChangeTheColour) {
    auto box = Shared(Primitives::Box());
    // setup edits the params after Item has resolved them, so each case starts from plain red and
    // changes only what it names.
    auto check = [&](auto setup, Color expected) {
        RenderFrame f = Frame();
        f.Meshes.push_back(Item(box, Color::Red(), {0, 0, 0}));
        setup(f.Meshes[0].Params);
        backend->Render(f);
        ExpectNear(Pixel(32, 32), expected, 0.05f);
    };
    check([](DrawParams& p) { p.Damage = 1.0f; }, Color::White());
    check([](DrawParams& p) { p.Highlight = 1.0f, p.HighlightColor = Color::Green(); }, Color::Green());
    // Without saturation only the luma is left, and for pure red that is red's weight, 0.299, in
    // all three channels.
    check([](DrawParams& p) { p.Saturation = 0.0f; }, Color(0.299f, 0.299f, 0.299f));
    check([](DrawParams& p) { p.Brightness = 0.5f; }, Color(0.5f, 0, 0));
    check(
        [](DrawParams& p) {
            p.ChannelColors = true; // white vertices: the three channel colours add up
            p.ColorR = Color(0.2f, 0, 0), p.ColorG = Color(0, 0.3f, 0), p.ColorB = Color(0, 0, 0.4f);
            p.BaseColor = Color::White();
        },
        Color(0.2f, 0.3f, 0.4f));
}

TEST_F(GlTest, FogAndTheSunShadeLitSurfaces) {
    auto box = Shared(Primitives::Box());
    RenderFrame f = Frame();
    f.Environment.Ambient = Color(0.2f, 0.2f, 0.2f);
    f.Environment.HasSun = true;
    f.Environment.SunDirection = {0, 0, 1}; // straight onto the face the camera sees
    f.Environment.SunColor = Color::White();
    f.Environment.SunIntensity = 0.5f;
    f.Meshes.push_back(Item(box, Color::White(), {0, 0, 0}));
    backend->Render(f);
    // Ambient 0.2 plus sun 0.5 at full incidence gives 0.7.
    ExpectNear(Pixel(32, 32), Color(0.7f, 0.7f, 0.7f));

    f.Environment.FogEnabled = true;
    f.Environment.FogColor = Color::Red();
    f.Environment.FogStart = 0.0f;
    f.Environment.FogEnd = 1.0f; // the face is 4.5 away: all fog
    backend->Render(f);
    ExpectNear(Pixel(32, 32), Color::Red());
}

TEST_F(GlTest, TransparentSpritesBlendOverTheScene) {
    RenderFrame f = Frame();
    // The box's front face lies at z = 0.5, behind the sprite at -1, so the sprite blends over it:
    // half blue plus half red gives (0.5, 0, 0.5).
    f.Meshes.push_back(Item(Shared(Primitives::Box()), Color::Red(), {0, 0, 1}));
    SpriteDrawItem sprite;
    sprite.SpriteData = Sprite::FromTexture(std::make_shared<Texture2D>(100, 100, Color::White()));
    sprite.Tint = Color(0, 0, 1, 0.5f);
    sprite.World = glm::translate(Matrix4x4(1.0f), Vector3(0, 0, -1));
    f.Sprites.push_back(sprite);
    backend->Render(f);
    ExpectNear(Pixel(32, 32), Color(0.5f, 0, 0.5f));
}

TEST_F(GlTest, OverlayQuadsLandOnTheirPixelsAndClip) {
    RenderFrame f = Frame();
    DrawList2D overlay;
    overlay.AddQuad({0, 0, 16, 16}, Color::Yellow()); // lower-left corner, y up
    overlay.PushClip({48, 48, 16, 16});
    overlay.AddQuad({32, 32, 32, 32}, Color::Green()); // only its upper-right quarter shows
    overlay.PopClip();
    // The frame keeps only a pointer, so the list must outlive the Render call.
    f.Overlay = &overlay;
    backend->Render(f);
    // Overlay y counts up while Pixel counts down from the top, hence 64 - 8 for y = 8.
    ExpectNear(Pixel(8, 64 - 8), Color::Yellow());
    ExpectNear(Pixel(24, 64 - 8), Color::Blue());
    ExpectNear(Pixel(56, 8), Color::Green());
    // Overlay point (40, 40) lies inside the green quad but outside the clip rectangle, so the
    // background shows.
    ExpectNear(Pixel(40, 64 - 40), Color::Blue());
}

TEST_F(GlTest, BrokenMeshesAreSkippedAndTheFrameGoesOn) {
    LogCapture log;
    Mesh broken = Primitives::Box();
    // A box has 24 vertices, so 1000 is out of range. Three indices are added to keep whole
    // triangles, leaving the range as the only fault.
    broken.Indices.push_back(1000);
    broken.Indices.push_back(0);
    broken.Indices.push_back(1);
    RenderFrame f = Frame();
    f.Meshes.push_back(Item(Shared(broken), Color::Red(), {0, 0, 0}));
    f.Meshes.push_back(Item(Shared(Mesh()), Color::Red(), {0, 0, 0})); // empty
    backend->Render(f);
    // The first 36 indices are valid, yet no red appears: one bad index drops the whole mesh.
    ExpectNear(Pixel(32, 32), Color::Blue());
    EXPECT_TRUE(log.Contains(LogType::Warning, "indices beyond its vertices"));
}

TEST_F(GlTest, EditedMeshesAreUploadedAgain) {
    auto mesh = std::make_shared<Mesh>(Primitives::Box());
    RenderFrame f = Frame();
    f.Meshes.push_back(Item(mesh, Color::Red(), {0, 0, 0}));
    backend->Render(f);
    // The first call uploads the mesh; the second must find it unchanged, and the stats cover only
    // the last frame.
    backend->Render(f);
    EXPECT_EQ(backend->LastStats().UploadedMeshes, 0);
    // The vertex and index counts stay the same, so an edit cannot be noticed by size alone.
    for (auto& v : mesh->Vertices) v *= 0.01f; // shrink it out of sight
    mesh->RecalculateBounds();
    backend->Render(f);
    EXPECT_EQ(backend->LastStats().UploadedMeshes, 1);
    ExpectNear(Pixel(32, 32), Color::Blue());
}

TEST_F(GlTest, CaptureWritesTheLastFrameAsPng) {
    // Width and height differ so that swapping them would show.
    RenderFrame f = Frame(32, 48);
    backend->Render(f);
    auto path = std::filesystem::temp_directory_path() / "critterhold_gl_capture.png";
    ASSERT_TRUE(backend->Capture(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    auto texture = Texture2D::Load(path.string());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 32);
    EXPECT_EQ(texture->Height(), 48);
    ExpectNear(texture->GetPixel(5, 5), Color::Blue());
    std::filesystem::remove(path);
}

TEST_F(GlTest, FogFollowsTheDistanceOfEachPixelAcrossLargeFaces) {
    // A ground of two triangles whose corners lie far off in the fog: near pixels stay clear.
    RenderFrame f = Frame();
    f.Cameras[0].Position = {0, 7, -9};
    Matrix4x4 pose = glm::translate(Matrix4x4(1.0f), Vector3(0, 7, -9)) *
                     glm::mat4_cast(glm::angleAxis(glm::radians(25.0f), Vector3(1, 0, 0)));
    f.Cameras[0].View = glm::inverse(pose);
    f.Environment.FogEnabled = true;
    f.Environment.FogColor = Color::Red();
    f.Environment.FogStart = 30.0f;
    f.Environment.FogEnd = 120.0f;
    // The ground's corners are 200 units to either side, beyond FogEnd, so fog worked out per
    // vertex and interpolated would cover all of it. Per pixel, a point 9 units away lies before
    // FogStart and stays green.
    f.Meshes.push_back(Item(Shared(Primitives::Plane(400, 400)), Color::Green(), {0, -0.02f, 100}));
    backend->Render(f);
    ExpectNear(Pixel(32, 60), Color::Green()); // about 9 units away
}
