#pragma once

#include "engine/random/SeededRandom.h"

namespace Corvane::Extensions {

// Draws from a seedable generator, whose next double lies in [0, 1).
struct RandomExtensions {
    // The next double as a float (a double just below 1 can round to 1).
    static float NextFloat(Engine::SeededRandom& random);
    // (maxInclusive - minInclusive) * NextFloat + minInclusive.
    static float NextFloat(Engine::SeededRandom& random, float minInclusive, float maxInclusive);
    // The same in single precision, rounded to the nearest int with an exact half to the even one:
    // both ends can come out, each half as likely as an inner value.
    static int NextInt(Engine::SeededRandom& random, int minInclusive, int maxInclusive);
};

} // namespace Corvane::Extensions
