#pragma once

#include "engine/render/Sprite.h"

#include <array>
#include <memory>
#include <string_view>

namespace Game {

// The monster popups' pictures, painted in code on their first load: the rays behind the new
// monster, the loading spinner of the collection's pictures, the lock and the owned tick.
struct MonsterPopupSprites {
    static constexpr std::string_view Rays = "Sprites/Popups/Rays";
    static constexpr std::string_view Spinner = "Sprites/Popups/Spinner";
    static constexpr std::string_view Lock = "Sprites/Popups/Lock";
    static constexpr std::string_view Tick = "Sprites/Popups/Tick";
    static constexpr std::array<std::string_view, 4> All = {Rays, Spinner, Lock, Tick};
    static constexpr int Size = 128;
    static constexpr int RaysSize = 256;
    // Rays of the sunburst.
    static constexpr int RayCount = 12;

    // Registers every sprite's factory; repeating it is harmless.
    static void Register();
    static std::shared_ptr<Engine::Sprite> Paint(std::string_view path);
};

} // namespace Game
