#include "engine/app/Runtime.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/window/Window.h"
#include "game/content/monsters/MonsterLooks.h"
#include "game/content/monsters/MonsterRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Game;

namespace {

// The scene is gathered on the null backend and the gathered frame drawn by the GL backend, so
// the picture is exactly what the game would draw.
class RigPictureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window = Engine::Window::Open({"monster rig tests", 96, 96, false, false, true});
        if (window) backend = std::make_unique<Engine::GlBackend>();
    }
    static void TearDownTestSuite() {
        backend.reset();
        window.reset();
    }
    void SetUp() override {
        if (!backend) GTEST_SKIP() << "no display with OpenGL 3.3 core";
        Engine::RenderSettings::Current().AmbientLight = Engine::Color::White(); // unshaded colours
        Engine::GameObject* camera = Engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->GetTransform().SetPosition({0, 0.55f, -3.0f});
        auto* c = camera->AddComponent<Engine::Camera>();
        c->FieldOfView = 30;
        c->ClearColor = Engine::Color::Black();
    }
    // The picture of the scene as it is now: 96 x 96, rows from the top.
    std::vector<Engine::Color> Draw() {
        runtime.RunFrame();
        Engine::RenderFrame frame = Engine::RenderSystem::Current().Null()->LastFrame();
        frame.Width = frame.Height = Size;
        backend->Render(frame);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(backend->ReadPixels(rgba, w, h));
        std::vector<Engine::Color> pixels;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
            pixels.push_back(Engine::Color::FromBytes(rgba[i], rgba[i + 1], rgba[i + 2]));
        return pixels;
    }
    static Engine::Color At(const std::vector<Engine::Color>& picture, int x, int y) { return picture[y * Size + x]; }

    static constexpr int Size = 96;

    Engine::Runtime runtime;
    static inline std::unique_ptr<Engine::Window> window;
    static inline std::unique_ptr<Engine::GlBackend> backend;
};

float Distance(const Engine::Color& a, const Engine::Color& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

} // namespace

// The vertex colours show through the rig's one white material, and a highlight written once to
// the rig's renderer tints every part.
TEST_F(RigPictureTest, TheRigShowsItsPaletteAndOneBlockTintsAllOfIt) {
    MonsterRig rig = BuildMonsterRig(MonsterType::Cat, MonsterSize::Medium);
    rig.Root->GetTransform().SetEulerAngles({0, 180, 0}); // facing the camera
    const MonsterPalette& palette = FindMonsterLook(MonsterType::Cat)->Palette;

    // The belly patch in the middle of the picture, the background around.
    const auto plain = Draw();
    EXPECT_LT(Distance(At(plain, 48, 52), palette.Belly), 0.25f);
    EXPECT_LT(Distance(At(plain, 2, 2), Engine::Color::Black()), 0.05f);

    Engine::MaterialPropertyBlock block;
    block.SetFloat("_Highlight", 1.0f);
    block.SetColor("_HighlightColor", Engine::Color::Red());
    rig.Renderer->SetPropertyBlock(block);
    int tinted = 0, drawn = 0;
    for (const Engine::Color& c : Draw()) {
        if (Distance(c, Engine::Color::Black()) < 0.05f) continue;
        ++drawn;
        if (c.r > 0.8f && c.g < 0.35f && c.b < 0.35f) ++tinted;
    }
    EXPECT_GT(drawn, 400);
    EXPECT_GT(tinted, drawn * 9 / 10) << "every part takes the highlight";
}
