#pragma once

#include <cstdint>
#include <string>

namespace Engine::TextDetail {

// A finite number as decimal digits: value = 0.Digits × 10^Exponent, so Exponent is the
// count of digits before the decimal point. Digits has no leading or trailing zeros and
// is empty for zero. The formatters work on this exact text, never on binary fractions.
struct DecimalDigits {
    bool Negative = false;
    std::string Digits;
    int Exponent = 0;

    bool IsZero() const { return Digits.empty(); }

    static DecimalDigits FromInteger(uint64_t magnitude, bool negative);
    // The shortest text that reads back as the same float / double.
    static DecimalDigits FromFloat(float value);
    static DecimalDigits FromDouble(double value);

    // Multiplies by 10^shift (percent, per mille, thousands scaling).
    void Shift(int shift);
    // Rounds half away from zero to `decimals` digits after the point.
    void RoundToDecimals(int decimals);
    // Rounds half away from zero to `count` significant digits (count >= 1).
    void RoundToSignificant(int count);

    // The digit at a power of ten position p (p = 0 is the units digit, -1 the first decimal).
    char DigitAt(int power) const;

private:
    void RoundAt(int keep);
    void Normalize();
};

} // namespace Engine::TextDetail
