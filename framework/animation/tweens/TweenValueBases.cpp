/*
 * Interpolates a 3D start and end value component by component, either as a plain vector or as
 * Euler angles turned into a quaternion; ratios outside 0 to 1 extrapolate.
 */
#include "framework/animation/tweens/TweenValueBases.h"

#include "framework/extensions/CorvaneMath.h"

#include "engine/math/Rotation.h"

namespace Corvane::Animation::Base {

Engine::Vector3 TweenTransformBase::GetVectorValue(float ratio) const {
    return {_startValue.x + (_endValue.x - _startValue.x) * ratio, _startValue.y + (_endValue.y - _startValue.y) * ratio,
            _startValue.z + (_endValue.z - _startValue.z) * ratio};
}

// Angles of 350 and 10 at ratio 0.5 meet at 360, not at 180.
Engine::Quaternion TweenTransformBase::GetQuaternionValue(float ratio) const {
    using Utils::CorvaneMath;
    return Engine::Rotation::Euler(CorvaneMath::LerpAngleUnclamped(_startValue.x, _endValue.x, ratio),
                                   CorvaneMath::LerpAngleUnclamped(_startValue.y, _endValue.y, ratio),
                                   CorvaneMath::LerpAngleUnclamped(_startValue.z, _endValue.z, ratio));
}

} // namespace Corvane::Animation::Base
