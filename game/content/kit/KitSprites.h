#pragma once

#include "engine/render/Sprite.h"

#include <array>
#include <memory>
#include <string_view>

namespace Game {

// The interface kit's sprites, painted in code and registered as assets: button panels for the
// active, selected and disabled states (rounded, nine-sliced), and white icons the images tint.
class KitSprites {
public:
    static constexpr std::string_view PanelActive = "Sprites/Kit/PanelActive";
    static constexpr std::string_view PanelSelected = "Sprites/Kit/PanelSelected";
    static constexpr std::string_view PanelDisabled = "Sprites/Kit/PanelDisabled";
    static constexpr std::string_view Circle = "Sprites/Kit/Circle";
    static constexpr std::string_view Gear = "Sprites/Kit/Gear";
    static constexpr std::string_view MonsterHead = "Sprites/Kit/MonsterHead";
    static constexpr std::string_view Restart = "Sprites/Kit/Restart";
    static constexpr std::string_view VideoCamera = "Sprites/Kit/VideoCamera";
    static constexpr std::string_view Gem = "Sprites/Kit/Gem";

    static constexpr std::array<std::string_view, 9> All = {PanelActive, PanelSelected, PanelDisabled, Circle, Gear,
                                                            MonsterHead, Restart, VideoCamera, Gem};

    // Registers every sprite's factory (each is painted on its first load); repeating it is harmless.
    static void Register();
    // Painted now, without the resources (tests, tools).
    static std::shared_ptr<Engine::Sprite> Paint(std::string_view path);

    // Panel size and nine-slice border, in pixels.
    static constexpr int PanelSize = 96;
    static constexpr int PanelBorder = 40;
    static constexpr int IconSize = 128;
};

} // namespace Game
