#pragma once

#include "engine/text/FormatArg.h"

#include <string>
#include <string_view>

namespace Engine {

// Formats one value with a numeric pattern in the invariant culture: a standard format
// (a letter and an optional precision: "N0", "F2", "D3", "P1", "X8", "E", "G", "R", "C") or
// a custom pattern ("0.0", "00", "0.#", "#,##0", "0%", "#,##0.00;(#,##0.00);zero", "0.00E+00",
// quoted or escaped literals). Numbers are rounded half away from zero on their decimal text:
// a float or double is first turned into its shortest round-trip text, so 1.05f with "0.0"
// gives "1.1". A rounded result of zero has no minus sign. An empty pattern is the general
// format. Strings and bools ignore the pattern. Throws FormatError for an invalid standard format.
std::string FormatValue(const FormatArg& value, std::string_view pattern);

template <typename T>
std::string FormatNumber(T value, std::string_view numericPattern) {
    return FormatValue(FormatArg(value), numericPattern);
}

} // namespace Engine
