/*
 * Turns a catalogue into loaded settings objects. Load stops early if the source is unavailable;
 * otherwise it builds one library and context shared by the entries, runs their loaders in
 * catalogue order, and last looks for files that no entry claims.
 */
#include "game/shell/settings/loading/SettingsLoader.h"

#include "engine/reflect/Type.h"

namespace Game::Settings {

// The pointer leads into the entries vector, so a later Add can invalidate it.
const SettingsCatalogue::Entry* SettingsCatalogue::Find(const std::string& name) const {
    for (const auto& entry : _entries) {
        if (entry.Name == name) return &entry;
    }
    return nullptr;
}

std::vector<Engine::AnyRef> SettingsLoader::Load(const SettingsCatalogue& catalogue, const ISettingsSource& source,
                                                 SettingsReport& report) {
    if (std::string problem = source.Unavailable(); !problem.empty()) {
        report.Error(source.Describe(), "", problem);
        return {};
    }
    SettingsLibrary library(source, report);
    SettingsLoadContext context{source, report, library};
    std::vector<Engine::AnyRef> objects;
    objects.reserve(catalogue.Entries().size());
    for (const auto& entry : catalogue.Entries()) objects.push_back(entry.Load(context));

    std::vector<std::string> files;
    try {
        files = source.ListFiles(SettingsFolder);
    } catch (const std::exception& e) {
        // The objects are already loaded here, so a failed listing costs only the check for stray
        // files.
        report.Warning(source.Describe(), "", e.what());
    }
    for (const auto& file : files) {
        const std::string suffix = ".json";
        // "LevelsSettings.json" has 19 characters and is looked up by its first 14; a file called
        // just ".json" is skipped, as no name would remain.
        if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        if (!catalogue.Find(file.substr(0, file.size() - suffix.size()))) {
            report.Warning(std::string(SettingsFolder) + "/" + file, "", "no settings object of this name (file ignored)");
        }
    }
    return objects;
}

} // namespace Game::Settings
