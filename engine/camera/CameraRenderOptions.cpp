/*
 * Finds the render options on the given component's object, adding them on the first request so
 * that callers get a reference in either case.
 */
#include "engine/camera/CameraRenderOptions.h"

#include "engine/scene/GameObject.h"

namespace Engine {

CameraRenderOptions& CameraRenderOptions::Of(Component& camera) {
    GameObject& object = camera.GetGameObject();
    if (CameraRenderOptions* options = object.GetComponent<CameraRenderOptions>()) return *options;
    return *object.AddComponent<CameraRenderOptions>();
}

} // namespace Engine
