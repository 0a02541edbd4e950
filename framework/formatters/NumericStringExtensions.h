#pragma once

#include <array>
#include <string>

namespace Corvane::Utils {

// Decimal texts of small counters from a table filled once, so that counters redrawn every frame do not
// build their text each time. The text is returned by value: every int's text fits the string's inline
// buffer, so neither a cached nor a converted text allocates, and no caller holds a reference into the table.
class NumericStringExtensions {
public:
    static constexpr int BufferSize = 1000;

    // 0..999 are copied from the table; other values, negative ones included, are converted at each call.
    static std::string ToCachedString(int value);

    // The table entry itself for 0..999 (the same object on every call); null for other values.
    static const std::string* CachedEntry(int value);

    // True when the value's text comes from the table.
    static bool IsCached(int value) { return value >= 0 && value < BufferSize; }

private:
    static const std::array<std::string, BufferSize>& Strings();
};

} // namespace Corvane::Utils
