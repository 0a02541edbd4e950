#pragma once

#include "engine/render/Sprite.h"

#include <memory>
#include <span>
#include <string_view>

namespace Game::Paint {

// Paints the sprite at a resource path (a family of code-drawn sprites names its own paths).
using SpritePainter = std::shared_ptr<Engine::Sprite> (*)(std::string_view path);

// Registers a resource factory for each path that paints its sprite on the first load; repeating
// it is harmless.
void RegisterPaintedSprites(std::span<const std::string_view> paths, SpritePainter paint);

} // namespace Game::Paint
