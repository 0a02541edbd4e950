#pragma once

#include "engine/json/Json.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Game {

// Stored documents: an object's JSON text under a preference key, flushed at every write.
//
// A document that cannot be read is not fatal: the warning "Can't load T from key \"<key>\": ..."
// is logged, the caller keeps its current values, and the unreadable text is copied to the side
// key "<key>.damaged" (or "<key>.damaged.2", ... when that holds another text) before anything
// can overwrite it, so a damaged profile is never silently lost.
class StorageUtil {
public:
    // A new T read from the text under the key; null when the key is absent or empty, or (with
    // the warning and the side copy) when the text is not a readable T.
    template <class T>
    static std::unique_ptr<T> LoadData(std::string_view key) {
        std::optional<std::string> text = ReadText(key);
        if (!text) return nullptr;
        auto data = std::make_unique<T>();
        try {
            Engine::FromJson(Engine::ParseJson(*text, key), *data);
        } catch (const std::exception& e) {
            ReportLoadFailure(key, *text, e.what());
            return nullptr;
        }
        return data;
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
    // Copies the text to the first side key of the key that is free or already holds it; returns
    // that side key (empty when none could be used).
    static std::string KeepDamagedCopy(std::string_view key, const std::string& text);

    static constexpr int MaxDamagedCopies = 20;
};

} // namespace Game
