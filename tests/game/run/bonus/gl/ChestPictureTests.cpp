// The first bonus level in the window (the OpenGL backend; under Xvfb, Mesa's software
// rasteriser): played from a mouse tap to the chest, opened by mouse taps, and the opening seen
// in the picture: the lid swinging up where the chest stands, then the fireworks in the sky.
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Rotation.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Window.h"
#include "game/content/main/MainScene.h"
#include "game/content/views/CameraView.h"
#include "game/shell/context/GameContext.h"
#include "game/shell/events/BonusEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/startup/App.h"
#include "game/shell/state/GameModel.h"
#include "tests/game/run/support/RunTestContext.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

using namespace Game;
using namespace Game::Events;
using Engine::Color;

namespace {

constexpr int Width = 540;
constexpr int Height = 960;

// Divides the brightness out, so a lit and a shaded pixel of one paint compare equal: the lid
// colour sums to 1.9 and gives about (0.50, 0.39, 0.11) at full or half light. Black has no hue
// and would divide by zero, so it gets the neutral third.
Engine::Vector3 Chroma(const Color& c) {
    const float sum = c.r + c.g + c.b;
    return sum <= 0.0f ? Engine::Vector3(1.0f / 3) : Engine::Vector3(c.r, c.g, c.b) / sum;
}
float ChromaDistance(const Color& a, const Color& b) { return glm::length(Chroma(a) - Chroma(b)); }

// The chest's lid and its three fireworks, as the level content paints them.
const Color Lid{0.95f, 0.75f, 0.20f, 1.0f};
// The top of the picture: sky over the city.
constexpr int SkyRows = 140;
const Color Fireworks[] = {{1.0f, 0.35f, 0.35f, 1.0f}, {0.35f, 1.0f, 0.5f, 1.0f}, {0.4f, 0.6f, 1.0f, 1.0f}};

// Plays the real game scene in a real window and reads the pixels back. The window is declared
// before the runtime and the backend, so it is destroyed after them and the OpenGL context
// outlives what uses it.
class ChestPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = Engine::Window::Open({"chest", Width, Height, false, false, true});
        // Skipping here leaves runtime null; gtest still calls TearDown, which therefore checks
        // it.
        if (!window) GTEST_SKIP() << "no display with OpenGL 3.3 core (run under xvfb-run)";
        runtime = std::make_unique<Engine::Runtime>();
        // A fixed step makes frame counts mean game time: 90 frames are 1.5 seconds however slowly
        // the machine draws.
        runtime->SetFrameDelta(1.0 / 60.0);
        backend = std::make_shared<Engine::GlBackend>();
        Engine::RenderSystem::Current().SetBackend(backend);
        App::ResetForTests();
        Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
        // The folder is emptied before PlayerPrefs is pointed at it, so nothing saved by an
        // earlier run can change the level flow.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Engine::PlayerPrefs::SetDataDirectory(dataDir);
        Engine::Screen::SetSize(Width, Height);
        MainScene::Build(Engine::SceneManager::GetActiveScene());
        context = Engine::GameObject::Find(MainScene::ContextName)->GetComponent<GameContext>();
        Engine::UiSystem::Current().SetInputSource(nullptr);
    }
    // The runtime goes before the folder, so whatever is written while it closes is removed too.
    void TearDown() override {
        if (runtime) runtime->Shutdown();
        runtime.reset();
        App::ResetForTests();
        std::filesystem::remove_all(dataDir);
    }
    // Looks at the log before running a frame, so a line already there returns true at once. A
    // caller waiting for the same line twice must clear the log in between.
    bool RunUntilLogged(const std::string& line, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (log.Contains(Engine::LogType::Info, line)) return true;
            runtime->RunFrame();
        }
        return log.Contains(Engine::LogType::Info, line);
    }
    // Press and release go into separate frames, so one click takes two frames.
    void Click() {
        auto& input = Engine::InputSystem::Current();
        input.QueueMouseButton(0, true, {Width / 2.0f, Height / 2.0f});
        runtime->RunFrame();
        input.QueueMouseButton(0, false, {Width / 2.0f, Height / 2.0f});
        runtime->RunFrame();
    }
    // Returns the frame with its top row first, the bytes scaled to 0 to 1 and alpha set to 1.
    std::vector<Color> Picture() {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(backend->ReadPixels(rgba, w, h));
        // To look at the pictures: CRITTERHOLD_CHEST_SHOT=/tmp/chest (writes /tmp/chest0.png, ...)
        if (const char* path = std::getenv("CRITTERHOLD_CHEST_SHOT")) backend->Capture(std::string(path) + std::to_string(_shots++) + ".png");
        std::vector<Color> pixels;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) pixels.push_back({rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, 1.0f});
        return pixels;
    }
    // Pixels of a colour in the box around a screen point (x right, y up), `half` pixels each way.
    static int CountNear(const std::vector<Color>& picture, const Engine::Vector3& screen, int half, const Color& color) {
        int count = 0;
        // A half of 60 gives a box of 121 by 121 pixels; points outside the picture are skipped.
        for (int y = static_cast<int>(screen.y) - half; y <= static_cast<int>(screen.y) + half; ++y)
            for (int x = static_cast<int>(screen.x) - half; x <= static_cast<int>(screen.x) + half; ++x) {
                if (x < 0 || y < 0 || x >= Width || y >= Height) continue;
                // Screen y counts up from the bottom while the picture's rows start at the top, so
                // y = 0 reads row 959.
                const Color& c = picture[static_cast<size_t>((Height - 1 - y) * Width + x)];
                count += ChromaDistance(c, color) < 0.04f ? 1 : 0;
            }
        return count;
    }
    // Pixels around a screen point that differ between two pictures.
    static int Changed(const std::vector<Color>& a, const std::vector<Color>& b, const Engine::Vector3& screen, int half) {
        int count = 0;
        for (int y = static_cast<int>(screen.y) - half; y <= static_cast<int>(screen.y) + half; ++y)
            for (int x = static_cast<int>(screen.x) - half; x <= static_cast<int>(screen.x) + half; ++x) {
                if (x < 0 || y < 0 || x >= Width || y >= Height) continue;
                const size_t i = static_cast<size_t>((Height - 1 - y) * Width + x);
                // Compares full colours, not chroma, so a change of light counts too. The three
                // channel differences are added: 0.07 in each makes 0.21 and counts, while
                // rounding noise does not.
                count += std::fabs(a[i].r - b[i].r) + std::fabs(a[i].g - b[i].g) + std::fabs(a[i].b - b[i].b) > 0.2f ? 1 : 0;
            }
        return count;
    }

    // The process id keeps test processes that run side by side out of each other's folder.
    std::filesystem::path dataDir = std::filesystem::temp_directory_path() / ("critterhold_chest_shot_" + std::to_string(::getpid()));
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::Runtime> runtime;
    std::shared_ptr<Engine::GlBackend> backend;
    Engine::LogCapture log;
    int _shots = 0;
    GameContext* context = nullptr;
    std::vector<RunTest::Heard> heard;
};

} // namespace

TEST_F(ChestPictureTest, MouseTapsOpenTheChestAndItsFireworksBurstInTheSky) {
    context->PopupAnswers().AcceptAll();
    ASSERT_TRUE(RunUntilLogged("[Level] Loaded", 900));
    auto recorder = std::make_shared<RunTest::Recorder>(&heard);
    recorder->Listen(BonusEvents::ChestReached, "ChestReached");
    recorder->Listen(BonusEvents::ChestOpened, "ChestOpened");
    recorder->Listen(GameEvents::FireworksExplosion, "FireworksExplosion");
    context->RootController().AddController(recorder);
    auto model = context->GetInstance<GameModel>();
    model->SetDebugLevel(6); // the first bonus level
    // The start-up level has already logged the line awaited below; without clearing, that wait
    // would succeed at once on the old entry.
    log.Clear();
    context->DispatchEvent(LevelEvents::Load);
    ASSERT_TRUE(RunUntilLogged("[Level] Loaded", 600));
    Click();
    ASSERT_TRUE(RunUntilLogged("[Level] Started", 2));
    for (int i = 0; i < 20 * 60 && RunTest::Count(heard, "ChestReached") == 0; ++i) runtime->RunFrame();
    ASSERT_EQ(RunTest::Count(heard, "ChestReached"), 1);

    Engine::Camera* camera = context->GetGameObject().GetComponentInChildren<CameraView>(true)->Camera();
    ASSERT_NE(camera, nullptr);
    // A positive z means the point, one unit above the chest position, lies in front of the
    // camera. The camera is still moving, so the point is projected again after the 90 frames.
    const Engine::Vector3 chest = camera->WorldToScreenPoint(model->ChestPosition + Engine::Vector3(0, 1, 0));
    ASSERT_GT(chest.z, 0.0f);
    runtime->RunFrames(90); // the chest camera has settled
    const Engine::Vector3 at = camera->WorldToScreenPoint(model->ChestPosition + Engine::Vector3(0, 1, 0));
    ASSERT_GT(at.x, 0.0f);
    ASSERT_LT(at.x, float(Width));
    ASSERT_GT(at.y, 0.0f);
    ASSERT_LT(at.y, float(Height));
    // Taken before the first tap on the chest: it is the reference for both the lid and the empty
    // sky.
    const std::vector<Color> closed = Picture();
    // The closed chest: its gold lid on top, where the chest stands in the picture.
    EXPECT_GT(CountNear(closed, at, 60, Lid), 200);

    // At two frames a click, 300 clicks allow 10 seconds of game time.
    for (int i = 0; i < 300 && RunTest::Count(heard, "ChestOpened") == 0; ++i) Click();
    ASSERT_EQ(RunTest::Count(heard, "ChestOpened"), 1);
    runtime->RunFrames(30);
    // The lid swung up: the picture around the chest is not the closed chest any more.
    EXPECT_GT(Changed(closed, Picture(), at, 60), 200);

    // The fireworks burst in the sky above the arena, which was empty before.
    for (int i = 0; i < 4 * 60 && RunTest::Count(heard, "FireworksExplosion") < 3; ++i) runtime->RunFrame();
    ASSERT_EQ(RunTest::Count(heard, "FireworksExplosion"), 3);
    runtime->RunFrames(6);
    const std::vector<Color> sky = Picture();
    int sparks = 0;
    for (int y = 0; y < SkyRows; ++y)
        for (int x = 0; x < Width; ++x) {
            // Rows are counted from the top here, so y is used without the flip of CountNear.
            const Color& c = sky[static_cast<size_t>(y * Width + x)];
            // A pixel counts for one colour at most: the closest two, green and blue, are about
            // 0.33 apart in chroma, more than twice the 0.12 allowed.
            for (const Color& colour : Fireworks) sparks += ChromaDistance(c, colour) < 0.12f ? 1 : 0;
        }
    int before = 0;
    for (int y = 0; y < SkyRows; ++y)
        for (int x = 0; x < Width; ++x) {
            const Color& c = closed[static_cast<size_t>(y * Width + x)];
            for (const Color& colour : Fireworks) before += ChromaDistance(c, colour) < 0.12f ? 1 : 0;
        }
    // The same count on the closed picture has to be zero, or sky pixels could pass for sparks.
    EXPECT_EQ(before, 0);
    EXPECT_GT(sparks, 20);
}
