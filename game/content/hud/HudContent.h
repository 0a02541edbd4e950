#pragma once

namespace Engine {
class Transform;
}

namespace Game {
class CanvasView;
}

namespace Game::Content {

// The run's interface on the game canvas, from primitives: the health-bar template the health
// bars settings name ("Hud/HealthBar": a dark frame, a green bar filled from the left to the
// health left and a red bar filled from the right to the health lost), the layer the bars are
// drawn on, the four run counters (plain labels along the top edge) and the gems anchor.
class HudContent {
public:
    static constexpr const char* HealthBarTemplate = "Hud/HealthBar";
    static constexpr float HealthBarHeight = 14.0f;

    static void RegisterAssets();
    // Under the canvas, in drawing order: the health-bars layer (set on the view), then the
    // counters and the gems anchor. Call it before anything that must draw above the bars.
    static void Build(CanvasView& view, Engine::Transform& canvas);
};

} // namespace Game::Content
