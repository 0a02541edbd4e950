#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Game {

class CanvasView;

// The HUD of the game canvas, built in code around the canvas's tap zone: the layers (HUD,
// health bars, popups, reward flight, loaders), the top row with the settings and monsters buttons (the
// monsters button's badge counts monsters waiting to be bought; the no-ads button sits in the
// row but never shows in this build), the restart button in the top right corner, the pointing
// hand of the focused tutorials, the "tap to play" line on the tap zone and the loader overlay.
// Every button shows with a pop of its scale and hides with the same played backwards; the
// loader fades. Call Build, add what goes into the layers, then CanvasView::OrderLayers.
class HudContent {
public:
    static constexpr const char* HudLayerName = "HudLayer";
    static constexpr const char* HealthBarsLayerName = "HealthBarsLayer";
    static constexpr const char* PopupsLayerName = "PopupsLayer";
    static constexpr const char* RewardsLayerName = "RewardsLayer";
    static constexpr const char* LoaderLayerName = "LoaderLayer";
    static constexpr const char* TopRowName = "TopRow";
    static constexpr const char* SettingsButtonName = "SettingsButton";
    static constexpr const char* MonstersButtonName = "MonstersButton";
    static constexpr const char* NoAdsButtonName = "NoAdsButton";
    static constexpr const char* RestartButtonName = "RestartButton";
    static constexpr const char* LoaderName = "Loader";
    static constexpr const char* TutorialName = "FocusedTutorial";

    // The buttons' colours (the screenshot checks look for them).
    static inline const Engine::Color SettingsColor{0.36f, 0.42f, 0.86f, 1.0f};
    static inline const Engine::Color MonstersColor{0.85f, 0.30f, 0.50f, 1.0f};
    static inline const Engine::Color RestartColor{0.20f, 0.62f, 0.58f, 1.0f};
    static inline const Engine::Color NoAdsColor{0.95f, 0.62f, 0.12f, 1.0f};
    static inline const Engine::Color BadgeColor{0.90f, 0.12f, 0.12f, 1.0f};

    // Canvas units (1080 x 1920 reference, matched on width).
    static constexpr float ButtonSize = 150.0f;
    static constexpr float CellWidth = 190.0f;
    static constexpr float CellHeight = 220.0f;
    static constexpr float Margin = 30.0f;
    static constexpr float PopDuration = 0.2f;
    static constexpr float FadeDuration = 0.15f;

    // Builds the layers and the HUD under the canvas of `view`.
    static void Build(CanvasView& view);
};

} // namespace Game
