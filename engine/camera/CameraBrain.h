#pragma once

#include "engine/camera/CameraPose.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <functional>
#include <vector>

namespace Engine {

class Camera;
class VirtualCamera;

enum class CameraUpdateMethod {
    LateUpdate,  // once per frame, after the late updates (the default)
    FixedUpdate, // once per fixed step, after physics: for cameras following bodies moved there
};

// Drives the real camera from the virtual ones: it shows the virtual camera of the highest
// priority, blends over DefaultBlend when that changes, adds the shake of the impulses in
// flight, and writes the final pose to the camera's transform and its field of view to the
// camera. Disabling, enabling or Reset clears the blend, so the next update cuts.
class CameraBrain : public Behaviour<CameraBrain> {
public:
    CameraUpdateMethod UpdateMethod = CameraUpdateMethod::LateUpdate;
    // Used unless the camera switched to asks for its own (VirtualCamera::UseCustomBlend).
    CameraBlendDefinition DefaultBlend;
    bool IgnoreTimeScale = false;
    bool ApplyImpulses = true;
    // The camera written; unset: the Camera on the brain's own object.
    Handle<Camera> OutputCamera;

    CameraBrain() = default;
    CameraBrain(const CameraBrain& other);

    VirtualCamera* ActiveVirtualCamera() const { return _live.Get(); }
    bool IsBlending() const { return _blending; }
    // The pose written last, without the shake.
    const CameraPose& CurrentPose() const { return _pose; }
    void Reset();

    // One update now with the given delta (the rig calls it in the brain's phase).
    void ManualUpdate(float dt);

    // Called after every update of the camera; returns an id for removal.
    int AddCameraUpdatedListener(std::function<void(CameraBrain&)> listener);
    void RemoveCameraUpdatedListener(int id);

    void OnEnable() override;
    void OnDisable() override;

private:
    Camera* Output() const;

    Handle<VirtualCamera> _live;
    Handle<VirtualCamera> _from; // the outgoing camera, followed live while blending
    CameraPose _fromSnapshot{};  // the pose blended from when there is no outgoing camera to follow
    CameraPose _pose{};
    bool _hasPose = false;
    bool _blending = false;
    float _blendElapsed = 0.0f;
    CameraBlendDefinition _blend; // the blend in progress
    struct Listener {
        int Id;
        std::function<void(CameraBrain&)> Call;
    };
    std::vector<Listener> _listeners;
    int _nextListener = 1;
};

} // namespace Engine
