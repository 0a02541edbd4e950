/*
 * Copies the mode field into the render options of the camera on the same object; without a camera
 * it logs a warning and changes nothing.
 */
#include "game/run/camera/CameraDepthTextureMode.h"

#include "engine/core/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"

namespace Game {

void CameraDepthTextureMode::Apply() {
    Engine::Camera* camera = GetGameObject().GetComponent<Engine::Camera>();
    if (!camera) {
        Engine::Log::Warning("[CameraDepthTextureMode] No camera on \"" + GetGameObject().Name() + "\".");
        return;
    }
    Engine::CameraRenderOptions::Of(*camera).DepthTextures = depthTextureMode;
}

} // namespace Game
