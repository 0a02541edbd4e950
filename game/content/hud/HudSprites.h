#pragma once

#include <array>
#include <memory>
#include <string_view>

namespace Engine {
struct Sprite;
}

namespace Game::Content {

// The HUD's own sprites, painted in code on their first load at the paths the settings name:
// the counter icons, the reward gem, the hands of the hints, the multiplier's rays and the
// eight points of the levels row.
class HudSprites {
public:
    static constexpr std::string_view EggIcon = "sprites/Hud/EggIcon";
    static constexpr std::string_view VexballIcon = "sprites/Hud/VexballIcon";
    static constexpr std::string_view GemIcon = "sprites/Hud/GemIcon";
    static constexpr std::string_view EnergyIcon = "sprites/Hud/EnergyIcon";
    static constexpr std::string_view KeyIcon = "sprites/Hud/KeyIcon";
    static constexpr std::string_view Hand = "sprites/Hud/Hand";
    static constexpr std::string_view TapPoint = "sprites/Hud/TapPoint";
    static constexpr std::string_view Rays = "sprites/Hud/Rays";
    static constexpr std::string_view RegularPoint = "sprites/Hud/ProgressRegular";
    static constexpr std::string_view RegularPointActive = "sprites/Hud/ProgressRegularActive";
    static constexpr std::string_view BossPoint = "sprites/Hud/ProgressBoss";
    static constexpr std::string_view BossPointActive = "sprites/Hud/ProgressBossActive";
    static constexpr std::string_view BonusPoint = "sprites/Hud/ProgressBonus";
    static constexpr std::string_view BonusPointActive = "sprites/Hud/ProgressBonusActive";
    static constexpr std::string_view GymPoint = "sprites/Hud/ProgressGym";
    static constexpr std::string_view GymPointActive = "sprites/Hud/ProgressGymActive";

    static constexpr std::array<std::string_view, 16> All = {
        EggIcon,   VexballIcon,         GemIcon,  EnergyIcon,      KeyIcon,   Hand,
        TapPoint,  Rays,                RegularPoint, RegularPointActive, BossPoint, BossPointActive,
        BonusPoint, BonusPointActive,   GymPoint, GymPointActive};

    // Icon and point sizes in pixels (a sprite's native size is its pixel size).
    static constexpr int IconSize = 64;
    static constexpr int PointSize = 72;
    static constexpr int ActivePointSize = 96;

    static void Register();
    // Painted now, without the resources (tests).
    static std::shared_ptr<Engine::Sprite> Paint(std::string_view path);
};

} // namespace Game::Content
