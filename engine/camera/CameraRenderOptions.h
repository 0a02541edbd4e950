#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine {

// Which extra textures a camera renders for the shaders that sample them (flags).
enum class DepthTextureMode : uint32_t {
    None = 0,
    Depth = 1,
    DepthNormals = 2,
    MotionVectors = 4,
};

constexpr DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b) {
    return static_cast<DepthTextureMode>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(DepthTextureMode mode, DepthTextureMode flag) {
    return (static_cast<uint32_t>(mode) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

// The render options of the Camera on the same object that the camera itself does not carry:
// multi-sample anti-aliasing and the depth textures. A renderer that supports them reads them
// here; one that does not ignores them.
class CameraRenderOptions : public Behaviour<CameraRenderOptions> {
public:
    bool AllowMSAA = true;
    DepthTextureMode DepthTextures = DepthTextureMode::None;

    // The options of the camera's object, added when it has none yet.
    static CameraRenderOptions& Of(Component& camera);
};

} // namespace Engine
