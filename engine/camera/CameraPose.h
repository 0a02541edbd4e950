#pragma once

#include "engine/math/Vector.h"

namespace Engine {

// What a virtual camera asks of the real one: where it stands, where it looks, its lens.
struct CameraPose {
    Vector3 Position{0.0f};
    Quaternion Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float FieldOfView = 60.0f; // vertical, degrees

    // Positions and lenses linearly, rotations along the shorter arc; t clamped to 0..1.
    static CameraPose Blend(const CameraPose& from, const CameraPose& to, float t);
};

enum class CameraBlendStyle {
    Cut,       // no blend: the new camera at once
    Linear,
    EaseInOut, // smooth start and end
    EaseIn,
    EaseOut,
};

struct CameraBlendDefinition {
    CameraBlendStyle Style = CameraBlendStyle::EaseInOut;
    float Time = 2.0f; // seconds; 0 or less is a cut

    bool IsCut() const { return Style == CameraBlendStyle::Cut || Time <= 0.0f; }
    // Blend weight of the new camera after `elapsed` seconds.
    float Weight(float elapsed) const;
};

} // namespace Engine
