#pragma once

#include "engine/text/FormatArg.h"
#include "engine/text/NumberFormat.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

// Composite formatting in the invariant culture: literal text with placeholders
// "{index[,alignment][:pattern]}"; "{{" and "}}" stand for braces. The pattern is a numeric
// pattern (see FormatValue). A positive alignment pads on the left, a negative one on the right.
// Throws FormatError for a malformed pattern or an index beyond the arguments.
std::string FormatComposite(std::string_view pattern, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatComposite(pattern, std::span<const FormatArg>(list.data(), list.size()));
}

} // namespace Engine
