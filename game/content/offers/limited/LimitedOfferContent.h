#pragma once

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

#include <array>
#include <memory>
#include <string_view>

namespace Engine {
class Transform;
}

namespace Game {

class LimitedOfferPopupView;

// The limited offer's popup on the game canvas, built from primitives and inactive until it shows:
// a title ribbon, the countdown plate, the bundle (the gems amount, the monster, three hats) and
// the buy and close buttons. The buttons are named "BuyButton" and "CloseButton" for UI scripts.
namespace LimitedOfferContent {

// The colours a screenshot check finds the popup by.
inline const Engine::Color PanelColor{0.36f, 0.14f, 0.42f, 1.0f};
inline const Engine::Color TimerPlateColor{0.96f, 0.78f, 0.18f, 1.0f};
inline const Engine::Color SlotColor{0.24f, 0.08f, 0.30f, 1.0f};

// How many hat pictures the bundle shows; more hats land on the last one.
constexpr int HatImages = 3;

// The offer's painted pictures.
struct Sprites {
    static constexpr std::string_view Clock = "Sprites/Offers/Clock";
    static constexpr std::string_view Badge = "Sprites/Offers/NoAdsBadge";
    static constexpr std::array<std::string_view, 2> All = {Clock, Badge};
    static constexpr int Size = 128;

    // Registers every sprite's factory; repeating it is harmless.
    static void Register();
    static std::shared_ptr<Engine::Sprite> Paint(std::string_view path);
};

// Registers the sprites and builds the view under the canvas.
LimitedOfferPopupView& Build(Engine::Transform& canvas);

} // namespace LimitedOfferContent
} // namespace Game
