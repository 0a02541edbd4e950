// Projecting points onto a long road: the tree search of SplineSampleSet against a scan of
// every sample segment, measured in the same run. "x_vs_brute_force" is how many times faster
// the tree is than the scan.
#include "engine/spline/SplineSampleSet.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <random>

namespace {

using namespace Engine;

constexpr int RoadPoints = 200;
constexpr int QueryPoints = 10000;

// A winding road of 200 Bezier points, the shape of a long level.
const SplineSampleSet& Road() {
    static const SplineSampleSet road = [] {
        std::vector<SplinePoint> points;
        Vector3 p(0.0f), heading(0, 0, 1);
        for (int i = 0; i < RoadPoints; ++i) {
            float turn = 0.6f * std::sin(i * 0.37f);
            heading = glm::normalize(Vector3(heading.x * std::cos(turn) + heading.z * std::sin(turn), 0,
                                             -heading.x * std::sin(turn) + heading.z * std::cos(turn)));
            p += heading * 12.0f;
            points.emplace_back(p, p - heading * 4.0f, p + heading * 4.0f);
        }
        return SplineSampleSet::Build(Spline(SplineType::Bezier, 10, points));
    }();
    return road;
}

const std::vector<Vector3>& Queries() {
    static const std::vector<Vector3> queries = [] {
        const SplineSampleSet& road = Road();
        std::mt19937 rng(42);
        std::uniform_real_distribution<double> along(0.0, 1.0);
        std::uniform_real_distribution<float> side(-8.0f, 8.0f), up(0.0f, 3.0f);
        std::vector<Vector3> q;
        q.reserve(QueryPoints);
        for (int i = 0; i < QueryPoints; ++i) {
            SplineSample s = road.Evaluate(along(rng));
            q.push_back(s.Position + s.Right() * side(rng) + s.Up * up(rng));
        }
        return q;
    }();
    return queries;
}

double ProjectBruteForce(const SplineSampleSet& set, const Vector3& p, SplineSample& result) {
    const SplineSampleData& data = *set.Data();
    const auto& samples = data.Samples();
    float best = std::numeric_limits<float>::infinity();
    double bestDistance = 0.0;
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        Vector3 a = samples[i].Position, ab = samples[i + 1].Position - a;
        float len2 = glm::dot(ab, ab);
        float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        Vector3 d = p - (a + ab * t);
        float d2 = glm::dot(d, d);
        if (d2 < best) {
            best = d2;
            bestDistance = data.Distances()[i] + (data.Distances()[i + 1] - data.Distances()[i]) * t;
        }
    }
    double percent = bestDistance / data.Length();
    set.Evaluate(percent, result);
    return percent;
}

double BruteForceNanos = 0.0;

template <typename Project>
double Run(benchmark::State& state, Project project) {
    const SplineSampleSet& road = Road();
    const auto& queries = Queries();
    SplineSample sample;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        double sum = 0.0;
        for (const Vector3& q : queries) sum += project(road, q, sample);
        benchmark::DoNotOptimize(sum);
    }
    auto elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.SetItemsProcessed(state.iterations() * QueryPoints);
    return elapsed / static_cast<double>(state.iterations());
}

void BM_ProjectBruteForce(benchmark::State& state) {
    BruteForceNanos = Run(state, [](const SplineSampleSet& road, const Vector3& q, SplineSample& s) {
        return ProjectBruteForce(road, q, s);
    });
    state.counters["samples"] = static_cast<double>(Road().Count());
}

void BM_ProjectTree(benchmark::State& state) {
    double nanos = Run(state, [](const SplineSampleSet& road, const Vector3& q, SplineSample& s) {
        return road.Project(q, s);
    });
    state.counters["samples"] = static_cast<double>(Road().Count());
    if (BruteForceNanos > 0.0 && nanos > 0.0) state.counters["x_vs_brute_force"] = BruteForceNanos / nanos;
}

// The baseline runs first so that the tree's ratio is measured against it.
BENCHMARK(BM_ProjectBruteForce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectTree)->Unit(benchmark::kMillisecond);

} // namespace
