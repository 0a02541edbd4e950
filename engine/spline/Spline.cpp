/*
 * Evaluates a spline's segments and samples them in world space, with the curve length between
 * neighbouring samples. SegmentPosition and SegmentDerivative work in the points' own space;
 * BuildSamples calls them at even parameter steps, applies toWorld and notes which sample lies on
 * which control point. An optional last pass then replaces the directions, once all positions are
 * known. Segment indices are not range-checked, so callers stay within 0 to SegmentCount() - 1.
 */
#include "engine/spline/Spline.h"

#include "engine/spline/SplineMath.h"

namespace Engine {

// Closing adds one segment: 4 points give 4 instead of 3. Fewer than two points give none, closed
// or not.
int Spline::SegmentCount() const {
    int n = static_cast<int>(Points.size());
    if (n < 2) return 0;
    return Closed ? n : n - 1;
}

Vector3 Spline::SegmentPosition(int segment, float t) const {
    const SplinePoint& a = SegmentStart(segment);
    const SplinePoint& b = SegmentEnd(segment);
    if (Type == SplineType::Linear) return a.Position + (b.Position - a.Position) * t;
    float u = 1.0f - t;
    return a.Position * (u * u * u) + a.Tangent2 * (3.0f * u * u * t) + b.Tangent * (3.0f * u * t * t) +
           b.Position * (t * t * t);
}

// Change per unit of t, not a unit vector: its length is the speed that ArcLength integrates. At t
// = 0 a Bezier gives three times the offset of the start's outgoing handle, so zero when that
// handle sits on the point.
Vector3 Spline::SegmentDerivative(int segment, float t) const {
    const SplinePoint& a = SegmentStart(segment);
    const SplinePoint& b = SegmentEnd(segment);
    if (Type == SplineType::Linear) return b.Position - a.Position;
    float u = 1.0f - t;
    return (a.Tangent2 - a.Position) * (3.0f * u * u) + (b.Tangent - a.Tangent2) * (6.0f * u * t) +
           (b.Position - b.Tangent) * (3.0f * t * t);
}

namespace {

// Direction of travel of a segment at t. Where the derivative vanishes (a handle lying on its
// point, common at the ends of straight road pieces) a short chord along the curve stands in,
// then the chord between the segment's ends.
Vector3 SegmentDirection(const Spline& spline, int segment, float t) {
    Vector3 d = spline.SegmentDerivative(segment, t);
    if (!SplineMath::IsZero(d)) return d;
    constexpr float h = 1e-3f;
    // The step goes inwards from either end, which keeps the parameter within 0..1, and both forms
    // point along the travel.
    Vector3 chord = t < 0.5f ? spline.SegmentPosition(segment, t + h) - spline.SegmentPosition(segment, t)
                             : spline.SegmentPosition(segment, t) - spline.SegmentPosition(segment, t - h);
    if (!SplineMath::IsZero(chord)) return chord;
    return spline.SegmentPosition(segment, 1.0f) - spline.SegmentPosition(segment, 0.0f);
}

// Length of a segment between two parameters: five-point Gauss-Legendre on the speed, exact
// for straight pieces and far below a sample's chord error on curves.
double ArcLength(const Spline& spline, const glm::mat3& linear, int segment, float t0, float t1) {
    static constexpr double nodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                        0.9061798459386640};
    static constexpr double weights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                          0.2369268850561891, 0.2369268850561891};
    double half = 0.5 * (static_cast<double>(t1) - t0), mid = 0.5 * (static_cast<double>(t1) + t0);
    double sum = 0.0;
    for (int i = 0; i < 5; ++i) {
        // Maps a node from -1..1 into t0..t1. The weights add up to 2: from 0.2 to 0.3 half is
        // 0.05, so a constant speed of 10 sums to 20 and gives length 1.
        float t = static_cast<float>(mid + half * nodes[i]);
        sum += weights[i] * glm::length(glm::dvec3(linear * spline.SegmentDerivative(segment, t)));
    }
    return sum * half;
}

} // namespace

Spline::SampledCurve Spline::BuildSamples(const Matrix4x4& toWorld) const {
    SampledCurve curve;
    std::vector<SplineSample>& samples = curve.Samples;
    curve.PointSamples.assign(Points.size(), 0);
    if (Points.empty()) return curve;

    glm::mat3 linear(toWorld);
    // The inverse transpose keeps normals perpendicular to the road under uneven scale; it needs
    // an invertible matrix.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    auto toWorldPoint = [&](const Vector3& p) { return Vector3(toWorld * Vector4(p, 1.0f)); };

    int segments = SegmentCount();
    if (segments == 0) {
        const SplinePoint& p = Points.front();
        SplineSample s;
        s.Position = toWorldPoint(p.Position);
        s.Forward = Vector3(0.0f); // a single point has no direction of travel
        s.Up = SplineMath::SafeNormalize(normalMatrix * p.Normal, Vectors::Up);
        s.Size = p.Size;
        s.Color = p.Color;
        samples.push_back(s);
        return curve;
    }

    int rate = EffectiveSampleRate();
    samples.reserve(static_cast<size_t>(segments) * static_cast<size_t>(rate) + 1);
    for (int seg = 0; seg < segments; ++seg) {
        const SplinePoint& a = SegmentStart(seg);
        const SplinePoint& b = SegmentEnd(seg);
        curve.PointSamples[static_cast<size_t>(seg)] = static_cast<int>(samples.size());
        // A segment's end is the next one's start and is sampled once: 3 segments at rate 10 give
        // 10 + 10 + 11 = 31 samples.
        int count = seg == segments - 1 ? rate + 1 : rate; // the last segment also gives the end sample
        for (int j = 0; j < count; ++j) {
            float t = static_cast<float>(j) / static_cast<float>(rate);
            SplineSample s;
            s.Position = toWorldPoint(SegmentPosition(seg, t));
            s.Forward = SplineMath::SafeNormalize(linear * SegmentDirection(*this, seg, t));
            Vector3 normal = a.Normal + (b.Normal - a.Normal) * t;
            s.Up = SplineMath::OrthogonalUp(normalMatrix * normal, s.Forward);
            s.Size = a.Size + (b.Size - a.Size) * t;
            s.Color = Engine::Color::LerpUnclamped(a.Color, b.Color, t);
            samples.push_back(s);
            // The end sample opens no interval, so there is one length fewer than there are
            // samples.
            if (j < rate) curve.IntervalLengths.push_back(ArcLength(*this, linear, seg, t, t + 1.0f / rate));
        }
    }
    // The last point of an open spline starts no segment, so its entry is still 0 here. When
    // closed it starts the closing segment and was set in the loop.
    if (!Closed) curve.PointSamples.back() = static_cast<int>(samples.size()) - 1;

    if (AverageDirections && samples.size() > 2) {
        std::vector<Vector3> averaged(samples.size());
        for (size_t i = 0; i < samples.size(); ++i) {
            Vector3 in = i > 0 ? samples[i].Position - samples[i - 1].Position : Vector3(0.0f);
            Vector3 out = i + 1 < samples.size() ? samples[i + 1].Position - samples[i].Position : Vector3(0.0f);
            // Normalising first gives both chords equal weight whatever their length; an end
            // sample has only one. If the two cancel out, the old direction stays.
            Vector3 sum = SplineMath::SafeNormalize(in) + SplineMath::SafeNormalize(out);
            averaged[i] = SplineMath::SafeNormalize(sum, samples[i].Forward);
        }
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i].Forward = averaged[i];
            // Up was perpendicular to the old direction and has to be squared to the new one.
            samples[i].Up = SplineMath::OrthogonalUp(samples[i].Up, averaged[i]);
        }
    }
    return curve;
}

} // namespace Engine
