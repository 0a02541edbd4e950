#pragma once

#include <cstdint>

namespace Engine {

// PCG32 (XSH-RR output over a 64-bit LCG state). The algorithm is fixed so a seed gives
// the same sequence on every machine and compiler: every generator of the engine uses it.
class Pcg32 {
public:
    // The stream selector used when none is given.
    static constexpr uint64_t DefaultSequence = 0xda3e39cb94b95bdbULL;

    Pcg32() { Seed(0x853c49e6748fea9bULL, DefaultSequence); }
    Pcg32(uint64_t initState, uint64_t initSequence) { Seed(initState, initSequence); }

    void Seed(uint64_t initState, uint64_t initSequence) {
        _state = 0;
        _increment = (initSequence << 1u) | 1u;
        NextUInt();
        _state += initState;
        NextUInt();
    }

    uint32_t NextUInt() {
        uint64_t old = _state;
        _state = old * 6364136223846793005ULL + _increment;
        auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rotation = static_cast<uint32_t>(old >> 59u);
        return (xorShifted >> rotation) | (xorShifted << ((-rotation) & 31u));
    }

    // Uniform in [0, bound) without modulo bias; 0 when bound is 0.
    uint32_t NextBounded(uint32_t bound) {
        if (bound == 0) return 0;
        uint32_t threshold = (-bound) % bound;
        for (;;) {
            uint32_t r = NextUInt();
            if (r >= threshold) return r % bound;
        }
    }

    uint64_t State() const { return _state; }
    uint64_t Increment() const { return _increment; }
    void Restore(uint64_t state, uint64_t increment) {
        _state = state;
        _increment = increment | 1u;
    }

private:
    uint64_t _state = 0;
    uint64_t _increment = 1;
};

} // namespace Engine
