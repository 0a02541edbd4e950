/*
 * Compares and blends road positions component by component, tolerating float rounding.
 */
#include "game/shell/data/SplinePosition.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game {

bool Approximately(float a, float b) {
    // The floor lets 0 equal 0 under the strict comparison. Near 1000 the tolerance is about
    // 0.001, so 1000 and 1000.0005 match.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

bool SplinePosition::Equals(const SplinePosition& other) const {
    return Approximately(Distance, other.Distance) && Approximately(Offset, other.Offset);
}

SplinePosition SplinePosition::Lerp(const SplinePosition& a, const SplinePosition& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.Distance + (b.Distance - a.Distance) * t, a.Offset + (b.Offset - a.Offset) * t};
}

} // namespace Game
