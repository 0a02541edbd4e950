#pragma once

#include "engine/random/Pcg32.h"

#include <cstdint>

namespace Engine {

// A seedable generator: the same seed gives the same sequence on every machine.
// The default constructor seeds from the clock (two generators made at once still differ).
class SeededRandom {
public:
    SeededRandom();
    explicit SeededRandom(int seed);

    // Non-negative, below INT32_MAX.
    int Next();
    // In [0, maxExclusive); 0 when maxExclusive is 0; a negative bound throws std::out_of_range.
    int Next(int maxExclusive);
    // In [minInclusive, maxExclusive); minInclusive when both are equal; min > max throws.
    int Next(int minInclusive, int maxExclusive);
    // In [0, 1), 53 random bits.
    double NextDouble();

    int Seed() const { return _seed; }

private:
    Pcg32 _generator;
    int _seed;
};

} // namespace Engine
