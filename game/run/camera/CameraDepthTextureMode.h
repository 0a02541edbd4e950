#pragma once

#include "engine/camera/CameraRenderOptions.h"
#include "engine/scene/Component.h"

namespace Game {

// Asks the camera on its own object for the depth textures its shaders sample (soft edges of
// water and particles).
class CameraDepthTextureMode : public Engine::Behaviour<CameraDepthTextureMode> {
public:
    Engine::DepthTextureMode depthTextureMode = Engine::DepthTextureMode::None;

    void Awake() override { Apply(); }
    // Writes the mode to the camera again (after an edit of the field).
    void Apply();
};

} // namespace Game
