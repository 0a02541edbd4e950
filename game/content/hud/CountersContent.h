#pragma once

#include "engine/math/Color.h"

namespace Engine {
class Transform;
}

namespace Game::Content {

// The run's counters on the game canvas, from primitives: the health-bar template the health
// bars settings name ("Hud/HealthBar": a dark frame, a green bar filled from the left to the
// health left and a red bar filled from the right to the health lost), the column of the four
// run counters (icon and count on a dark pill, sliding in from the left), the gems balance
// plate at the top right, the gems anchor on the gems counter's icon, the layer the reward gems
// fly in and the reward gem's template ("Hud/GemParticle").
class CountersContent {
public:
    static constexpr const char* HealthBarTemplate = "Hud/HealthBar";
    static constexpr const char* GemParticleTemplate = "Hud/GemParticle";
    static constexpr const char* CountersName = "Counters";
    static constexpr const char* GemsBalanceName = "GemsBalance";
    static constexpr const char* RewardsName = "RewardsAnimation";
    static constexpr float HealthBarHeight = 14.0f;

    // Canvas units. The counters' column starts below the top row of buttons.
    static constexpr float CounterWidth = 230.0f;
    static constexpr float CounterHeight = 84.0f;
    static constexpr float CountersTop = -470.0f;
    static constexpr float CounterSpacing = 96.0f;
    static constexpr float GemParticleSize = 64.0f;

    // The counters' pill and the plate (the screenshot checks find them by colour).
    static inline const Engine::Color PillColor{0.10f, 0.12f, 0.22f, 0.80f};
    static inline const Engine::Color PlateColor{0.16f, 0.10f, 0.34f, 1.0f};

    static void RegisterAssets();
    // The counters, the plate and the anchor under `layer` (the HUD's layer); the reward flight's
    // view under `rewardsLayer` (the canvas's layer above the popups, where a claim's gems fly).
    static void Build(Engine::Transform& layer, Engine::Transform& rewardsLayer);
};

} // namespace Game::Content
