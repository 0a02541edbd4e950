#pragma once

namespace Engine {
class Transform;
}

namespace Game::Content {

// The run's counters on the game canvas, from primitives: the health-bar template the health
// bars settings name ("Hud/HealthBar": a dark frame, a green bar filled from the left to the
// health left and a red bar filled from the right to the health lost), the four run counters
// (plain labels under the HUD's top row) and the gems anchor.
class CountersContent {
public:
    static constexpr const char* HealthBarTemplate = "Hud/HealthBar";
    static constexpr float HealthBarHeight = 14.0f;

    static void RegisterAssets();
    // The counters and the gems anchor under `layer` (the HUD's layer).
    static void Build(Engine::Transform& layer);
};

} // namespace Game::Content
