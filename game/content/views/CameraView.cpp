/*
 * Switches between virtual cameras by priority and can put the whole rig back into a remembered
 * pose. Awake derives the private state from the camera list, so the list has to be filled before
 * the component wakes. Camera types serve as indices into that list, and the cached poses use the
 * same indices.
 */
#include "game/content/views/CameraView.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Game {

void CameraView::Awake() {
    // Stays empty when the list has no Running camera, and SetFollowOffset then does nothing.
    _runningTransposer = Engine::Handle<Engine::VirtualCamera>(GetCamera(GameCameraType::Running));
    // The first camera counts as current, but its priority is left as it was built; only
    // ChangeCamera writes priorities.
    _currentCamera = _cameras.empty() ? Engine::Handle<Engine::VirtualCamera>() : _cameras.front();
    CacheTransforms();
}

// Only the handles set at build time are remapped. The current and running cameras are worked out
// from the list in Awake.
void CameraView::OnCloned(const Engine::CloneMap& map) {
    _pointer = map.Remap(_pointer);
    _camera = map.Remap(_camera);
    for (auto& camera : _cameras) camera = map.Remap(camera);
}

Engine::VirtualCamera* CameraView::GetCamera(GameCameraType type) const {
    const int index = GameCameraTypeExtensions::ToInt(type);
    // Null can mean an index outside the list or an entry whose camera is gone; callers treat both
    // alike.
    if (index < 0 || static_cast<size_t>(index) >= _cameras.size()) return nullptr;
    return _cameras[static_cast<size_t>(index)].Get();
}

bool CameraView::ChangeCamera(GameCameraType type) {
    Engine::VirtualCamera* next = GetCamera(type);
    if (!next) {
        // Dropping the high priority with nothing to take it would leave the brain on whichever
        // camera happens to win among the low ones.
        Engine::Log::Warning("[CameraView] No camera for " + ToString(type) + "; the current camera stays.");
        return false;
    }
    // Lowering comes before raising, so choosing the camera that is already current goes to 0 and
    // back and ends at 10. The other way round it would end at 0.
    if (Engine::VirtualCamera* current = _currentCamera.Get()) current->Priority = LowPriority;
    _currentCamera = Engine::Handle<Engine::VirtualCamera>(next);
    next->Priority = HighPriority;
    return true;
}

void CameraView::SetFollowOffset(const Engine::Vector3& offset) {
    if (Engine::VirtualCamera* running = _runningTransposer.Get()) running->Body.FollowOffset = offset;
}

void CameraView::CacheTransforms() {
    if (Engine::Camera* camera = _camera.Get()) {
        _initFocalLength = camera->FieldOfView;
        _initPosition = camera->GetTransform().Position();
        _initRotation = camera->GetTransform().Rotation();
    }
    // Missing cameras keep a zero position and no rotation, so index i means the same camera in
    // all three lists.
    _positions.assign(_cameras.size(), Engine::Vector3(0.0f));
    _rotations.assign(_cameras.size(), Engine::IdentityRotation());
    for (size_t i = 0; i < _cameras.size(); ++i) {
        if (Engine::VirtualCamera* camera = _cameras[i].Get()) {
            _positions[i] = camera->GetTransform().Position();
            _rotations[i] = camera->GetTransform().Rotation();
        }
    }
}

void CameraView::ResetTransform() {
    if (Engine::Camera* camera = _camera.Get()) {
        camera->FieldOfView = _initFocalLength;
        camera->GetTransform().SetPositionAndRotation(_initPosition, _initRotation);
    }
    // Cameras added to the list after the last caching have no stored pose and are skipped.
    // Priorities, the current camera and the follow offset are not reset.
    for (size_t i = 0; i < _cameras.size() && i < _positions.size(); ++i) {
        Engine::VirtualCamera* camera = _cameras[i].Get();
        if (!camera) continue;
        Engine::GameObject& object = camera->GetGameObject();
        object.SetActive(false);
        camera->GetTransform().SetPositionAndRotation(_positions[i], _rotations[i]);
        // The object ends up active even if it was inactive before the reset.
        object.SetActive(true);
    }
}

} // namespace Game
