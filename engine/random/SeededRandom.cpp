/*
 * Wraps a private Pcg32 per object, so its draws are independent of other generators. Integer
 * draws go through NextBounded, which may consume several raw values, while NextDouble takes
 * exactly two.
 */
#include "engine/random/SeededRandom.h"

#include <atomic>
#include <chrono>
#include <limits>
#include <stdexcept>

namespace Engine {
namespace {

int ClockSeed() {
    static std::atomic<uint32_t> counter{0};
    auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The counter separates generators created within the same clock tick.
    uint64_t mixed = now ^ (static_cast<uint64_t>(counter.fetch_add(1)) * 0x9e3779b97f4a7c15ULL);
    // Folds high bits into the low 32, the only ones the seed keeps.
    mixed ^= mixed >> 33;
    return static_cast<int>(static_cast<uint32_t>(mixed));
}

} // namespace

SeededRandom::SeededRandom() : SeededRandom(ClockSeed()) {}

SeededRandom::SeededRandom(int seed)
    : _generator(static_cast<uint64_t>(static_cast<uint32_t>(seed)), Pcg32::DefaultSequence), _seed(seed) {}

int SeededRandom::Next() {
    // The bound itself is excluded, so the largest result is 2147483646.
    return static_cast<int>(_generator.NextBounded(static_cast<uint32_t>(std::numeric_limits<int>::max())));
}

int SeededRandom::Next(int maxExclusive) {
    if (maxExclusive < 0) throw std::out_of_range("SeededRandom::Next: maxExclusive must not be negative");
    return static_cast<int>(_generator.NextBounded(static_cast<uint32_t>(maxExclusive)));
}

int SeededRandom::Next(int minInclusive, int maxExclusive) {
    if (minInclusive > maxExclusive) throw std::out_of_range("SeededRandom::Next: minInclusive is above maxExclusive");
    // Widened first, as the distance can exceed int: from -2000000000 to 2000000000 it is
    // 4000000000.
    auto range = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(_generator.NextBounded(range)));
}

double SeededRandom::NextDouble() {
    uint64_t high = _generator.NextUInt() >> 5; // 27 bits
    uint64_t low = _generator.NextUInt() >> 6;  // 26 bits
    // Joins 27 and 26 bits into a 53-bit integer and divides by 2^53, so the largest result is 1 -
    // 2^-53, which a double holds exactly.
    return static_cast<double>((high << 26) | low) * (1.0 / 9007199254740992.0);
}

} // namespace Engine
