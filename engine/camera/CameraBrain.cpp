/*
 * Carries the pose of the highest-priority virtual camera to the real one. ManualUpdate asks the
 * rig which camera should be live, starts a blend or a cut if that differs from _live, updates the
 * cameras involved, and writes the result before calling the listeners. _pose holds the last
 * result and is the start of the next blend.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"

namespace Engine {

// Copies the settings only: the copy starts without pose, blend or listeners, so its first update
// cuts.
CameraBrain::CameraBrain(const CameraBrain& other)
    : Behaviour<CameraBrain>(other), UpdateMethod(other.UpdateMethod), DefaultBlend(other.DefaultBlend),
      IgnoreTimeScale(other.IgnoreTimeScale), ApplyImpulses(other.ApplyImpulses), OutputCamera(other.OutputCamera) {}

Camera* CameraBrain::Output() const {
    if (Camera* camera = OutputCamera.Get()) return camera;
    return GetComponent<Camera>();
}

void CameraBrain::Reset() {
    _live.Reset();
    _from.Reset();
    _blending = false;
    _blendElapsed = 0.0f;
    // _pose keeps its old value; clearing this flag is what turns the next switch into a cut.
    _hasPose = false;
}

void CameraBrain::ManualUpdate(float dt) {
    CameraRig& rig = CameraRig::Current();
    VirtualCamera* live = rig.HighestPriority();
    // With no enabled virtual camera the real one stays where it is and the listeners are not
    // called.
    if (!live) return;

    if (live != _live.Get()) {
        _blend = live->UseCustomBlend ? live->CustomBlend : DefaultBlend;
        if (!_hasPose || _blend.IsCut()) {
            _blending = false;
        } else {
            // A switch during a blend starts from where the blend had got to.
            VirtualCamera* outgoing = _blending ? nullptr : _live.Get();
            _from = Handle<VirtualCamera>(outgoing);
            _fromSnapshot = _pose;
            _blending = true;
            _blendElapsed = 0.0f;
        }
        _live = Handle<VirtualCamera>(live);
    }

    live->UpdateCameraState(dt);
    CameraPose pose = live->State();
    if (_blending) {
        _blendElapsed += dt;
        CameraPose from = _fromSnapshot;
        // The snapshot also serves when the outgoing camera is disabled, which may be the very
        // cause of the switch.
        if (VirtualCamera* outgoing = _from.Get(); outgoing && outgoing->IsActiveAndEnabled()) {
            outgoing->UpdateCameraState(dt);
            from = outgoing->State();
        }
        // The elapsed time already includes this step: a linear 2 s blend with dt 0.5 starts at
        // weight 0.25.
        pose = CameraPose::Blend(from, pose, _blend.Weight(_blendElapsed));
        if (_blendElapsed >= _blend.Time) {
            _blending = false;
            _from.Reset();
        }
    }
    _pose = pose;
    _hasPose = true;

    if (Camera* camera = Output()) {
        // Shake goes to the transform alone; in _pose it would be carried into the next blend's
        // start.
        Vector3 shake = ApplyImpulses ? rig.ImpulseOffset() : Vector3(0.0f);
        camera->GetTransform().SetPositionAndRotation(pose.Position + shake, pose.Rotation);
        camera->FieldOfView = pose.FieldOfView;
    }

    // A copy: listeners may add or remove listeners.
    std::vector<Listener> listeners = _listeners;
    for (const auto& listener : listeners)
        if (listener.Call) listener.Call(*this);
}

int CameraBrain::AddCameraUpdatedListener(std::function<void(CameraBrain&)> listener) {
    // Ids count up and are not reused, so removing an old id twice cannot hit a newer listener.
    int id = _nextListener++;
    _listeners.push_back({id, std::move(listener)});
    return id;
}

void CameraBrain::RemoveCameraUpdatedListener(int id) {
    std::erase_if(_listeners, [id](const Listener& l) { return l.Id == id; });
}

void CameraBrain::OnEnable() {
    Reset();
    CameraRig::Current().Add(*this);
}

void CameraBrain::OnDisable() {
    Reset();
    CameraRig::Current().Remove(*this);
}

} // namespace Engine
