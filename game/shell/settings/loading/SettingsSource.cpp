/*
 * Serves settings text and folder listings from a folder on disk or from a map in memory, behind
 * one interface. Disk paths go through NormalizePath before they are joined to the root, while the
 * memory source compares strings as given. An absent file comes back as no value; on disk any
 * other failed read throws, so a broken file is not mistaken for a missing one.
 */
#include "game/shell/settings/loading/SettingsSource.h"

#include "engine/files/ReadLimits.h"
#include "engine/files/RegularFile.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace Game::Settings {

FolderSettingsSource::FolderSettingsSource(std::filesystem::path root) : _root(std::move(root)) {}

FolderSettingsSource FolderSettingsSource::FromContent() {
    return FolderSettingsSource(Engine::Resources::ContentDirectory());
}

std::optional<std::string> FolderSettingsSource::ReadFile(const std::string& path) const {
    // Paths come from authored names: the library checks them, and nothing outside the
    // content folder is read whatever they hold.
    const std::string normal = Engine::Resources::NormalizePath(path);
    if (normal.empty()) return std::nullopt;
    const std::filesystem::path full = _root / normal;
    std::string text;
    const size_t cap = Engine::ReadLimits::SettingsFileBytes;
    const Engine::FileReadResult read = Engine::ReadRegularFile(full.string(), text, cap);
    switch (read.Status) {
    case Engine::FileReadStatus::Read: return text;
    case Engine::FileReadStatus::Missing: return std::nullopt;
    case Engine::FileReadStatus::TooLarge:
        throw std::runtime_error("\"" + full.string() + "\" is " + read.Describe(cap) + ", the cap for a settings file");
    default: throw std::runtime_error("cannot read \"" + full.string() + "\": " + read.Describe(cap));
    }
}

std::vector<std::string> FolderSettingsSource::ListFiles(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code error;
    const std::string normal = Engine::Resources::NormalizePath(folder);
    // NormalizePath can give an empty string for a folder it does not accept, but an empty request
    // means the root itself. Without this test a refused folder would list the root's files.
    if (normal.empty() && !folder.empty()) return names;
    const std::filesystem::path dir = normal.empty() ? _root : _root / normal;
    if (!std::filesystem::is_directory(dir, error)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        if (entry.is_regular_file(error)) names.push_back(entry.path().filename().string());
    }
    // The standard leaves the order of directory entries open, so sorting keeps the listing the
    // same on every platform.
    std::sort(names.begin(), names.end());
    return names;
}

std::string FolderSettingsSource::Describe() const { return _root.string(); }

std::string FolderSettingsSource::Unavailable() const {
    // Said after the folder's own name (Describe), so the path is not repeated.
    std::error_code error;
    const auto status = std::filesystem::status(_root, error);
    // A missing root can also set the error code; it is let through here so that the next test
    // gives it its own message.
    if (error && error != std::errc::no_such_file_or_directory) return "the content folder cannot be read: " + error.message();
    if (!std::filesystem::exists(status)) return "the content folder is missing";
    if (!std::filesystem::is_directory(status)) return "the content folder is not a folder";
    // A folder can exist and still refuse to be listed, which status does not show, so it is
    // opened once to find out.
    std::filesystem::directory_iterator probe(_root, error);
    if (error) return "the content folder cannot be read: " + error.message();
    return {};
}

std::optional<std::string> MemorySettingsSource::ReadFile(const std::string& path) const {
    auto found = _files.find(path);
    if (found == _files.end()) return std::nullopt;
    return found->second;
}

std::vector<std::string> MemorySettingsSource::ListFiles(const std::string& folder) const {
    std::vector<std::string> names;
    // The slash keeps neighbours out: for "settings" the prefix is "settings/", which
    // "settings2/A.json" does not match. "settings/A.json" leaves "A.json", while
    // "settings/formatters/B.json" leaves a rest with a slash and is skipped as deeper.
    const std::string prefix = folder.empty() ? "" : folder + "/";
    for (const auto& [path, text] : _files) {
        if (path.compare(0, prefix.size(), prefix) != 0) continue;
        std::string rest = path.substr(prefix.size());
        if (rest.find('/') == std::string::npos) names.push_back(rest);
    }
    // No sort is needed: the map is ordered by path and the listed paths share one prefix.
    return names;
}

} // namespace Game::Settings
