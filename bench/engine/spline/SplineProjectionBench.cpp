// Projecting points onto a long road: the tree search of SplineSampleSet against a scan of
// every sample segment, measured in the same run. The summary prints
// "tree_projection / brute_force_projection": below 1 the tree is the faster.
#include "bench/common/SameRunTimes.h"
#include "engine/spline/SplineSampleSet.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

using namespace Engine;

constexpr int RoadPoints = 200;
constexpr int QueryPoints = 10000;

// A winding road of 200 Bezier points, the shape of a long level.
const SplineSampleSet& Road() {
    // Built on the first call and kept, so both benchmarks project onto the same road; Run asks
    // for it before its timed loop, which keeps the building out of the figures.
    static const SplineSampleSet road = [] {
        std::vector<SplinePoint> points;
        Vector3 p(0.0f), heading(0, 0, 1);
        for (int i = 0; i < RoadPoints; ++i) {
            // The heading turns about the vertical axis by at most 0.6 radians a point, left and
            // right in turn, so the road winds but stays at height 0.
            float turn = 0.6f * std::sin(i * 0.37f);
            heading = glm::normalize(Vector3(heading.x * std::cos(turn) + heading.z * std::sin(turn), 0,
                                             -heading.x * std::sin(turn) + heading.z * std::cos(turn)));
            p += heading * 12.0f;
            // The two handles lie on one line through the point, 4 units to each side, so the road
            // passes through it without a kink.
            points.emplace_back(p, p - heading * 4.0f, p + heading * 4.0f);
        }
        return SplineSampleSet::Build(Spline(SplineType::Bezier, 10, points));
    }();
    return road;
}

const std::vector<Vector3>& Queries() {
    static const std::vector<Vector3> queries = [] {
        const SplineSampleSet& road = Road();
        // A fixed seed, so each run draws the same sequence of numbers.
        std::mt19937 rng(42);
        std::uniform_real_distribution<double> along(0.0, 1.0);
        std::uniform_real_distribution<float> side(-8.0f, 8.0f), up(0.0f, 3.0f);
        std::vector<Vector3> q;
        q.reserve(QueryPoints);
        for (int i = 0; i < QueryPoints; ++i) {
            SplineSample s = road.Evaluate(along(rng));
            // Up to 8 units to either side of the road and up to 3 above it.
            q.push_back(s.Position + s.Right() * side(rng) + s.Up * up(rng));
        }
        return q;
    }();
    return queries;
}

// Finds the nearest point on the straight segments between samples, turns it into a fraction of
// the road's length, and evaluates the road there once, after the scan.
double ProjectBruteForce(const SplineSampleSet& set, const Vector3& p, SplineSample& result) {
    const SplineSampleData& data = *set.Data();
    const auto& samples = data.Samples();
    float best = std::numeric_limits<float>::infinity();
    double bestDistance = 0.0;
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        Vector3 a = samples[i].Position, ab = samples[i + 1].Position - a;
        float len2 = glm::dot(ab, ab);
        // The clamp keeps the nearest point within the segment; one of zero length uses its start,
        // which avoids dividing by zero.
        float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        Vector3 d = p - (a + ab * t);
        float d2 = glm::dot(d, d);
        // On a tie the earlier segment stays.
        if (d2 < best) {
            best = d2;
            // Distances of 10 and 12 at the segment's ends with t = 0.25 give 10.5; on a road 100
            // long that is a percent of 0.105.
            bestDistance = data.Distances()[i] + (data.Distances()[i + 1] - data.Distances()[i]) * t;
        }
    }
    double percent = bestDistance / data.Length();
    set.Evaluate(percent, result);
    return percent;
}

template <typename Project>
void Run(benchmark::State& state, Project project) {
    const SplineSampleSet& road = Road();
    const auto& queries = Queries();
    SplineSample sample;
    for (auto _ : state) {
        double sum = 0.0;
        for (const Vector3& q : queries) sum += project(road, q, sample);
        // Using the sum keeps the compiler from dropping the projections.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * QueryPoints);
}

void BM_ProjectBruteForce(benchmark::State& state) {
    Run(state, [](const SplineSampleSet& road, const Vector3& q, SplineSample& s) {
        return ProjectBruteForce(road, q, s);
    });
    state.counters["samples"] = static_cast<double>(Road().Count());
}

void BM_ProjectTree(benchmark::State& state) {
    Run(state, [](const SplineSampleSet& road, const Vector3& q, SplineSample& s) {
        return road.Project(q, s);
    });
    state.counters["samples"] = static_cast<double>(Road().Count());
}

BENCHMARK(BM_ProjectBruteForce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectTree)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return Bench::RunWithSummary(argc, argv, [](const Bench::SameRunTimes& times) {
        // The names must match the registered functions, since times are looked up by benchmark
        // name.
        times.PrintRatio("tree_projection", "BM_ProjectTree", "brute_force_projection", "BM_ProjectBruteForce");
    });
}
