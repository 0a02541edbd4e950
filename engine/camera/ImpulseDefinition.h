#pragma once

#include "engine/math/Vector.h"

#include <cstdint>

namespace Engine {

enum class EnvelopeShape {
    Linear,
    Smooth, // eases in and out
};

// How an impulse's strength rises, holds and falls: attack, sustain and decay times in
// seconds, with the shapes of the rise and of the fall.
struct ImpulseEnvelope {
    float AttackTime = 0.0f;
    float SustainTime = 0.2f;
    float DecayTime = 0.7f;
    EnvelopeShape AttackShape = EnvelopeShape::Smooth;
    EnvelopeShape DecayShape = EnvelopeShape::Smooth;

    float Duration() const;
    // Strength 0..1 at `t` seconds after the impulse (0 before it and after its end).
    float Value(float t) const;
};

// An impulse source's settings: the shake's strength (amplitude gain), its speed (frequency
// gain), whether each impulse shakes differently, and its envelope.
struct ImpulseDefinition {
    float AmplitudeGain = 1.0f;
    float FrequencyGain = 1.0f;
    bool Randomize = true;
    ImpulseEnvelope TimeEnvelope;
    // Envelope time runs on real time instead of the game's scaled time.
    bool IgnoreTimeScale = false;
};

// One generated impulse: the definition as it was when generated, its velocity (direction
// and strength of the shake per axis), the time it started and the noise phases it shakes with.
struct Impulse {
    ImpulseDefinition Definition;
    Vector3 Velocity{0.0f};
    double StartTime = 0.0;
    Vector3 Phase{0.0f};

    bool IsOver(double now) const { return now - StartTime >= Definition.TimeEnvelope.Duration(); }
    // The camera offset this impulse adds at time `now`.
    Vector3 Offset(double now) const;
};

} // namespace Engine
