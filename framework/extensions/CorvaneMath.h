#pragma once

#include "engine/math/Vector.h"

namespace Corvane::Utils {

// Small math helpers in single precision; angles are in degrees unless a name says otherwise.
class CorvaneMath {
public:
    static constexpr float PI = 3.1415927f;
    static constexpr float DOUBLE_PI = 6.2831855f;
    static constexpr float MaxAngle = 360.0f;

    // Approximate sine of an angle in radians (a corrected parabola), for per-frame bobbing.
    static float FastSin(float x);

    // startValue plus the ratio of the shortest signed turn towards endValue; the ratio is not clamped.
    static float LerpAngleUnclamped(float startValue, float endValue, float ratio);

    // Launch velocity of an arc rising `height` above the origin and landing on the target; gravity < 0.
    static Engine::Vector3 GetVelocityToTarget(const Engine::Vector3& origin, const Engine::Vector3& target,
                                               float height, float gravity);

    // Where line A meets line B in the x-y plane; the zero vector for parallel lines.
    static Engine::Vector3 GetIntersection(const Engine::Vector3& originA, const Engine::Vector3& directionA,
                                           const Engine::Vector3& originB, const Engine::Vector3& directionB);

    // Newton-Raphson square root, stopping once a step moves by no more than `precision`.
    // A precision of 1 or more returns the value itself; 0 and negative values give 0.
    static float FastSquareRoot(float value, float precision = 0.1f);

    // Angle of a 2D vector from +x towards +y, in -180..180; a vector shorter than 0.00001 gives 0.
    static float GetAngle(float x, float y);
    static float GetAngle(const Engine::Vector2& vector);

    // (cos, 0, sin) of an angle in degrees.
    static Engine::Vector3 GetNormalByAngleY(float angle);

    // value or -value, by a coin flip on the engine's global generator.
    static float RandomNegative(float value = 1.0f);
    static bool RandomBoolean();

    // Rounds to 1/precision steps (precision 10 rounds to tenths), an exact half going to the even step.
    static float RoundTo(float value, float precision);
    static Engine::Vector3 RoundTo(const Engine::Vector3& vector, float precision);

private:
    static float GetAngleFromNormal(const Engine::Vector2& normal);
};

} // namespace Corvane::Utils
