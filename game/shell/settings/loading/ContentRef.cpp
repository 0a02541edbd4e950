/*
 * Checks an authored content path and stores it in the caller's string only when it passes; a
 * refused value is reported on its field and leaves the string as it was.
 */
#include "game/shell/settings/loading/ContentRef.h"

namespace Game::Settings::ReaderDetail {

bool IsValidContentPath(const std::string& path) {
    if (path.empty()) return true;
    if (path.size() > 240 || path[0] == '/' || path.find('\\') != std::string::npos ||
        path.find(':') != std::string::npos)
        return false;
    // Only a path already in normal form passes: one that NormalizePath would rewrite is refused,
    // not corrected.
    return Engine::Resources::NormalizePath(path) == path;
}

void ReadContentPath(SettingsReader& reader, const Engine::Json& json, std::string& path, const std::string& field) {
    if (!json.is_string()) {
        reader.Mismatch(field, "a content path", json);
        return;
    }
    std::string text = json.get<std::string>();
    if (!IsValidContentPath(text)) {
        reader.Error(field, "\"" + text.substr(0, 60) + "\" is not a path inside the content folder");
        return;
    }
    path = std::move(text);
}

} // namespace Game::Settings::ReaderDetail
