#pragma once

#include "engine/render/Sprite.h"

#include <array>
#include <memory>
#include <string_view>

namespace Game {

// The level popups' pictures, painted in code on their first load.
struct PopupSprites {
    static constexpr std::string_view Chest = "Sprites/Popups/Chest";
    static constexpr std::string_view GaugeArrow = "Sprites/Popups/GaugeArrow";
    static constexpr std::string_view SoundOn = "Sprites/Popups/SoundOn";
    static constexpr std::string_view SoundOff = "Sprites/Popups/SoundOff";
    static constexpr std::string_view VibrationOn = "Sprites/Popups/VibrationOn";
    static constexpr std::string_view VibrationOff = "Sprites/Popups/VibrationOff";
    static constexpr std::array<std::string_view, 6> All = {Chest, GaugeArrow, SoundOn, SoundOff, VibrationOn, VibrationOff};
    static constexpr int Size = 128;

    // Registers every sprite's factory; repeating it is harmless.
    static void Register();
    static std::shared_ptr<Engine::Sprite> Paint(std::string_view path);
};

} // namespace Game
