#pragma once

#include <nlohmann/json.hpp>

namespace Engine {
class SeededRandom;
}

namespace Corvane::DataTypes {

// A {Min, Max} pair of floats: the field type of many settings objects. Min is not checked to be
// below Max. t is a ratio, value a number in the range's units.
struct FloatRange {
    float Min = 0.0f;
    float Max = 0.0f;

    constexpr FloatRange() = default;
    constexpr FloatRange(float min, float max) : Min(min), Max(max) {}

    float Clamp(float value) const;
    bool Contains(float value) const { return Min <= value && value <= Max; }

    // (value - Min) / (Max - Min), not clamped; 0 for a range whose ends are equal.
    float InverseLerp(float value) const;
    float GetPosition(float value) const { return InverseLerp(value); }
    float InverseLerpClamped(float value) const { return InverseLerp(Clamp(value)); }
    float GetClampedPosition(float value) const { return InverseLerpClamped(value); }

    // Min + (Max - Min) * time, not clamped.
    float Evaluate(float time) const { return Min + (Max - Min) * time; }
    float GetValueByPosition(float time) const { return Evaluate(time); }
    float EvaluateClamped(float time) const;
    float Lerp(float time) const { return EvaluateClamped(time); }

    // From a seedable generator: Min + NextFloat * (Max - Min).
    float GetRandomValue(Engine::SeededRandom& randomizer) const;
    // Reseeds the engine's global generator first, which changes what every other user of it draws next.
    float GetRandomValue(int seed) const;
    // Uniform in [Min, Max], both ends included, from the engine's global generator.
    float GetRandomValue() const;

    bool operator==(const FloatRange&) const = default;
};

void to_json(nlohmann::json& json, const FloatRange& range);
void from_json(const nlohmann::json& json, FloatRange& range);

} // namespace Corvane::DataTypes
