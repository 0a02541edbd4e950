/*
 * Turns one argument into text: FormatValue settles strings, booleans and non-finite numbers, then
 * chooses the general form, a one-letter standard form or a custom pattern. The decimal routes
 * convert the value to DecimalDigits, scale or round their own copy as needed, and write
 * characters from it. A custom pattern is walked twice: Analyse counts placeholders and scaling,
 * Prepare rounds the number to fit, and Render writes the result. Both walks must agree on what is
 * a literal, a comma or an exponent marker, so a change to one usually needs a matching change in
 * the other.
 */
#include "engine/text/NumberFormat.h"

#include "engine/text/DecimalDigits.h"

#include <cmath>
#include <string>
#include <vector>

namespace Engine {
namespace {

using TextDetail::DecimalDigits;

constexpr int MaxPrecision = 99;
constexpr std::string_view PerMille = "\xE2\x80\xB0"; // ‰

bool IsInteger(const FormatArg& value) {
    return value.GetType() == FormatArg::Type::Signed || value.GetType() == FormatArg::Type::Unsigned;
}

DecimalDigits ToDigits(const FormatArg& value) {
    switch (value.GetType()) {
    case FormatArg::Type::Signed: {
        int64_t v = value.Signed();
        // Negating in unsigned arithmetic gives the right magnitude even for the smallest int64_t,
        // whose negation does not fit in the signed type.
        uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
        return DecimalDigits::FromInteger(magnitude, v < 0);
    }
    case FormatArg::Type::Unsigned: return DecimalDigits::FromInteger(value.Unsigned(), false);
    case FormatArg::Type::Float: return DecimalDigits::FromFloat(value.Float());
    case FormatArg::Type::Double: return DecimalDigits::FromDouble(value.Double());
    // Strings and booleans would come out as zero here, but FormatValue has already returned for
    // them.
    default: return {};
    }
}

// NaN and infinities as the invariant culture writes them, or nothing for a finite value.
bool NonFinite(const FormatArg& value, std::string& out) {
    double v;
    // Widening a float to double keeps NaN, infinity and the sign, so one set of checks serves
    // both types.
    if (value.GetType() == FormatArg::Type::Float) v = value.Float();
    else if (value.GetType() == FormatArg::Type::Double) v = value.Double();
    else return false;
    if (std::isnan(v)) out = "NaN";
    else if (std::isinf(v)) out = v > 0 ? "Infinity" : "-Infinity";
    else return false;
    return true;
}

void AppendGrouped(std::string& out, const std::string& integral, bool grouping) {
    size_t n = integral.size();
    for (size_t i = 0; i < n; ++i) {
        out.push_back(integral[i]);
        // A comma follows a digit when a multiple of three digits is still to come: in 1234567
        // that is after the 1 (six left) and after the 4 (three left).
        size_t remaining = n - 1 - i;
        if (grouping && remaining > 0 && remaining % 3 == 0) out.push_back(',');
    }
}

// Walks the powers of ten from the highest down to the units, so digits "12" with Exponent 4 give
// "1200". A value below one yields nothing but the zero padding, and with minDigits 0 the result
// is empty.
std::string IntegralDigits(const DecimalDigits& d, int minDigits) {
    std::string integral;
    for (int p = d.Exponent - 1; p >= 0; --p) integral.push_back(d.DigitAt(p));
    if (static_cast<int>(integral.size()) < minDigits) integral.insert(0, minDigits - integral.size(), '0');
    return integral;
}

std::string FractionDigits(const DecimalDigits& d, int count) {
    std::string fraction;
    for (int p = -1; p >= -count; --p) fraction.push_back(d.DigitAt(p));
    return fraction;
}

std::string Fixed(DecimalDigits d, int decimals, bool grouping) {
    // Rounding comes before the sign test, so -0.001 with two decimals prints "0.00" without a
    // minus. The parameter is a copy, which leaves the caller's digits unrounded.
    d.RoundToDecimals(decimals);
    std::string out;
    if (d.Negative && !d.IsZero()) out.push_back('-');
    AppendGrouped(out, IntegralDigits(d, 1), grouping);
    if (decimals > 0) {
        out.push_back('.');
        out += FractionDigits(d, decimals);
    }
    return out;
}

// A negative exponent gets its minus in either mode; alwaysSign only adds the plus. Exponent 5
// with three digits and alwaysSign gives "+005".
std::string ExponentText(int exponent, int minDigits, bool alwaysSign) {
    std::string out;
    if (exponent < 0) out.push_back('-');
    else if (alwaysSign) out.push_back('+');
    std::string digits = std::to_string(exponent < 0 ? -static_cast<long>(exponent) : static_cast<long>(exponent));
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    return out + digits;
}

std::string Scientific(DecimalDigits d, int decimals, char letter, int exponentDigits) {
    // One digit stands before the point, hence decimals + 1 significant digits: 1234.5 with two
    // decimals keeps "123" and prints 1.23E+003.
    d.RoundToSignificant(decimals + 1);
    std::string out;
    if (d.Negative && !d.IsZero()) out.push_back('-');
    // Exponent counts the digits before the point, while scientific form has exactly one there, so
    // the printed exponent is one less. Zero needs its own case, or it would print -1.
    int exponent = d.IsZero() ? 0 : d.Exponent - 1;
    out.push_back(d.IsZero() ? '0' : d.Digits[0]);
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 1; i <= decimals; ++i)
            out.push_back(i < static_cast<int>(d.Digits.size()) ? d.Digits[i] : '0');
    }
    out.push_back(letter);
    return out + ExponentText(exponent, exponentDigits, true);
}

// General format: `precision` significant digits (0 = all the shortest text has), fixed
// notation unless the exponent is below -5 or reaches the precision.
std::string General(const FormatArg& value, DecimalDigits d, int precision, char letter) {
    int limit = precision;
    // Rounding must precede the choice of notation because a carry can raise the exponent: 99.9 at
    // two digits becomes 100, whose exponent 2 reaches the limit, so it prints as 1E+02.
    if (precision > 0) d.RoundToSignificant(precision);
    // Without a precision the type sets the switch to scientific form: a double of 1E+14 is still
    // written out in full, while 1E+15 is not. This limit only picks the notation and removes no
    // digits.
    if (limit == 0) {
        if (value.GetType() == FormatArg::Type::Float) limit = 7;
        else if (value.GetType() == FormatArg::Type::Double) limit = 15;
        else limit = 1000; // integers: never scientific
    }
    std::string out;
    if (d.Negative && !d.IsZero()) out.push_back('-');
    if (d.IsZero()) {
        // The shortest text keeps the sign of a negative zero.
        bool negativeZero = (value.GetType() == FormatArg::Type::Float && std::signbit(value.Float())) ||
                            (value.GetType() == FormatArg::Type::Double && std::signbit(value.Double()));
        return negativeZero && precision == 0 ? "-0" : "0";
    }
    int exponent = d.Exponent - 1;
    if (exponent >= -5 && exponent < limit) {
        out += IntegralDigits(d, 1);
        // The number of stored digits to the right of the point: "125" with Exponent 1 has two,
        // and "12" with Exponent -3 has five, giving 0.00012.
        int decimals = static_cast<int>(d.Digits.size()) - d.Exponent;
        if (decimals > 0) {
            out.push_back('.');
            out += FractionDigits(d, decimals);
        }
        return out;
    }
    out.push_back(d.Digits[0]);
    if (d.Digits.size() > 1) {
        out.push_back('.');
        out.append(d.Digits, 1, std::string::npos);
    }
    out.push_back(letter);
    return out + ExponentText(exponent, 2, true);
}

std::string Hexadecimal(const FormatArg& value, int minDigits, bool upper) {
    uint64_t bits = value.GetType() == FormatArg::Type::Signed ? static_cast<uint64_t>(value.Signed()) : value.Unsigned();
    // A negative value was sign-extended to 64 bits when stored, so the mask cuts it back to its
    // own width: -1 as a 32-bit int gives FFFFFFFF, not sixteen digits. Width 64 skips this, since
    // shifting by 64 is undefined.
    if (value.Bits() < 64) bits &= (uint64_t{1} << value.Bits()) - 1;
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    // The body runs at least once, so zero still yields one digit.
    do {
        out.insert(out.begin(), alphabet[bits & 15]);
        bits >>= 4;
    } while (bits != 0);
    if (static_cast<int>(out.size()) < minDigits) out.insert(0, minDigits - out.size(), '0');
    return out;
}

// Accepts one ASCII letter followed by digits only. The length cap leaves at most nine digits, so
// precision fits in an int, and -1 means that none was given. An unknown letter is accepted here
// as well and makes Standard throw, rather than being tried as a custom pattern. The letter is set
// only on success.
bool IsStandard(std::string_view pattern, char& letter, int& precision) {
    if (pattern.empty() || pattern.size() > 10) return false;
    char c = pattern[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    precision = -1;
    for (size_t i = 1; i < pattern.size(); ++i) {
        if (pattern[i] < '0' || pattern[i] > '9') return false;
        precision = (precision < 0 ? 0 : precision) * 10 + (pattern[i] - '0');
    }
    letter = c;
    return true;
}

std::string Standard(const FormatArg& value, char letter, int precision) {
    if (precision > MaxPrecision) throw FormatError("Format precision is too large.");
    // Clearing bit 0x20 upper-cases an ASCII letter, so one switch handles both cases; the
    // original letter still decides the case of hexadecimal digits and of the exponent letter.
    char upper = static_cast<char>(letter & ~0x20);
    DecimalDigits d = ToDigits(value);
    switch (upper) {
    case 'D': {
        if (!IsInteger(value)) throw FormatError("Format specifier was invalid.");
        std::string out;
        // Integers are not rounded here and a set sign flag means a value below zero, so no zero
        // test is needed.
        if (d.Negative) out.push_back('-');
        return out + IntegralDigits(d, precision < 0 ? 1 : precision);
    }
    case 'X':
        if (!IsInteger(value)) throw FormatError("Format specifier was invalid.");
        return Hexadecimal(value, precision < 0 ? 1 : precision, letter == 'X');
    case 'F': return Fixed(d, precision < 0 ? 2 : precision, false);
    case 'N': return Fixed(d, precision < 0 ? 2 : precision, true);
    case 'P': {
        // Scaling happens before Fixed rounds, so the decimals apply to the percentage: 0.12345
        // becomes 12.345 and prints "12.35 %" by default.
        d.Shift(2);
        return Fixed(d, precision < 0 ? 2 : precision, true) + " %";
    }
    case 'C': {
        // Rounds early to learn whether a negative amount survives as nonzero, then clears the
        // sign so that Fixed does not put the minus between the currency sign and the digits. -1.5
        // gets its minus in front of the symbol.
        d.RoundToDecimals(precision < 0 ? 2 : precision);
        bool negative = d.Negative && !d.IsZero();
        d.Negative = false;
        std::string text = "\xC2\xA4" + Fixed(d, precision < 0 ? 2 : precision, true); // ¤
        return negative ? "-" + text : text;
    }
    case 'E': return Scientific(d, precision < 0 ? 6 : precision, letter, 3);
    case 'G': return General(value, d, precision < 0 ? 0 : precision, letter == 'g' ? 'e' : 'E');
    // Any precision given with R is ignored, and the exponent letter is a capital even for r.
    case 'R': return General(value, d, 0, 'E');
    default: throw FormatError("Format specifier was invalid.");
    }
}

// ---- custom patterns ----

struct CustomPattern {
    // A view into the caller's pattern, which must outlive this struct.
    std::string_view Text;
    int IntegralPlaceholders = 0;
    // Index of the leftmost '0' among the integral placeholders, or -1 without one. Every
    // placeholder from there on prints a digit: "##0#" has index 2 of 4, so at least two digits
    // appear.
    int FirstIntegralZero = -1;
    int DecimalPlaceholders = 0;
    // Position of the last '0' after the point, so ".0#0#" always shows three decimals.
    int MinDecimals = 0;
    bool Grouping = false;
    // Power of ten applied before rounding, the sum of percent, per mille and scaling commas.
    int Shift = 0;
    bool Scientific = false;
    bool ExponentAlwaysSigned = false;
    int ExponentDigits = 0;
};

// The length of an exponent marker ("E0", "e+00", "E-0") at i, or 0.
size_t ExponentMarker(std::string_view s, size_t i, bool& alwaysSigned, int& digits) {
    if (s[i] != 'E' && s[i] != 'e') return 0;
    size_t j = i + 1;
    alwaysSigned = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
        alwaysSigned = s[j] == '+';
        ++j;
    }
    size_t start = j;
    while (j < s.size() && s[j] == '0') ++j;
    // The letter needs at least one '0' after it; otherwise it is ordinary text, as in "0 EUR",
    // and digits is left unset.
    if (j == start) return 0;
    digits = static_cast<int>(j - start);
    return j - i;
}

// Skips a quoted literal or an escape starting at i; returns the index after it, or i.
size_t SkipLiteral(std::string_view s, size_t i) {
    char c = s[i];
    // A result other than i tells the caller that a literal was passed over. A backslash at the
    // very end or a quote without its partner runs to the end of the text.
    if (c == '\\') return i + 2 <= s.size() ? i + 2 : s.size();
    if (c == '\'' || c == '"') {
        size_t close = s.find(c, i + 1);
        return close == std::string_view::npos ? s.size() : close + 1;
    }
    return i;
}

CustomPattern Analyse(std::string_view text) {
    CustomPattern p;
    p.Text = text;
    bool afterPoint = false;
    int pendingCommas = 0;
    for (size_t i = 0; i < text.size();) {
        size_t skip = SkipLiteral(text, i);
        if (skip != i) {
            i = skip;
            continue;
        }
        char c = text[i];
        if (c == '0' || c == '#') {
            if (afterPoint) {
                ++p.DecimalPlaceholders;
                if (c == '0') p.MinDecimals = p.DecimalPlaceholders;
            } else {
                // A comma counts as grouping only once another integral placeholder follows it.
                // Commas still pending at the point or at the end each divide by a thousand, so
                // "#,##0" groups while "0,," shifts by -6.
                if (pendingCommas > 0) p.Grouping = true;
                pendingCommas = 0;
                if (c == '0' && p.FirstIntegralZero < 0) p.FirstIntegralZero = p.IntegralPlaceholders;
                ++p.IntegralPlaceholders;
            }
        } else if (c == ',' && !afterPoint) {
            // Commas before the first placeholder have no effect.
            if (p.IntegralPlaceholders > 0) ++pendingCommas;
        } else if (c == '.' && !afterPoint) {
            p.Shift -= 3 * pendingCommas;
            pendingCommas = 0;
            afterPoint = true;
        } else if (c == '%') {
            // Only the scale is recorded here; Render prints the sign itself as ordinary text.
            p.Shift += 2;
        } else if (text.compare(i, PerMille.size(), PerMille) == 0) {
            p.Shift += 3;
            i += PerMille.size();
            continue;
        } else if (!p.Scientific) {
            bool sign;
            int digits;
            size_t length = ExponentMarker(text, i, sign, digits);
            // An exponent marker counts only after some digit placeholder; before that the letter
            // is plain text.
            if (length > 0 && (p.IntegralPlaceholders + p.DecimalPlaceholders) > 0) {
                p.Shift -= 3 * pendingCommas;
                pendingCommas = 0;
                p.Scientific = true;
                p.ExponentAlwaysSigned = sign;
                p.ExponentDigits = digits;
                i += length;
                // Placeholders after the exponent are plain text.
                afterPoint = true;
                continue;
            }
        }
        ++i;
    }
    // Commas that met a point or an exponent marker were already settled there, so this covers
    // patterns that end without either.
    if (!afterPoint) p.Shift -= 3 * pendingCommas;
    return p;
}

struct Prepared {
    std::string Integral;
    std::string Fraction;
    int Exponent = 0;
    // Judged after scaling and rounding, so a small nonzero value can count as zero.
    bool IsZero = true;
};

Prepared Prepare(const CustomPattern& p, DecimalDigits d) {
    // Scaling comes first so that rounding works on the number as shown: 0.126 in "0%" becomes
    // 12.6 and then 13.
    d.Shift(p.Shift);
    Prepared out;
    if (p.Scientific) {
        int integralCount = p.IntegralPlaceholders;
        int significant = integralCount + p.DecimalPlaceholders;
        d.RoundToSignificant(significant < 1 ? 1 : significant);
        out.IsZero = d.IsZero();
        int shown = integralCount > 0 ? integralCount : 0;
        // The integral placeholders take the leading digits and the exponent makes up for them:
        // 12345 in "00.0E+0" rounds to "123", shows two digits before the point and has exponent 5
        // - 2 = 3, giving 12.3E+3.
        out.Exponent = d.IsZero() ? 0 : d.Exponent - shown;
        for (int i = 0; i < shown; ++i)
            out.Integral.push_back(i < static_cast<int>(d.Digits.size()) ? d.Digits[i] : '0');
        for (int i = shown; i < significant; ++i)
            out.Fraction.push_back(i < static_cast<int>(d.Digits.size()) ? d.Digits[i] : '0');
    } else {
        d.RoundToDecimals(p.DecimalPlaceholders);
        out.IsZero = d.IsZero();
        int minIntegral = p.FirstIntegralZero < 0 ? 0 : p.IntegralPlaceholders - p.FirstIntegralZero;
        out.Integral = IntegralDigits(d, minIntegral);
        // Takes one digit per decimal placeholder; the loop below then drops trailing zeros down
        // to MinDecimals. For 1.5 in "0.0##" the fraction "500" shrinks to "5".
        out.Fraction = FractionDigits(d, p.DecimalPlaceholders);
    }
    while (static_cast<int>(out.Fraction.size()) > p.MinDecimals && out.Fraction.back() == '0') out.Fraction.pop_back();
    return out;
}

std::string Render(const CustomPattern& p, const Prepared& number, bool withMinus) {
    std::string out;
    // The automatic minus goes before everything, including literal text at the start of the
    // pattern.
    if (withMinus) out.push_back('-');
    std::string_view s = p.Text;
    int placeholder = 0;
    int fractionIndex = 0;
    bool afterPoint = false;
    bool exponentDone = false;
    const int integralLength = static_cast<int>(number.Integral.size());
    const int total = p.IntegralPlaceholders;
    bool integralDone = false;
    auto emitIntegral = [&](int position) { // position: power of ten of the digit, from the right
        out.push_back(number.Integral[integralLength - 1 - position]);
        // The comma depends on the digit's place in the number, not in the pattern, so every group
        // is separated wherever the pattern had its comma.
        if (p.Grouping && position > 0 && position % 3 == 0) out.push_back(',');
    };
    auto flushIntegral = [&]() {
        // Digits beyond the placeholders go before the first one; with no integral
        // placeholder at all they stand before the point.
        if (integralDone) return;
        integralDone = true;
        // For 1234 in the pattern "0" this writes 1, 2 and 3, and the placeholder itself then
        // writes the 4.
        for (int position = integralLength - 1; position >= total; --position) emitIntegral(position);
    };
    for (size_t i = 0; i < s.size();) {
        char c = s[i];
        if (c == '\\') {
            if (i + 1 < s.size()) out.push_back(s[i + 1]);
            // This may step past the end after a final backslash; the loop condition is a
            // less-than test, so it simply stops.
            i += 2;
            continue;
        }
        if (c == '\'' || c == '"') {
            size_t close = s.find(c, i + 1);
            size_t end = close == std::string_view::npos ? s.size() : close;
            out.append(s.substr(i + 1, end - i - 1));
            i = close == std::string_view::npos ? s.size() : close + 1;
            continue;
        }
        if ((c == '0' || c == '#') && !exponentDone) {
            if (!afterPoint) {
                if (placeholder == 0) flushIntegral();
                int position = total - 1 - placeholder;
                // A number shorter than the pattern leaves its leading placeholders blank. Zeros
                // demanded by '0' are already part of Integral, so '0' and '#' need no distinction
                // here.
                if (position < integralLength) emitIntegral(position);
                ++placeholder;
            } else {
                // Trimmed decimals print nothing, but the index still advances to keep later
                // placeholders in step.
                if (fractionIndex < static_cast<int>(number.Fraction.size())) out.push_back(number.Fraction[fractionIndex]);
                ++fractionIndex;
            }
            ++i;
            continue;
        }
        if (c == ',' && !exponentDone) {
            ++i; // grouping or scaling, never printed
            continue;
        }
        if (c == '.' && !afterPoint && !exponentDone) {
            // A pattern such as ".00" has no integral placeholder to trigger the flush, so 12.5
            // gets its "12" here.
            if (total == 0) flushIntegral();
            afterPoint = true;
            // The point disappears along with an empty fraction: 3 in "0.##" prints as "3".
            if (!number.Fraction.empty()) out.push_back('.');
            ++i;
            continue;
        }
        if (p.Scientific && !exponentDone) {
            bool sign;
            int digits;
            size_t length = ExponentMarker(s, i, sign, digits);
            if (length > 0) {
                if (total == 0) flushIntegral();
                // The exponent letter keeps the case used in the pattern.
                out.push_back(c);
                out += ExponentText(number.Exponent, p.ExponentDigits, p.ExponentAlwaysSigned);
                exponentDone = true;
                afterPoint = true;
                i += length;
                continue;
            }
        }
        out.push_back(c);
        ++i;
    }
    return out;
}

// Splits at semicolons outside quotes and escapes into at most three sections; later semicolons
// stay in the third. The last piece is always added, so the result has at least one entry, even
// for an empty pattern.
std::vector<std::string_view> Sections(std::string_view pattern) {
    std::vector<std::string_view> sections;
    size_t start = 0;
    for (size_t i = 0; i < pattern.size();) {
        size_t skip = SkipLiteral(pattern, i);
        if (skip != i) {
            i = skip;
            continue;
        }
        if (pattern[i] == ';' && sections.size() < 2) {
            sections.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
        ++i;
    }
    sections.push_back(pattern.substr(start));
    return sections;
}

std::string Custom(const FormatArg& value, std::string_view pattern) {
    DecimalDigits d = ToDigits(value);
    auto sections = Sections(pattern);
    CustomPattern first = Analyse(sections[0]);
    const bool negative = d.Negative && !d.IsZero();
    // Negative values use the second section (without an automatic minus) when it exists
    // and is not empty; a value that is or rounds to zero uses the third one.
    bool useNegative = negative && sections.size() >= 2 && !sections[1].empty();
    CustomPattern chosen = useNegative ? Analyse(sections[1]) : first;
    Prepared number = Prepare(chosen, d);
    // Whether the value is zero depends on the chosen section's own scaling and decimals: -0.001
    // in "0.00;(0.00);zero" picks the second section, rounds to zero there and ends up as "zero".
    if (number.IsZero && sections.size() == 3) {
        chosen = sections[2].empty() ? first : Analyse(sections[2]);
        // Prepared again from the unrounded digits, because this section may have other
        // placeholders or another scale.
        number = Prepare(chosen, d);
        return Render(chosen, number, false);
    }
    // The minus is added only when the first section serves a negative value that did not round to
    // zero; a negative section is expected to show the sign in its own text.
    return Render(chosen, number, negative && !useNegative && !number.IsZero);
}

} // namespace

// Strings and booleans ignore the pattern altogether, even one that would be invalid for a number.
std::string FormatValue(const FormatArg& value, std::string_view pattern) {
    switch (value.GetType()) {
    case FormatArg::Type::String: return std::string(value.String());
    case FormatArg::Type::Bool: return value.Signed() ? "True" : "False";
    default: break;
    }
    std::string special;
    // This has to come before any call to ToDigits, which can only represent finite values.
    if (NonFinite(value, special)) return special;
    if (pattern.empty()) return General(value, ToDigits(value), 0, 'E');
    char letter;
    int precision;
    // The standard form is tried first, so "E0" means scientific with no decimals, while "0E0" is
    // a custom pattern.
    if (IsStandard(pattern, letter, precision)) return Standard(value, letter, precision);
    return Custom(value, pattern);
}

} // namespace Engine
