/*
 * Mixes two camera poses and turns the time since a switch into the weight for that mix, which
 * runs from 0 to 1.
 */
#include "engine/camera/CameraPose.h"

#include "engine/math/Rotation.h"

#include <algorithm>

namespace Engine {

CameraPose CameraPose::Blend(const CameraPose& from, const CameraPose& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    CameraPose pose;
    pose.Position = from.Position + (to.Position - from.Position) * t;
    pose.Rotation = Rotation::Slerp(from.Rotation, to.Rotation, t);
    pose.FieldOfView = from.FieldOfView + (to.FieldOfView - from.FieldOfView) * t;
    return pose;
}

float CameraBlendDefinition::Weight(float elapsed) const {
    // Also keeps a zero Time out of the division below.
    if (IsCut()) return 1.0f;
    float t = std::clamp(elapsed / Time, 0.0f, 1.0f);
    switch (Style) {
    case CameraBlendStyle::Cut: return 1.0f;
    case CameraBlendStyle::Linear: return t;
    // At t = 0.25 this gives about 0.156, EaseIn 0.0625 and EaseOut 0.4375.
    case CameraBlendStyle::EaseInOut: return t * t * (3.0f - 2.0f * t);
    case CameraBlendStyle::EaseIn: return t * t;
    case CameraBlendStyle::EaseOut: return t * (2.0f - t);
    }
    return t;
}

} // namespace Engine
