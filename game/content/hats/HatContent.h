#pragma once

#include "engine/math/Color.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Game {

// The hats of the catalogue, built from primitives: one template per hat at
// "Hats/<Name>_3D" (the 3D hat, its base on the hat root of the head) and an icon at
// "Sprites/Hats/<Name>" (a picture of the hat drawn in code until the preview tool renders
// them). <Name> is the hat's identity everywhere (SkinShopSettings names both paths).
class HatContent {
public:
    static constexpr const char* TemplateSuffix = "_3D";
    static constexpr int IconSize = 128;

    struct Hat {
        std::string Name;
        Engine::Color Main;   // the colour that covers most of the hat
        Engine::Color Accent; // band, brim or trim
    };

    static const std::vector<Hat>& Hats();
    static std::string TemplatePath(const std::string& name) { return "Hats/" + name + TemplateSuffix; }
    static std::string IconPath(const std::string& name) { return "Sprites/Hats/" + name; }

    // Registers every template and icon (built on first load).
    static void RegisterAssets();
    // Fills an empty root with the hat's parts; false for a name that is no hat.
    static bool BuildHat(const std::string& name, Engine::GameObject& root);
};

} // namespace Game
