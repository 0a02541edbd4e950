#pragma once

namespace Corvane::Attributes {

// Ranges shown with a min-max slider by the editing tools.
struct RangedFloat {
    float Min = 0.0f;
    float Max = 0.0f;

    constexpr RangedFloat() = default;
    constexpr RangedFloat(float min, float max) : Min(min), Max(max) {}
    bool operator==(const RangedFloat&) const = default;
};

struct RangedInt {
    int Min = 0;
    int Max = 0;

    constexpr RangedInt() = default;
    constexpr RangedInt(int min, int max) : Min(min), Max(max) {}
    bool operator==(const RangedInt&) const = default;
};

struct RangedExtensions {
    // Min + (Max - Min) * clamp01(t)
    static float LerpFromRange(const RangedFloat& ranged, float t);
    // Min + (Max - Min) * t
    static float LerpFromRangeUnclamped(const RangedFloat& ranged, float t);
    // The same from the int ends, in single precision.
    static float LerpFromRange(const RangedInt& ranged, float t);
    static float LerpFromRangeUnclamped(const RangedInt& ranged, float t);
};

} // namespace Corvane::Attributes
