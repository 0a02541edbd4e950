#pragma once

#include "engine/math/Color.h"

#include <array>

namespace Engine {
class Transform;
}

namespace Game {

class AdLoaderPopupView;
class BonusPopupView;
class NoInternetPopupView;
class FailPopupView;
class RevivePopupView;
class SettingsPopupView;
class WinPopupView;

// The level popups of "Main", built from primitives on the game canvas (each inactive until its
// popup shows): "Win", "Revive", "Fail", "Settings" and "AdLoader"; and the views of the two
// prompts whose modules the composition root leaves off, "Bonus" and "NoInternet".
namespace PopupsContent {

// The colours a screenshot check finds the win popup by.
inline const Engine::Color PanelColor{0.16f, 0.20f, 0.36f, 1.0f};
inline const Engine::Color DimColor{0.0f, 0.0f, 0.0f, 0.62f};

// The wedges the gauge art draws, as {multiplier, max angle}: they match the authored
// settings/WinPopupSettings.json (a content test holds them together).
struct GaugeWedgeArt {
    float Multiplier;
    float MaxAngle;
    Engine::Color Color;
};
inline const std::array<GaugeWedgeArt, 4> GaugeWedges{{{5.0f, 10.0f, {0.95f, 0.25f, 0.35f, 1.0f}},
                                                       {4.0f, 25.0f, {1.0f, 0.55f, 0.15f, 1.0f}},
                                                       {3.0f, 42.0f, {1.0f, 0.85f, 0.20f, 1.0f}},
                                                       {2.0f, 70.0f, {0.35f, 0.80f, 0.40f, 1.0f}}}};

struct Views {
    WinPopupView* Win = nullptr;
    RevivePopupView* Revive = nullptr;
    FailPopupView* Fail = nullptr;
    SettingsPopupView* Settings = nullptr;
    AdLoaderPopupView* AdLoader = nullptr;
    BonusPopupView* Bonus = nullptr;
    NoInternetPopupView* NoInternet = nullptr;
};

// Registers the kit's and the popups' sprites and builds the seven views under the canvas.
Views Build(Engine::Transform& canvas);

WinPopupView& BuildWin(Engine::Transform& canvas);
RevivePopupView& BuildRevive(Engine::Transform& canvas);
FailPopupView& BuildFail(Engine::Transform& canvas);
SettingsPopupView& BuildSettings(Engine::Transform& canvas);
AdLoaderPopupView& BuildAdLoader(Engine::Transform& canvas);
BonusPopupView& BuildBonus(Engine::Transform& canvas);
NoInternetPopupView& BuildNoInternet(Engine::Transform& canvas);

} // namespace PopupsContent
} // namespace Game
