#pragma once

#include "engine/math/Color.h"

namespace Engine {
class Transform;
}

namespace Game::Content {

// The widgets of one level on the HUD, from primitives: the transition cover (under every other
// widget of the HUD, over the game), the level caption and the row of level points under the
// top row, the power bar of the chest with the multiplier label over its turning rays, and the
// hand hints (the swinging hand before a run, the tapping hand at the chest).
class LevelWidgetsContent {
public:
    static constexpr const char* PowerBarName = "PowerBar";
    static constexpr const char* MultiplierName = "MultiplierCounter";
    static constexpr const char* TutorialName = "Tutorial";
    static constexpr const char* TransitionName = "Transition";
    static constexpr const char* LevelNumberName = "LevelNumber";
    static constexpr const char* LevelsProgressName = "LevelsProgress";
    static constexpr int ProgressPoints = 5;

    // The caption's colour (the screenshot checks find it).
    static inline const Engine::Color CaptionColor{1.0f, 0.86f, 0.24f, 1.0f};
    static inline const Engine::Color RaysColor{1.0f, 0.78f, 0.20f, 0.55f};

    // The transition first (lowest), then the rest, under `layer` (the HUD's layer).
    static void Build(Engine::Transform& layer);
};

} // namespace Game::Content
