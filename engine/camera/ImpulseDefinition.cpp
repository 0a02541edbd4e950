/*
 * Computes the camera shake of an impulse from its age. Offset takes the envelope's strength at
 * that age, scales it by the amplitude gain and multiplies it with a separate noise value and
 * velocity per axis.
 */
#include "engine/camera/ImpulseDefinition.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

float Shape(EnvelopeShape shape, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return shape == EnvelopeShape::Smooth ? t * t * (3.0f - 2.0f * t) : t;
}

// A smooth, aperiodic wobble in -1..1: three incommensurate sines (Hz at frequency gain 1).
float Noise(float time, float phase) {
    constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
    // The weights 0.5, 0.3 and 0.2 add up to 1, which keeps the sum within -1..1.
    return 0.5f * std::sin(twoPi * 7.0f * time + phase) + 0.3f * std::sin(twoPi * 13.3f * time + 2.1f * phase) +
           0.2f * std::sin(twoPi * 23.9f * time + 3.7f * phase);
}

} // namespace

float ImpulseEnvelope::Duration() const {
    return std::max(0.0f, AttackTime) + std::max(0.0f, SustainTime) + std::max(0.0f, DecayTime);
}

float ImpulseEnvelope::Value(float t) const {
    float attack = std::max(0.0f, AttackTime), sustain = std::max(0.0f, SustainTime), decay = std::max(0.0f, DecayTime);
    // This also guards the divisions below: a zero attack or decay leaves no t that reaches its
    // branch. With the default times, t = 0.55 is halfway through the decay and gives 0.5.
    if (t < 0.0f || t >= attack + sustain + decay) return 0.0f;
    if (t < attack) return Shape(AttackShape, t / attack);
    if (t < attack + sustain) return 1.0f;
    return 1.0f - Shape(DecayShape, (t - attack - sustain) / decay);
}

Vector3 Impulse::Offset(double now) const {
    // Subtracting in double keeps short ages exact even when the clock has grown large.
    float t = static_cast<float>(now - StartTime);
    float strength = Definition.TimeEnvelope.Value(t) * Definition.AmplitudeGain;
    if (strength == 0.0f) return Vector3(0.0f);
    // The frequency gain speeds up the wobble only; the envelope keeps its length.
    float time = t * Definition.FrequencyGain;
    Vector3 noise(Noise(time, Phase.x), Noise(time, Phase.y), Noise(time, Phase.z));
    return Velocity * noise * strength;
}

} // namespace Engine
