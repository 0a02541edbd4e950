/*
 * Moves as many points as there are bullets, from the same starts and at the same speed, and sends
 * each back to its lane's start once its range is used up. It has no targets, so after the first
 * pass the points of every lane fly the full range.
 */
#include "bench/game/run/support/PlainPoints.h"

#include "bench/game/run/support/BulletLanes.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace Bench {

void MovePlainPoints(benchmark::State& state) {
    using Engine::Vector3;
    constexpr int count = BulletLanes::Bullets;
    std::array<Vector3, count> start{}, position{};
    std::array<float, count> range{};
    for (int slot = 0; slot < count; ++slot) {
        start[slot] = BulletLanes::LaneStart(slot % BulletLanes::Lanes) + Vector3(0.0f, 0.0f, BulletLanes::FirstOffset(slot));
        position[slot] = start[slot];
        range[slot] = BulletLanes::Range - BulletLanes::FirstOffset(slot);
    }
    const Vector3 direction(0.0f, 0.0f, 1.0f);
    int64_t ended = 0;
    for (auto _ : state) {
        for (int slot = 0; slot < count; ++slot) {
            // One frame moves a point 7/60, about 0.117, so a full range of 14 takes about 120
            // frames.
            position[slot] += direction * (BulletLanes::Speed * BulletLanes::FrameDelta);
            const Vector3 travelled = position[slot] - start[slot];
            if (std::sqrt(glm::dot(travelled, travelled)) >= range[slot]) {
                start[slot] = BulletLanes::LaneStart(slot % BulletLanes::Lanes);
                position[slot] = start[slot];
                range[slot] = BulletLanes::Range;
                ++ended;
            }
        }
        // Keeps the compiler from dropping the loop, whose positions are otherwise never read
        // outside it.
        benchmark::DoNotOptimize(position.data());
        benchmark::ClobberMemory();
    }
    state.counters["ended_per_frame"] = static_cast<double>(ended) / static_cast<double>(state.iterations());
}

} // namespace Bench
