/*
 * Formats a skin's identity as text; ::Game:: reaches the free ToString functions the member
 * hides.
 */
#include "game/features/skinshop/model/SkinData.h"

namespace Game {

std::string SkinData::ToString() const {
    return "[SkinData] Index:" + std::to_string(_index) + ", Type:" + ::Game::ToString(_type) +
           ", Rarity:" + ::Game::ToString(_rarity) + ".";
}

} // namespace Game
