#pragma once

namespace Engine {
class Transform;
}

namespace Game {

// The camera rig of "Main": the game camera with its brain, the pointer the cameras follow, one
// virtual camera per camera state (at the index of the state's value), the impulse source of
// the camera shakes, and the CameraView holding them. Every virtual camera follows the pointer
// in the pointer's yaw frame and looks at it, so the camera controller films the road, the arena
// and the chest by moving the pointer alone. The poses and blends are design choices
// (game/content/main/README.md).
class CameraRigContent {
public:
    static constexpr const char* PointerName = "Pointer";
    static constexpr const char* CameraName = "Main Camera";

    // Builds the rig under the parent; returns nothing, the CameraView finds it all.
    static void Build(Engine::Transform& parent);
};

} // namespace Game
