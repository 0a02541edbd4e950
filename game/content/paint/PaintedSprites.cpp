/*
 * Turns a family's list of sprite paths into resource factories that call the family's painter.
 */
#include "game/content/paint/PaintedSprites.h"

#include "engine/resources/Resources.h"

#include <string>

namespace Game::Paint {

void RegisterPaintedSprites(std::span<const std::string_view> paths, SpritePainter paint) {
    for (std::string_view path : paths) {
        // An owned copy, because the factory outlives this loop.
        const std::string name(path);
        Engine::Resources::RegisterFactory<Engine::Sprite>(name, [name, paint] { return paint(name); });
    }
}

} // namespace Game::Paint
