/*
 * Clamps, measures and samples a float range and maps it to a two-key JSON object.
 */
#include "framework/datatypes/FloatRange.h"

#include "engine/random/Random.h"
#include "framework/extensions/RandomExtensions.h"

#include <algorithm>

namespace Corvane::DataTypes {

float FloatRange::Clamp(float value) const {
    // Min is tested first, so with Min 5 and Max 1 the value 3 gives 5 while 7 gives 1.
    if (value < Min) return Min;
    if (value > Max) return Max;
    return value;
}

float FloatRange::InverseLerp(float value) const {
    // An empty range has no position inside it; 0 keeps the callers' arithmetic finite.
    if (Max == Min) return 0.0f;
    // For 2 to 6, the value 5 gives 3 / 4 = 0.75 and 8 gives 1.5.
    return (value - Min) / (Max - Min);
}

float FloatRange::EvaluateClamped(float time) const { return Min + std::clamp(time, 0.0f, 1.0f) * (Max - Min); }

float FloatRange::GetRandomValue(Engine::SeededRandom& randomizer) const {
    return Min + Corvane::Extensions::RandomExtensions::NextFloat(randomizer) * (Max - Min);
}

float FloatRange::GetRandomValue(int seed) const {
    Engine::Random::InitState(seed);
    return GetRandomValue();
}

float FloatRange::GetRandomValue() const { return Engine::Random::Range(Min, Max); }

void to_json(nlohmann::json& json, const FloatRange& range) { json = {{"Min", range.Min}, {"Max", range.Max}}; }

void from_json(const nlohmann::json& json, FloatRange& range) {
    // A missing key throws; if it is Max, Min has already been replaced.
    range.Min = json.at("Min").get<float>();
    range.Max = json.at("Max").get<float>();
}

} // namespace Corvane::DataTypes
