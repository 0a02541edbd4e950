/*
 * Converts integers and floating-point values to decimal digit strings, then scales, rounds and
 * reads them as text. The factories print the value with to_chars, split the text into digits and
 * exponent, and normalize it. Rounding normalizes again, because a carry can leave trailing zeros.
 * Zero is an empty digit string with exponent 0, and the sign flag may stay set on it, so callers
 * test both before writing a minus.
 */
#include "engine/text/DecimalDigits.h"

#include <charconv>
#include <cstdlib>
#include <system_error>

namespace Engine::TextDetail {
namespace {

// Reads text such as "1.25e+02": the digits become "125", one of them stood before the point, and
// the exponent 2 makes Exponent 3, since 0.125 × 10^3 is 125.
DecimalDigits FromScientificText(const char* begin, const char* end) {
    DecimalDigits result;
    const char* p = begin;
    if (p < end && *p == '-') {
        result.Negative = true;
        ++p;
    }
    std::string digits;
    int pointAfter = 0;
    bool seenPoint = false;
    for (; p < end && *p != 'e' && *p != 'E'; ++p) {
        if (*p == '.') {
            seenPoint = true;
            continue;
        }
        digits.push_back(*p);
        if (!seenPoint) ++pointAfter;
    }
    int exponent = 0;
    if (p < end) {
        ++p;
        // from_chars accepts a minus but not a plus, so a plus is stepped over first.
        std::from_chars(p + (*p == '+' ? 1 : 0), end, exponent);
    }
    result.Digits = std::move(digits);
    result.Exponent = pointAfter + exponent;
    return result;
}

// The shortest text that reads back as the same float or double, in scientific form, as digits
// not yet normalized.
template <typename Real>
DecimalDigits FromShortestText(Real value) {
    // The value must be finite: the parser above would take the letters of "inf" or "nan" for
    // digits.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    (void)ec;
    return FromScientificText(buffer, end);
}

} // namespace

DecimalDigits DecimalDigits::FromInteger(uint64_t magnitude, bool negative) {
    DecimalDigits result;
    result.Negative = negative;
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    (void)ec;
    result.Digits.assign(buffer, end);
    result.Exponent = static_cast<int>(result.Digits.size());
    result.Normalize();
    return result;
}

DecimalDigits DecimalDigits::FromFloat(float value) {
    DecimalDigits result = FromShortestText(value);
    result.Normalize();
    return result;
}

DecimalDigits DecimalDigits::FromDouble(double value) {
    DecimalDigits result = FromShortestText(value);
    result.Normalize();
    return result;
}

void DecimalDigits::Normalize() {
    size_t first = Digits.find_first_not_of('0');
    if (first == std::string::npos) {
        Digits.clear();
        Exponent = 0;
        return;
    }
    Digits.erase(0, first);
    // Each leading zero removed moves the point one place, so Exponent drops with it; trailing
    // zeros do not affect the value of 0.Digits.
    Exponent -= static_cast<int>(first);
    Digits.erase(Digits.find_last_not_of('0') + 1);
}

void DecimalDigits::Shift(int shift) {
    // Zero keeps exponent 0, whatever the shift.
    if (!IsZero()) Exponent += shift;
}

void DecimalDigits::RoundAt(int keep) {
    // keep = count of leading digits to keep; the rest is rounded away.
    if (keep >= static_cast<int>(Digits.size())) return;
    // The first digit lies beyond the rounding place, so the result is zero: 0.05 to 0 decimals
    // gives keep -1. With keep 0 the first digit still decides, and 0.5 becomes 1.
    if (keep < 0) {
        Digits.clear();
        Exponent = 0;
        return;
    }
    bool up = Digits[keep] >= '5';
    Digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && Digits[i] == '9') {
            Digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++Digits[i];
        } else {
            // The carry ran past the first digit: 0.996 to two decimals turns "99" into "00", then
            // "100" with Exponent 1, which normalizes to 1.
            Digits.insert(Digits.begin(), '1');
            ++Exponent;
        }
    }
    Normalize();
}

void DecimalDigits::RoundToDecimals(int decimals) {
    if (IsZero()) return;
    // 1.005 has digits "1005" and Exponent 1, so two decimals keep three digits and the final 5
    // rounds it up to 1.01.
    RoundAt(Exponent + decimals);
}

void DecimalDigits::RoundToSignificant(int count) {
    if (IsZero()) return;
    RoundAt(count < 1 ? 1 : count);
}

char DecimalDigits::DigitAt(int power) const {
    // Digit index i has power Exponent - 1 - i.
    long index = static_cast<long>(Exponent) - 1 - power;
    if (index < 0 || index >= static_cast<long>(Digits.size())) return '0';
    return Digits[static_cast<size_t>(index)];
}

} // namespace Engine::TextDetail
