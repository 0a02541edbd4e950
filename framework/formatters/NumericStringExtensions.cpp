#include "framework/formatters/NumericStringExtensions.h"

namespace Corvane::Utils {

const std::array<std::string, NumericStringExtensions::BufferSize>& NumericStringExtensions::Strings() {
    // Filled eagerly for all values on first use; a function-local static is also safe to race on.
    static const std::array<std::string, BufferSize> strings = [] {
        std::array<std::string, BufferSize> table;
        for (int i = 0; i < BufferSize; ++i) table[static_cast<std::size_t>(i)] = std::to_string(i);
        return table;
    }();
    return strings;
}

std::string NumericStringExtensions::ToCachedString(int value) {
    if (const std::string* cached = CachedEntry(value)) return *cached;
    return std::to_string(value);
}

const std::string* NumericStringExtensions::CachedEntry(int value) {
    return IsCached(value) ? &Strings()[static_cast<std::size_t>(value)] : nullptr;
}

} // namespace Corvane::Utils
