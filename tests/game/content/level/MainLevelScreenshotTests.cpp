// "Main" with a generated level drawn by the OpenGL backend (under Xvfb, Mesa's software
// rasteriser): the picture shows the road, the sky and the city in their colours, and another
// look shows its own sky.
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/window/Window.h"
#include "game/content/level/LevelLooks.h"
#include "game/content/views/CameraView.h"
#include "game/run/scenery/CityController.h"
#include "game/run/scenery/CityViews.h"
#include "game/shell/events/GameEvents.h"
#include "game/ui/hud/level/TransitionView.h"
#include "tests/game/content/level/MainLevelScene.h"
#include "tests/game/support/ScreenPixels.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

using namespace Game;

namespace {

// The colour's hue and saturation without its brightness, so lit faces compare with their albedo.
Engine::Vector3 Chroma(const Engine::Color& c) {
    const float sum = c.r + c.g + c.b;
    return sum <= 0.0f ? Engine::Vector3(1.0f / 3) : Engine::Vector3(c.r, c.g, c.b) / sum;
}
float ChromaDistance(const Engine::Color& a, const Engine::Color& b) { return glm::length(Chroma(a) - Chroma(b)); }

const Content::LevelLook& LookNamed(std::string_view name) {
    for (const auto& look : Content::LevelLooks)
        if (look.Name == name) return look;
    throw std::logic_error("no look");
}

class MainLevelScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = Engine::Window::Open({"level scene", 540, 960, false, false, true});
        if (!window) GTEST_SKIP() << "no display with OpenGL 3.3 core (run under xvfb-run)";
        runtime = std::make_unique<Engine::Runtime>();
        backend = std::make_shared<Engine::GlBackend>();
        Engine::RenderSystem::Current().SetBackend(backend);
        context = &MainLevelScene::Build(dataDir);
        camera = context->GetGameObject().GetComponentInChildren<CameraView>(true)->Camera();
        Draw();
    }
    void TearDown() override {
        if (runtime) runtime->Shutdown();
        runtime.reset();
        App::ResetForTests();
        std::filesystem::remove_all(dataDir);
    }
    void Draw() {
        runtime->RunFrames(3);
        // The level's transition cover clears a third of a second after the load.
        auto* cover = context->GetGameObject().GetComponentInChildren<TransitionView>(true);
        for (int i = 0; i < 120 && cover && cover->GetGameObject().ActiveSelf(); ++i) runtime->RunFrame();
        ASSERT_TRUE(backend->ReadPixels(pixels, width, height));
        // To look at the picture: CRITTERHOLD_LEVEL_SHOT=/tmp/level.png
        if (const char* path = std::getenv("CRITTERHOLD_LEVEL_SHOT")) backend->Capture(path);
    }
    // The pixel at a screen point (origin lower left).
    Engine::Color At(float x, float yUp) const {
        return Screenshot::PixelAt(pixels, width, height, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(yUp)));
    }
    bool OnScreen(const Engine::Vector3& s) const { return s.z > 0 && s.x >= 2 && s.y >= 2 && s.x < width - 2 && s.y < height - 2; }
    // The screen point of the nearest city block top that is not behind the road or the arena.
    std::optional<Engine::Vector3> NearestBlockTop() const {
        auto road = context->GetInstance<RoadService>();
        const Engine::Vector3 eye = camera->GetTransform().Position();
        const Engine::Vector3 arena = context->GetGameObject().GetComponentInChildren<MainArenaView>(true)->GetTransform().Position();
        std::optional<Engine::Vector3> best;
        float bestDistance = std::numeric_limits<float>::max();
        for (CityPatternView* tile : context->GetGameObject().GetComponentInChildren<CityView>(true)->GetGameObject().GetComponentsInChildren<CityPatternView>(true)) {
            if (!tile->IsShown()) continue;
            const auto& mesh = tile->GetComponent<Engine::MeshFilter>()->SharedMesh();
            const Engine::Matrix4x4 world = tile->GetTransform().LocalToWorldMatrix();
            for (size_t first = 0; first + 24 <= mesh->Vertices.size(); first += 24) {
                Engine::Vector3 top(0.0f);
                for (size_t v = 4; v < 8; ++v) top += mesh->Vertices[first + v] / 4.0f;
                top = Engine::Vector3(world * Engine::Vector4(top, 1.0f));
                const Engine::Vector3 screen = camera->WorldToScreenPoint(top);
                if (!OnScreen(screen)) continue;
                // Where the line of sight crosses the road's height: well off the road and the arena.
                const Engine::Vector3 crossing = eye + (top - eye) * (eye.y / (eye.y - top.y));
                if (std::fabs(road->GetProjectionData(crossing).Offset) < 6.0f && road->GetDistance(crossing) > 0.5f) continue;
                if (glm::length(crossing - arena) < 14.0f || (crossing.z < 1.0f && std::fabs(crossing.x) < 6.0f)) continue;
                const float distance = glm::length(top - eye);
                if (distance < bestDistance) bestDistance = distance, best = screen;
            }
        }
        return best;
    }

    std::filesystem::path dataDir = std::filesystem::temp_directory_path() / ("critterhold_level_shot_" + std::to_string(::getpid()));
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::Runtime> runtime;
    std::shared_ptr<Engine::GlBackend> backend;
    GameContext* context = nullptr;
    Engine::Camera* camera = nullptr;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

} // namespace

TEST_F(MainLevelScreenshotTest, TheWindowShowsTheRoadTheSkyAndTheCityInTheirColours) {
    ASSERT_EQ(width, 540);
    ASSERT_EQ(height, 960);
    const Content::LevelLook& meadow = LookNamed("Meadow");
    const Content::LevelLook& desert = LookNamed("Desert");

    // The road's middle 10 units ahead of the start, drawn flat in the road colour.
    auto road = context->GetInstance<RoadService>();
    const Engine::Vector3 roadPoint = camera->WorldToScreenPoint(road->GetPosition(10.0f));
    ASSERT_TRUE(OnScreen(roadPoint));
    const Engine::Color roadPixel = At(roadPoint.x, roadPoint.y);
    EXPECT_LT(ChromaDistance(roadPixel, meadow.Road), 0.03f) << roadPixel.r << " " << roadPixel.g << " " << roadPixel.b;

    // The top of the picture looks just over the horizon: sky, in this look's colours.
    const Engine::Color skyPixel = At(width / 2.0f, height - 3.0f);
    EXPECT_LT(ChromaDistance(skyPixel, meadow.SkyHorizon), ChromaDistance(skyPixel, desert.SkyHorizon));
    EXPECT_LT(ChromaDistance(skyPixel, meadow.SkyHorizon), 0.08f) << skyPixel.r << " " << skyPixel.g << " " << skyPixel.b;

    // The nearest city block beside the road shows the city's violet.
    const std::optional<Engine::Vector3> block = NearestBlockTop();
    ASSERT_TRUE(block.has_value());
    const Engine::Color cityPixel = At(block->x, block->y);
    EXPECT_LT(ChromaDistance(cityPixel, Content::CityColor), 0.05f) << cityPixel.r << " " << cityPixel.g << " " << cityPixel.b;
}

TEST_F(MainLevelScreenshotTest, AnotherLookShowsItsOwnSky) {
    const Engine::Color before = At(width / 2.0f, height - 3.0f);
    context->DispatchEvent(Events::GameEvents::EnvironmentPresetChanged, 1); // Desert
    Draw();
    const Engine::Color after = At(width / 2.0f, height - 3.0f);
    const Content::LevelLook& meadow = LookNamed("Meadow");
    const Content::LevelLook& desert = LookNamed("Desert");
    EXPECT_LT(ChromaDistance(after, desert.SkyHorizon), ChromaDistance(after, meadow.SkyHorizon));
    EXPECT_LT(ChromaDistance(after, desert.SkyHorizon), 0.08f) << after.r << " " << after.g << " " << after.b;
    EXPECT_GT(ChromaDistance(before, after), 0.05f);
    // And the road wears the desert's road colour.
    const Engine::Vector3 roadPoint = camera->WorldToScreenPoint(context->GetInstance<RoadService>()->GetPosition(10.0f));
    EXPECT_LT(ChromaDistance(At(roadPoint.x, roadPoint.y), desert.Road), 0.03f);
}
