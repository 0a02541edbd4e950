#pragma once

#include "engine/render/Sprite.h"
#include "game/shell/data/MonsterEnums.h"

#include <memory>

namespace Game {

// A square icon of the monster seen from the front, drawn in its palette with its features, on
// a clear background. Small sprites are 128 pixels, previews 256. Throws std::invalid_argument
// for a type without a look.
std::shared_ptr<Engine::Sprite> DrawMonsterSprite(MonsterType type, int pixels);

constexpr int SmallMonsterSpritePixels = 128;
constexpr int PreviewMonsterSpritePixels = 256;

} // namespace Game
