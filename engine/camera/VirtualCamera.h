#pragma once

#include "engine/camera/CameraPose.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <cstdint>

namespace Engine {

class Transform;

// How a follow offset is turned with the follow target.
enum class FollowBinding {
    LockToTargetWithWorldUp, // by the target's yaw only: the camera stays level
    LockToTarget,            // by the target's whole rotation
    WorldSpace,              // not at all
};

// The follow body of a virtual camera: where it stands relative to its follow target.
struct FollowBody {
    Vector3 FollowOffset{0.0f, 3.0f, -8.0f};
    FollowBinding Binding = FollowBinding::LockToTargetWithWorldUp;
    // Seconds to close most of a gap, per axis of the binding's frame; 0: no lag.
    Vector3 Damping{0.0f};
};

enum class CameraAim {
    None,               // keeps its own rotation (a fixed pose, or authored beside a follow)
    SameAsFollowTarget, // the follow target's rotation, then AimEulerOffset
    LookAtTarget,       // looks at LookAt (or the follow target) + LookAtOffset
};

// One shot the camera rig can take: a pose, possibly following a target, with a priority.
// The rig's brain shows the enabled virtual camera of the highest priority (the most recently
// enabled one among equals) and blends when that changes. A virtual camera that follows or aims
// moves its own transform to the pose it computes. Disabling or deactivating it clears its
// state (damping starts over when it comes back).
class VirtualCamera : public Behaviour<VirtualCamera> {
public:
    int Priority = 10;
    Handle<Transform> Follow;
    Handle<Transform> LookAt;
    FollowBody Body;
    CameraAim Aim = CameraAim::None;
    Vector3 AimEulerOffset{0.0f};
    Vector3 LookAtOffset{0.0f};
    // Where a LookAtTarget aim puts its target on the screen: the viewport height (0 bottom,
    // 1 top). Below 0.5 the camera looks past the target, which then sits low in the picture.
    float ScreenY = 0.5f;
    float FieldOfView = 60.0f;
    // The blend a brain uses when it switches to this camera, in place of its default.
    bool UseCustomBlend = false;
    CameraBlendDefinition CustomBlend;

    VirtualCamera() = default;
    VirtualCamera(const VirtualCamera& other);

    // The pose computed by the last update (its transform's pose before the first).
    CameraPose State() const;
    // Computes this frame's pose (the brain calls it for the cameras it shows).
    void UpdateCameraState(float dt);
    // True while a brain shows it (alone or as the target of a blend).
    bool IsLive() const;

    uint64_t ActivationOrder() const { return _activation; }

    void OnEnable() override;
    void OnDisable() override;

private:
    CameraPose _state{};
    bool _hasState = false;
    bool _previousValid = false;
    uint64_t _activation = 0;
};

} // namespace Engine
