#pragma once

#include <cmath>
#include <concepts>
#include <limits>

namespace Corvane::Extensions {

// Float-to-integer conversion that saturates: values beyond the integer's range give its nearest end,
// not a not-a-number give 0. Truncates toward zero like a plain cast.
template <std::integral Int, std::floating_point Float>
constexpr Int SaturatingCast(Float value) {
    if (std::isnan(value)) return 0;
    // The bounds as floats: the maximum of a wide integer rounds up to a power of two, which is out of
    // range, so the upper test is >=.
    constexpr Float upper = static_cast<Float>(std::numeric_limits<Int>::max());
    constexpr Float lower = static_cast<Float>(std::numeric_limits<Int>::min());
    if (value >= upper) return std::numeric_limits<Int>::max();
    if (value <= lower) return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

struct NumbersExtensions {
    // The nearest int, an exact half going to the even int (banker's rounding), saturating at the int range.
    static int RoundToInt(float value) { return SaturatingCast<int>(std::nearbyint(value)); }
};

} // namespace Corvane::Extensions
