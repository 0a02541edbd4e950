#pragma once

#include "engine/math/Vector.h"

#include <utility>
#include <vector>

namespace Corvane::IK {

// A recorded pose: the pelvis's local position and the local rotations of the 32 bones.
class IKPoseData {
public:
    IKPoseData() = default;
    IKPoseData(const Engine::Vector3& pelvisLocalPosition, std::vector<Engine::Quaternion> rotations)
        : _pelvisLocalPosition(pelvisLocalPosition), _rotations(std::move(rotations)) {}

    const Engine::Vector3& PelvisLocalPosition() const { return _pelvisLocalPosition; }
    const std::vector<Engine::Quaternion>& Rotations() const { return _rotations; }

private:
    Engine::Vector3 _pelvisLocalPosition{0.0f};
    std::vector<Engine::Quaternion> _rotations;
};

} // namespace Corvane::IK
