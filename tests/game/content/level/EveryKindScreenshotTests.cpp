// The test level "EveryKind" laid by the game itself and drawn by the OpenGL backend (under Xvfb,
// Mesa's software rasteriser) before the start tap: the gun gate near the start stands in its
// green, the column beside it in its warning yellow, on the road's own colour. Each pixel is
// found through the camera's projection of a point of the thing it shows.
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/scene/Camera.h"
#include "engine/window/Window.h"
#include "game/content/level/LevelLooks.h"
#include "game/content/views/CameraView.h"
#include "game/run/gates/GunGateView.h"
#include "game/run/obstacles/ObstacleKinds.h"
#include "game/ui/hud/LoaderView.h"
#include "game/ui/hud/level/TransitionView.h"
#include "game/shell/services/road/RoadService.h"
#include "tests/game/content/level/MainLevelScene.h"
#include "tests/game/content/level/RunningGame.h"
#include "tests/game/support/ScreenPixels.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using namespace Game;
using Engine::Color;
using Engine::Vector3;

namespace {

constexpr int Width = 540;
constexpr int Height = 960;

// Hue and saturation without brightness, so lit faces compare with their albedo.
Vector3 Chroma(const Color& c) {
    const float sum = c.r + c.g + c.b;
    return sum <= 0.0f ? Vector3(1.0f / 3) : Vector3(c.r, c.g, c.b) / sum;
}
float ChromaDistance(const Color& a, const Color& b) { return glm::length(Chroma(a) - Chroma(b)); }
std::string Text(const Color& c) { return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b); }

class EveryKindScreenshotTest : public RunningGame::Fixture {
protected:
    EveryKindScreenshotTest() : Fixture("every_kind_shot") {}

    void SetUp() override {
        window = Engine::Window::Open({"every kind", Width, Height, false, false, true});
        if (!window) GTEST_SKIP() << "no display with OpenGL 3.3 core (run under xvfb-run)";
        backend = std::make_shared<Engine::GlBackend>();
        Engine::RenderSystem::Current().SetBackend(backend);
        context = &Start([](LevelsSettings& levels) { levels.RegularLevels.at(0) = MainLevelScene::ReadLevel("EveryKind"); });
        camera = context->GetGameObject().GetComponentInChildren<CameraView>(true)->Camera();
        // The loader veil of the level's load fades out before the picture is read.
        auto* veil = context->GetGameObject().GetComponentInChildren<Game::LoaderView>(true);
        for (int i = 0; i < 120 && veil && veil->GetGameObject().ActiveSelf(); ++i) runtime.RunFrame();
        // So does the level's transition cover.
        auto* cover = context->GetGameObject().GetComponentInChildren<Game::TransitionView>(true);
        for (int i = 0; i < 120 && cover && cover->GetGameObject().ActiveSelf(); ++i) runtime.RunFrame();
        runtime.RunFrames(3);
        ASSERT_TRUE(backend->ReadPixels(pixels, width, height));
        // To look at the picture: CRITTERHOLD_EVERY_KIND_SHOT=/tmp/every-kind.png
        if (const char* path = std::getenv("CRITTERHOLD_EVERY_KIND_SHOT")) backend->Capture(path);
    }
    void TearDown() override {
        // The scene's objects go while the window's GL context still lives.
        runtime.Shutdown();
    }

    // The pixel that shows a world point (origin of the screen lower left).
    Color At(const Vector3& world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        EXPECT_TRUE(s.z > 0 && s.x >= 0 && s.y >= 0 && s.x < width && s.y < height) << "off the picture: " << s.x << " " << s.y;
        return Screenshot::PixelAt(pixels, width, height, std::clamp(static_cast<int>(std::lround(s.x)), 0, width - 1),
                                   std::clamp(static_cast<int>(std::lround(s.y)), 0, height - 1));
    }

    std::unique_ptr<Engine::Window> window;
    std::shared_ptr<Engine::GlBackend> backend;
    GameContext* context = nullptr;
    Engine::Camera* camera = nullptr;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

} // namespace

const Content::LevelLook& Meadow() {
    for (const auto& look : Content::LevelLooks)
        if (look.Name == std::string_view("Meadow")) return look;
    throw std::logic_error("no look");
}

TEST_F(EveryKindScreenshotTest, BeforeTheTapTheGunGateIsGreenTheColumnYellowOnTheRoad) {
    ASSERT_EQ(width, Width);
    ASSERT_EQ(height, Height);

    // The gun gate 12 units ahead on the right: its total starts at +2.00, so its body is green.
    // The point is the middle of the post on the road's right, on the face toward the camera.
    auto gunGates = context->GetInstance<std::vector<GunGateView*>>();
    ASSERT_EQ(gunGates->size(), 1u);
    GunGateView& gate = *gunGates->front();
    ASSERT_EQ(gate.meshRenderer->SharedMaterial(), gate.greenMaterial);
    const Color green = gate.greenMaterial->GetColor();
    const Color gatePixel = At(gate.GetTransform().TransformPoint(Vector3(1.6f, 1.5f, -0.13f)));

    // The column 16 units ahead on the left: its pillar's foot, between the base and the lowest
    // stripe, below the fins, on the face toward the camera.
    ObstacleColumnView* column = nullptr;
    for (ObstacleView* obstacle : *context->GetInstance<std::vector<ObstacleView*>>())
        if (auto* found = dynamic_cast<ObstacleColumnView*>(obstacle)) column = found;
    ASSERT_NE(column, nullptr);
    Engine::Transform* pillar = column->GetTransform().Find("Spin/Pillar");
    ASSERT_NE(pillar, nullptr);
    const Color yellow = pillar->GetComponent<Engine::MeshRenderer>()->SharedMaterial()->GetColor();
    const Color columnPixel = At(column->GetTransform().TransformPoint(Vector3(0.0f, 0.34f, -0.5f)));

    // The road 6 units ahead, left of the middle, where nothing stands.
    const Color road = Meadow().Road;
    const Color roadPixel = At(context->GetInstance<RoadService>()->GetPosition(6.0f, Engine::Vector2(-2.0f, 0.0f)));

    EXPECT_LT(ChromaDistance(gatePixel, green), 0.05f) << Text(gatePixel);
    EXPECT_LT(ChromaDistance(gatePixel, green), ChromaDistance(gatePixel, yellow)) << Text(gatePixel);
    EXPECT_LT(ChromaDistance(columnPixel, yellow), 0.05f) << Text(columnPixel);
    EXPECT_LT(ChromaDistance(columnPixel, yellow), ChromaDistance(columnPixel, green)) << Text(columnPixel);
    EXPECT_LT(ChromaDistance(roadPixel, road), 0.03f) << Text(roadPixel);
    EXPECT_GT(ChromaDistance(roadPixel, green), 0.1f) << Text(roadPixel);
}
