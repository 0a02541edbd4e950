/*
 * Expands a pattern in one left-to-right pass: literal bytes are copied, doubled braces shrink to
 * one, and each format item is parsed where it stands, its argument turned into text by
 * FormatValue and padded. A single cursor, i, moves through all of this, and each branch leaves it
 * just past what it consumed. Errors are thrown, so a partly built result never reaches the
 * caller.
 */
#include "engine/text/CompositeFormat.h"

namespace Engine {
namespace {

// Both limits are tested after each digit, so the value before the next multiplication stays below
// 1,000,000 and the int cannot overflow, however long the digit run is.
constexpr int MaxIndex = 1'000'000;
constexpr int MaxAlignment = 1'000'000;

[[noreturn]] void Invalid() { throw FormatError("Input string was not in a correct format."); }

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so a two-byte letter takes
// one column of the alignment, not two.
size_t CodePoints(std::string_view text) {
    size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

void SkipSpaces(std::string_view s, size_t& i) {
    while (i < s.size() && s[i] == ' ') ++i;
}

} // namespace

std::string FormatComposite(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            Invalid();
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        // A format item: {index[,alignment][:pattern]}
        ++i;
        // The index must follow the brace at once: blanks are accepted after it, but "{ 0}" is
        // malformed.
        if (i >= pattern.size() || pattern[i] < '0' || pattern[i] > '9') Invalid();
        int index = 0;
        while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') {
            index = index * 10 + (pattern[i] - '0');
            if (index >= MaxIndex) Invalid();
            ++i;
        }
        SkipSpaces(pattern, i);
        int alignment = 0;
        if (i < pattern.size() && pattern[i] == ',') {
            ++i;
            SkipSpaces(pattern, i);
            bool leftAligned = false;
            if (i < pattern.size() && pattern[i] == '-') {
                leftAligned = true;
                ++i;
            }
            if (i >= pattern.size() || pattern[i] < '0' || pattern[i] > '9') Invalid();
            while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') {
                alignment = alignment * 10 + (pattern[i] - '0');
                if (alignment >= MaxAlignment) Invalid();
                ++i;
            }
            if (leftAligned) alignment = -alignment;
            SkipSpaces(pattern, i);
        }
        std::string_view numeric;
        if (i < pattern.size() && pattern[i] == ':') {
            size_t start = ++i;
            while (i < pattern.size() && pattern[i] != '}') {
                // The first closing brace ends the item, even inside quotes, so a numeric pattern
                // cannot contain braces.
                if (pattern[i] == '{') Invalid();
                ++i;
            }
            numeric = pattern.substr(start, i - start);
        }
        if (i >= pattern.size() || pattern[i] != '}') Invalid();
        ++i;
        if (index >= static_cast<int>(args.size()))
            throw FormatError("Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
        std::string text = FormatValue(args[static_cast<size_t>(index)], numeric);
        size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        size_t length = CodePoints(text);
        // Alignment is a minimum width: 42 with alignment 6 gets four spaces in front, and longer
        // text is never cut.
        if (length < width && alignment > 0) out.append(width - length, ' ');
        out += text;
        if (length < width && alignment < 0) out.append(width - length, ' ');
    }
    return out;
}

} // namespace Engine
