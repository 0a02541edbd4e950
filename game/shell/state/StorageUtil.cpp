/*
 * Reads and writes document texts in the player preferences and puts unreadable ones aside. Both
 * report methods log first and then go through KeepDamagedCopy, which looks for a side key without
 * overwriting one that holds a different text.
 */
#include "game/shell/state/StorageUtil.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace Game {

std::optional<std::string> StorageUtil::ReadText(std::string_view key) {
    if (!Engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    std::string text = Engine::PlayerPrefs::GetString(key);
    // An empty text counts as absent, so it is not reported as damaged.
    if (text.empty()) return std::nullopt;
    return text;
}

bool StorageUtil::SaveText(const std::string& text, std::string_view key) {
    Engine::PlayerPrefs::SetString(key, text);
    return Engine::PlayerPrefs::Save();
}

void StorageUtil::ReportLoadFailure(std::string_view key, const std::string& text, std::string_view message) {
    Engine::Log::Warning("Can't load T from key \"" + std::string(key) + "\": " + std::string(message));
    KeepDamagedCopy(key, text);
}

void StorageUtil::WarnField(std::string_view key, std::string_view field, std::string_view message) {
    // The reader's message starts with the nested path when there is one ("[2].Type: ...").
    const bool nested = !message.empty() && (message.front() == '[' || message.front() == '.');
    Engine::Log::Warning("Can't load field \"" + std::string(field) + "\" of \"" + std::string(key) + "\"" +
                         (nested ? " at " : ": ") + std::string(message) + "; it is not loaded");
}

void StorageUtil::ReportFieldIssues(std::string_view key, const std::string& text,
                                    const std::vector<Engine::JsonFieldIssue>& issues) {
    for (const Engine::JsonFieldIssue& issue : issues) WarnField(key, issue.Field, issue.Message);
    KeepDamagedCopy(key, text);
}

// Tries "<key>.damaged", then "<key>.damaged.2" and so on up to "<key>.damaged.20".
std::string StorageUtil::KeepDamagedCopy(std::string_view key, const std::string& text) {
    const std::string base = std::string(key) + ".damaged";
    for (int n = 1; n <= MaxDamagedCopies; ++n) {
        const std::string side = n == 1 ? base : base + "." + std::to_string(n);
        if (Engine::PlayerPrefs::HasKey(side)) {
            // The same text is already kept here, so loading one damaged document again and again
            // takes up a single side key.
            if (Engine::PlayerPrefs::GetString(side) == text) return side;
            continue;
        }
        Engine::PlayerPrefs::SetString(side, text);
        // An empty result tells the caller that the copy was not flushed.
        if (!Engine::PlayerPrefs::Save()) return {};
        Engine::Log::Warning("The unreadable text of \"" + std::string(key) + "\" is kept under \"" + side + "\"");
        return side;
    }
    Engine::Log::Error("The unreadable text of \"" + std::string(key) + "\" could not be kept: " +
                       std::to_string(MaxDamagedCopies) + " damaged copies are stored already");
    return {};
}

} // namespace Game
