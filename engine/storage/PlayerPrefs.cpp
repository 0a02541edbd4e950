/*
 * Puts one process-wide PreferenceStore behind static functions. The store is created on the first
 * call that needs it, from the folder and file operations set at that moment; changing either, or
 * calling Reload, destroys it so that the next call opens a new one. Unsaved changes go with the
 * destroyed store, so call Save first if they matter.
 */
#include "engine/storage/PlayerPrefs.h"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

namespace Engine {
namespace {

struct PrefsState {
    // Recursive because Store calls DataDirectory while it holds the lock, and DataDirectory locks
    // again; a plain mutex would deadlock there.
    std::recursive_mutex Mutex;
    std::optional<std::filesystem::path> Directory;
    std::shared_ptr<FileOperations> Files;
    std::unique_ptr<PreferenceStore> Store;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

std::filesystem::path DefaultDirectory() {
    // A variable that is set but empty counts as unset, here and for the two below.
    if (const char* dir = std::getenv("CRITTERHOLD_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "critterhold";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        // Without HOME, the user database gives the folder; if that fails too, the path is
        // relative to the working directory.
        if (const passwd* entry = getpwuid(getuid())) home = entry->pw_dir;
    }
    std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::path(".");
    return base / ".local" / "share" / "critterhold";
}

} // namespace

PreferenceStore& PlayerPrefs::Store() {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    if (!state.Store)
        state.Store = std::make_unique<PreferenceStore>(DataDirectory() / FileName,
                                                        state.Files ? state.Files : FileOperations::System());
    // The lock ends with this return. The reference is valid only until SetDataDirectory,
    // SetFileOperations or Reload resets the store, so do not keep it across those calls.
    return *state.Store;
}

std::filesystem::path PlayerPrefs::DataDirectory() {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    return state.Directory ? *state.Directory : DefaultDirectory();
}

void PlayerPrefs::SetDataDirectory(std::filesystem::path directory) {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    if (directory.empty()) state.Directory.reset();
    else state.Directory = std::move(directory);
    state.Store.reset();
}

void PlayerPrefs::SetFileOperations(std::shared_ptr<FileOperations> files) {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.Files = std::move(files);
    state.Store.reset();
}

void PlayerPrefs::Reload() {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.Store.reset();
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) { return Store().GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
void PlayerPrefs::SetInt(std::string_view key, int32_t value) { Store().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
bool PlayerPrefs::Save() { return Store().Save(); }

} // namespace Engine
