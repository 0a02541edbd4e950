#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/shell/data/CameraEnums.h"

#include <vector>

namespace Engine {
class Camera;
class Transform;
class VirtualCamera;
} // namespace Engine

namespace Game {

// The game's camera rig in the scene: the real camera, the pointer the running cameras follow,
// and one virtual camera per camera state (at the index of the state's value). It switches the
// high priority between them, writes the running camera's follow offset and puts the whole rig
// back into the pose it woke in.
class CameraView : public Engine::Behaviour<CameraView> {
public:
    static constexpr int LowPriority = 0;
    static constexpr int HighPriority = 10;

    // Set when the scene is built.
    Engine::Handle<Engine::Transform> _pointer;
    Engine::Handle<Engine::Camera> _camera;
    std::vector<Engine::Handle<Engine::VirtualCamera>> _cameras;

    CameraView() = default;
    CameraView(const CameraView&) = default;

    Engine::Transform* Pointer() const { return _pointer.Get(); }
    Engine::Camera* Camera() const { return _camera.Get(); }
    Engine::VirtualCamera* CurrentCamera() const { return _currentCamera.Get(); }

    // The list entry at the type's value; null when the list has none there.
    Engine::VirtualCamera* GetCamera(GameCameraType type) const;
    // The current camera's priority to 0; the type's camera becomes current with priority 10.
    // A type without a camera in the list keeps the current camera (a warning) and gives false.
    bool ChangeCamera(GameCameraType type);
    // The follow offset of the Running camera (the others keep theirs).
    void SetFollowOffset(const Engine::Vector3& offset);
    // Remembers the real camera's lens and pose and every virtual camera's pose.
    void CacheTransforms();
    // Puts back what CacheTransforms remembered; each virtual camera is deactivated and
    // reactivated on the way, which clears its blending state.
    void ResetTransform();

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Handle<Engine::VirtualCamera> _currentCamera;
    // The Running camera, whose follow body holds the running follow offset.
    Engine::Handle<Engine::VirtualCamera> _runningTransposer;
    // The engine's camera describes its lens by the vertical field of view.
    float _initFocalLength = 0.0f;
    Engine::Vector3 _initPosition{0.0f};
    Engine::Quaternion _initRotation = Engine::IdentityRotation();
    std::vector<Engine::Vector3> _positions;
    std::vector<Engine::Quaternion> _rotations;
};

} // namespace Game
