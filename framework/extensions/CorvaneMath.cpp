#include "framework/extensions/CorvaneMath.h"

#include "engine/random/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvane::Utils {

namespace {

// Beyond this the wrapping loop would take thousands of steps (and never ends once a step of 2 pi no
// longer changes the float); such arguments are brought near the range in one exact remainder first.
constexpr float LoopWrapLimit = 65536.0f;

} // namespace

float CorvaneMath::FastSin(float x) {
    if (!std::isfinite(x)) return std::numeric_limits<float>::quiet_NaN();
    if (std::fabs(x) > LoopWrapLimit) x = static_cast<float>(std::fmod(static_cast<double>(x), static_cast<double>(DOUBLE_PI)));
    while (x < -PI || x > PI) {
        if (x < -PI) {
            x += DOUBLE_PI;
        } else {
            x -= DOUBLE_PI;
        }
    }
    const float y = 1.2732395f * x - 0.40528473f * x * std::fabs(x);
    return y + 0.225f * (y * std::fabs(y) - y);
}

float CorvaneMath::LerpAngleUnclamped(float startValue, float endValue, float ratio) {
    const float delta = endValue - startValue;
    float d = delta - std::floor(delta / MaxAngle) * MaxAngle;
    d = std::clamp(d, 0.0f, MaxAngle);
    if (d > 180.0f) d -= MaxAngle;
    return startValue + d * ratio;
}

Engine::Vector3 CorvaneMath::GetVelocityToTarget(const Engine::Vector3& origin, const Engine::Vector3& target,
                                                 float height, float gravity) {
    const float time = std::sqrt(-2.0f * height / gravity) + std::sqrt(2.0f * (target.y - origin.y - height) / gravity);
    return {(target.x - origin.x) / time, std::sqrt(-2.0f * gravity * height), (target.z - origin.z) / time};
}

Engine::Vector3 CorvaneMath::GetIntersection(const Engine::Vector3& originA, const Engine::Vector3& directionA,
                                             const Engine::Vector3& originB, const Engine::Vector3& directionB) {
    const float t = (directionA.x * (originA.y - originB.y) + directionA.y * (originB.x - originA.x)) /
                    (directionA.x * directionB.y - directionA.y * directionB.x);
    if (!std::isfinite(t)) return Engine::Vectors::Zero;
    return originB + directionB * t;
}

float CorvaneMath::FastSquareRoot(float value, float precision) {
    // Below or at zero the iteration divides by zero or never settles; nothing has a real root there but 0.
    if (!(value > 0.0f)) return std::isnan(value) ? value : 0.0f;
    if (precision >= 1.0f) return value;
    // Newton's method halves the error each step from far away and then doubles the digits; 200 steps
    // reach any float from any start, so the cap only stops a precision that can never be met.
    constexpr int maxSteps = 200;
    float x = value;
    float y = value;
    for (int step = 0; step < maxSteps; ++step) {
        y = (x + value / x) * 0.5f;
        if (!(std::fabs(y - x) > precision)) break;
        x = y;
    }
    return y;
}

float CorvaneMath::GetAngle(float x, float y) { return GetAngle(Engine::Vector2(x, y)); }

float CorvaneMath::GetAngle(const Engine::Vector2& vector) {
    const float length = std::sqrt(vector.x * vector.x + vector.y * vector.y);
    const Engine::Vector2 normal = length > 0.00001f ? vector / length : Engine::Vector2(0.0f, 0.0f);
    return GetAngleFromNormal(normal);
}

float CorvaneMath::GetAngleFromNormal(const Engine::Vector2& normal) {
    if (normal.x == 0.0f && normal.y == 0.0f) return 0.0f;
    const float angle = std::atan(normal.y / normal.x) * 180.0f / PI;
    if (normal.x < 0.0f) return normal.y > 0.0f ? angle + 180.0f : angle - 180.0f;
    return angle;
}

Engine::Vector3 CorvaneMath::GetNormalByAngleY(float angle) {
    const float radians = angle * 0.017453292f;
    return {std::cos(radians), 0.0f, std::sin(radians)};
}

float CorvaneMath::RandomNegative(float value) { return RandomBoolean() ? value : -value; }

bool CorvaneMath::RandomBoolean() { return Engine::Random::Value() >= 0.5f; }

float CorvaneMath::RoundTo(float value, float precision) { return std::nearbyint(value * precision) / precision; }

Engine::Vector3 CorvaneMath::RoundTo(const Engine::Vector3& vector, float precision) {
    return {RoundTo(vector.x, precision), RoundTo(vector.y, precision), RoundTo(vector.z, precision)};
}

} // namespace Corvane::Utils
