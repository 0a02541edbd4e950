#pragma once

#include "engine/storage/FileOperations.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// A key-value store of strings, 32-bit ints and floats kept in one file.
// Changes stay in memory until Save(), which replaces the file atomically: the new content
// goes to a temporary file that is fsynced and renamed over the old one, then the folder is
// fsynced, so a crash at any moment leaves either the old or the new complete file.
// A file that cannot be read is moved aside (kept, with a warning) and the store starts empty.
// A failed save is logged as an error and leaves the previous file whole; the changes stay
// in memory and the next Save() tries again.
class PreferenceStore {
public:
    using Value = std::variant<std::string, int32_t, float>;

    explicit PreferenceStore(std::filesystem::path file,
                             std::shared_ptr<FileOperations> files = FileOperations::System());

    // Typed reads: a missing key, or one that holds another type, gives the default.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    bool HasKey(std::string_view key) const;
    std::optional<Value> Get(std::string_view key) const;

    // A set replaces whatever the key held, of any type.
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file when anything changed since the last successful save. True when the
    // file on disk holds the store's content.
    bool Save();
    bool HasUnsavedChanges() const;

    const std::filesystem::path& FilePath() const { return _file; }
    size_t Count() const;

    // The file format, exposed for the fuzz target and tests: Parse gives nothing (and the
    // reason) for a text that is not a well-formed store file.
    static std::string Serialize(const std::map<std::string, Value, std::less<>>& entries);
    static std::optional<std::map<std::string, Value, std::less<>>> Parse(std::string_view text, std::string& error);

private:
    void Load();
    bool MoveAside();
    void Set(std::string_view key, Value value);

    mutable std::mutex _mutex;
    std::filesystem::path _file;
    std::shared_ptr<FileOperations> _files;
    std::map<std::string, Value, std::less<>> _entries;
    bool _dirty = false;
    // An unreadable file that could not be moved aside yet: never overwrite it.
    bool _unreadableInPlace = false;
};

} // namespace Engine
