#pragma once

#include <nlohmann/json.hpp>

namespace Engine {
class SeededRandom;
}

namespace Corvane::DataTypes {

// A {Min, Max} pair of ints. Min is not checked to be below Max.
struct IntRange {
    int Min = 0;
    int Max = 0;

    constexpr IntRange() = default;
    constexpr IntRange(int min, int max) : Min(min), Max(max) {}

    int Clamp(int value) const;
    bool Contains(int value) const { return Min <= value && value <= Max; }

    // (value - Min) / (Max - Min) as a float, not clamped; 0 for a range whose ends are equal.
    float InverseLerp(int value) const;
    float InverseLerpClamped(int value) const { return InverseLerp(Clamp(value)); }

    // (Max - Min) * time + Min in single precision, rounded to the nearest int (an exact half to the
    // even one, saturating at the int range). Because of the rounding an integer draw reaches both ends,
    // each half as likely as an inner value.
    int Evaluate(float time) const;
    // clamp01(time) * (Max - Min) + Min, not rounded.
    float EvaluateClamped(float time) const;

    int GetRandomValue(Engine::SeededRandom& randomizer) const;
    int GetRandomIntValue(Engine::SeededRandom& randomizer) const { return GetRandomValue(randomizer); }
    // Reseeds the engine's global generator first, which changes what every other user of it draws next.
    int GetRandomValue(int seed) const;
    int GetRandomValue() const;

    bool operator==(const IntRange&) const = default;
};

void to_json(nlohmann::json& json, const IntRange& range);
void from_json(const nlohmann::json& json, IntRange& range);

} // namespace Corvane::DataTypes
