#pragma once

#include <string_view>

namespace Engine {
class Transform;
}

namespace Game {

class OneTimeOfferPopupView;

// The view of "OneTimeOffer", built from primitives (inactive until it shows): a panel with the
// title, the offered hat on a plate in front of turning rays, the video button and the cancel
// button. The module builds it under the game canvas when it is switched on and the scene has
// none.
namespace OneTimeOfferPopupContent {

inline constexpr std::string_view RaysSprite = "Sprites/Offers/OneTimeRays";
inline constexpr std::string_view PlateSprite = "Sprites/Offers/HatPlate";
// A slow, calm turn: one round in 18 s.
inline constexpr int RaysDegreesPerSecond = 20;

// Registers the sprites (repeating it is harmless).
void RegisterAssets();
OneTimeOfferPopupView& Build(Engine::Transform& canvas);

} // namespace OneTimeOfferPopupContent
} // namespace Game
