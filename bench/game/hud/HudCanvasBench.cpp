// One frame of the HUD canvas on the null backend against a plain loop writing the same quads:
//   - the game canvas with the HUD as the game builds it (top row with the settings and
//     monsters buttons and the badge, the tap zone and its line, the layers), plus ten labels
//     whose numbers change every frame, laid out and drawn into a draw list;
//   - the same number of quads added to a draw list one by one.
// The summary prints "hud_canvas_frame / plain_quads".
#include "bench/common/SameRunTimes.h"
#include "engine/app/Runtime.h"
#include "engine/render/DrawList2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/content/hud/HudContent.h"
#include "game/content/views/CanvasTapButton.h"
#include "game/content/views/CanvasView.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int ChangingLabels = 10;

// The game canvas with its HUD, the buttons of a loaded level shown, and ten counters.
struct HudScene {
    Engine::Runtime Runtime;
    Engine::DrawList2D List;
    std::vector<Engine::Label*> Counters;
    std::array<std::string, 100> Numbers;

    HudScene() {
        Engine::Screen::SetSize(540, 960);
        Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
        Engine::GameObject* object = Engine::GameObject::Create("GameCanvas");
        auto* canvas = object->AddComponent<Engine::Canvas>();
        object->AddComponent<Engine::CanvasScaler>();
        auto* view = object->AddComponent<Game::CanvasView>();
        view->_canvas = canvas;
        view->_rectTransform = &canvas->GetRectTransform();
        Engine::GameObject* zone = Engine::GameObject::Create("TapZone", &object->GetTransform());
        auto* image = zone->AddComponent<Engine::Image>();
        image->SetColor(Engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
        image->GetRectTransform().SetAnchors(Engine::Vector2(0.0f), Engine::Vector2(1.0f));
        image->GetRectTransform().SetSizeDelta(Engine::Vector2(0.0f));
        view->_button = zone->AddComponent<Game::CanvasTapButton>();
        Game::HudContent::Build(*view);
        for (const char* name : {Game::HudContent::SettingsButtonName, Game::HudContent::MonstersButtonName}) {
            Engine::Transform* hud = &view->HudLayer()->GetTransform();
            hud->GetGameObject().ForEachComponentInChildren<Engine::RectTransform>(true, [&](Engine::RectTransform& rect) {
                if (rect.GetGameObject().Name() == name) rect.GetGameObject().SetActive(true);
            });
        }
        for (int i = 0; i < ChangingLabels; ++i) {
            Engine::GameObject* labelObject = Engine::GameObject::Create("Counter", &view->HudLayer()->GetTransform());
            auto& rect = Engine::RectTransform::Of(*labelObject);
            rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect.SetSizeDelta({300.0f, 60.0f});
            rect.SetAnchoredPosition({(i % 2) * 320.0f - 160.0f, 400.0f - (i / 2) * 80.0f});
            auto* label = labelObject->AddComponent<Engine::Label>();
            label->FontSize = 40.0f;
            Counters.push_back(label);
        }
        for (size_t i = 0; i < Numbers.size(); ++i) Numbers[i] = "x" + std::to_string(i * 7);
        Engine::UiSystem::Current().SetOverlayTarget(&List);
        Engine::UiSystem::Current().SetInputSource([] { return Engine::UiSystem::InputFrame{}; });
        for (int i = 0; i < 30; ++i) Frame(i); // every first-time buffer at its size
    }
    ~HudScene() { Engine::UiSystem::Current().SetOverlayTarget(nullptr); }

    void Frame(int frame) {
        for (int i = 0; i < ChangingLabels; ++i)
            Counters[static_cast<size_t>(i)]->SetText(Numbers[static_cast<size_t>((frame + i * 13) % 100)]);
        List.Clear();
        Engine::UiSystem& ui = Engine::UiSystem::Current();
        ui.RunInput();
        ui.RunDraw();
    }
};

size_t QuadsOfAHudFrame() {
    static size_t quads = [] {
        HudScene scene;
        scene.Frame(0);
        return scene.List.QuadCount();
    }();
    return quads;
}

void BM_HudCanvasFrame(benchmark::State& state) {
    HudScene scene;
    int frame = 0;
    for (auto _ : state) {
        scene.Frame(++frame);
        benchmark::DoNotOptimize(scene.List.QuadCount());
    }
    state.counters["quads"] = static_cast<double>(scene.List.QuadCount());
}
BENCHMARK(BM_HudCanvasFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainQuads(benchmark::State& state) {
    const size_t quads = QuadsOfAHudFrame();
    Engine::Runtime runtime;
    Engine::DrawList2D list;
    auto texture = std::make_shared<Engine::Texture2D>(4, 4, Engine::Color::White());
    for (auto _ : state) {
        list.Clear();
        for (size_t i = 0; i < quads; ++i) {
            const float x = static_cast<float>(i % 20) * 24.0f, y = static_cast<float>(i / 20) * 24.0f;
            list.AddQuad(Engine::ScreenRect{x, y, 20.0f, 20.0f}, Engine::Color::White(), i % 2 ? texture : nullptr);
        }
        benchmark::DoNotOptimize(list.QuadCount());
    }
    state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_PlainQuads)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return Bench::RunWithSummary(argc, argv, [](const Bench::SameRunTimes& times) {
        times.PrintRatio("hud_canvas_frame", "BM_HudCanvasFrame", "plain_quads", "BM_PlainQuads");
    });
}
