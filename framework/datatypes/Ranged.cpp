/*
 * Interpolates linearly between a range's ends; the clamped forms limit t and hand over to the
 * unclamped ones.
 */
#include "framework/datatypes/Ranged.h"

#include <algorithm>

namespace Corvane::Attributes {

float RangedExtensions::LerpFromRange(const RangedFloat& ranged, float t) {
    return LerpFromRangeUnclamped(ranged, std::clamp(t, 0.0f, 1.0f));
}

float RangedExtensions::LerpFromRangeUnclamped(const RangedFloat& ranged, float t) {
    return ranged.Min + (ranged.Max - ranged.Min) * t;
}

float RangedExtensions::LerpFromRange(const RangedInt& ranged, float t) {
    return LerpFromRangeUnclamped(ranged, std::clamp(t, 0.0f, 1.0f));
}

float RangedExtensions::LerpFromRangeUnclamped(const RangedInt& ranged, float t) {
    // Converting before subtracting keeps a wide range from overflowing int, though ends beyond
    // 16,777,216 may be rounded.
    const auto min = static_cast<float>(ranged.Min);
    const auto max = static_cast<float>(ranged.Max);
    return min + (max - min) * t;
}

} // namespace Corvane::Attributes
