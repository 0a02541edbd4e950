#pragma once

#include <string_view>

namespace Engine {
class Transform;
}

namespace Game {

class MonstersOfferPopupView;

// The view of "MonstersOffer", built from primitives (inactive until it shows): a panel with the
// title, one framed slot per offered monster, the video button and the cancel button. The module
// builds it under the game canvas when it is switched on and the scene has none.
namespace MonstersOfferPopupContent {

inline constexpr std::string_view SlotSprite = "Sprites/Offers/MonsterSlot";

// Registers the sprites (repeating it is harmless).
void RegisterAssets();
// `slots` pictures side by side (at least the settings' MonstersInOffer).
MonstersOfferPopupView& Build(Engine::Transform& canvas, int slots);

} // namespace MonstersOfferPopupContent
} // namespace Game
