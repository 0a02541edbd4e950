/*
 * Turns a sampled curve into a distance table and a tree of boxes, and answers queries from them.
 * Build adds up the interval lengths, derives percents from the sums and then builds the tree over
 * the sample positions. Evaluate finds an interval by binary search on distance and blends its two
 * samples. Project takes the nearest chord from the tree, refines the parameter on it and hands
 * the resulting percent to Evaluate, so both share one way of blending.
 */
#include "engine/spline/SplineSampleSet.h"

#include <algorithm>
#include <limits>

namespace Engine {

namespace {

constexpr uint32_t LeafSegments = 4;

float PointBoxDistanceSquared(const Vector3& p, const Vector3& lo, const Vector3& hi) {
    // Per axis, how far the point lies outside the box, or 0 within it: 5 against 1..3 gives 2.
    // The result is never more than the distance to anything inside, which is what lets Nearest
    // skip a box.
    Vector3 d = glm::max(glm::max(lo - p, p - hi), Vector3(0.0f));
    return glm::dot(d, d);
}

// Closest parameter on segment a-b to p, kept within [tLo, tHi].
float ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b, float tLo, float tHi, float& distSq) {
    Vector3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A chord of zero length has no direction to project on and starts from 0 instead of dividing
    // by zero.
    float t = len2 > 0.0f ? glm::dot(p - a, ab) / len2 : 0.0f;
    t = std::clamp(t, tLo, tHi);
    Vector3 d = p - (a + ab * t);
    distSq = glm::dot(d, d);
    return t;
}

// The polyline's closest point jumps at every sample for points off the road: every point in
// the wedge beyond a sample's corner lands on it. Within the chosen segment the parameter is
// therefore refined to where the offset from the road is perpendicular to the road's direction,
// with positions and directions blended as Evaluate blends them: on a circle that is the radial
// projection. Without usable directions the polyline's parameter stands.
float RefineOnSegment(const Vector3& p, const SplineSample& a, const SplineSample& b, float polylineT) {
    // Sampled directions are either unit length or zero, so 0.5 tells the two apart.
    if (glm::dot(a.Forward, a.Forward) < 0.5f || glm::dot(b.Forward, b.Forward) < 0.5f) return polylineT;
    Vector3 ab = b.Position - a.Position, df = b.Forward - a.Forward;
    // Positive while the point is still ahead of the position at t, negative once it has been
    // passed.
    auto g = [&](float t) { return glm::dot(p - (a.Position + ab * t), a.Forward + df * t); };
    float lo = 0.0f, hi = 1.0f, gLo = g(lo), gHi = g(hi);
    // Points behind the start or ahead of the end take that end. After both checks g is positive
    // at lo and negative at hi, so a root lies between them.
    if (gLo <= 0.0f) return 0.0f;
    if (gHi >= 0.0f) return 1.0f;
    // Eight halvings narrow the bracket to 1/256 of the segment. The signs at its ends are kept,
    // so the divisor below stays positive.
    for (int i = 0; i < 8; ++i) {
        float mid = 0.5f * (lo + hi), gMid = g(mid);
        if (gMid > 0.0f) {
            lo = mid;
            gLo = gMid;
        } else {
            hi = mid;
            gHi = gMid;
        }
    }
    return lo + (hi - lo) * gLo / (gLo - gHi); // g is nearly linear this close to its root
}

} // namespace

void SplineSampleData::Clear() {
    _samples.clear();
    _distances.clear();
    _pointPercents.clear();
    _nodes.clear();
    _length = 0.0;
    ++_version;
}

void SplineSampleData::Build(const Spline& spline, const Matrix4x4& toWorld) {
    Spline::SampledCurve curve = spline.BuildSamples(toWorld);
    _samples = std::move(curve.Samples);
    const std::vector<int>& pointSamples = curve.PointSamples;
    _distances.assign(_samples.size(), 0.0);
    double total = 0.0;
    // Running sums of curve length, not chord length; the first sample stays at 0.
    for (size_t i = 1; i < _samples.size(); ++i) {
        total += curve.IntervalLengths[i - 1];
        _distances[i] = total;
    }
    _length = total;
    for (size_t i = 0; i < _samples.size(); ++i) _samples[i].Percent = total > 0.0 ? _distances[i] / total : 0.0;
    if (!_samples.empty()) _samples.back().Percent = total > 0.0 ? 1.0 : 0.0;

    _pointPercents.resize(pointSamples.size());
    // On a closed spline the last control point lies before the end: a square with equal straight
    // sides gives 0, 0.25, 0.5 and 0.75.
    for (size_t i = 0; i < pointSamples.size(); ++i)
        _pointPercents[i] = _samples.empty() ? 0.0 : _samples[static_cast<size_t>(pointSamples[i])].Percent;

    _nodes.clear();
    // A single sample has no segment to put in a tree; Nearest returns early on the same
    // condition.
    if (_samples.size() >= 2) {
        _nodes.reserve(2 * (_samples.size() / LeafSegments + 1));
        BuildNode(0, static_cast<uint32_t>(_samples.size() - 1));
    }
    ++_version;
}

// Contiguous runs of the polyline are spatially coherent, so halving the index range gives a
// good tree without sorting.
uint32_t SplineSampleData::BuildNode(uint32_t begin, uint32_t end) {
    uint32_t index = static_cast<uint32_t>(_nodes.size());
    // The slot is taken before the children's, so the root gets index 0 and 0 can stand for "no
    // child".
    _nodes.push_back({});
    Vector3 lo = _samples[begin].Position, hi = lo;
    // The end sample is included because segment end - 1 finishes there.
    for (uint32_t i = begin + 1; i <= end; ++i) {
        lo = glm::min(lo, _samples[i].Position);
        hi = glm::max(hi, _samples[i].Position);
    }
    uint32_t left = 0, right = 0;
    if (end - begin > LeafSegments) {
        // Both halves use sample mid but share no segment. Ten segments split into 0..5 and 5..10,
        // then into leaves of 2 and 3.
        uint32_t mid = begin + (end - begin) / 2;
        left = BuildNode(begin, mid);
        right = BuildNode(mid, end);
    }
    // Written by index after the recursion, since the children's push_back may move the vector's
    // storage.
    _nodes[index] = Node{lo, hi, begin, end, left, right};
    return index;
}

SplineSampleData::Hit SplineSampleData::Nearest(const Vector3& point, double from, double to) const {
    Hit best;
    best.DistanceSquared = std::numeric_limits<float>::infinity();
    if (_samples.size() < 2) return best;
    from = std::clamp(from, 0.0, 1.0);
    to = std::clamp(to, 0.0, 1.0);
    if (to < from) std::swap(from, to);
    double dFrom = from * _length, dTo = to * _length;
    bool full = from <= 0.0 && to >= 1.0;

    // Segments [first, last] overlap the distance range.
    size_t segments = _samples.size() - 1;
    size_t first = 0, last = segments - 1;
    if (!full) {
        // upper_bound starts at the segment that follows a sample lying exactly on dFrom,
        // lower_bound ends at the one before a sample on dTo. With samples at 0, 10, 20 and 30,
        // the range 10 to 20 selects segment 1 alone.
        auto lo = std::upper_bound(_distances.begin(), _distances.end(), dFrom);
        first = lo == _distances.begin() ? 0 : static_cast<size_t>(lo - _distances.begin()) - 1;
        auto hi = std::lower_bound(_distances.begin(), _distances.end(), dTo);
        last = hi == _distances.begin() ? 0 : static_cast<size_t>(hi - _distances.begin()) - 1;
        // from = 1 lands past the last segment and is pulled back. An empty range on a sample puts
        // last below first, so last is raised to it.
        first = std::min(first, segments - 1);
        last = std::clamp(last, first, segments - 1);
    }

    // Opening a node removes one entry and adds two, and halving a 32-bit range takes about 30
    // levels, so 64 entries are enough.
    uint32_t stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = _nodes[stack[--top]];
        if (node.End <= first || node.Begin > last) continue;
        // Ties keep the lowest segment, so boxes at exactly the best distance are still opened.
        if (PointBoxDistanceSquared(point, node.Min, node.Max) > best.DistanceSquared) continue;
        if (node.Left == 0) {
            uint32_t b = std::max<uint32_t>(node.Begin, static_cast<uint32_t>(first));
            uint32_t e = std::min<uint32_t>(node.End, static_cast<uint32_t>(last + 1));
            for (uint32_t s = b; s < e; ++s) {
                float tLo = 0.0f, tHi = 1.0f;
                if (!full) {
                    double segLen = _distances[s + 1] - _distances[s];
                    // Limits the parameter to the requested range: with dFrom 14, a segment from
                    // 10 to 20 starts at 0.4. A segment without length keeps 0..1.
                    if (segLen > 0.0) {
                        tLo = static_cast<float>(std::clamp((dFrom - _distances[s]) / segLen, 0.0, 1.0));
                        tHi = static_cast<float>(std::clamp((dTo - _distances[s]) / segLen, 0.0, 1.0));
                    }
                }
                float d2;
                float t = ClosestOnSegment(point, _samples[s].Position, _samples[s + 1].Position, tLo, tHi, d2);
                if (d2 < best.DistanceSquared || (d2 == best.DistanceSquared && s < best.Segment)) {
                    best.Segment = s;
                    best.T = t;
                    best.DistanceSquared = d2;
                }
            }
            continue;
        }
        // Open the nearer child first: push it last.
        const Node& l = _nodes[node.Left];
        const Node& r = _nodes[node.Right];
        float dl = PointBoxDistanceSquared(point, l.Min, l.Max);
        float dr = PointBoxDistanceSquared(point, r.Min, r.Max);
        if (dl <= dr) {
            stack[top++] = node.Right;
            stack[top++] = node.Left;
        } else {
            stack[top++] = node.Left;
            stack[top++] = node.Right;
        }
    }
    return best;
}

SplineSampleSet SplineSampleSet::Build(const Spline& spline, const Matrix4x4& toWorld) {
    auto data = std::make_shared<SplineSampleData>();
    data->Build(spline, toWorld);
    return SplineSampleSet(std::move(data));
}

double SplineSampleSet::CalculateLength(double from, double to) const {
    if (!_data) return 0.0;
    from = std::clamp(from, 0.0, 1.0);
    to = std::clamp(to, 0.0, 1.0);
    // Percent is proportional to distance, so no table lookup is needed: 0.25 to 0.75 of length 80
    // is 40.
    return std::abs(to - from) * _data->Length();
}

void SplineSampleSet::EvaluateDistance(double distance, SplineSample& result) const {
    double length = Length();
    Evaluate(length > 0.0 ? distance / length : 0.0, result);
}

void SplineSampleSet::Evaluate(double percent, SplineSample& result) const {
    percent = std::clamp(percent, 0.0, 1.0);
    if (Empty()) {
        result = SplineSample{};
        result.Percent = percent;
        return;
    }
    const auto& samples = _data->Samples();
    const auto& distances = _data->Distances();
    // No interval has any length here, so the first sample stands for every percent.
    if (samples.size() == 1 || _data->Length() <= 0.0) {
        result = samples.front();
        result.Percent = percent;
        return;
    }
    double d = percent * _data->Length();
    // Finds the last sample at or before the distance. With distances 0, 10 and 30, percent 0.5 is
    // 15: interval 1, a quarter of the way along.
    auto it = std::upper_bound(distances.begin(), distances.end(), d);
    size_t k = it == distances.begin() ? 0 : static_cast<size_t>(it - distances.begin()) - 1;
    // At percent 1 the search lands on the last sample, which starts no interval; the one before
    // it is used with f = 1.
    k = std::min(k, samples.size() - 2);
    double seg = distances[k + 1] - distances[k];
    double f = seg > 0.0 ? std::clamp((d - distances[k]) / seg, 0.0, 1.0) : 0.0;
    result = SplineSample::Lerp(samples[k], samples[k + 1], f);
    result.Percent = percent;
}

SplineSample SplineSampleSet::Evaluate(double percent) const {
    SplineSample s;
    Evaluate(percent, s);
    return s;
}

Vector3 SplineSampleSet::EvaluatePosition(double percent) const { return Evaluate(percent).Position; }

double SplineSampleSet::Travel(double start, double distance, SplineDirection direction) const {
    start = std::clamp(start, 0.0, 1.0);
    double length = Length();
    if (length <= 0.0) return start;
    // On a length of 100, going 30 forward from 0.2 reaches 0.5, and going backward stops at 0. A
    // negative distance runs against the given direction.
    double step = distance / length;
    double p = direction == SplineDirection::Forward ? start + step : start - step;
    return std::clamp(p, 0.0, 1.0);
}

double SplineSampleSet::Project(const Vector3& point, SplineSample& result, double from, double to) const {
    if (Empty()) {
        result = SplineSample{};
        return 0.0;
    }
    if (Count() == 1 || _data->Length() <= 0.0) {
        result = _data->Samples().front();
        result.Percent = 0.0;
        return 0.0;
    }
    SplineSampleData::Hit hit = _data->Nearest(point, from, to);
    const auto& samples = _data->Samples();
    const auto& distances = _data->Distances();
    // The refinement searches the whole segment and ignores from and to, so the percent is clamped
    // to the range again below.
    float t = RefineOnSegment(point, samples[hit.Segment], samples[hit.Segment + 1], hit.T);
    double d = distances[hit.Segment] + (distances[hit.Segment + 1] - distances[hit.Segment]) * t;
    double lo = std::clamp(std::min(from, to), 0.0, 1.0), hi = std::clamp(std::max(from, to), 0.0, 1.0);
    // For a segment from 10 to 20, t = 0.6 is distance 16, or 0.2 of a length of 80; with from =
    // 0.25 the answer becomes 0.25.
    double percent = std::clamp(d / _data->Length(), lo, hi);
    Evaluate(percent, result);
    return percent;
}

double SplineSampleSet::PointPercent(int pointIndex) const {
    if (!_data || pointIndex < 0 || static_cast<size_t>(pointIndex) >= _data->PointPercents().size()) return 0.0;
    return _data->PointPercents()[static_cast<size_t>(pointIndex)];
}

} // namespace Engine
