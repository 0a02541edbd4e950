#pragma once

#include <cstdint>

namespace Engine {

// The engine's global generator (main thread). Seeded from the clock at start-up;
// InitState makes a run reproducible.
class Random {
public:
    static void InitState(int seed);

    // Uniform in [min, max], both ends included; the arguments may come in either order.
    static float Range(float min, float max);
    // Uniform in [min, maxExclusive); min when the range is empty. Reversed arguments give
    // a value in (maxExclusive, min].
    static int Range(int min, int maxExclusive);
    // Uniform in [0, 1], both ends included.
    static float Value();

    // Maps 32 random bits onto [0, 1]: the top 24 bits over 2^24 - 1 steps, so both ends occur.
    static float InclusiveUnit(uint32_t bits) { return static_cast<float>(bits >> 8) / 16777215.0f; }

    // The whole generator state, to save and restore a sequence.
    struct State {
        uint64_t Value;
        uint64_t Increment;
    };
    static State GetState();
    static void SetState(State state);
};

} // namespace Engine
