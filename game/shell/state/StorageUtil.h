#pragma once

#include "engine/json/Json.h"
#include "engine/json/JsonFieldReader.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Stored documents: an object's JSON text under a preference key, flushed at every write.
//
// A document is read field by field: a field that cannot be read (wrong kind, out of range) takes
// its default with the warning "Can't load field \"<field>\" of \"<key>\": ...", and the rest of
// the document loads. A document that cannot be read at all (not JSON, not an object) logs
// "Can't load T from key \"<key>\": ..." and the caller keeps its current values. Either way the
// stored text is first copied to the side key "<key>.damaged" (or "<key>.damaged.2", ... when that
// holds another text) before anything can overwrite it, so a damaged profile is never silently
// lost.
class StorageUtil {
public:
    // A new T read from the text under the key, its unreadable fields at their defaults; null
    // when the key is absent or empty, or (with the warning and the side copy) when the text is
    // not a JSON object.
    template <class T>
    static std::unique_ptr<T> LoadData(std::string_view key) {
        return Read(key, std::make_unique<T>());
    }
    // The same, starting from a copy of `current`: an unreadable field keeps its current value.
    template <class T>
    static std::unique_ptr<T> LoadData(std::string_view key, const T& current) {
        return Read(key, std::make_unique<T>(current));
    }

    // Writes the object's compact JSON under the key and flushes the store.
    template <class T>
    static void SaveData(const T& data, std::string_view key) {
        SaveText(Engine::ToJsonText(data), key);
    }

    // The text under the key; nullopt when absent or empty.
    static std::optional<std::string> ReadText(std::string_view key);
    // Writes the text under the key and flushes; false (error logged) when the flush failed.
    static bool SaveText(const std::string& text, std::string_view key);
    // The load warning, then the side copy of the text.
    static void ReportLoadFailure(std::string_view key, const std::string& text, std::string_view message);
    // One warning per field that took its default, then the side copy of the text.
    static void ReportFieldIssues(std::string_view key, const std::string& text,
                                  const std::vector<Engine::JsonFieldIssue>& issues);
    // The warning for one field of a document that keeps (or takes) its default.
    static void WarnField(std::string_view key, std::string_view field, std::string_view message);
    // Copies the text to the first side key of the key that is free or already holds it; returns
    // that side key (empty when none could be used).
    static std::string KeepDamagedCopy(std::string_view key, const std::string& text);

    static constexpr int MaxDamagedCopies = 20;

private:
    template <class T>
    static std::unique_ptr<T> Read(std::string_view key, std::unique_ptr<T> data) {
        std::optional<std::string> text = ReadText(key);
        if (!text) return nullptr;
        std::vector<Engine::JsonFieldIssue> issues;
        try {
            Engine::ReadJsonFieldByField(Engine::ParseJson(*text, key), *data, issues);
        } catch (const std::exception& e) {
            ReportLoadFailure(key, *text, e.what());
            return nullptr;
        }
        if (!issues.empty()) ReportFieldIssues(key, *text, issues);
        return data;
    }
};

} // namespace Game
