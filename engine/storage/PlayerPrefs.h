#pragma once

#include "engine/storage/PreferenceStore.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// The game's preference store, opened on first use in the data folder:
// SetDataDirectory(...) (the --data-dir switch), else $CRITTERHOLD_DATA_DIR, else
// $XDG_DATA_HOME/critterhold or ~/.local/share/critterhold. Tests always set a temporary one.
// Changes are kept in memory until Save(). Main thread.
class PlayerPrefs {
public:
    static constexpr const char* FileName = "preferences.json";

    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool HasKey(std::string_view key);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Flushes to disk; false (and an error logged) when the file could not be written.
    static bool Save();

    // Moves the store to another folder: the store reopens there on next use; changes not
    // saved to the previous folder are dropped. An empty path goes back to the default folder.
    static void SetDataDirectory(std::filesystem::path directory);
    static std::filesystem::path DataDirectory();
    // The seam for file failures in tests (nullptr for the real file system); reopens the store.
    static void SetFileOperations(std::shared_ptr<FileOperations> files);
    // Forgets the open store: the next call reads the file again.
    static void Reload();

    static PreferenceStore& Store();
};

} // namespace Engine
