/*
 * Supplies the non-template steps of the named-asset lookup: the name check, then the file read,
 * then the JSON parse. A source or JSON exception becomes a report entry and an empty result, a
 * read failure on the requesting field and malformed JSON on the file itself.
 */
#include "game/shell/settings/loading/SettingsLibrary.h"

#include <stdexcept>

namespace Game::Settings {

bool SettingsLibrary::IsValidName(const std::string& name) {
    // The name becomes part of a file path, so a leading dot rules out ".." and the list below,
    // having no slash, stops "a/b" at its second character.
    if (name.empty() || name.size() > 120 || name[0] == '.' || name[0] == ' ') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.' || c == ' ';
        if (!ok) return false;
    }
    return true;
}

std::optional<Engine::Json> SettingsLibrary::Parse(const std::string& path, const std::string& text) {
    try {
        return Engine::ParseJson(text, [&](const std::string& object, const std::string& key) {
            _report.Warning(path, SettingsReader::Join(object, key), "duplicate key; the last one is used");
        });
    } catch (const Engine::JsonError& e) {
        _report.Error(path, "", std::string("malformed JSON: ") + e.what());
        return std::nullopt;
    }
}

std::optional<std::string> SettingsLibrary::ReadFile(const std::string& path, SettingsReader& requester,
                                                     const std::string& field) {
    try {
        return _source.ReadFile(path);
    } catch (const std::exception& e) {
        requester.Error(field, e.what());
        return std::nullopt;
    }
}

} // namespace Game::Settings
