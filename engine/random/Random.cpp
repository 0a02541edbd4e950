/*
 * Runs the static Random functions on one shared Pcg32, created from the clock on first use. Each
 * draw advances that single state, so InitState or SetState affects all later callers.
 */
#include "engine/random/Random.h"

#include "engine/random/Pcg32.h"

#include <algorithm>
#include <chrono>

namespace Engine {
namespace {

Pcg32& Generator() {
    static Pcg32 generator(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()),
                           Pcg32::DefaultSequence);
    return generator;
}

} // namespace

void Random::InitState(int seed) {
    // Going through uint32_t prevents sign extension: seed -1 becomes 4294967295.
    Generator().Seed(static_cast<uint64_t>(static_cast<uint32_t>(seed)), Pcg32::DefaultSequence);
}

float Random::Value() {
    return InclusiveUnit(Generator().NextUInt());
}

float Random::Range(float min, float max) {
    float t = Value();
    float value = min + (max - min) * t;
    // Rounding may step one ulp past an end; keep the result inside the inclusive range.
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int maxExclusive) {
    if (min == maxExclusive) return min;
    if (min < maxExclusive) {
        // Subtracting in 64 bits avoids int overflow; even the full int range gives 4294967295,
        // which still fits.
        auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
        return static_cast<int>(min + static_cast<int64_t>(Generator().NextBounded(span)));
    }
    // Reversed bounds count down from min: Range(5, 2) has span 3 and yields 5, 4 or 3.
    auto span = static_cast<uint32_t>(static_cast<int64_t>(min) - maxExclusive);
    return static_cast<int>(min - static_cast<int64_t>(Generator().NextBounded(span)));
}

Random::State Random::GetState() { return {Generator().State(), Generator().Increment()}; }

void Random::SetState(State state) { Generator().Restore(state.Value, state.Increment); }

} // namespace Engine
