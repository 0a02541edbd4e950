/*
 * Applies eased values to a transform's local scale, position and rotation. The shake differs from
 * the rest: it computes a damped sine angle itself and writes it into one Euler axis, leaving the
 * transform alone when its handle yields null.
 */
#include "framework/animation/tweens/TransformTweens.h"

#include "engine/math/Rotation.h"

#include <cmath>

namespace Corvane::Animation {

void TweenScale::UpdateValue(float ratio) {
    if (Engine::Transform* transform = _target.Get()) {
        const float value = GetValue(ratio);
        transform->SetLocalScale({value, value, value});
    }
}

void TweenScaleVector::UpdateValue(float ratio) {
    if (Engine::Transform* transform = _transform.Get()) transform->SetLocalScale(GetVectorValue(ratio));
}

void TweenPosition::UpdateValue(float ratio) {
    if (Engine::Transform* transform = _transform.Get()) transform->SetLocalPosition(GetVectorValue(ratio));
}

void TweenRotation::UpdateValue(float ratio) {
    if (Engine::Transform* transform = _transform.Get()) transform->SetLocalRotation(GetQuaternionValue(ratio));
}

namespace Detail {

namespace {
constexpr float Pi = 3.1415927f;
}

Engine::GameObject* TweenShakeRotation::GetSceneObject() const {
    Engine::Transform* transform = _transform.Get();
    return transform ? &transform->GetGameObject() : nullptr;
}

// Each cycle is half a sine period, so 4 cycles swing out and back twice. With amplitude 10 and 4
// cycles, ratio 0.125 gives a sine of 1 and an angle of 0.875 x 10 = 8.75 degrees.
float TweenShakeRotation::GetAngle(float ratio) const {
    // The sine of a single-precision argument, rounded back to single precision.
    const float wave = static_cast<float>(std::sin(static_cast<double>(static_cast<float>(_shakeCycles) * Pi * ratio)));
    return (1.0f - ratio) * _amplitude * wave;
}

void TweenShakeRotation::UpdateValue(float ratio) {
    Engine::Transform* transform = _transform.Get();
    if (!transform) return;
    Engine::Vector3 euler = transform->LocalEulerAngles();
    // The angle replaces the one on this axis instead of adding to it, so the axis stands at 0 at
    // both ratio 0 and ratio 1.
    euler[_axis] = GetAngle(ratio);
    transform->SetLocalRotation(Engine::Rotation::Euler(euler));
}

} // namespace Detail

} // namespace Corvane::Animation
