/*
 * Does the int range's arithmetic in floats and maps the range to JSON. The three draws end in
 * Evaluate with a random ratio, so they share its rounding, and the seeded one only sets the
 * global generator before taking the plain draw.
 */
#include "framework/datatypes/IntRange.h"

#include "engine/random/Random.h"
#include "framework/extensions/NumbersExtensions.h"
#include "framework/extensions/RandomExtensions.h"

#include <algorithm>
#include <cstdint>

namespace Corvane::DataTypes {

namespace {

// Differences of two ints do not always fit an int; they are taken in 64 bits before becoming floats.
float Difference(int a, int b) { return static_cast<float>(static_cast<int64_t>(a) - static_cast<int64_t>(b)); }

} // namespace

int IntRange::Clamp(int value) const {
    if (value < Min) return Min;
    if (value > Max) return Max;
    return value;
}

float IntRange::InverseLerp(int value) const {
    // Equal ends return early, since the division below would be by zero.
    if (Max == Min) return 0.0f;
    return Difference(value, Min) / Difference(Max, Min);
}

int IntRange::Evaluate(float time) const {
    // At time 0.5, the range 0 to 5 gives 2.5 and so 2, while 0 to 3 gives 1.5 and also 2.
    return Corvane::Extensions::NumbersExtensions::RoundToInt(Difference(Max, Min) * time + static_cast<float>(Min));
}

float IntRange::EvaluateClamped(float time) const {
    return std::clamp(time, 0.0f, 1.0f) * Difference(Max, Min) + static_cast<float>(Min);
}

int IntRange::GetRandomValue(Engine::SeededRandom& randomizer) const {
    return Evaluate(Corvane::Extensions::RandomExtensions::NextFloat(randomizer));
}

int IntRange::GetRandomValue(int seed) const {
    Engine::Random::InitState(seed);
    return GetRandomValue();
}

int IntRange::GetRandomValue() const { return Evaluate(Engine::Random::Value()); }

void to_json(nlohmann::json& json, const IntRange& range) { json = {{"Min", range.Min}, {"Max", range.Max}}; }

void from_json(const nlohmann::json& json, IntRange& range) {
    range.Min = json.at("Min").get<int>();
    range.Max = json.at("Max").get<int>();
}

} // namespace Corvane::DataTypes
