#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Game::Settings {

// Where settings files come from. Paths are relative to the content folder and use "/":
// "settings/LevelsSettings.json", "settings/formatters/Prices.json", "levels/Regular_001.json".
class ISettingsSource {
public:
    virtual ~ISettingsSource() = default;
    // The file's text; none when there is no such file.
    virtual std::optional<std::string> ReadFile(const std::string& path) const = 0;
    // The names of the files directly in a folder, sorted.
    virtual std::vector<std::string> ListFiles(const std::string& folder) const = 0;
    // Said in messages about a file of this source.
    virtual std::string Describe() const = 0;
    // Why nothing at all can be read from this source (its folder is missing, say); empty when
    // it can be read.
    virtual std::string Unavailable() const { return {}; }
};

// A folder on disk: the engine's content folder by default. Only regular files of at most
// ReadLimits::SettingsFileBytes are read: a file that exists but cannot be read, is a folder,
// pipe or device, or is over the cap is reported (std::runtime_error) rather than taken as absent.
class FolderSettingsSource : public ISettingsSource {
public:
    explicit FolderSettingsSource(std::filesystem::path root);
    // The engine's content folder.
    static FolderSettingsSource FromContent();

    std::optional<std::string> ReadFile(const std::string& path) const override;
    std::vector<std::string> ListFiles(const std::string& folder) const override;
    std::string Describe() const override;
    std::string Unavailable() const override;
    const std::filesystem::path& Root() const { return _root; }

private:
    std::filesystem::path _root;
};

// Files held in memory: tests, fuzzing, tools that build settings in code.
class MemorySettingsSource : public ISettingsSource {
public:
    void Set(const std::string& path, std::string text) { _files[path] = std::move(text); }
    void Remove(const std::string& path) { _files.erase(path); }

    std::optional<std::string> ReadFile(const std::string& path) const override;
    std::vector<std::string> ListFiles(const std::string& folder) const override;
    std::string Describe() const override { return "settings in memory"; }

private:
    std::map<std::string, std::string> _files;
};

} // namespace Game::Settings
