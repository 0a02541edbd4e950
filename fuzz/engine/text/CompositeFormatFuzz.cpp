// Arbitrary format strings: as a composite pattern over arguments of every kind, and as a
// numeric pattern for single values. A malformed pattern may throw FormatError, nothing else.
#include "engine/text/CompositeFormat.h"

#include <cstdint>
#include <limits>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string pattern(reinterpret_cast<const char*>(data), size);
    try {
        Engine::Format(pattern, 12345, -2.45f, 0.1, "text", std::numeric_limits<int64_t>::min(),
                       std::numeric_limits<uint64_t>::max(), true, 1e300, -0.0f, std::numeric_limits<float>::quiet_NaN());
    } catch (const Engine::FormatError&) {
    }
    const Engine::FormatArg values[] = {0, -7, 1234567, 1.05f, -0.004f, 2.5, 1e-30, std::numeric_limits<double>::max(),
                                        std::numeric_limits<int32_t>::min(), static_cast<int8_t>(-1)};
    for (const auto& value : values) {
        try {
            Engine::FormatValue(value, pattern);
        } catch (const Engine::FormatError&) {
        }
    }
    return 0;
}
