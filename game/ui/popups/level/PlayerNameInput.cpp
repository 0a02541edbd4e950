/*
 * Cleans a typed player name. Sanitize decodes the UTF-8 bytes into code points, drops control
 * characters, trims, cuts to the length limit and encodes the rest again. Working on code points
 * keeps the cut from splitting a character, and since Decode yields only valid ones, the result is
 * well-formed UTF-8.
 */
#include "game/ui/popups/level/PlayerNameInput.h"

#include <cstdint>
#include <vector>

namespace Game {

namespace {

// Not a control character, so each replaced byte stays visible in the name and counts towards the
// limit.
constexpr char32_t Replacement = 0xFFFD;

// Decodes one code point at `i`, moving `i` past it; an ill-formed sequence (overlong, a
// surrogate, beyond U+10FFFF, cut short) gives the replacement and skips one byte.
char32_t Decode(std::string_view text, size_t& i) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and fail
    // the comparisons.
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length = 0;
    char32_t value = 0;
    // The smallest value that needs this many bytes; anything below it is an overlong form. 0xC0
    // 0x80 decodes to 0, under 0x80, and is refused.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        // A stray continuation byte or an invalid lead ends up here. Moving by one byte lets
        // decoding resume at the next possible lead.
        ++i;
        return Replacement;
    }
    if (i + static_cast<size_t>(length) > text.size()) {
        ++i;
        return Replacement;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + static_cast<size_t>(k));
        if ((next & 0xC0) != 0x80) {
            ++i;
            return Replacement;
        }
        // Each continuation byte adds six bits: 0xC3 0xA9 starts with 3 and gives 3 x 64 + 0x29 =
        // 0xE9.
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return Replacement;
    }
    i += static_cast<size_t>(length);
    return value;
}

// Expects a code point Decode has accepted; it makes no range check of its own.
void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Covers tab and line breaks, delete, the C1 range, and the line and paragraph separators. They
// are removed and not turned into spaces, so "a", tab, "b" becomes "ab".
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }
bool IsSpace(char32_t c) { return c == ' ' || c == 0xA0 || c == 0x3000; }

void Trim(std::vector<char32_t>& points) {
    size_t begin = 0;
    while (begin < points.size() && IsSpace(points[begin])) ++begin;
    size_t end = points.size();
    while (end > begin && IsSpace(points[end - 1])) --end;
    points = std::vector<char32_t>(points.begin() + static_cast<std::ptrdiff_t>(begin),
                                   points.begin() + static_cast<std::ptrdiff_t>(end));
}

} // namespace

std::string PlayerNameInput::Sanitize(std::string_view text) {
    std::vector<char32_t> points;
    for (size_t i = 0; i < text.size();) {
        const char32_t c = Decode(text, i);
        if (!IsControl(c)) points.push_back(c);
    }
    // Trimming before the cut keeps leading spaces from using up the limit.
    Trim(points);
    if (points.size() > static_cast<size_t>(MaxCharacters)) points.resize(MaxCharacters);
    // The cut can leave a space at the end: with a limit of 5, "abcd ef" becomes "abcd " and then
    // "abcd". A name of spaces alone comes out empty.
    Trim(points);
    std::string out;
    for (char32_t c : points) Encode(c, out);
    return out;
}

} // namespace Game
