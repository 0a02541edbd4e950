/*
 * Checks the legal-notice address in two stages, its two ends first and then its characters, and
 * stops at the first error so one bad address gives one report.
 */
#include "game/shell/settings/interface/SettingsPopupSettings.h"

#include <string_view>

namespace Game {

void SettingsPopupSettings::Validate(Settings::SettingsCheck& check) const {
    constexpr std::string_view scheme = "https://";
    constexpr std::string_view path = "/legal-notice/";
    const std::string_view url = PolicyURL;
    const bool hasScheme = url.substr(0, scheme.size()) == scheme;
    // The length test must come first: on a shorter address the subtraction would wrap around and
    // substr would throw.
    const bool hasPath = url.size() >= path.size() && url.substr(url.size() - path.size()) == path;
    // The scheme has 8 characters and the path 14, so an address needs at least 23 to have
    // something between them.
    if (!hasScheme || !hasPath || url.size() <= scheme.size() + path.size()) {
        check.Error("PolicyURL", "must be an https address ending in \"/legal-notice/\"");
        return;
    }
    for (char c : url) {
        // Without the cast, bytes above 0x7f would be negative where char is signed and would be
        // taken for control characters.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) {
            check.Error("PolicyURL", "must not hold spaces or control characters");
            return;
        }
    }
}

} // namespace Game
