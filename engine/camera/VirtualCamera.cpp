/*
 * Computes a virtual camera's pose from its targets. UpdateCameraState first places the camera by
 * its follow target, then aims it from that new position, and stores the result in _state, which
 * is both what State returns and where the next update's damping starts. Enabling and disabling
 * clear that memory and add the camera to the rig or remove it.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraRig.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace Engine {

namespace {

// Share of a gap closed in dt with a damping time: most (99%) of it within `damping` seconds.
float DampFactor(float damping, float dt) {
    if (damping <= 0.0f || dt <= 0.0f) return 1.0f;
    // The exponential makes the lag independent of the frame rate: two steps of dt/2 close as much
    // as one of dt. With damping 1 and dt 0.5 about 90% of the gap closes.
    return 1.0f - std::exp(-4.6f * dt / damping);
}

} // namespace

// Copies the settings but no computed pose or activation order; the copy gets its own order when
// it is enabled.
VirtualCamera::VirtualCamera(const VirtualCamera& other)
    : Behaviour<VirtualCamera>(other), Priority(other.Priority), Follow(other.Follow), LookAt(other.LookAt),
      Body(other.Body), Aim(other.Aim), AimEulerOffset(other.AimEulerOffset), LookAtOffset(other.LookAtOffset),
      ScreenY(other.ScreenY), FieldOfView(other.FieldOfView), UseCustomBlend(other.UseCustomBlend),
      CustomBlend(other.CustomBlend) {}

CameraPose VirtualCamera::State() const {
    if (_hasState) return _state;
    return {GetTransform().Position(), GetTransform().Rotation(), FieldOfView};
}

void VirtualCamera::UpdateCameraState(float dt) {
    Transform& own = GetTransform();
    Vector3 position = own.Position();
    Quaternion rotation = own.Rotation();

    if (Transform* follow = Follow.Get()) {
        Quaternion frame = IdentityRotation();
        switch (Body.Binding) {
        case FollowBinding::LockToTargetWithWorldUp:
            // Dropping pitch and roll keeps the offset level when the target tilts.
            frame = Rotation::Euler(0.0f, Rotation::ToEuler(follow->Rotation()).y, 0.0f);
            break;
        case FollowBinding::LockToTarget: frame = follow->Rotation(); break;
        case FollowBinding::WorldSpace: break;
        }
        Vector3 ideal = follow->Position() + frame * Body.FollowOffset;
        // The first update after enabling has no earlier pose to lag behind, so the camera goes
        // straight to its ideal place.
        if (_previousValid && Body.Damping != Vector3(0.0f)) {
            // The gap is turned into the binding's frame so that each damping value acts along
            // that frame's axis, then turned back below. It is measured from the last computed
            // position, not from the transform.
            Vector3 gap = glm::inverse(frame) * (ideal - _state.Position);
            gap.x *= DampFactor(Body.Damping.x, dt);
            gap.y *= DampFactor(Body.Damping.y, dt);
            gap.z *= DampFactor(Body.Damping.z, dt);
            position = _state.Position + frame * gap;
        } else {
            position = ideal;
        }
    }

    switch (Aim) {
    case CameraAim::None: break;
    case CameraAim::SameAsFollowTarget:
        if (Transform* follow = Follow.Get()) rotation = follow->Rotation() * Rotation::Euler(AimEulerOffset);
        break;
    case CameraAim::LookAtTarget: {
        Transform* target = LookAt.Get() ? LookAt.Get() : Follow.Get();
        if (target) {
            Vector3 direction = target->Position() + LookAtOffset - position;
            // A camera standing on its target has no direction to look in, so it keeps its
            // rotation.
            if (glm::dot(direction, direction) > 1e-10f) {
                rotation = Rotation::LookRotation(direction, Vectors::Up);
                // Pitch up by the angle that lowers the target from the centre to ScreenY.
                const float halfHeight = std::tan(glm::radians(FieldOfView) * 0.5f);
                // With a field of view of 60 and ScreenY 0.25 this is atan(0.25 * 2 * 0.577),
                // about 16 degrees; at ScreenY 0.5 it is 0.
                const float lift = std::atan((0.5f - ScreenY) * 2.0f * halfHeight);
                if (lift != 0.0f) rotation = rotation * Rotation::Euler(-glm::degrees(lift), 0.0f, 0.0f);
            }
        }
        break;
    }
    }

    // Without a follow target or an aim the transform is only read, so whatever else moves it
    // stays in charge.
    if (Follow.Get() || Aim != CameraAim::None) own.SetPositionAndRotation(position, rotation);
    _state = {position, rotation, FieldOfView};
    _hasState = true;
    _previousValid = true;
}

bool VirtualCamera::IsLive() const { return CameraRig::Current().IsLive(*this); }

void VirtualCamera::OnEnable() {
    _previousValid = false;
    _hasState = false;
    _activation = CameraRig::Current().Add(*this);
}

void VirtualCamera::OnDisable() {
    _previousValid = false;
    _hasState = false;
    CameraRig::Current().Remove(*this);
}

} // namespace Engine
