#pragma once

#include <string>
#include <string_view>

namespace Game {

// The name the settings popup's field may store: typed text comes from outside and ends up in
// the stored player state, so it is cleaned before it is kept.
struct PlayerNameInput {
    static constexpr int MaxCharacters = 16;

    // Invalid UTF-8 replaced by U+FFFD, control characters (C0, DEL, C1) and line or paragraph
    // separators removed, leading and trailing spaces trimmed, then cut to MaxCharacters code
    // points (and trimmed again at the end). An empty result means "keep the current name".
    static std::string Sanitize(std::string_view text);
};

} // namespace Game
