#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

// Named layers 0..31 (project settings, shared by the whole process). Built in: 0 "Default",
// 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI". The game names its own layers at
// start-up; physics filters collisions by layer.
struct LayerMask {
    uint32_t Value = 0;

    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (Value & (1u << layer)) != 0; }

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Names a layer; an out-of-range index is ignored with an error line.
    static void SetLayerName(int layer, std::string name);
    // Mask of the named layers; unknown names are left out.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

} // namespace Engine
