#include "engine/app/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/spline/SplineComponent.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/window/Window.h"
#include "game/content/main/MainScene.h"
#include "game/content/views/CameraView.h"
#include "game/shell/context/GameContext.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/services/road/RoadService.h"
#include "game/shell/startup/App.h"
#include "game/shell/state/GameModel.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace Game;
using Engine::Color;
using Engine::Vector3;

namespace {

constexpr int Width = 90;
constexpr int Height = 160;

const Color HeroColor{0.9f, 0.15f, 0.1f, 1.0f};
const Color RoadColor{0.45f, 0.45f, 0.5f, 1.0f};

bool Near(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.2f;
}

// "Main" filmed by its game camera: the scene is gathered on the null backend and the gathered
// frame drawn by the GL backend, so the picture is what the game draws.
class RunningPictureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window = Engine::Window::Open({"camera tests", Width, Height, false, false, true});
        if (window) backend = std::make_unique<Engine::GlBackend>();
    }
    static void TearDownTestSuite() {
        backend.reset();
        window.reset();
    }
    void SetUp() override {
        if (!backend) GTEST_SKIP() << "no display with OpenGL 3.3 core";
        App::ResetForTests();
        Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
        dataDir = std::filesystem::temp_directory_path() / ("critterhold_camera_gl_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        Engine::PlayerPrefs::SetDataDirectory(dataDir);
        runtime.SetFrameDelta(1.0 / 60.0);
        Engine::RenderSettings::Current().AmbientLight = Color::White();
        MainScene::Build(Engine::SceneManager::GetActiveScene());
        context = Engine::GameObject::Find(MainScene::ContextName)->GetComponent<GameContext>();
        for (int i = 0; i < 600 && !context->IsInitialized(); ++i) runtime.RunFrame();
        ASSERT_TRUE(context->IsInitialized());
        model = context->GetInstance<GameModel>();
        view = context->GetGameObject().GetComponentInChildren<CameraView>();
        view->Camera()->ClearColor = Color::Black();
    }
    void TearDown() override {
        App::ResetForTests();
        std::filesystem::remove_all(dataDir);
    }
    Engine::GameObject* Solid(const char* name, Engine::Mesh mesh, const Color& color) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->AddComponent<Engine::MeshFilter>(std::make_shared<Engine::Mesh>(std::move(mesh)));
        object->AddComponent<Engine::MeshRenderer>(Engine::Material::Unlit(name, color));
        return object;
    }
    // The picture as it is now: rows from the top.
    std::vector<Color> Draw() {
        Engine::RenderFrame frame = Engine::RenderSystem::Current().Null()->LastFrame();
        frame.Width = Width;
        frame.Height = Height;
        backend->Render(frame);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(backend->ReadPixels(rgba, w, h));
        std::vector<Color> pixels;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) pixels.push_back(Color::FromBytes(rgba[i], rgba[i + 1], rgba[i + 2]));
        return pixels;
    }

    std::filesystem::path dataDir;
    Engine::Runtime runtime;
    GameContext* context = nullptr;
    std::shared_ptr<GameModel> model;
    CameraView* view = nullptr;
    static inline std::unique_ptr<Engine::Window> window;
    static inline std::unique_ptr<Engine::GlBackend> backend;
};

} // namespace

TEST_F(RunningPictureTest, TheRunnerIsLowInTheMiddleAndTheRoadRunsToTheTop) {
    // A straight road of 300 along +z, 7 wide, and a runner the test moves as the hero would.
    Engine::Spline spline(Engine::SplineType::Linear, 10,
                          {Engine::SplinePoint(Vector3(0.0f)), Engine::SplinePoint(Vector3(0.0f, 0.0f, 300.0f))});
    context->GetInstance<RoadService>()->SetSpline(
        *Engine::GameObject::Create("road spline")->AddComponent<Engine::SplineComponent>(std::move(spline)));
    Solid("road", Engine::Primitives::Plane(7.0f, 300.0f), RoadColor)->GetTransform().SetPosition({0.0f, 0.0f, 150.0f});
    Engine::GameObject* hero = Solid("hero", Engine::Primitives::Capsule(0.4f, 1.8f), HeroColor);

    context->DispatchEvent(Events::LevelEvents::Loaded);
    context->DispatchEvent(Events::LevelEvents::Started);
    for (int frame = 0; frame < 150; ++frame) {
        model->HeroDistance += 0.15f;
        hero->GetTransform().SetPosition({0.0f, 0.9f, model->HeroDistance});
        runtime.RunFrame();
    }

    const std::vector<Color> picture = Draw();
    ASSERT_EQ(picture.size(), static_cast<size_t>(Width * Height));
    // CAMERA_PICTURE_DUMP=<file> keeps the picture as a PPM image, to look at a failure.
    if (const char* dump = std::getenv("CAMERA_PICTURE_DUMP")) {
        FILE* f = std::fopen(dump, "wb");
        std::fprintf(f, "P6 %d %d 255\n", Width, Height);
        for (const Color& c : picture) {
            unsigned char px[3] = {static_cast<unsigned char>(c.r * 255), static_cast<unsigned char>(c.g * 255), static_cast<unsigned char>(c.b * 255)};
            std::fwrite(px, 1, 3, f);
        }
        std::fclose(f);
    }
    double sumX = 0.0, sumY = 0.0;
    int heroPixels = 0;
    std::vector<int> roadPerRow(Height, 0);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const Color& c = picture[static_cast<size_t>(y * Width + x)];
            if (Near(c, HeroColor)) {
                sumX += x;
                sumY += y;
                ++heroPixels;
            } else if (Near(c, RoadColor)) {
                ++roadPerRow[static_cast<size_t>(y)];
            }
        }
    }
    ASSERT_GT(heroPixels, 20);
    const double heroX = sumX / heroPixels / Width;
    const double heroY = sumY / heroPixels / Height; // from the top
    EXPECT_GT(heroX, 0.4);
    EXPECT_LT(heroX, 0.6);
    EXPECT_GT(heroY, 0.55); // the lower half
    EXPECT_LT(heroY, 0.85);

    // The road fills the bottom, narrows with the distance and still shows near the top.
    const int nearTop = roadPerRow[static_cast<size_t>(Height / 5)];
    const int nearBottom = roadPerRow[static_cast<size_t>(Height - 4)];
    EXPECT_GT(nearTop, 0);
    EXPECT_GT(nearBottom, nearTop * 2);
    // Centred: the middle column is road where the runner is not.
    EXPECT_TRUE(Near(picture[static_cast<size_t>((Height / 5) * Width + Width / 2)], RoadColor));
}
