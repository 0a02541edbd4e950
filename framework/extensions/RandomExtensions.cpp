#include "framework/extensions/RandomExtensions.h"

#include "framework/extensions/NumbersExtensions.h"

#include <cstdint>

namespace Corvane::Extensions {

float RandomExtensions::NextFloat(Engine::SeededRandom& random) { return static_cast<float>(random.NextDouble()); }

float RandomExtensions::NextFloat(Engine::SeededRandom& random, float minInclusive, float maxInclusive) {
    return (maxInclusive - minInclusive) * NextFloat(random) + minInclusive;
}

int RandomExtensions::NextInt(Engine::SeededRandom& random, int minInclusive, int maxInclusive) {
    // The span of two ints may not fit an int; it is taken in 64 bits before it becomes a float.
    const auto span = static_cast<float>(static_cast<int64_t>(maxInclusive) - static_cast<int64_t>(minInclusive));
    return NumbersExtensions::RoundToInt(span * NextFloat(random) + static_cast<float>(minInclusive));
}

} // namespace Corvane::Extensions
